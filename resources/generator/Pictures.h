#pragma once
// Pictures that show a setting (bitmap lists), printed labels, the logos and the program icon.

#include <QImage>

namespace q7art {

// Each picture is drawn at the frame size its window's placement table gives it.
QImage MakePageSelectTab(int width, int height);
QImage MakeVoiceMode(int width, int height);
QImage MakeTimbreOsc1(int width, int height);
QImage MakeFilterRouting(int width, int height);
QImage MakeVelocityCurve(int width, int height);
QImage MakeBracketLabel(int width, int height, const char* text);
QImage MakeLogo(int width, int height, const char* first, const char* rest);
QImage MakeIcon();

} // namespace q7art
