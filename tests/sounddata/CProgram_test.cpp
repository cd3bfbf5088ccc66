/*
 * Exercises CProgram through its record, its backup copy and the remembered control values that
 * live beside the record. Several tests edit the record with set_func_prog and get_func_prog,
 * which act on whatever SetTargetParam last selected, so the target must be set first and cleared
 * before the program goes out of scope. The remembered values are then moved into or out of the
 * record by the Initialize, Store and Set methods. A separate test checks the tab-separated report
 * that CProgramList writes.
 */
#include "CGlobal.h"
#include "CMemoryFile.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "ParamFuncProg.h"
#include "SoundDataFiles.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// Compares the raw bytes of the whole record, so bits that no parameter names count as well.
bool SameRecord(const CProgram& p, const COMB_PARAM& r) {
    return std::memcmp(p.GetParam(), &r, sizeof r) == 0;
}

// Points the resource variable at a path that does not exist for the lifetime of the object, then
// puts the environment back, so later tests find their resources again.
class WithoutResources {
public:
    WithoutResources() : m_had(std::getenv("Q7EDITOR_RESOURCES") != nullptr) {
        // The text is copied before setenv runs, because the pointer from getenv may be invalid
        // afterwards. m_had tells an unset variable from one set to an empty string.
        if (m_had)
            m_saved = std::getenv("Q7EDITOR_RESOURCES");
        ::setenv("Q7EDITOR_RESOURCES", "/nonexistent", 1);
    }
    ~WithoutResources() {
        if (m_had)
            ::setenv("Q7EDITOR_RESOURCES", m_saved.c_str(), 1);
        else
            ::unsetenv("Q7EDITOR_RESOURCES");
    }

private:
    bool m_had;
    std::string m_saved;
};

} // namespace

TEST(CProgram, ClearRestoreAndInitialize) {
    CProgram p;
    // Window state is not part of the record, so Clear has to reset it separately: closed, with
    // both coordinates at -1.
    p.m_sData.m_asWindowInfo[3] = {1, 20, 30};
    p.Clear();
    EXPECT_TRUE(SameRecord(p, y4460zov_InitCombData));
    EXPECT_STREQ(p.m_sData.m_szListName, "INIT Pro");
    for (const tagProgramWindowInfo& w : p.m_sData.m_asWindowInfo) {
        EXPECT_EQ(w.m_iOpen, 0);
        EXPECT_EQ(w.m_iX, -1);
        EXPECT_EQ(w.m_iY, -1);
    }
    // Clear also refreshed the backup, which is why Restore undoes this edit and lands on the
    // template.
    p.m_sData.m_sParam.m_aucCommon[0] = 'X';
    EXPECT_TRUE(p.Restore());
    EXPECT_TRUE(SameRecord(p, y4460zov_InitCombData));

    // Load, edit, Initialize without touching the backup, Restore: back to the loaded program.
    COMB_PARAM loaded = y4460zov_InitCombData;
    std::memcpy(loaded.m_aucCommon, "Loaded Sound", 12);
    CMemoryFile file(ProgramRecord(loaded, "me", "", 2));
    ASSERT_TRUE(p.LoadFromFile(file, false));
    p.m_sData.m_sParam.m_aucCommon[1] = '!';
    p.ClearWithoutRestoreData();
    EXPECT_TRUE(SameRecord(p, y4460zov_InitCombData));
    // ClearWithoutRestoreData replaces the working data only; the backup from the load is still
    // there for Restore, with the programmer name and priority as well as the record.
    EXPECT_TRUE(p.m_bKeepBackup);
    p.Restore();
    EXPECT_TRUE(SameRecord(p, loaded));
    EXPECT_STREQ(p.m_sData.m_szProgrammer, "me");
    EXPECT_EQ(p.m_sData.m_iPriority, 2);
}

TEST(CProgram, AssignKeepsWhatItShould) {
    CProgram a, b;
    a.Clear();
    b.Clear();
    std::memcpy(a.m_sData.m_sParam.m_aucCommon, "Other Name  ", 12);
    std::strcpy(a.m_sData.m_szListName, "Other Na");
    std::strcpy(a.m_sData.m_szComment, "from a");
    a.m_sData.m_asWindowInfo[0] = {1, 5, 5};
    a.m_aiVersion[0] = 7;
    // AssignWithoutInfo copies the record, list name and version but leaves the comment and window
    // state alone. Assign copies those too.
    b.AssignWithoutInfo(a);
    EXPECT_TRUE(SameRecord(b, a.m_sData.m_sParam));
    EXPECT_STREQ(b.m_sData.m_szListName, "Other Na");
    EXPECT_STREQ(b.m_sData.m_szComment, "");
    EXPECT_EQ(b.m_sData.m_asWindowInfo[0].m_iOpen, 0);
    EXPECT_EQ(b.m_aiVersion[0], 7);
    b.Assign(a);
    EXPECT_STREQ(b.m_sData.m_szComment, "from a");
    EXPECT_EQ(b.m_sData.m_asWindowInfo[0].m_iX, 5);
    // Neither assignment touched b's own backup, so Restore returns to the template from b.Clear()
    // and not to a's data.
    b.Restore();
    EXPECT_TRUE(SameRecord(b, y4460zov_InitCombData)) << "the backup stays";
}

// When the template cannot be opened, Clear logs the failure and still leaves a defined state: a
// zeroed record, priority and version 0, and closed windows. The values set beforehand prove that
// they are really overwritten.
TEST(CProgram, ClearWithoutTheResourceLeavesAZeroProgram) {
    LogCapture log;
    WithoutResources none;
    CProgram p;
    p.m_sData.m_iPriority = 4;
    p.m_sData.m_asWindowInfo[1] = {1, 2, 3};
    p.Clear();
    EXPECT_TRUE(SameRecord(p, COMB_PARAM{}));
    EXPECT_EQ(p.m_sData.m_iPriority, 0);
    EXPECT_EQ(p.m_aiVersion[0], 0);
    EXPECT_EQ(p.m_sData.m_asWindowInfo[1].m_iX, -1);
    EXPECT_EQ(LogCapture::Lines(),
              std::vector<std::string>{"Initialize Program Failed : Failed to open resource."});
}

TEST(CProgram, OscillatorControlsFollowTheWave) {
    CProgram p;
    p.Clear();
    const int row = 21; // oscillator 1 of the first timbre block
    // Parameters 23 to 26 of this row are the wave, the modulation type and the two controls.
    SetTargetParam(p.GetParam());
    set_func_prog(row, 23, 0);
    set_func_prog(row, 24, 2);
    set_func_prog(row, 25, 30);
    set_func_prog(row, 26, 40);
    // Copies the record's controls into the slot for the current wave and modulation type. Saw
    // with type 2 uses slots 2 * 2 + 0 = 4 and 2 * 2 + 1 = 5.
    p.InitializeOscCtrlValue();
    EXPECT_EQ(p.m_sData.m_aiOscCtrlValue[0][4], 30);
    EXPECT_EQ(p.m_sData.m_aiOscCtrlValue[0][5], 40);
    EXPECT_EQ(p.m_sData.m_aiOscCtrlValue[1][7], 1);

    // To noise: mod type 0 and the noise slots (10, 11).
    p.m_sData.m_aiOscCtrlValue[0][10] = 11;
    p.m_sData.m_aiOscCtrlValue[0][11] = 22;
    p.BeforeSetWaveType(0, 5);
    set_func_prog(row, 23, 5);
    p.StoreOscCtrlValue(0);
    EXPECT_EQ(get_func_prog(row, 24), 0);
    EXPECT_EQ(get_func_prog(row, 25), 11);
    EXPECT_EQ(get_func_prog(row, 26), 22);
    // Back to saw: mod type 2 and its own controls again.
    p.BeforeSetWaveType(0, 0);
    // The test does not set parameter 23 on the way back to saw, so the wave and modulation type
    // checked below are put in the record by these two calls. The controls come from slots 4 and
    // 5, which the noise values never overwrote.
    p.StoreOscCtrlValue(0);
    EXPECT_EQ(get_func_prog(row, 23), 0);
    EXPECT_EQ(get_func_prog(row, 24), 2);
    EXPECT_EQ(get_func_prog(row, 25), 30);
    EXPECT_EQ(get_func_prog(row, 26), 40);

    // VABE remembers only control 2.
    p.BeforeSetWaveType(0, 6);
    set_func_prog(row, 23, 6);
    ASSERT_EQ(get_func_prog(row, 23), 6);
    int before[kOscCtrlSlotCount];
    std::copy(std::begin(p.m_sData.m_aiOscCtrlValue[0]), std::end(p.m_sData.m_aiOscCtrlValue[0]),
              before);
    // Control 0 has no slot for wave 6, so the call must leave the whole table unchanged. Control
    // 1 maps to slot 12.
    p.SetOscCtrlValue(0, 0, 99);
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), p.m_sData.m_aiOscCtrlValue[0]));
    p.SetOscCtrlValue(0, 1, 55);
    EXPECT_EQ(p.m_sData.m_aiOscCtrlValue[0][12], 55);
    // Oscillator 4 and wave 9 are both out of range.
    p.BeforeSetWaveType(4, 0);
    p.BeforeSetWaveType(0, 9);
    EXPECT_EQ(get_func_prog(row, 23), 6) << "invalid arguments change nothing";
    // The target points into the local p, so it is cleared before p is destroyed.
    SetTargetParam(nullptr);

    // The slot index is -1 where a wave does not remember a control or an argument is out of
    // range, and callers must test for that before indexing. Wave 3 with type 3 and control 1
    // gives 3 * 2 + 1 = 7.
    EXPECT_EQ(CProgram::GetOscControlValueTableIndex(6, 0, 0), -1);
    EXPECT_EQ(CProgram::GetOscControlValueTableIndex(9, 0, 0), -1);
    EXPECT_EQ(CProgram::GetOscControlValueTableIndex(0, 4, 0), -1);
    EXPECT_EQ(CProgram::GetOscControlValueTableIndex(3, 3, 1), 7);
    EXPECT_EQ(CProgram::GetOscControlValueTableIndex(8, 0, 1), 16);
}

TEST(CProgram, RememberedValuesLeaveTheThreadsTargetAlone) {
    CProgram p, other;
    p.Clear();
    // The target is deliberately another program's record: p must read its own data and leave the
    // selected target as it found it.
    SetTargetParam(other.GetParam());
    p.InitializeOscCtrlValue();
    EXPECT_EQ(GetTargetParam(), other.GetParam());
    SetTargetParam(nullptr);
}

TEST(ProgramReport, DefaultBankAndAwkwardFields) {
    CProgramList list;
    CProgram& p = list.m_aProgram[17];
    // Tabs and line breaks would split a row, so each such character becomes one space; the CR LF
    // pair therefore shows up as two.
    std::strcpy(p.m_sData.m_szComment, "tab\there\r\nend");
    std::strcpy(p.m_sData.m_szProgrammer, "Ann");
    p.m_sData.m_iPriority = 9; // clipped to E
    CMemoryFile file;
    ASSERT_TRUE(list.SaveReport(file, nullptr));
    std::string text(file.Bytes().begin(), file.Bytes().end());
    EXPECT_EQ(text.find('\0'), std::string::npos);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // One heading and 128 programs.
    ASSERT_EQ(lines.size(), 129u);
    EXPECT_EQ(lines[0], "No.\tProgram Name\tCategory\tProgrammer Name\tPriority\tComment\tVoice "
                        "Mode\tT1 SW\tT1 Name\tT2 SW\tT2 Name\tArp SW\tArp Assign");
    // The template: category byte 1F reads as 31 and is clipped to the last category; timbre 2
    // is switched off.
    EXPECT_EQ(lines[1],
              "A01\tINIT Pro\tVocoder\t\tOff\t\tSingle\tOn\tINIT_TIMB1  \tOff\t------------"
              "\tOff\tTimbre 1\t");
    EXPECT_EQ(lines[18].substr(0, 4), "B02\t");
    EXPECT_NE(lines[18].find("\tAnn\tE\ttab here  end\t"), std::string::npos) << lines[18];
    // Thirteen headings need 12 tabs, while each program row also ends with a tab and so has 13.
    for (const std::string& line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), line == lines[0] ? 12 : 13);
    EXPECT_EQ(lines[128].substr(0, 4), "H16\t");
}

TEST(CProgram, TimeRatiosFollowTempoSync) {
    CProgram p;
    p.Clear();
    SetTargetParam(p.GetParam());
    // Insert effect 1 of the first timbre block: a type whose ratio is parameter 2 and whose
    // tempo-sync switch is parameter 1.
    set_func_prog(25, 1, 13);
    ASSERT_EQ(GetProgramFxType(&p, 0, 0), 13);
    set_func_prog(25, 16 + 1, 1);
    set_func_prog(25, 16 + 2, 30);
    // Read back rather than assumed to be 30, so the checks hold for whatever the record stores.
    const int stored = get_func_prog(25, 16 + 2);
    EXPECT_EQ(GetProgramFxTimeRatio(&p, 0, 0), stored);
    EXPECT_TRUE(GetProgramFxTempoSync(&p, 0, 0));
    // Each effect remembers a pair of ratios: element 0 for tempo sync on and element 1 for sync
    // off. The record's value goes to the side that is active now, and the other side gets the
    // default of 64.
    p.InitializeDelayTimeRatioValue();
    EXPECT_EQ(p.m_sData.m_aiDelayTimeRatio[0][0], stored);
    EXPECT_EQ(p.m_sData.m_aiDelayTimeRatio[0][1], 64);

    set_func_prog(25, 16 + 1, 0); // sync off
    // With sync off, Store writes element 1 to the record. The next Set also changes element 1,
    // and a change of effect type resets both to 64.
    p.StoreDelayTimeRatioValue(0, 0);
    EXPECT_EQ(get_func_prog(25, 16 + 2), 64);
    p.SetDelayTimeRatioValue(0, 0, 70);
    EXPECT_EQ(p.m_sData.m_aiDelayTimeRatio[0][1], 70);
    p.InitializeDelayTimeRatioValueByFxTypeChanged(0, 0);
    EXPECT_EQ(p.m_sData.m_aiDelayTimeRatio[0][0], 64);
    EXPECT_EQ(p.m_sData.m_aiDelayTimeRatio[0][1], 64);

    // A type without a time ratio: nothing changes, neither the record nor the pair.
    set_func_prog(25, 49, 1);
    ASSERT_EQ(GetProgramFxType(&p, 0, 1), 1);
    p.m_sData.m_aiDelayTimeRatio[1][0] = 5;
    p.m_sData.m_aiDelayTimeRatio[1][1] = 6;
    // The pair is loaded with 5 and 6 and the record is copied, so a write by any of the five
    // calls below would show.
    const COMB_PARAM before = *p.GetParam();
    p.InitializeDelayTimeRatioValue();
    p.SetDelayTimeRatioValue(0, 1, 99);
    p.StoreDelayTimeRatioValue(0, 1);
    p.InitializeDelayTimeRatioValueByFxTypeChanged(0, 1);
    SetProgramFxTimeRatio(&p, 0, 1, 3);
    EXPECT_EQ(GetProgramFxTimeRatio(&p, 0, 1), 0);
    EXPECT_EQ(std::memcmp(&before, p.GetParam(), sizeof before), 0);
    EXPECT_EQ(p.m_sData.m_aiDelayTimeRatio[1][0], 5);
    EXPECT_EQ(p.m_sData.m_aiDelayTimeRatio[1][1], 6);
    // Timbre block 5, block -1 and effect 2 do not exist; the setter must ignore them and the type
    // reads as 0.
    for (auto [e, j] : {std::pair{5, 0}, {-1, 0}, {0, 2}}) {
        p.SetDelayTimeRatioValue(e, j, 1);
        EXPECT_EQ(GetProgramFxType(&p, e, j), 0);
    }
    SetTargetParam(nullptr);
}
