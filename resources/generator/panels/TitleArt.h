#pragma once
// The picture of the version and splash windows: the program's name beside a large knob.

#include <QImage>
#include <QRect>

namespace q7art {

/// Panel, name and knob filling the image; the version line goes into the LCD window at glass
/// (none when glass is empty).
void DrawTitleArt(QImage& image, const QRect& glass = {});

} // namespace q7art
