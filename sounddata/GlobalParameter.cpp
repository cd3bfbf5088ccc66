/*
 * Describes the global settings in one constant table and turns their values into display text.
 * Callers address a setting by its position there, and GetGlobalParameterPtr does the bounds check
 * on which the label and value functions build. The value type of an entry decides how its value
 * is shown: four types are computed, the others index a second table of fixed texts. The data is
 * constant and the caller supplies the buffer, so calls share no changing state.
 */
#include "GlobalParameter.h"

#include <cstdio>
#include <iterator>

namespace {

// Order matters, because a setting is known by its position. The sixth entry is the value type,
// such as 5 for the tuning text; the heading rows carry -1 and have no value text. Where a type
// has fixed texts, the limits after the label match their number, as 0 to 8 for the nine velocity
// curves.
const tagGlobalParameter s_amGlobalParameter[] = {
    {0, "COMMON", 0, 0, 0, -1, 256, 0, 0, 0, 0, 0, -1, -1, 0},
    {0, "MIDI", 0, 0, 0, -1, 256, 1, 0, 0, 0, 0, -1, -1, 0},
    {0, "MIDI FILTER", 0, 0, 0, -1, 256, 1, 9, 0, 0, 0, -1, -1, 0},
    {0, "PEDAL&SW", 0, 0, 0, -1, 256, 2, 0, 0, 0, 0, -1, -1, 0},
    {1, "Master Tune", -100, 100, 100, 5, 256, 0, 1, -1, -1, 14, 0, 0, 0},
    {1, "Transpose", -12, 12, 12, 0, 256, 0, 2, -1, -1, 14, 0, 1, 0},
    {1, "Position", 0, 1, 0, 6, 257, 0, 3, -1, -1, 14, 0, 3, 0},
    {1, "Velocity Curve", 0, 8, 0, 7, 257, 0, 7, -1, -1, 14, 0, 6, 0},
    {1, "Thru Source", 0, 2, 0, 8, 257, 0, 4, -1, -1, 14, 0, 2, 0},
    {1, "Knob Mode", 0, 1, 0, 10, 257, 0, 5, -1, -1, 14, 0, 4, 0},
    {1, "Memory Protect", 0, 1, 0, 3, 257, 0, 6, -1, -1, 14, 0, 5, 0},
    {1, "Global Channel", 0, 15, 0, 1, 257, 1, 1, -1, -1, 14, 1, 0, 0},
    {1, "Local Control", 0, 1, 0, 3, 257, 1, 2, -1, -1, 14, 1, 3, 0},
    {1, "MIDI Routing", 0, 2, 0, 11, 257, 1, 3, -1, -1, 14, 1, 1, 0},
    {1, "Clock", 0, 3, 0, 12, 257, 1, 4, -1, -1, 14, 1, 2, 0},
    {1, "MIDI 1 Control Source", 0, 115, 0, 13, 257, 1, 5, -1, -1, 14, 1, 4, 0},
    {1, "MIDI 2 Control Source", 0, 115, 0, 13, 257, 1, 6, -1, -1, 14, 1, 5, 0},
    {1, "MIDI 3 Control Source", 0, 115, 0, 13, 257, 1, 7, -1, -1, 14, 1, 6, 0},
    {1, "Program Change", 0, 1, 0, 4, 257, 1, 10, -1, -1, 14, 1, 7, 0},
    {1, "Control Change", 0, 1, 0, 4, 257, 1, 11, -1, -1, 14, 1, 8, 0},
    {1, "Pitch Bend", 0, 1, 0, 4, 257, 1, 12, -1, -1, 14, 1, 9, 0},
    {1, "System Exclusive", 0, 1, 0, 4, 257, 1, 13, -1, -1, 14, 1, 10, 0},
    {1, "Assignable Pedal", 0, 6, 0, 15, 257, 2, 1, -1, -1, 14, 3, 0, 0},
    {1, "Assignable SW Func.", 0, 8, 0, 16, 257, 2, 2, -1, -1, 14, 3, 1, 0},
    {1, "Assignable SW Polarity", 0, 1, 0, 17, 257, 2, 3, -1, -1, 14, 3, 3, 0},
    {1, "Assignable SW Mode", 0, 1, 0, 18, 257, 2, 4, -1, -1, 14, 3, 2, 0},
};
// Lookups are bounded by this constant and not by the array, so a differing length would hide
// entries or read past the end.
static_assert(std::size(s_amGlobalParameter) == kGlobalParameterCount);

// Value types that are no row of the string table.
constexpr int kValueNumber = 0;
constexpr int kValueChannel = 1;
constexpr int kValueTune = 5;
constexpr int kValueControlSource = 13;

// A count of 0 makes the range test fail for every value, so the null pointer of an empty row is
// not read.
struct tagGlobalStringRow {
    int count;
    const char* const* texts;
};

const char* const s_apOffOn[] = {"Off", "On"};
const char* const s_apDisableEnable[] = {"Disable", "Enable"};
const char* const s_apPosition[] = {"Post KBD", "Pre TG"};
const char* const s_apVelocityCurve[] = {"1", "2", "3", "4", "5", "6", "7", "8", "Const"};
const char* const s_apThruSource[] = {"Input 1", "Input 2", "Input 1+2"};
const char* const s_apKnobMode[] = {"Jump", "Catch"};
const char* const s_apRouting[] = {"USB+MIDI", "USB", "MIDI"};
const char* const s_apClock[] = {"Auto", "Internal", "Ext-USB", "Ext-MIDI"};
const char* const s_apPedal[] = {"Volume",   "Expression",        "Pan",       "After Touch",
                                 "ModWheel", "Breath Controller", "Foot Pedal"};
const char* const s_apSwitch[] = {"Damper", "Prog.Up",        "Prog.Down",
                                  "Oct Up", "Oct Down",       "Portamento SW",
                                  "Arp SW", "Arp Stop/Reset", "Foot SW"};
const char* const s_apPolarity[] = {" - (Vesk)", " +"};
const char* const s_apLatch[] = {"UnLatch", "Latch"};

// Takes the count from the array's type, so an added text cannot leave it behind. The row keeps a
// pointer only, so the array must have static lifetime.
template <size_t N> constexpr tagGlobalStringRow Row(const char* const (&texts)[N]) {
    return {static_cast<int>(N), texts};
}

// Indexed by value type; rows without texts are empty.
const tagGlobalStringRow s_amGlobalStringTable[] = {
    {0, nullptr},           {0, nullptr},      {0, nullptr},      Row(s_apOffOn),
    Row(s_apDisableEnable), {0, nullptr},      Row(s_apPosition), Row(s_apVelocityCurve),
    Row(s_apThruSource),    {0, nullptr},      Row(s_apKnobMode), Row(s_apRouting),
    Row(s_apClock),         {0, nullptr},      {0, nullptr},      Row(s_apPedal),
    Row(s_apSwitch),        Row(s_apPolarity), Row(s_apLatch),
};

bool ControlSourceText(char* text, int value, int size) {
    if (value == 0)
        return std::snprintf(text, size, "%s", "Pitch Bend"), true;
    if (value == 1)
        return std::snprintf(text, size, "%s", "After Touch"), true;
    if (value >= 2 && value <= 97)
        return std::snprintf(text, size, "CC#%02d", value - 2), true;
    // The offset changes from -2 to +4 here: 97 reads "CC#95" and 98 reads "CC#102", which skips
    // controllers 96 to 101. The last value, 115, reads "CC#119".
    if (value >= 98 && value <= 115)
        return std::snprintf(text, size, "CC#%02d", value + 4), true;
    return false;
}

} // namespace

const tagGlobalParameter* GetGlobalParameterPtr(int i) {
    return i >= 0 && i < kGlobalParameterCount ? &s_amGlobalParameter[i] : nullptr;
}

const char* GetGlobalParameterLabelPtr(int i) {
    const tagGlobalParameter* p = GetGlobalParameterPtr(i);
    return p ? p->label : nullptr;
}

bool GetGlobalParameterValueLabel(char* text, int i, int value, int size) {
    const tagGlobalParameter* p = GetGlobalParameterPtr(i);
    if (!p || !text || size <= 0)
        return false;
    switch (p->valueType) {
    case kValueNumber:
        // A plus sign needs both a positive value and a nonzero bias; otherwise 5 reads plain "5".
        std::snprintf(text, size, (value > 0 && p->bias != 0) ? "+%d" : "%d", value);
        return true;
    case kValueChannel:
        std::snprintf(text, size, "%d", value + 1);
        return true;
    case kValueTune: {
        // Tenths of a hertz from 440, written without the locale's decimal separator.
        int tenths = 4400 + value;
        // The sign is written apart, since a small negative number divided by ten gives 0 and
        // would lose it. Value 5 makes 4405 tenths and reads "440.5 Hz"; -100 reads "430.0 Hz".
        std::snprintf(text, size, "%s%d.%d Hz", tenths < 0 ? "-" : "",
                      (tenths < 0 ? -tenths : tenths) / 10, (tenths < 0 ? -tenths : tenths) % 10);
        return true;
    }
    case kValueControlSource:
        return ControlSourceText(text, value, size);
    default:
        break;
    }
    // Stops the headings' type -1 before it is used as an index.
    if (p->valueType < 0 || p->valueType >= static_cast<int>(std::size(s_amGlobalStringTable)))
        return false;
    const tagGlobalStringRow& row = s_amGlobalStringTable[p->valueType];
    if (value < 0 || value >= row.count)
        return false;
    std::snprintf(text, size, "%s", row.texts[value]);
    return true;
}
