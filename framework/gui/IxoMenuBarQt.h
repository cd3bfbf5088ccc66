#pragma once
// Toolkit side of the menu bars, for framework code only.

class QMainWindow;

/// The window whose menu bar shows the current CIxoMenuBar; null: the window of the screen
/// widget. Watched, not owned.
void IxoSetMenuBarHost(QMainWindow* host);
