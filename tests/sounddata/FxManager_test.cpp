/*
 * Checks the effect manager, which fills effect blocks with defaults, clips values and keeps a
 * mirror of each effect slot that the DSP info getters return. The Init functions write to a block
 * alone, while the Renew functions also update the mirror and may move knob assignments when a
 * switch parameter changes. The mirror is shared between tests, so those that use it begin with
 * Init_fxmngparam. Rows and columns address the slots: 25 and 41 are insert rows, 96 and 97 belong
 * to the master.
 */
#include "FxManager.h"

#include "FxCatalog.h"
#include "ParamMap.h"

#include <array>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reading stops at the end of the text or at the first thing that is not a number, so a typing
// slip in a table shortens the list instead of raising an error.
std::vector<int> Bytes(const std::string& text) {
    std::vector<int> out;
    std::istringstream in(text);
    for (int v; in >> v;) {
        out.push_back(v);
    }
    return out;
}

// Default stored bytes of every type as the synthesizer lists them, insert form, and the master
// form where it differs.
struct DefaultsCase {
    int type;
    const char* insert;
    const char* master; // null: as insert
};
// The position in the table is the effect type. Numbers are stored bytes in parameter order, so
// the length of a list is also the number of bytes an initialiser may write. For type 6 the insert
// form has 10 and the master 16, and the insert's last three, 35 5 64, sit at positions 10 to 12
// in the master.
const DefaultsCase kDefaults[] = {
    {0, "0", nullptr},
    {1, "100 0 70 19 50", nullptr},
    {2, "100 0 5 15 19 69", nullptr},
    {3, "100 0 63 4 2 64", "100 0 63 15 2 64"},
    {4, "100 2 63 0 127 0 64 90 0 28 8 2 64 0 0 0", nullptr},
    {5, "100 4 64 64 0 96 63 63 64 0 28 8 3 64 0 0 0", nullptr},
    {6, "100 127 0 0 12 15 64 35 5 64", "100 127 0 0 12 15 64 28 25 64 35 5 64 48 5 64"},
    {7, "100 50 56 0 64 20 20 64 50 30 64 55 8 64 30", nullptr},
    {8, "100 0 63 127", nullptr},
    {9, "100 0 0 72 30 70 0 0 0 72 30 70 50", nullptr},
    {10, "100 0 0 22 8 127 64 0 19 5 3 64 0 0", nullptr},
    {11, "10 0 31 20 0 0 63 64 64 127 127", nullptr},
    {12, "30 0 67 10 127 64 64 0 0", nullptr},
    {13, "30 1 64 69 89 59 7 8 5 100 50 100 90 0 0 127 63",
     "30 1 64 59 79 49 7 8 5 100 50 100 90 0 0 127 63"},
    {14, "30 0 1 64 71 71 5 5 90 0 0 127 127", "30 0 1 64 60 60 5 5 90 0 0 127 127"},
    {15, "30 1 64 63 52 5 5 90 110 0 28 3 3 64 0 0 0 0 127",
     "30 1 64 53 45 5 5 90 110 0 28 3 3 64 0 0 0 0 127"},
    {16, "70 1 64 87 71 5 5 90 110 0 28 3 3 64 0 0 73 0 0 100",
     "70 1 64 76 60 5 5 90 110 0 28 3 3 64 0 0 73 0 0 100"},
    {17, "30 1 64 64 52 7 5 90 30 34 82", "30 1 64 53 45 7 5 90 30 34 82"},
    {18, "30 1 64 89 73 7 5 90 30 34 82", "30 1 64 76 60 7 5 90 30 34 82"},
    {19, "30 1 64 88 72 7 5 100 100 85 20 20 127 50 19 0 80 127",
     "30 1 64 77 61 7 5 100 100 85 20 20 127 50 19 0 80 127"},
    {20, "50 63 28 82 53 55 100 64 72", nullptr},
    {21, "50 63 50", nullptr},
    {22, "50 0 10 32 63 63 0 0 28 3 3 64 0 0 66 0", nullptr},
    {23, "50 0 110 40 50 0 0 30 3 2 64 0 0 64 0", nullptr},
    {24, "100 127 0 52 3 3 64 0 0 82", nullptr},
    {25, "100 0 47 64 64 2 64 0 28 8 2 64 0 0 0", nullptr},
    {26, "50 52 64 0 64 0 8 0 0 0 0 127", nullptr},
    {27, "100 0 64 30 0 0 66 11 0 0 65", nullptr},
    {28, "100 30 0 70 13 3 64 0 0 65", nullptr},
    {29, "100 0 0 0 0 0 0 0 63 0 127 50 63 26 63 26 63 63 100", nullptr},
    {30, "100 64 1 0 2 63 0 0 127 127 63 64 0 28 5 3 64 0 0 0", nullptr},
};
// The knob tables below are indexed with the type from these entries, so a missing or extra entry
// has to stop the build.
static_assert(std::size(kDefaults) == kFxTypeCount);

// 0xA5 is 165, above the largest default in kDefaults, 127, so an untouched byte cannot pass for a
// default.
constexpr std::uint8_t kFill = 0xA5;

// A block of kFill bytes, so that what an initialiser leaves alone shows.
template <class Block> Block Filled() {
    Block block;
    std::fill(std::begin(block.m_aucData), std::end(block.m_aucData), kFill);
    return block;
}

// The default parameter bytes of a type, in the insert and in the master form.
struct TypeDefaults {
    std::vector<int> insert;
    std::vector<int> master;
};
TypeDefaults DefaultsOf(const DefaultsCase& c) {
    return {Bytes(c.insert), Bytes(c.master != nullptr ? c.master : c.insert)};
}

// Parameter k of bytes, kFill beyond their ends.
int ByteOrFill(const std::vector<int>& bytes, int k) {
    // Negative k is accepted on purpose: callers walk a whole block and subtract the offset of the
    // first parameter, so the header bytes come out negative and are expected to keep the fill.
    return k >= 0 && k < int(bytes.size()) ? bytes[k] : kFill;
}

TEST(FxManager, DescriptionDefaultsWrittenForEveryType) {
    for (const DefaultsCase& c : kDefaults) {
        SCOPED_TRACE(c.type);
        const TypeDefaults want = DefaultsOf(c);

        auto fx = Filled<FX_PARAM>();
        InitIFxParameterOnFxManager(&fx, c.type);
        // The whole block is compared, not just the parameters. Type 21 has three defaults, so
        // exactly three bytes may change and the knob bytes before them must stay.
        for (int i = 0; i < kFxBlockSize; ++i)
            EXPECT_EQ(fx.m_aucData[i], ByteOrFill(want.insert, i - kFxParamByte))
                << "insert byte " << i;

        auto mfx = Filled<MFX_PARAM>();
        InitMFxParameterOnFxManager(&mfx, c.type);
        for (int i = 0; i < int(sizeof mfx); ++i)
            EXPECT_EQ(mfx.m_aucData[i], ByteOrFill(want.master, i - kMFxParamByte))
                << "master byte " << i;
    }
}

// What an editor's type choice writes: the description's defaults and the catalogue's knobs.
TEST(FxManager, InitParameterForEveryType) {
    // Indexed by type. These differ from the knobs an engine type change gives, tested further
    // down: knob 1 differs for types 0, 2, 3 and 6, and knob 2 for types 0 and 7. The two sets
    // must not be merged.
    constexpr int kCatalogKnob1[] = {0, 2, 3, 2, 2, 2, 9, 1, 2, 3, 3, 2, 2, 2, 3, 2,
                                     2, 2, 2, 2, 2, 1, 8, 7, 3, 2, 1, 6, 3, 5, 1};
    constexpr int kCatalogKnob2[] = {0, 3, 3, 2, 3, 0, 9, 1, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static_assert(std::size(kCatalogKnob1) == kFxTypeCount &&
                  std::size(kCatalogKnob2) == kFxTypeCount);
    for (const DefaultsCase& c : kDefaults) {
        SCOPED_TRACE(c.type);
        const TypeDefaults want = DefaultsOf(c);

        auto fx = Filled<FX_PARAM>();
        InitIFxParameter(&fx, c.type);
        // The first two bytes are left to the caller; the knob bytes and the parameters are
        // written.
        EXPECT_EQ(fx.m_aucData[0], kFill);
        EXPECT_EQ(fx.m_aucData[1], kFill);
        EXPECT_EQ(fx.m_aucData[kFxKnobAssign1Byte], kCatalogKnob1[c.type]);
        EXPECT_EQ(fx.m_aucData[kFxKnobAssign2Byte], kCatalogKnob2[c.type]);
        for (int k = 0; k < kFxParamMax; ++k)
            EXPECT_EQ(fx.m_aucData[kFxParamByte + k], ByteOrFill(want.insert, k))
                << "insert parameter " << k;

        auto mfx = Filled<MFX_PARAM>();
        InitMFxParameter(&mfx, c.type);
        EXPECT_EQ(mfx.m_aucData[0], kFill);
        // The master block takes its single knob from the same table as the insert's first knob.
        EXPECT_EQ(mfx.m_aucData[kMFxKnobAssignByte], kCatalogKnob1[c.type]);
        for (int k = 0; k < kFxParamMax; ++k)
            EXPECT_EQ(mfx.m_aucData[kMFxParamByte + k], ByteOrFill(want.master, k))
                << "master parameter " << k;
    }
}

// The synthesizer clips each parameter to the range and bias the catalogue shows, except the
// control sources, which it takes up to 12, and the reverb time, which converts through tables.
TEST(FxManager, ClipTypesAgreeWithTheCatalogue) {
    const std::set<std::string> kControlSources = {"Control Source", "Mode Sw. Ctrl.Source",
                                                   "Sw.Ctrl.Source", "Speed Ctrl.Source"};
    for (bool master : {false, true}) {
        for (int type = 1; type < kFxTypeCount; ++type) {
            const INST_BOX& box = master ? get_MFxInstBoxtbl(type) : get_FxInstBoxtbl(type);
            int used = 0;
            // A null pointer marks the end of a type's parameters, which works because the
            // catalogue has no gaps.
            while (used < kFxParamMax && GetFxParameterPtr(type, used, master) != nullptr) {
                ++used;
            }
            // Insert type 6 is held to 10 parameters regardless of what the catalogue lists. The
            // loop below runs to the box count, so the comparison covers just the parameters the
            // manager handles.
            EXPECT_EQ(box.m_byParamCount, !master && type == 6 ? 10 : used) << type;
            for (int k = 0; k < box.m_byParamCount; ++k) {
                SCOPED_TRACE(testing::Message()
                             << (master ? "master " : "insert ") << type << " parameter " << k);
                const tagFxParameter* p = GetFxParameterPtr(type, k, master);
                ASSERT_NE(p, nullptr);
                // The clip queries take the parameter first and the type second, the reverse of
                // GetFxParameterPtr. Both are plain integers, so a swap would compile.
                const int clip = master ? get_mfx_cliptype(k, type) : get_fx_cliptype(k, type);
                if (type == 11 && std::string(p->m_szName) == "Reverb Time") {
                    EXPECT_EQ(clip, 147);
                    continue;
                }
                // 73 is the answer for a parameter the type does not have and 147 is the reverb
                // time handled above, so neither may turn up here. The check must come before the
                // table is indexed.
                ASSERT_TRUE(clip >= 0 && clip < kClipMapCount && clip != 73 && clip != 147);
                const CLIP_MAP& range = ClipMapTable[clip];
                const bool source = kControlSources.count(p->m_szName) != 0;
                // Control sources are compared with 0 to 12 even where the catalogue shows fewer
                // values, such as the 10 of insert type 30.
                EXPECT_EQ(range.m_iMin, source ? 0 : p->m_iMin);
                EXPECT_EQ(range.m_iMax, source ? 12 : p->m_iMax);
                EXPECT_EQ(range.m_iBias, p->m_iBias);
            }
        }
    }
}

TEST(FxManager, TypeChangeGivesDescriptionKnobAssigns) {
    constexpr int kKnob1[] = {2, 2, 4, 4, 2, 2, 6, 1, 2, 3, 3, 2, 2, 2, 3, 2,
                              2, 2, 2, 2, 2, 1, 8, 7, 3, 2, 1, 6, 3, 5, 1};
    constexpr int kKnob2[] = {3, 3, 3, 2, 3, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The master has a table of its own. Type 9 gives 3 as the first insert knob but 0 here.
    constexpr int kMaster[] = {2, 2, 3, 2, 2, 2, 6, 1, 2, 0, 3, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    static_assert(std::size(kKnob1) == kFxTypeCount && std::size(kKnob2) == kFxTypeCount &&
                  std::size(kMaster) == kFxTypeCount);
    for (int type = 0; type < kFxTypeCount; ++type) {
        // Starting each type from the reset state keeps the mirror of the previous type out of the
        // result.
        Init_fxmngparam();
        std::array<std::uint8_t, 52> block{};
        // Column 1 on row 25 is the type of the first insert effect, whose mirror is slot 0. The
        // 52 bytes hold the blocks of both effects of the row.
        RenewIFxParam(25, 1, block.data(), type, kIFxPrmType);
        EXPECT_EQ(block[kFxKnobAssign1Byte], kKnob1[type]) << type;
        EXPECT_EQ(block[kFxKnobAssign2Byte], kKnob2[type]) << type;
        EXPECT_EQ(GetIFxDSPInfo(0).m_iKnobAssign1, kKnob1[type]) << type;
        MFX_PARAM master{};
        RenewMFxParam(96, 1, &master, type);
        EXPECT_EQ(master.m_aucData[kMFxKnobAssignByte], kMaster[type]) << type;
    }
}

TEST(FxManager, OutOfRangeTypeActsAsNoEffect) {
    for (int type : {-1, 31, 127}) {
        auto fx = Filled<FX_PARAM>();
        InitIFxParameterOnFxManager(&fx, type);
        // An unknown type is treated as type 0, whose defaults are a single 0 byte, so the next
        // byte keeps its fill.
        EXPECT_EQ(fx.m_aucData[kFxParamByte], 0);
        EXPECT_EQ(fx.m_aucData[kFxParamByte + 1], kFill);
        EXPECT_EQ(get_fx_cliptype(0, type), 73);
        EXPECT_EQ(get_mfx_cliptype(1, type), 73);
    }
}

TEST(FxManager, ColumnQueries) {
    // The second effect repeats the columns of the first 48 higher: 1 and 49 are types, 2, 3, 50
    // and 51 knob assigns, and 16 and 64 first parameters.
    struct {
        int column, kind;
    } const kinds[] = {{0, 0},  {48, 0}, {1, 1},  {49, 1}, {2, 2},  {3, 2},
                       {50, 2}, {51, 2}, {96, 4}, {97, 4}, {98, 4}, {99, 4},
                       {4, 3},  {16, 3}, {47, 3}, {64, 3}, {100, 3}};
    for (const auto& c : kinds) {
        EXPECT_EQ(get_ifx_prmtype(c.column), c.kind) << c.column;
    }
    EXPECT_EQ(get_fxinstno(16), 0);
    // Parameters start at column 16, so 35 is number 19. For the second effect 83 - 48 - 16 is 19
    // as well.
    EXPECT_EQ(get_fxinstno(35), 19);
    EXPECT_EQ(get_fxinstno(64), 0);
    EXPECT_EQ(get_fxinstno(83), 19);

    // The second effect stops at type 28, leaving out 29 and 30, the two wide types, while the
    // first effect takes them. Values below the range become 0.
    EXPECT_EQ(Clip_val_IFx(25, 49, 30), 28);
    EXPECT_EQ(Clip_val_IFx(25, 1, 30), 30);
    EXPECT_EQ(Clip_val_IFx(25, 1, -1), 0);

    // The answer depends on the row as well as the number: 2 counts on row 25 but not on 97, and 4
    // the other way round.
    EXPECT_TRUE(IsRoomRevType(97, 4));
    EXPECT_TRUE(IsRoomRevType(97, 5));
    EXPECT_FALSE(IsRoomRevType(97, 2));
    EXPECT_TRUE(IsRoomRevType(25, 2));
    EXPECT_FALSE(IsRoomRevType(25, 4));
}

TEST(FxManager, ClipTypesFollowParameterCounts) {
    // The insert form of the 2-band EQ has 10 parameters, the master form 16.
    EXPECT_EQ(get_fx_cliptype(10, 6), 73);
    EXPECT_NE(get_mfx_cliptype(10, 6), 73);
    EXPECT_EQ(get_fx_cliptype(2, 11), 147); // reverb time converts through its tables
    // Type 16 has 20 parameters, so number 20 is the first one past its end.
    EXPECT_EQ(get_fx_cliptype(20, 16), 73);
    EXPECT_EQ(get_fx_cliptype(-1, 16), 73);
}

// The master slot after an engine type change to `type`, with its block.
MFX_PARAM MasterAfterTypeChange(int type) {
    MFX_PARAM block{};
    Init_fxmngparam();
    RenewMFxParam(96, 1, &block, type);
    return block;
}

// The order matters: the byte goes into the block and then into the mirror, and the renew call
// comes last because it acts on the stored value. Master parameter columns start at 0, so p is
// both the parameter number and the column, unlike the insert columns.
void StoreMasterParam(MFX_PARAM& block, int p, std::uint8_t stored) {
    block.m_aucData[kMFxParamByte + p] = stored;
    SetFxInstDSPInfo(97, p, stored);
    RenewMFxParam(97, p, &block, block.m_aucData[0] & 0x7F);
}

// Writing the byte alone would leave the mirror on the old knob, so the renew call for column 2
// passes it on before a switch is tested.
void SetMasterKnob(MFX_PARAM& block, std::uint8_t knob) {
    block.m_aucData[kMFxKnobAssignByte] = knob;
    RenewMFxParam(96, 2, &block, 0);
}

TEST(FxManager, MasterTypeChangeWritesDescriptionDefaults) {
    auto block = MasterAfterTypeChange(6);
    EXPECT_EQ(GetMFxDSPInfo().m_iType, 6);
    EXPECT_EQ(block.m_aucData[kMFxKnobAssignByte], 6);
    EXPECT_EQ(GetMFxDSPInfo().m_iKnobAssign1, 6);
    EXPECT_EQ(block.m_aucData[kMFxParamByte + 15], 64);
    // The defaults reach the mirror too: parameter 13 of the master list for type 6 is 48.
    EXPECT_EQ(GetMFxDSPInfo().m_abyParam[13], 48);
}

TEST(FxManager, MasterSwitchMovesKnobBetweenTargets) {
    auto block = MasterAfterTypeChange(4); // St.Filter: 8 LFO BPM Sync picks 9 or 10
    SetMasterKnob(block, 9);
    StoreMasterParam(block, 8, 1);
    EXPECT_EQ(block.m_aucData[kMFxKnobAssignByte], 10);
    EXPECT_EQ(GetMFxDSPInfo().m_iKnobAssign1, 10);
    StoreMasterParam(block, 8, 0);
    EXPECT_EQ(block.m_aucData[kMFxKnobAssignByte], 9);

    SetMasterKnob(block, 2); // Cutoff is no alternative: it stays
    StoreMasterParam(block, 8, 1);
    EXPECT_EQ(block.m_aucData[kMFxKnobAssignByte], 2);

    block = MasterAfterTypeChange(22); // two switches: 1 picks 2/3, 7 picks 8/9
    // With the knob on 8, switch 7 moves it to 9. Switch 1 then leaves it there, since 9 is not
    // one of its own targets.
    SetMasterKnob(block, 8);
    StoreMasterParam(block, 7, 1);
    EXPECT_EQ(block.m_aucData[kMFxKnobAssignByte], 9);
    StoreMasterParam(block, 1, 1);
    EXPECT_EQ(block.m_aucData[kMFxKnobAssignByte], 9);
    SetMasterKnob(block, 2);
    // Switch 1 already holds 1 from the step above, yet storing 1 again moves the knob from 2 to
    // 3. The follow-up acts on the stored value and does not wait for a change.
    StoreMasterParam(block, 1, 1);
    EXPECT_EQ(block.m_aucData[kMFxKnobAssignByte], 3);
}

TEST(FxManager, InsertFollowUps) {
    Init_fxmngparam();
    std::array<std::uint8_t, 52> block{};
    // Timbre block 1 (row 41), insert effect 2: a type change to St.Tremolo.
    RenewIFxParam(41, 49, block.data(), 24, kIFxPrmType);
    std::uint8_t* fx2 = block.data() + kFxBlockSize;
    // Rows are 16 apart and have two effects each, so row 41 owns slots 2 and 3 and its second
    // effect is slot 3.
    EXPECT_EQ(GetIFxDSPInfo(3).m_iType, 24);
    EXPECT_EQ(fx2[kFxKnobAssign1Byte], 3);
    EXPECT_EQ(fx2[kFxKnobAssign2Byte], 0);
    EXPECT_EQ(fx2[kFxParamByte + 9], 82);
    EXPECT_EQ(block[kFxParamByte], 0); // effect 1 untouched

    // Switch 2 "LFO BPM Sync" moves knob 1 from 3 to 4; knob 2 (0) is no target.
    fx2[kFxParamByte + 2] = 1;
    // Column 66 is 48 + 16 + 2, parameter 2 of the second effect.
    SetFxInstDSPInfo(41, 66, 1);
    RenewIFxParam(41, 66, block.data(), 24, kIFxPrmParameter);
    EXPECT_EQ(fx2[kFxKnobAssign1Byte], 4);
    EXPECT_EQ(fx2[kFxKnobAssign2Byte], 0);

    // A knob-assign store is mirrored as the engine reads it (bits 0-4).
    fx2[kFxKnobAssign2Byte] = 0xE3;
    RenewIFxParam(41, 51, block.data(), 24, kIFxPrmKnobAssign);
    EXPECT_EQ(GetIFxDSPInfo(3).m_iKnobAssign2, 3);
    // Only the mirror gets the 0 here; the block byte of the switch still holds 1. Knob 1 going
    // back to 3 shows that the follow-up reads the switch from the mirror. Knob 2 is written back
    // as a plain 3, so the upper bits of 0xE3 are gone afterwards.
    SetFxInstDSPInfo(41, 66, 0);
    RenewIFxParam(41, 66, block.data(), 24, kIFxPrmParameter);
    EXPECT_EQ(fx2[kFxKnobAssign1Byte], 3);
    EXPECT_EQ(fx2[kFxKnobAssign2Byte], 3);
}

TEST(FxManager, AfterStartUpNoKnobMoves) {
    Init_fxmngparam();
    EXPECT_EQ(GetIFxDSPInfo(0).m_iKnobAssign2, 1);
    std::array<std::uint8_t, 52> block{};
    // Knob 9 is put into the block alone, with no type change or knob store to tell the mirror. In
    // the master test above, switch 8 of type 4 moves 9 to 10; here, storing 1 in all 20
    // parameters must leave it at 9.
    block[kFxKnobAssign1Byte] = 9;
    for (int column = 16; column < 36; ++column) {
        SetFxInstDSPInfo(25, column, 1);
        RenewIFxParam(25, column, block.data(), 4, kIFxPrmParameter);
    }
    MFX_PARAM master{};
    master.m_aucData[kMFxKnobAssignByte] = 9;
    for (int column = 0; column < 20; ++column) {
        SetFxInstDSPInfo(97, column, 1);
        RenewMFxParam(97, column, &master, 4);
    }
    EXPECT_EQ(block[kFxKnobAssign1Byte], 9);
    EXPECT_EQ(master.m_aucData[kMFxKnobAssignByte], 9);
}

TEST(FxManager, StrayRowsAndColumnsTouchNoRecord) {
    Init_fxmngparam();
    std::array<std::uint8_t, 52> block{};
    block[kFxKnobAssign1Byte] = 7;
    // 9 and 89 continue the 16-row spacing of the insert rows below the first and past the last,
    // while 24 and 26 are the neighbours of a real row.
    for (int row : {9, 24, 26, 89}) {
        RenewIFxParam(row, 1, block.data(), 4, kIFxPrmType);
        SetFxInstDSPInfo(row, 16, 9);
    }
    SetFxInstDSPInfo(25, 4, 9);   // not a parameter column: number -12
    SetFxInstDSPInfo(25, 100, 9); // number 36
    // Master parameters are columns 0 to 19, so 20 is one past the end.
    SetFxInstDSPInfo(97, 20, 9);
    RenewIFxParam(25, 4, block.data(), 0, kIFxPrmParameter);
    EXPECT_EQ(block[kFxKnobAssign1Byte], 7);
    // Every slot is searched, not just those near the stray rows, because a wrongly computed
    // number could land in the record of another effect.
    for (int slot = 0; slot < kIFxSlotCount; ++slot) {
        EXPECT_EQ(GetIFxDSPInfo(slot).m_iType, 0);
        for (std::uint8_t b : GetIFxDSPInfo(slot).m_abyParam) {
            EXPECT_EQ(b, 0);
        }
    }
}

} // namespace
