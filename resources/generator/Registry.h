#pragma once
// Every image the generator writes: backgrounds drawn by a function of their own onto an image of
// their window's size, and strips (fonts, knobs, buttons, ...) made whole with their frame count.

#include <QImage>
#include <span>

namespace q7art {

using DrawBackgroundFn = void (*)(QImage&);
using MakeStripFn = QImage (*)();

struct BackgroundEntry {
    const char* name;
    int width, height;
    DrawBackgroundFn draw;
};

struct StripEntry {
    const char* name;
    int frames; // the image's height must be a whole number of frames
    MakeStripFn make;
};

std::span<const BackgroundEntry> Backgrounds();
std::span<const StripEntry> Strips();
// Files for the installation (the desktop icon) that the program itself never loads.
std::span<const StripEntry> Extras();

} // namespace q7art
