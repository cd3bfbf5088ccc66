/*
 * Checks a set of images by tallying the names made and striking off each expected one; what
 * remains in the tally is unused. Problems are collected rather than stopping the check, so one
 * run reports them together.
 */
#include "ArtworkCheck.h"

#include <map>

namespace q7art {

std::vector<std::string> CheckArtwork(std::span<const MadeImage> made,
                                      std::span<const char* const> loaded,
                                      std::span<const char* const> extras) {
    std::vector<std::string> errors;
    std::map<std::string, int> count;
    for (const MadeImage& image : made) {
        ++count[image.name];
        // The frame count is tested before it divides. A strip 100 high with 16 frames leaves a
        // remainder of 4 and is reported.
        if (image.width <= 0 || image.height <= 0)
            errors.push_back(image.name + " is empty");
        else if (image.frames <= 0 || image.height % image.frames != 0)
            errors.push_back(image.name + " is " + std::to_string(image.height) +
                             " pixels high, not a whole number of " + std::to_string(image.frames) +
                             " frames");
    }
    auto take = [&](const char* name, bool required) {
        const auto it = count.find(name);
        const int n = it == count.end() ? 0 : it->second;
        if (n > 1 || (required && n == 0))
            errors.push_back(std::string(name) + " is made " + std::to_string(n) + " times");
        // Struck off once taken, so a name listed twice, or in both lists, is reported the second
        // time as made 0 times.
        if (it != count.end())
            count.erase(it);
    };
    for (const char* name : loaded)
        take(name, true);
    for (const char* name : extras)
        take(name, true);
    for (const auto& [name, n] : count)
        errors.push_back(name + " is made but nothing loads it");
    return errors;
}

} // namespace q7art
