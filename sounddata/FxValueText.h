#pragma once

// Value-to-text routines of effect parameters. Each routine forms the text of one value, as a
// descriptor of the effect catalogue names it, and copies it into text: at most size - 1
// characters and a terminator, the rest of the size bytes cleared. It answers true when it
// wrote a text and false when the value is outside what it can show (then text is untouched).
// Numbers are written in the C locale whatever the process locale.
//
// Threading: the tables are constant; the routines may run on any thread. The delay tempo-sync
// flag is one process-wide atomic; the effect panels set it on the main thread before they ask
// for time-ratio texts.

struct tagFxParameter;

using FxValueTextProc = bool (*)(int value, char* text, int size, const tagFxParameter* param);

constexpr int kFxStringRowCount = 62;
constexpr int kFxStringValueMax = 128;

/// Number of texts of each row of the value-text table.
// clang-format off
constexpr int kFxStringRowValueCount[kFxStringRowCount] = {
    2, 2, 10, 2, 5, 3, 2, 5, 17, 2, 19, 128, 6, 2, 2, 59,                       // 0..15
    128, 34, 59, 39, 39, 29, 32, 26, 11, 2, 21, 3, 6, 100, 4, 2,                // 16..31
    14, 2, 2, 2, 2, 3, 3, 2, 2, 2, 2, 5, 128, 128, 128, 128,                    // 32..47
    114, 120, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 128, 70,        // 48..61
};
// clang-format on

/// Makes FxDelayTimeRatioValue show tempo-synchronised ratios (true) or free ones (false).
void SetDelayTempoSync(bool on);
bool GetDelayTempoSync();

bool FxDirectValue(int value, char* text, int size, const tagFxParameter* param);
bool FxFloatValue(int value, char* text, int size, const tagFxParameter* param);
bool FxdBValue(int value, char* text, int size, const tagFxParameter* param);
bool FxPercentValue(int value, char* text, int size, const tagFxParameter* param);
bool FxKHzValue(int value, char* text, int size, const tagFxParameter* param);
bool FxFineValue(int value, char* text, int size, const tagFxParameter* param);
bool FxWetDryValue(int value, char* text, int size, const tagFxParameter* param);
bool FxLimiterRatioValue(int value, char* text, int size, const tagFxParameter* param);
bool FxGainAdjustValue(int value, char* text, int size, const tagFxParameter* param);
bool FxLfoFrequencyValue(int value, char* text, int size, const tagFxParameter* param);
bool FxLfoSpreadValue(int value, char* text, int size, const tagFxParameter* param);
bool FxRotorRatioValue(int value, char* text, int size, const tagFxParameter* param);
bool FxRotorBalanceValue(int value, char* text, int size, const tagFxParameter* param);
bool FxVoiceControlValue(int value, char* text, int size, const tagFxParameter* param);
bool FxEqValue(int value, char* text, int size, const tagFxParameter* param);
bool FxDelayTimeRatioValue(int value, char* text, int size, const tagFxParameter* param);
bool FxStringTableValue(int value, char* text, int size, const tagFxParameter* param);
