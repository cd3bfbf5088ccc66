#pragma once
// Writes a framework bitmap as a PNG into the folder named by Q7_SHOTS_DIR (nothing when it is
// not set), for looking at what a window test drew.
#include <QImage>
#include <QString>
#include <cstdlib>

template <class Bmp> void SaveShot(Bmp* bmp, const char* name) {
    const char* dir = std::getenv("Q7_SHOTS_DIR");
    if (!dir || !bmp || !bmp->GetPixelPtr())
        return;
    const QImage image(reinterpret_cast<const uchar*>(bmp->GetPixelPtr()), bmp->GetWidth(),
                       bmp->GetHeight(), bmp->GetRowBytes(), QImage::Format_ARGB32);
    image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromLatin1(name) +
               QStringLiteral(".png"));
}
