/*
 * Computes new sets of sixteen step values from old ones, or from rand(), without changing the
 * input or keeping state of its own; the limit comes in as an argument, and ModSeqStepMax gives it
 * for a destination.
 */
#include "ModSeqSteps.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kDestinationPitch = 1;
constexpr int kDestinationOsc2Semitone = 5;
constexpr int kDestinationLast = 41;
} // namespace

int ModSeqStepMax(int destination) {
    // A destination outside the table is clipped first, so -3 counts as 0 and gets 63.
    const int d = std::clamp(destination, 0, kDestinationLast);
    return d == kDestinationPitch || d == kDestinationOsc2Semitone ? 24 : 63;
}

ModSeqSteps InvertSteps(const ModSeqSteps& steps) {
    ModSeqSteps out{};
    std::transform(steps.begin(), steps.end(), out.begin(), [](int v) { return -v; });
    return out;
}

ModSeqSteps ReverseSteps(const ModSeqSteps& steps) {
    ModSeqSteps out = steps;
    std::reverse(out.begin(), out.end());
    return out;
}

ModSeqSteps ScaleSteps(const ModSeqSteps& steps, int percent, int max) {
    ModSeqSteps out{};
    // Multiplying before dividing keeps the precision: 5 at 50 percent is 250 / 100 = 2, and -5
    // gives -2.
    std::transform(steps.begin(), steps.end(), out.begin(),
                   [&](int v) { return std::clamp(v * percent / 100, -max, max); });
    return out;
}

ModSeqSteps RandomSteps(int max) {
    ModSeqSteps out{};
    for (int& v : out)
        v = std::rand() % (2 * max) - max;
    return out;
}

ModSeqSteps ShiftSteps(const ModSeqSteps& steps, int delta, int max) {
    ModSeqSteps out{};
    std::transform(steps.begin(), steps.end(), out.begin(),
                   [&](int v) { return std::clamp(v + delta, -max, max); });
    return out;
}

ModSeqSteps RotateSteps(const ModSeqSteps& steps, bool right) {
    ModSeqSteps out = steps;
    // Reverse iterators turn std::rotate's left rotation into a right one.
    if (right)
        std::rotate(out.rbegin(), out.rbegin() + 1, out.rend());
    else
        std::rotate(out.begin(), out.begin() + 1, out.end());
    return out;
}
