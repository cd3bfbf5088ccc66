#pragma once
#include "IxoUtil.h"

class CIxoDrawContext;

// Placing windows and drawing the editor's logo. Main thread only.

/// The main display's rectangle (IxoMainDisplay.h): left = x, top = y, right = x + width,
/// bottom = y + height, each truncated to an integer after the sum.
void GetDesktopRect(tagIxoRect* rect);
/// The client rectangle of the MDI frame window: the MDI area's viewport, which is the main
/// display once the frame exists (before that, the screen).
void GetFrameClientRect(tagIxoRect* rect);
/// Draws the shared logo bitmap at its own size with its top-left corner at
/// (right - 220, 4); an editor layer passes its own width. Nothing while the bitmap is missing.
void DrawLogo(CIxoDrawContext* context, int right);

/// The rounding of GetDesktopRect, for bounds in floating point.
tagIxoRect MakeDesktopRect(double x, double y, double width, double height);
