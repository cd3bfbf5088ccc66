#pragma once

// What the program calls the main display: the desktop its windows are placed and clamped in.
// Main thread only.

/// Bounds of the main display as the toolkit gives them: the MDI area's viewport in its own
/// coordinates (origin 0, 0) once the frame has made it, else the primary screen's available
/// area. False, with zeros, when there is neither.
bool IxoGetMainDisplayBounds(double* x, double* y, double* width, double* height);

struct tagIxoRect;
/// The client rectangle of the application's frame (CIxoMdiFrameWindow::GetMainFrame) as the
/// frame reports it; false, leaving rect alone, while there is no frame.
bool IxoGetFrameClientRect(tagIxoRect* rect);
