/*
 * Checks, through a table of addresses, how an editor row, index and value are translated for the
 * Y7300, and that addresses or values without a counterpart are refused.
 */
#include "CY7300ParameterChangeConverter.h"

#include <gtest/gtest.h>

namespace {

// The first three fields go in and the last three are expected back. Where sent is false the
// expected output is just filler and is not compared.
struct Case {
    int row, index, value;
    bool sent;
    int id, sub, out;
};

TEST(ParameterChangeConverter, MapsEditorAddressesToTheSynthesizersNumbering) {
    // Row 21 maps to id 17 and row 37 to 33, so the distance of 16 between timbres is kept. Wave 7
    // is refused and 8 closes the gap as 7; row 22, index 4 does the same around 9. Some values
    // are scaled with integer division: 1200 and 1209 both give 120, -99 gives -49 and 5 gives 2.
    // Rows 128 to 130 are redirected to parameters elsewhere, for example 130,7 to 36,2.
    const Case cases[] = {
        {0, 3, 65, true, 0, 3, 65},       {0, 8, 65, false, 0, 0, 0},
        {0, 16, 5, true, 0, 28, 5},       {37, 23, 8, true, 33, 23, 7},
        {21, 23, 7, false, 0, 0, 0},      {21, 23, 6, true, 17, 23, 6},
        {21, 101, 10, true, 17, 100, 10}, {21, 17, 1, false, 0, 0, 0},
        {21, 16, 1, true, 17, 11, 1},     {21, 83, 1, false, 0, 0, 0},
        {21, 166, 3, true, 17, 166, 3},   {21, 167, 3, false, 0, 0, 0},
        {21, -1, 3, false, 0, 0, 0},      {22, 4, 9, false, 0, 0, 0},
        {22, 4, 10, true, 18, 4, 9},      {22, 5, 9, true, 18, 5, 9},
        {83, 1, 3, true, 66, 1, -1},      {83, 24, 5, true, 66, 20, 5},
        {83, 20, 1, false, 0, 0, 0},      {83, 0, 13, false, 0, 0, 0},
        {112, 0, 1200, true, 96, 0, 120}, {112, 0, 1209, true, 96, 0, 120},
        {113, 5, -99, true, 97, 5, -49},  {113, 10, 1, false, 0, 0, 0},
        {113, 23, 1, true, 97, 23, 1},    {128, 5, 5, true, 0, 29, 2},
        {128, 12, 0, false, 0, 0, 0},     {128, 4, 50, true, 97, 4, 50},
        {128, 11, 1, true, 64, 1, 1},     {130, 7, 4, true, 36, 2, 4},
        {129, 8, 2, true, 17, 144, 2},    {130, 10, 0, false, 0, 0, 0},
        {25, 0, 1, false, 0, 0, 0},       {25, 3, 1, false, 0, 0, 0},
        {25, 48, 1, true, 19, 48, 1},     {19, 2, 4, true, 17, 9, 4},
        {19, 0, 4, false, 0, 0, 0},       {36, 1, 12, true, 33, 17, 12},
        {28, 3, 1, false, 0, 0, 0},       {44, 2, 1, true, 36, 2, 1},
        {45, 7, 1, true, 37, 7, 1},       {80, 2, 1, false, 0, 0, 0},
        {80, 5, 1, true, 64, 5, 1},       {82, 15, 100, true, 65, 15, 100},
        {96, 0, 1, false, 0, 0, 0},       {96, 1, 3, true, 80, 1, 3},
        {97, 0, 9, true, 81, 0, 9},       {16, 0, 1, false, 0, 0, 0},
        {48, 0, 1, false, 0, 0, 0},       {84, 0, 1, false, 0, 0, 0},
        {27, 0, 1, false, 0, 0, 0},
    };
    CY7300ParameterChangeConverter converter;
    for (const Case& c : cases) {
        // The converter overwrites its arguments, so it gets copies and the table entry stays
        // usable in the messages.
        int row = c.row, index = c.index, value = c.value;
        const bool sent = converter.ConvertY7460ToY7300(row, index, value);
        EXPECT_EQ(sent, c.sent) << c.row << "," << c.index << "," << c.value;
        // Skipped when the two disagree, since the outputs mean nothing after a refusal.
        if (sent && c.sent) {
            EXPECT_EQ(row, c.id) << c.row << "," << c.index;
            EXPECT_EQ(index, c.sub) << c.row << "," << c.index;
            EXPECT_EQ(value, c.out) << c.row << "," << c.index;
        }
    }
}

TEST(ParameterChangeConverter, TimbresThreeAndFourAndUnknownRowsSendNothing) {
    CY7300ParameterChangeConverter converter;
    // Every row is tried with four indices, including 0, so a refusal does not rest on one
    // unsupported index.
    for (int row : {48, 55, 63, 64, 79, 81, 84, 98, 111, 114, 127, 131, 200, -1})
        for (int index : {0, 1, 5, 24}) {
            // Fresh copies for each call, because the arguments are passed by reference.
            int r = row, i = index, v = 1;
            EXPECT_FALSE(converter.ConvertY7460ToY7300(r, i, v)) << row << "," << index;
        }
}

} // namespace
