/*
 * Checks the effect catalogue, which holds one record per effect type in an insert and a master
 * form, chosen by a bool in each lookup. The first tests cover the lookup limits and the names,
 * then every record is walked for internal agreement. The last two compare chosen descriptors
 * between the forms and turn values into display text. A failed lookup gives a null pointer, and a
 * failed text request returns false and leaves the buffer as it was.
 */
#include "FxCatalog.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

TEST(FxCatalog, LookupsStayInsideTheCatalogue) {
    for (bool master : {false, true}) {
        // Types run from 0 to 30, so 31 is the first one past the end.
        for (int type : {31, -1, 127, 1000})
            EXPECT_EQ(GetFxTypePtr(type, master), nullptr) << type;
        for (int index : {-1, 20})
            EXPECT_EQ(GetFxParameterPtr(1, index, master), nullptr) << index;
        EXPECT_EQ(GetFxParameterPtr(31, 0, master), nullptr);
        EXPECT_EQ(GetFxParameterPtr(4, 16, master), nullptr); // St.Filter has 0..15
        ASSERT_NE(GetFxParameterPtr(4, 15, master), nullptr);
        EXPECT_STREQ(GetFxParameterPtr(4, 15, master)->m_szName, "Control Source");

        const tagFxType* none = GetFxTypePtr(0, master);
        ASSERT_NE(none, nullptr);
        EXPECT_STREQ(none->m_szName, "No Effect");
        // Type 0 has a record of its own but no parameters, so a valid type does not guarantee a
        // parameter pointer.
        for (int k = 0; k < kFxCatalogParamCount; ++k)
            EXPECT_EQ(GetFxParameterPtr(0, k, master), nullptr) << k;

        // The buffer holds text beforehand so that a refused call which cleared or overwrote it
        // would be seen.
        char text[8] = "keep";
        EXPECT_FALSE(GetFxParameterValueString(31, 0, 0, text, sizeof text, master));
        EXPECT_FALSE(GetFxParameterValueString(-1, 0, 0, text, sizeof text, master));
        EXPECT_FALSE(GetFxParameterValueString(1, 20, 0, text, sizeof text, master));
        EXPECT_STREQ(text, "keep");
    }
}

TEST(FxCatalog, NamesOfBothCatalogues) {
    struct Case {
        int type;
        const char* insert;
        const char* master;
    };
    static const Case cases[] = {
        {1, "St.Compressor", "St.Compressor"},
        {6, "St.2Band EQ", "St.4Band EQ"},
        {9, "Tube PreAmp Simulator", "St.Tube PreAmp Simulator"},
        {13, "L/C/R Delay", "L/C/R Delay"},
        {22, "St.Flanger/CombFilter", "St.Flanger/CombFilter"},
        {26, "Pitch Shifter", "St.Pitch Shifter"},
        {27, "Grain Shifter", "St.Grain Shifter"},
        {29, "Rotary Speaker [W]", "Rotary Speaker"},
        {30, "Talking Modulator [W]", "Talking Modulator"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(GetFxTypePtr(c.type, false)->m_szName, c.insert);
        EXPECT_STREQ(GetFxTypePtr(c.type, true)->m_szName, c.master);
    }
}

// What every type's record must agree with: descriptors used from 0 up, "Dry/Wet" first, the
// time ratio and its sync switch where they belong, and default knobs on assignable parameters.
TEST(FxCatalog, EveryTypeIsConsistent) {
    for (bool master : {false, true}) {
        for (int type = 0; type < kFxCatalogTypeCount; ++type) {
            const tagFxType* t = GetFxTypePtr(type, master);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->m_iType, type);
            const std::string where = std::to_string(type) + (master ? " master" : " insert");

            // Counts the leading used descriptors. The loop after it then requires the rest to be
            // unused, so a gap in the middle of a record fails.
            int used = 0;
            while (used < kFxCatalogParamCount && t->m_asParam[used].m_ucUsed)
                ++used;
            for (int k = used; k < kFxCatalogParamCount; ++k)
                EXPECT_FALSE(t->m_asParam[k].m_ucUsed) << where << " " << k;
            EXPECT_EQ(used == 0, type == 0) << where;
            if (used > 0) {
                EXPECT_STREQ(t->m_asParam[0].m_szName, "Dry/Wet") << where;
                EXPECT_FALSE(t->m_asParam[0].m_ucKnobAssignable) << where;
            }
            for (int k = 0; k < used; ++k) {
                const tagFxParameter& p = t->m_asParam[k];
                // Both ends of the range belong to it: -36 to 36 would give 73 values.
                EXPECT_EQ(p.m_iValueCount, p.m_iMax - p.m_iMin + 1) << where << " " << k;
                // A bias is present exactly when the range reaches below zero.
                EXPECT_EQ(p.m_iBias != 0, p.m_iMin < 0) << where << " " << k;
            }

            // A time ratio index of -1 stands for none, and the flag must say the same as the
            // index.
            EXPECT_EQ(t->m_iHasTimeRatio, t->m_iTimeRatioParam >= 0 ? 1 : 0) << where;
            if (t->m_iTimeRatioParam >= 0) {
                EXPECT_STREQ(t->m_asParam[t->m_iTimeRatioParam].m_szName, "Time Ratio") << where;
                // A record with a time ratio must also name a valid sync parameter, because that
                // index is used here as a subscript without a check.
                const tagFxParameter& sync = t->m_asParam[t->m_iTempoSyncParam];
                EXPECT_NE(std::strstr(sync.m_szName, "BPM Sync"), nullptr) << where;
                EXPECT_EQ(sync.m_iValueCount, 2) << where;
            } else {
                EXPECT_EQ(t->m_iTempoSyncParam, -1) << where;
            }

            // A knob assignment is a parameter index. The master form has one knob, so its second
            // entry is 0, which the loop skips along with negative values. Index 0 is "Dry/Wet",
            // which is not assignable, so 0 is free to mean no target.
            const int knobs[] = {master ? t->m_iMasterKnobAssign : t->m_iKnobAssign1,
                                 master ? 0 : t->m_iKnobAssign2};
            for (int knob : knobs) {
                if (knob <= 0)
                    continue;
                // This has to stop the test before the index reaches the descriptor array.
                ASSERT_LT(knob, used) << where;
                EXPECT_TRUE(t->m_asParam[knob].m_ucKnobAssignable) << where << " knob " << knob;
            }
            // Types 29 and 30 are the ones whose insert names end in "[W]". The flag is set in
            // their master records too, although the names there lack the mark.
            EXPECT_EQ(t->m_iWide, type >= 29 ? 1 : 0) << where;
        }
    }
}

TEST(FxCatalog, MasterDescriptorsThatDiffer) {
    struct Case {
        int type;
        int index;
        const char* name;
        int insertTable, insertCount, insertSlot;
        int masterTable, masterCount, masterSlot;
    };
    // Numbers come in threes, table, value count and slot mask, first for the insert form and then
    // for the master. In types 13 to 19 the listed master delay times use the table two above the
    // insert one, such as 56 and 58 for type 13. Its second "L Delay Time", index 6, uses table 32
    // in both. Type 12 keeps its tables and gains values instead, 88 becoming 128.
    static const Case cases[] = {
        {6, 3, "B2 Type", 14, 2, kFxSlotBoth, 14, 2, kFxSlotBoth},
        {11, 1, "Type", 27, 3, kFxSlotBoth, 28, 6, kFxSlotBoth},
        {11, 9, "ER Level", 1, 128, kFxSlotMaster, 1, 128, kFxSlotBoth},
        {11, 10, "Reverb Level", 1, 128, kFxSlotMaster, 1, 128, kFxSlotBoth},
        {12, 2, "ER Time", 45, 88, kFxSlotBoth, 45, 128, kFxSlotBoth},
        {12, 3, "Pre Delay", 44, 78, kFxSlotBoth, 44, 128, kFxSlotBoth},
        {12, 7, "High Damp", 8, 101, kFxSlotInsert, 8, 101, kFxSlotInsert},
        {13, 3, "L Delay Time", 56, 128, kFxSlotBoth, 58, 128, kFxSlotBoth},
        {13, 6, "L Delay Time", 32, 14, kFxSlotBoth, 32, 14, kFxSlotBoth},
        {14, 5, "R Delay Time", 52, 128, kFxSlotBoth, 54, 128, kFxSlotBoth},
        {15, 4, "R Delay Time", 56, 128, kFxSlotBoth, 58, 128, kFxSlotBoth},
        {16, 3, "L Delay Time", 52, 128, kFxSlotBoth, 54, 128, kFxSlotBoth},
        {17, 3, "L Delay Time", 55, 128, kFxSlotBoth, 57, 128, kFxSlotBoth},
        {18, 4, "R Delay Time", 51, 128, kFxSlotBoth, 53, 128, kFxSlotBoth},
        {19, 4, "Tap2 Delay Time", 55, 128, kFxSlotBoth, 57, 128, kFxSlotBoth},
        {26, 5, "Delay Time", 52, 128, kFxSlotMaster, 52, 128, kFxSlotMaster},
        {30, 19, "Control Source", 2, 10, kFxSlotBoth, 2, 13, kFxSlotBoth},
        {1, 1, "Envelope Select", 3, 2, kFxSlotMaster, 3, 2, kFxSlotMaster},
    };
    for (const Case& c : cases) {
        const tagFxParameter* in = GetFxParameterPtr(c.type, c.index, false);
        const tagFxParameter* ma = GetFxParameterPtr(c.type, c.index, true);
        ASSERT_NE(in, nullptr) << c.type << " " << c.index;
        ASSERT_NE(ma, nullptr) << c.type << " " << c.index;
        // The name is compared for the insert form only, since parameter 3 of type 6 is called "B4
        // Type" in the master and is checked after the loop.
        EXPECT_STREQ(in->m_szName, c.name);
        EXPECT_EQ(in->m_iTableIndex, c.insertTable) << c.type << " " << c.index;
        EXPECT_EQ(in->m_iValueCount, c.insertCount) << c.type << " " << c.index;
        EXPECT_EQ(in->m_iSlotMask, c.insertSlot) << c.type << " " << c.index;
        EXPECT_EQ(ma->m_iTableIndex, c.masterTable) << c.type << " " << c.index;
        EXPECT_EQ(ma->m_iValueCount, c.masterCount) << c.type << " " << c.index;
        EXPECT_EQ(ma->m_iSlotMask, c.masterSlot) << c.type << " " << c.index;
    }
    EXPECT_STREQ(GetFxParameterPtr(6, 3, true)->m_szName, "B4 Type");
}

TEST(FxCatalog, ValueStrings) {
    struct Case {
        int type;
        int index;
        int value;
        bool master;
        const char* expected; // null: no text
    };
    // Values are given as displayed numbers, before any bias, so they can be negative. The text
    // need not repeat the number: a mix of 30 reads "70:30", dry share first, and a gain of -36
    // reads "-18.0dB". A value can lie inside the range and still have no text, as with 11 for the
    // master control source. The last row takes 88, which the longer master range of type 12
    // allows.
    static const Case cases[] = {
        {1, 0, 0, false, "Dry"},        {17, 0, 100, true, "Wet"},
        {30, 0, 30, false, "70:30"},    {30, 0, 101, false, nullptr},
        {4, 1, 0, false, "LPF24"},      {4, 1, 4, false, "BPF12"},
        {4, 1, 5, false, nullptr},      {6, 4, 33, false, "1.00KHz"}, // B1 Frequency
        {6, 5, 95, false, "10.0"},                                    // B1 Q
        {6, 6, -36, false, "-18.0dB"},                                // B1 Gain
        {6, 6, -37, false, nullptr},   // below the descriptor's range
        {2, 2, 69, false, "Inf:1"},    // limiter ratio
        {2, 3, -40, false, "-40dB"},   // threshold
        {2, 5, -41, false, "-Inf"},    // gain adjust
        {10, 3, 94, false, "48.0KHz"}, // Fs
        {10, 4, 20, false, "24 bit"},   {25, 4, -50, false, "-100 cent"},
        {25, 3, 48, false, "+48"}, // note offset
        {10, 11, 63, false, "63"}, // LFO shape without the plus sign
        {4, 12, 63, false, "+63"}, // LFO shape with it
        {11, 2, 99, false, "10.0 sec"}, {29, 13, 76, false, "2.00"}, // horn ratio
        {30, 19, 9, true, "MIDI 3"},    {30, 19, 11, true, nullptr}, // 13 values, 10 texts
        {12, 2, 88, true, "410 msec"},
    };
    for (const Case& c : cases) {
        char text[256];
        // Filling the buffer with '#' lets the null cases show that a refused call did not even
        // write a terminator.
        std::memset(text, '#', sizeof text);
        const bool ok =
            GetFxParameterValueString(c.type, c.index, c.value, text, sizeof text, c.master);
        const std::string where = std::to_string(c.type) + "/" + std::to_string(c.index) + " = " +
                                  std::to_string(c.value);
        if (c.expected == nullptr) {
            EXPECT_FALSE(ok) << where;
            EXPECT_EQ(text[0], '#') << where;
        } else {
            EXPECT_TRUE(ok) << where;
            EXPECT_STREQ(text, c.expected) << where;
        }
    }
}
