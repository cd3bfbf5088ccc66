#pragma once
// Toolkit view of a CIxoBmp, for framework code only.
#include <QImage>

class CIxoBmp;

/// An ARGB32 image sharing bmp's pixels (no copy); null for a bitmap without pixels. Valid
/// while the bitmap keeps its pixels.
QImage IxoBmpImage(CIxoBmp* bmp);
