#pragma once
// Toolkit side of the frame, for framework code only.

class QWidget;

/// The main window of CIxoMdiFrameWindow::GetMainFrame(), null without one: the parent that
/// keeps dialogs, alerts and progress windows over the frame.
QWidget* IxoGetMainFrameWindow();
