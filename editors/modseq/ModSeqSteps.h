#pragma once
#include <array>

// The sixteen step values of a mod sequence and what the step operations make of them. The
// results may lie outside the range; whoever stores them clips them there.

constexpr int kModSeqStepCount = 16;
using ModSeqSteps = std::array<int, kModSeqStepCount>;

/// The largest step value for a destination: pitch and the second oscillator's semitone move
/// by semitones and stop at two octaves.
int ModSeqStepMax(int destination);
ModSeqSteps InvertSteps(const ModSeqSteps& steps);
ModSeqSteps ReverseSteps(const ModSeqSteps& steps);
/// Each step times percent / 100, towards zero, clipped to -max..max.
ModSeqSteps ScaleSteps(const ModSeqSteps& steps, int percent, int max);
/// rand() for each step in order, spread over -max..max - 1.
ModSeqSteps RandomSteps(int max);
/// Each step moved by delta and held at -max..max.
ModSeqSteps ShiftSteps(const ModSeqSteps& steps, int delta, int max);
/// Right: step 1 takes step 16's value; left: step 16 takes step 1's.
ModSeqSteps RotateSteps(const ModSeqSteps& steps, bool right);
