#pragma once
// Pictures that show a setting (bitmap lists), printed labels, the logos and the program icon.

#include <QImage>

namespace q7art {

QImage MakePageSelectTab();
QImage MakeVoiceMode();
QImage MakeTimbreOsc1();
QImage MakeFilterRouting();
QImage MakeVelocityCurve();
QImage MakeBracketLabel(int width, const char* text);
QImage MakeLogo(const char* first, const char* rest);
QImage MakeIcon();

} // namespace q7art
