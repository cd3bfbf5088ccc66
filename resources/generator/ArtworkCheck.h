#pragma once
// The rules a finished set of images must keep before it may reach the resources folder: every
// name the program loads made exactly once, nothing made that nothing loads, every strip a whole
// number of frames high.

#include <span>
#include <string>
#include <vector>

namespace q7art {

struct MadeImage {
    std::string name;
    int width, height;
    int frames;
};

/// One line per broken rule; empty when the set is whole. `loaded` are the names the program
/// loads, `extras` the files made for the installation only.
std::vector<std::string> CheckArtwork(std::span<const MadeImage> made,
                                      std::span<const char* const> loaded,
                                      std::span<const char* const> extras);

} // namespace q7art
