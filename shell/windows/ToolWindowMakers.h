#pragma once

class CAppMain;

/// Gives the start-up's openers the MIDI monitor, status log and version windows.
void InstallToolWindowMakers(CAppMain& app);
