/*
 * Turns the stored number of an effect parameter into display text, either by looking it up among
 * ready-made strings or by scaling and formatting it. The string table is computed at compile
 * time: TableBuilder opens the rows in order, RowBuilder fills them from words and numeric ranges,
 * and a throw reached on the way stops the build. At run time many routines use the descriptor's
 * m_iTableIndex, whose meaning depends on the routine it is paired with: a string row, a scaling
 * entry or a frequency range. Formed texts end in Emit, which does the bounded copy. The one
 * changing state is the tempo-sync flag, which selects the row for delay time ratios.
 */
#include "FxValueText.h"

#include "FxCatalog.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>

namespace {

// Size of one text with its terminator, so a text holds at most 15 characters.
constexpr int kTextMax = 16;
// Scratch size for run-time formatting; a table text needs at most 31 format characters plus 15 of
// its own.
constexpr int kWorkSize = 256;

// One row of texts sharing a format, which is applied at lookup: "%s sec" with the text "0.1"
// gives "0.1 sec".
struct tagFxStringTable {
    // Counts the texts added while the row is built and bounds the lookup afterwards; slots past
    // it stay empty strings.
    int m_iCount;
    char m_szFormat[32];
    char m_aszValue[kFxStringValueMax][kTextMax];
};

using StringTable = std::array<tagFxStringTable, kFxStringRowCount>;

// Fills one row from ranges and lists written as the table's own notation; every text is
// checked for length and the row for its count when the table is built.
class RowBuilder {
public:
    // Keeps a reference, so the row must outlive the builder. The public methods return the
    // builder itself, so chained calls append in the order written.
    constexpr explicit RowBuilder(tagFxStringTable& row) : m_row(row) {}

    constexpr RowBuilder& Words(std::initializer_list<const char*> words) {
        for (const char* w : words)
            Add(w, "");
        return *this;
    }
    // Lets a run of neighbouring values show the same text, as the 8 or 9 equal texts of each
    // ratio in row 47.
    constexpr RowBuilder& Repeat(const char* text, int times) {
        for (int i = 0; i < times; ++i)
            Add(text, "");
        return *this;
    }
    /// a to b step s, in units of 10^-unit, written with `print` decimals (halves up).
    constexpr RowBuilder& Range(int a, int b, int s, int unit, int print = -1,
                                const char* suffix = "") {
        if (print < 0)
            print = unit;
        // The last step must land on b: from 1 to 24 by 5 would stop at 21 and leave b out. A step
        // of zero is caught first, before the remainder would divide by it.
        if (s <= 0 || (b - a) % s != 0)
            throw "range does not end on a step";
        for (int v = a; v <= b; v += s)
            Number(v, unit, print, suffix);
        return *this;
    }
    /// Numbers in units of 10^-unit, written with as many decimals.
    constexpr RowBuilder& Numbers(std::initializer_list<int> values, int unit) {
        for (int v : values)
            Number(v, unit, unit, "");
        return *this;
    }
    /// Frequencies in hertz: whole numbers below 1000, else kilohertz to three digits.
    constexpr RowBuilder& HzRange(int a, int b, int s) {
        if (s <= 0 || (b - a) % s != 0)
            throw "range does not end on a step";
        for (int hz = a; hz <= b; hz += s)
            Hz(hz);
        return *this;
    }
    // Appends the stretch from fromHz to toHz, both included. Both must occur in the list in that
    // order, or the build stops.
    constexpr RowBuilder& HzList(const int* hz, int count, int fromHz, int toHz) {
        bool inside = false;
        bool ended = false;
        for (int i = 0; i < count && !ended; ++i) {
            inside = inside || hz[i] == fromHz;
            if (inside)
                Hz(hz[i]);
            // Can only become true after fromHz was met, so a missing start is caught by the same
            // test as a missing end.
            ended = inside && hz[i] == toHz;
        }
        if (!ended)
            throw "frequency list bounds";
        return *this;
    }

private:
    // Keeps three significant digits from 1000 up: 630 stays "630", 1120 becomes "1.12K" and 11200
    // becomes "11.2K". The K joins the "Hz" of the row's format.
    constexpr void Hz(int hz) {
        if (hz < 1000)
            Number(hz, 0, 0, "");
        else if (hz < 10000)
            Exact(hz, 10, 2);
        else
            Exact(hz, 100, 1);
    }
    constexpr void Exact(int hz, int divisor, int decimals) {
        // Rejects a frequency whose dropped digits are not zero, because its text would show
        // another value; 1125 fails with divisor 10.
        if (hz % divisor != 0)
            throw "frequency has more than three digits";
        Number(hz / divisor, decimals, decimals, "K");
    }
    // Writes v / 10^unit with integer arithmetic alone, since snprintf cannot run in a constant
    // expression.
    constexpr void Number(int v, int unit, int print, const char* suffix) {
        if (v < 0 || print > unit)
            throw "bad number";
        int drop = 1;
        for (int i = print; i < unit; ++i)
            drop *= 10;
        // Adding half the divisor rounds halves up: 1125 thousandths with two decimals is (1125 +
        // 5) / 10 = 113, shown as "1.13".
        v = (v + drop / 2) / drop;
        int scale = 1;
        for (int i = 0; i < print; ++i)
            scale *= 10;
        char buf[kTextMax] = {};
        int n = 0;
        char digits[12] = {};
        int d = 0;
        // Collects the whole part from its last digit, hence the reversal that follows. The d == 0
        // test makes the loop run once for zero, so 5 tenths read "0.5" and not ".5".
        for (int whole = v / scale; d == 0 || whole != 0; whole /= 10)
            digits[d++] = char('0' + whole % 10);
        while (d > 0)
            buf[n++] = digits[--d];
        if (print > 0) {
            buf[n++] = '.';
            // Starts at the highest decimal and keeps zeros, so 100 hundredths read "1.00".
            for (int frac = v % scale, s = scale / 10; s > 0; s /= 10)
                buf[n++] = char('0' + frac / s % 10);
        }
        Add(buf, suffix);
    }
    constexpr void Add(const char* text, const char* suffix) {
        if (m_row.m_iCount >= kFxStringValueMax)
            throw "row too long";
        // Claims the next slot; its position is the value that will show this text.
        char* dst = m_row.m_aszValue[m_row.m_iCount++];
        int n = 0;
        for (const char* p : {text, suffix})
            for (; *p != '\0'; ++p) {
                // Leaves the last byte of the slot unwritten, where the zero-initialised table
                // supplies the terminator.
                if (n + 1 >= kTextMax)
                    throw "text too long";
                dst[n++] = *p;
            }
    }

    tagFxStringTable& m_row;
};

// The equalizer frequencies, in hertz.
constexpr int kEqHz[] = {
    20,   22,   25,   28,   32,   36,   40,   45,    50,    56,    63,    71,    80,    90,    100,
    112,  125,  140,  160,  180,  200,  224,  250,   280,   315,   400,   450,   500,   560,   630,
    710,  800,  900,  1000, 1120, 1250, 1400, 1600,  1800,  2000,  2240,  2500,  2800,  3150,  4000,
    4500, 5000, 5600, 6300, 7100, 8000, 9000, 10000, 11200, 12500, 14000, 16000, 18000, 20000,
};

// Admits a single %s besides any %%, because StringRowText later hands the format to snprintf with
// one string argument.
constexpr void SetFormat(tagFxStringTable& row, const char* format) {
    int strings = 0;
    int n = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p == '%') {
            if (p[1] == 's')
                ++strings;
            else if (p[1] != '%')
                throw "format takes one string only";
            // Copies the percent sign and steps to the next character, which the common copy below
            // takes. Without this step the second sign of %% would be read as the start of a new
            // conversion.
            row.m_szFormat[n++] = *p++;
        }
        if (n + 1 >= int(sizeof row.m_szFormat))
            throw "format too long";
        row.m_szFormat[n++] = *p;
    }
    if (strings != 1)
        throw "format takes one string";
}

// The rows in their order, each begun with its format and filled by the builder it returns.
class TableBuilder {
public:
    constexpr explicit TableBuilder(StringTable& t) : m_t(t) {}
    // Rows must be requested as 0, 1, 2 and so on; a skipped, repeated or swapped number stops the
    // build, which ties the written row number to its position.
    constexpr RowBuilder At(int r, const char* format) {
        if (r != m_next++)
            throw "rows out of order";
        SetFormat(m_t[r], format);
        return RowBuilder(m_t[r]);
    }

private:
    StringTable& m_t;
    int m_next = 0;
};

// Within a row the position of a text is the value it stands for, so inserting or moving one
// changes what existing values display.
constexpr StringTable BuildStringTable() {
    // Zeroes the counts and all text bytes, on which Add and SetFormat rely for their terminators.
    StringTable t{};
    constexpr int eqCount = int(std::size(kEqHz));
    TableBuilder rows(t);
    // clang-format off
    rows.At(0, "%s").Words({"Off", "On"});
    rows.At(1, "%s").Words({"Toggle", "Moment"});
    rows.At(2, "%s").Words({"Off", "Velocity", "PitchBend", "ModWheel", "Foot Pedal", "Foot SW",
            "Damper", "MIDI 1", "MIDI 2", "MIDI 3"});
    rows.At(3, "%s").Words({"LR Mix", "LR Indv."});
    rows.At(4, "%s").Words({"LPF24", "LPF18", "LPF12", "HPF12", "BPF12"});
    rows.At(5, "%s").Words({"Auto", "LFO", "Ctrl"});
    rows.At(6, "%s").Words({"LFO", "Ctrl"});
    rows.At(7, "%s").Words({"Saw", "Squ", "Tri", "Sin", "S&H"});
    // The fractions run from largest to smallest here and the other way round in row 32, so the
    // two rows are not interchangeable.
    rows.At(8, "%s").Words({"8/1", "4/1", "2/1", "1/1", "3/4", "1/2", "3/8", "1/3", "1/4", "3/16",
            "1/6", "1/8", "1/12", "1/16", "1/24", "1/32", "1/64"});
    rows.At(9, "%s").Words({"Off", "Timbre"});
    rows.At(10, "%s").Range(0, 180, 10, 0);
    // The unit changes along the row: 1 to 25 are hundredths, 1000 to 4875 are thousandths rounded
    // to two decimals (1.00 to 4.88), and the closing 1000 is in tenths, giving "100.0" as value
    // 127.
    rows.At(11, "%sHz").Range(1, 25, 1, 2).Numbers({29, 33, 42, 50, 58, 67, 75, 83, 92}, 2)
        .Range(1000, 4875, 125, 3, 2).Range(500, 1000, 25, 2).Range(1050, 1500, 50, 2)
        .Range(1600, 2000, 100, 2).Range(2150, 2900, 150, 2).Range(3100, 4100, 200, 2)
        .Range(4400, 5300, 300, 2).Range(5700, 6500, 400, 2).Range(7000, 9500, 500, 2)
        .Numbers({1000}, 1);
    rows.At(12, "%s").Words({"Wah 1", "Wah 2", "Wah 3", "Wah 4", "Wah 5", "Wah 6"});
    rows.At(13, "%s").Words({"Peaking", "Shelving Low"});
    rows.At(14, "%s").Words({"Peaking", "Shelving High"});
    // Holds the whole frequency list, so a value here is a position in kEqHz. Rows 17 and 19 to 23
    // are excerpts counted from zero: value 0 reads "20Hz" here but "1.00KHz" in row 23.
    rows.At(15, "%sHz").HzList(kEqHz, eqCount, 20, 20000);
    rows.At(16, "%sHz").HzRange(0, 10, 2).HzRange(15, 30, 5).HzRange(40, 150, 10)
        .HzRange(170, 450, 20).HzRange(500, 950, 50).HzRange(1000, 1700, 50)
        .HzRange(1800, 4600, 100).HzRange(4800, 9800, 200).HzRange(10000, 12000, 200);
    rows.At(17, "%sHz").HzList(kEqHz, eqCount, 20, 1000);
    rows.At(18, "%sHz").HzList(kEqHz, eqCount, 20, 20000);
    rows.At(19, "%sHz").HzList(kEqHz, eqCount, 50, 5000);
    rows.At(20, "%sHz").HzList(kEqHz, eqCount, 100, 10000);
    rows.At(21, "%sHz").HzList(kEqHz, eqCount, 315, 10000);
    rows.At(22, "%sHz").HzList(kEqHz, eqCount, 500, 20000);
    rows.At(23, "%sHz").HzList(kEqHz, eqCount, 1000, 20000);
    rows.At(24, "%s").Words({"Cabinet 1", "Cabinet 2", "Cabinet 3", "Cabinet 4", "Cabinet 5",
            "Cabinet 6", "Cabinet 7", "Cabinet 8", "Cabinet 9", "Cabinet 10", "Cabinet 11"});
    rows.At(25, "%s").Words({"Normal", "Inverted"});
    rows.At(26, "%s").Range(4, 24, 1, 0, 0, " bit");
    rows.At(27, "%s").Words({"Hall", "Plate", "Room"});
    rows.At(28, "%s").Words({"Hall", "SmoothHall", "WetPlate", "DryPlate", "Room", "BrightRoom"});
    rows.At(29, "%s sec").Range(1, 100, 1, 1);
    rows.At(30, "%s").Words({"Sharp", "Loose", "Modulated", "Reverse"});
    rows.At(31, "%s").Words({"Stereo", "Cross"});
    rows.At(32, "%s").Words({"1/64", "1/32", "1/24", "1/16", "1/12", "1/8", "1/6", "3/16", "1/4",
            "1/3", "3/8", "1/2", "3/4", "1/1"});
    rows.At(33, "%s").Words({"Flanger", "CombFilter"});
    rows.At(34, "%s").Words({" +", " -"});
    rows.At(35, "%s").Words({"Blue", "U-VB"});
    rows.At(36, "%s").Words({"Fixed", "Note"});
    rows.At(37, "%s").Words({"Saw", "Tri", "Sine"});
    rows.At(38, "%s").Words({"Slow", "Medium", "Fast"});
    rows.At(39, "%s").Words({"Pre", "Post"});
    rows.At(40, "%s").Words({"Slow", "Fast"});
    rows.At(41, "%s").Words({"Rotate", "Stop"});
    rows.At(42, "%s").Words({"Switch", "Manual"});
    rows.At(43, "%s").Words({"A", "I", "U", "E", "O"});
    rows.At(44, "%s msec").Range(0, 54, 1, 0).Range(56, 200, 2, 0);
    rows.At(45, "%s msec").Range(10, 50, 1, 0).Range(55, 170, 5, 0).Range(180, 800, 10, 0);
    // Percentages in tenths. The five equal texts fill values 61 to 65, so the reading stays at
    // 100.0 around 63.
    rows.At(46, "%s %%").Range(5, 100, 5, 1)
        .Numbers({110, 125, 130, 140, 150, 167, 170, 180, 190, 200, 210, 220, 230, 250, 280, 300,
            320, 333, 360, 380, 400, 420, 440, 460, 480, 500, 530, 560, 590, 620, 650, 666, 720,
            750, 780, 810, 850, 890, 920, 950, 980}, 1)
        .Repeat("100.0", 5).Range(1010, 1100, 10, 1).Range(1120, 1220, 20, 1)
        .Numbers({1230, 1250, 1280, 1300, 1333, 1340, 1360, 1380, 1400, 1430, 1460, 1500}, 1)
        .Range(1520, 2000, 30, 1).Range(2050, 2300, 50, 1).Range(2400, 2800, 100, 1)
        .Range(3000, 4000, 200, 1);
    // Fifteen ratios spread over the same 128 values as row 46, with 100.0 at values 59 to 67.
    rows.At(47, "%s %%").Repeat("12.5", 8).Repeat("16.7", 8).Repeat("25.0", 8).Repeat("33.3", 8)
        .Repeat("50.0", 9).Repeat("66.6", 9).Repeat("75.0", 9).Repeat("100.0", 9).Repeat("125.0", 9)
        .Repeat("133.0", 9).Repeat("150.0", 9).Repeat("200.0", 9).Repeat("250.0", 8)
        .Repeat("300.0", 8).Repeat("400.0", 8);
    rows.At(48, "%s msec").Range(0, 60, 1, 1).Range(62, 90, 2, 1).Range(93, 165, 3, 1)
        .Range(170, 200, 5, 1).Numbers({210}, 1).Range(220, 300, 20, 1);
    rows.At(49, "%s msec").Range(0, 20, 1, 1).Range(22, 60, 2, 1).Range(63, 120, 3, 1)
        .Range(125, 330, 5, 1).Range(340, 500, 10, 1);
    rows.At(50, "%s msec").Range(0, 50, 1, 0).Range(52, 110, 2, 0).Range(115, 340, 5, 0)
        .Numbers({350}, 0);
    rows.At(51, "%s msec").Range(0, 34, 1, 0).Range(36, 80, 2, 0).Range(85, 380, 5, 0)
        .Range(390, 480, 10, 0);
    rows.At(52, "%s msec").Range(0, 30, 1, 0).Range(32, 80, 2, 0).Range(85, 380, 5, 0)
        .Range(390, 500, 10, 0);
    rows.At(53, "%s msec").Range(0, 20, 1, 0).Range(22, 60, 2, 0).Range(65, 310, 5, 0)
        .Range(320, 680, 10, 0);
    rows.At(54, "%s msec").Range(0, 20, 1, 0).Range(22, 60, 2, 0).Range(65, 290, 5, 0)
        .Range(300, 700, 10, 0);
    rows.At(55, "%s msec").Range(0, 16, 1, 0).Range(18, 40, 2, 0).Range(45, 200, 5, 0)
        .Range(210, 760, 10, 0).Range(780, 980, 20, 0);
    rows.At(56, "%s msec").Range(0, 16, 1, 0).Range(18, 40, 2, 0).Range(45, 190, 5, 0)
        .Range(200, 760, 10, 0).Range(780, 1000, 20, 0);
    rows.At(57, "%s msec").Range(0, 10, 1, 0).Range(12, 30, 2, 0).Range(35, 150, 5, 0)
        .Range(160, 580, 10, 0).Range(600, 1380, 20, 0);
    rows.At(58, "%s msec").Range(0, 10, 1, 0).Range(12, 30, 2, 0).Range(35, 150, 5, 0)
        .Range(160, 560, 10, 0).Range(580, 1400, 20, 0);
    // Counts in tenths up to 13.5 and in whole numbers from 14 on, so the unit argument changes
    // within the row.
    rows.At(59, "%s msec").Range(1, 20, 1, 1).Range(22, 44, 2, 1)
        .Numbers({47, 50, 53, 56, 59, 62, 65, 68, 71, 74, 78, 82, 86, 90, 94, 100, 105, 110, 115,
            120, 125, 130, 135}, 1)
        .Range(14, 25, 1, 0)
        .Numbers({27, 28, 29, 31, 32, 34, 36, 37, 39, 41, 43, 46, 48, 50, 53, 55, 58, 61, 64, 68,
            71, 75, 78, 82, 86, 91, 95, 99, 104, 110, 115, 121, 127, 133, 140, 147, 155, 162, 170,
            179, 188, 197, 207, 218, 229, 240, 252, 265, 278, 292, 307, 322, 338, 355, 373, 391,
            411, 432, 453, 476, 500}, 0);
    rows.At(60, "%s msec").Range(3, 60, 3, 1).Range(66, 132, 6, 1).Range(14, 28, 1, 0)
        .Numbers({30, 32, 33, 35, 36, 38, 39, 41, 42, 45, 48, 51, 54, 57, 60, 63, 66, 69, 72, 76,
            80, 84, 88, 92, 97, 101, 107, 112, 118, 124, 130, 137, 143, 151, 158, 166, 174, 183,
            193, 203, 213, 224, 235, 247, 259, 272, 284, 298, 313, 329, 346, 363, 381, 400, 420,
            441, 464, 487, 511, 537, 564, 592, 622, 653, 686, 720, 756, 794, 834, 876, 920, 966,
            1014, 1065, 1118, 1174, 1233, 1295, 1360, 1428, 1500}, 0);
    // 39 ratios up to 20.0, 30 more up to 50.0 and "Inf" make 70 texts; the last, value 69, reads
    // "Inf:1".
    rows.At(61, "%s:1").Range(10, 200, 5, 1).Range(210, 500, 10, 1).Words({"Inf"});
    // clang-format on
    for (int r = 0; r < kFxStringRowCount; ++r) {
        if (t[r].m_iCount == 0)
            throw "row not built";
        // The counts are also published in the header, so a row that grows or shrinks must be
        // changed in both places.
        if (t[r].m_iCount != kFxStringRowValueCount[r])
            throw "row count";
    }
    return t;
}

// Being constexpr forces the evaluation at compile time, which turns a throw above into a build
// error instead of a run-time exception.
constexpr StringTable s_amFxStringTableValue = BuildStringTable();

struct FxIntValue {
    int add;
    int multiplier;
};
// The entries map a value to itself, yet the index matters: FxDirectValue adds a plus sign from
// entry 3 on.
constexpr FxIntValue s_amFxIntValue[] = {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}};

// Maps a value to value * multiplier + add; decimal chooses between one decimal place and a
// truncated integer.
struct FxFloatValueEntry {
    bool decimal;
    double add;
    double multiplier;
};
// Entry 0 turns value 5 into 5 * 0.1 + 0.5 = 1.0, entry 1 turns 3 into 2.5 and entry 6 turns 10
// into 20.
constexpr FxFloatValueEntry s_amFxFloatValue[] = {
    {true, 0.5, 0.1},  {true, 1.0, 0.5},  {true, 0.0, 0.5},  {true, 0.0, 0.5},  {true, 0.0, 0.5},
    {false, 0.0, 1.0}, {false, 0.0, 2.0}, {false, 0.0, 1.0}, {false, 0.0, 1.0},
};

struct FxEqRange {
    int min;
    int max;
};
// Inclusive positions in text row 15: entry 0 admits 0 to 33, which is 20 Hz to 1.00 KHz, and
// entry 3 admits 14 to 52, which is 100 Hz to 10.0 KHz. A frequency inserted into kEqHz shifts
// them.
constexpr FxEqRange s_amFxEqValue[] = {{0, 33},  {8, 46}, {33, 58}, {14, 52},
                                       {27, 58}, {0, 58}, {24, 52}};

// Rows that routines address by number; these must follow any renumbering in BuildStringTable.
constexpr int kEqTextRow = 15;
constexpr int kLfoTextRow = 11;
constexpr int kFreeRatioRow = 46;
constexpr int kSyncRatioRow = 47;
constexpr int kLimiterRow = 61;

std::atomic<bool> sg_bDelayTempoSync{false};

// Copies the formed text: at most size - 1 characters, the rest of the size bytes cleared, so
// the result is always terminated.
bool Emit(const char* formed, char* text, int size) {
    if (text == nullptr || size <= 0)
        return false;
    std::size_t len = std::strlen(formed);
    // Cuts an overlong text and still reports success: with size 5, "Velocity" is stored as "Velo"
    // and a terminator.
    if (len > std::size_t(size - 1))
        len = std::size_t(size - 1);
    std::memcpy(text, formed, len);
    // len is at most size - 1, so at least one byte is cleared here and ends the text.
    std::memset(text + len, 0, std::size_t(size) - len);
    return true;
}

bool EmitInt(const char* format, int x, char* text, int size) {
    char work[kWorkSize];
    std::snprintf(work, sizeof work, format, x);
    return Emit(work, text, size);
}

// Fixed-point text with to_chars, which ignores the process locale.
void FormatFixed(char* out, std::size_t n, double x, int decimals) {
    // Offers one byte less than the buffer, so r.ptr stays inside it for the terminator even when
    // the number does not fit.
    const auto r = std::to_chars(out, out + n - 1, x, std::chars_format::fixed, decimals);
    *r.ptr = '\0';
}

// Checks both row and value, so callers may pass an index straight from a descriptor.
bool StringRowText(int row, int value, char* text, int size) {
    if (row < 0 || row >= kFxStringRowCount)
        return false;
    const tagFxStringTable& t = s_amFxStringTableValue[row];
    if (value < 0 || value >= t.m_iCount)
        return false;
    char work[kWorkSize];
    std::snprintf(work, sizeof work, t.m_szFormat, t.m_aszValue[value]);
    return Emit(work, text, size);
}

const FxFloatValueEntry* FloatEntry(const tagFxParameter* param) {
    if (param == nullptr || param->m_iTableIndex < 0 ||
        param->m_iTableIndex >= int(std::size(s_amFxFloatValue)))
        return nullptr;
    return &s_amFxFloatValue[param->m_iTableIndex];
}

// The scaled value: decimal entries with one decimal and the suffix, others truncated toward
// zero through intFormat.
bool FloatText(int value, char* text, int size, const tagFxParameter* param, const char* suffix,
               const char* intFormat) {
    const FxFloatValueEntry* e = FloatEntry(param);
    if (e == nullptr)
        return false;
    const double x = value * e->multiplier + e->add;
    // Integer entries ignore suffix and take their unit from intFormat, so a caller with a unit
    // must give it in both.
    if (!e->decimal)
        return EmitInt(intFormat, int(x), text, size);
    char number[64];
    // The value is narrowed to float before the rounding to one decimal, so the digits are those
    // of the single-precision number.
    FormatFixed(number, sizeof number, double(float(x)), 1);
    char work[kWorkSize];
    std::snprintf(work, sizeof work, "%s%s", number, suffix);
    return Emit(work, text, size);
}

} // namespace

void SetDelayTempoSync(bool on) {
    // Relaxed order is enough because the flag announces no other data.
    sg_bDelayTempoSync.store(on, std::memory_order_relaxed);
}

bool GetDelayTempoSync() {
    return sg_bDelayTempoSync.load(std::memory_order_relaxed);
}

bool FxDirectValue(int value, char* text, int size, const tagFxParameter* param) {
    if (param == nullptr || param->m_iTableIndex < 0 ||
        param->m_iTableIndex >= int(std::size(s_amFxIntValue)))
        return false;
    const int entry = param->m_iTableIndex;
    const int x = value * s_amFxIntValue[entry].multiplier + s_amFxIntValue[entry].add;
    // Value 5 reads "5" with entry 2 and "+5" with entry 3; zero and negative values get no added
    // sign.
    const bool plus = entry >= 3 && x > 0;
    return EmitInt(plus ? "+%d" : "%d", x, text, size);
}

bool FxFloatValue(int value, char* text, int size, const tagFxParameter* param) {
    return FloatText(value, text, size, param, "", "%d");
}

bool FxdBValue(int value, char* text, int size, const tagFxParameter* param) {
    return FloatText(value, text, size, param, "dB", "%ddB");
}

bool FxPercentValue(int value, char* text, int size, const tagFxParameter* param) {
    return FloatText(value, text, size, param, "%", "%d%%");
}

bool FxKHzValue(int value, char* text, int size, const tagFxParameter* param) {
    return FloatText(value, text, size, param, "KHz", "%dKHz");
}

// Serves two units: decimal entries read as KHz, the others as signed cents such as "+7 cent".
bool FxFineValue(int value, char* text, int size, const tagFxParameter* param) {
    const FxFloatValueEntry* e = FloatEntry(param);
    if (e == nullptr)
        return false;
    if (e->decimal)
        return FloatText(value, text, size, param, "KHz", "%dKHz");
    const int x = int(value * e->multiplier + e->add);
    return EmitInt(x > 0 ? "+%d cent" : "%d cent", x, text, size);
}

bool FxWetDryValue(int value, char* text, int size, const tagFxParameter* param) {
    if (param == nullptr)
        return false;
    // The highest value is fully wet. With 101 values, 30 reads "70:30", the dry share first.
    const int wet = param->m_iValueCount - 1;
    if (value == 0)
        return Emit("Dry", text, size);
    if (value == wet)
        return Emit("Wet", text, size);
    char work[kWorkSize];
    std::snprintf(work, sizeof work, "%d:%d", wet - value, value);
    return Emit(work, text, size);
}

bool FxLimiterRatioValue(int value, char* text, int size, const tagFxParameter*) {
    return StringRowText(kLimiterRow, value, text, size);
}

bool FxGainAdjustValue(int value, char* text, int size, const tagFxParameter*) {
    // Everything from -41 down reads as minus infinity; -40 to 0 need no added sign, 1 to 24 get a
    // plus, and higher values are refused.
    if (value <= -41)
        return Emit("-Inf", text, size);
    if (value <= 0)
        return EmitInt("%ddB", value, text, size);
    if (value <= 24)
        return EmitInt("+%ddB", value, text, size);
    return false;
}

bool FxLfoFrequencyValue(int value, char* text, int size, const tagFxParameter*) {
    return StringRowText(kLfoTextRow, value, text, size);
}

bool FxLfoSpreadValue(int value, char* text, int size, const tagFxParameter*) {
    if (value < -18 || value > 18)
        return false;
    if (value == 0)
        return Emit("0", text, size);
    // The value counts tens and the format appends the zero: -18 gives "-180" and 5 gives "+50".
    // Zero is handled earlier, as it would read "+00" here.
    return EmitInt(value < 0 ? "%d0" : "+%d0", value, text, size);
}

bool FxRotorRatioValue(int value, char* text, int size, const tagFxParameter*) {
    if (value == 0)
        return Emit("Stop", text, size);
    char number[64];
    // Rises by 0.02 from 0.50 at value 1, so value 26 reads "1.00".
    FormatFixed(number, sizeof number, double(float(value * 0.02 + 0.48)), 2);
    return Emit(number, text, size);
}

bool FxRotorBalanceValue(int value, char* text, int size, const tagFxParameter*) {
    if (value == 0)
        return Emit("Rotor", text, size);
    if (value == 100)
        return Emit("Horn", text, size);
    char work[kWorkSize];
    // The first number is the Horn share, so 30 reads "30:70".
    std::snprintf(work, sizeof work, "%d:%d", value, 100 - value);
    return Emit(work, text, size);
}

bool FxVoiceControlValue(int value, char* text, int size, const tagFxParameter*) {
    if (value == -63)
        return Emit("Bottom", text, size);
    if (value == 63)
        return Emit("Top", text, size);
    if (value == 0)
        return Emit("Center", text, size);
    return EmitInt(value < 0 ? "%d" : "+%d", value, text, size);
}

bool FxEqValue(int value, char* text, int size, const tagFxParameter* param) {
    if (param == nullptr || param->m_iTableIndex < 0 ||
        param->m_iTableIndex >= int(std::size(s_amFxEqValue)))
        return false;
    const FxEqRange& range = s_amFxEqValue[param->m_iTableIndex];
    // Row 15 has texts for all 59 positions, so this test is what confines a parameter to its own
    // band: entry 0 refuses 34, although the row holds "1.12K" there.
    if (value < range.min || value > range.max)
        return false;
    return StringRowText(kEqTextRow, value, text, size);
}

bool FxDelayTimeRatioValue(int value, char* text, int size, const tagFxParameter*) {
    // The flag is read at each call, so a text obtained before a switch goes stale: value 0 reads
    // "0.5 %" free and "12.5 %" synchronised, while 63 reads "100.0 %" in both.
    return StringRowText(GetDelayTempoSync() ? kSyncRatioRow : kFreeRatioRow, value, text, size);
}

bool FxStringTableValue(int value, char* text, int size, const tagFxParameter* param) {
    if (param == nullptr)
        return false;
    // Here the index is the row number itself, and StringRowText rejects one outside the table.
    return StringRowText(param->m_iTableIndex, value, text, size);
}
