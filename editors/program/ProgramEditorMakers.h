#pragma once

/// Lets the library's program list open program editors (called once at start-up).
void InstallProgramEditorMakers();
