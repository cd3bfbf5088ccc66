/*
 * Holds one program: the parameter record, its texts and priority, and values remembered for
 * oscillator waves and effect time ratios that are not selected at the moment. A load unpacks the
 * file data, resets the window info, rebuilds the remembered values from the new record and only
 * then takes the backup. Record fields are reached by row and column through get_func_prog and
 * set_func_prog while a CTargetScope on the record is open. The Set functions remember a value and
 * the Store functions write the remembered one back into the record, so a Store belongs after the
 * change of wave or tempo sync.
 */
#include "CProgram.h"

#include "CGlobal.h"
#include "CIxoResourceFile.h"
#include "CommonUtil.h"
#include "DataFileBlocks.h"
#include "FileWriteLine.h"
#include "FxCatalog.h"
#include "IxoByteReader.h"
#include "IxoByteWriter.h"
#include "ParamFuncProg.h"
#include "ProgramConvert.h"
#include "ValueStrings.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

const char kProgramRecordMagic[] = "730p";

// The data of a program record: the record, 72 fill, programmer and comment padded with NUL,
// the priority, 320 fill.
constexpr int kProgramFileDataSize = 2304;
constexpr int kProgrammerLength = 24;
constexpr int kCommentLength = 64;
constexpr int kFillAfterRecord = 72;
constexpr int kFillAfterPriority = 320;
// The 4 is the 32-bit priority. Changing a field's size means adjusting a fill, or older files no
// longer line up.
static_assert(kCombParamSize + kFillAfterRecord + kProgrammerLength + kCommentLength + 4 +
                  kFillAfterPriority ==
              kProgramFileDataSize);
static_assert(kPriorityCount == kValueTextPriorityCount);

constexpr int kListNameLength = 8;

// The text up to its terminator, padded with NUL to exactly width bytes.
void WriteNulPadded(IxoByteWriter& w, const char* text, int width) {
    // Five characters in a 24-byte field are followed by 19 NULs. A text that fills the field is
    // written without a terminator, which UnpackProgramData allows for.
    int n = 0;
    while (n < width && text[n])
        ++n;
    w.WriteBytes(text, static_cast<size_t>(n));
    w.WriteFill(0, static_cast<size_t>(width - n));
}

// The write order is the file layout and must mirror UnpackProgramData. List name, window info and
// remembered values are not written, since a load derives or resets them. The final copy relies on
// the fields adding up to the full data size.
void PackProgramData(const tagProgramData& d, uint8_t (&bytes)[kProgramFileDataSize]) {
    IxoByteWriter w;
    w.WriteBytes(&d.m_sParam, kCombParamSize);
    w.WriteFill(kFillByte, kFillAfterRecord);
    WriteNulPadded(w, d.m_szProgrammer, kProgrammerLength);
    WriteNulPadded(w, d.m_szComment, kCommentLength);
    w.WriteS32LE(d.m_iPriority);
    w.WriteFill(kFillByte, kFillAfterPriority);
    std::memcpy(bytes, w.Bytes().data(), sizeof bytes);
}

void UnpackProgramData(const uint8_t (&bytes)[kProgramFileDataSize], tagProgramData& d) {
    IxoByteReader r(bytes, sizeof bytes);
    r.ReadBytes(&d.m_sParam, kCombParamSize);
    r.Skip(kFillAfterRecord);
    r.ReadBytes(d.m_szProgrammer, kProgrammerLength);
    // The field may use all 24 bytes without a NUL, so the terminator goes one past them; the
    // comment gets the same below.
    d.m_szProgrammer[kProgrammerLength] = '\0';
    r.ReadBytes(d.m_szComment, kCommentLength);
    d.m_szComment[kCommentLength] = '\0';
    int32_t priority = 0;
    r.ReadS32LE(priority);
    // Brings a priority from a file into the range of the text table, so -1 becomes 0.
    d.m_iPriority = ClipInt(priority, 0, kPriorityCount - 1);
    // The list name is taken from the first 8 bytes of the record, so it follows the record and
    // needs no field in the file.
    ExtractString(d.m_szListName, reinterpret_cast<const char*>(CombBytes(&d.m_sParam)),
                  kListNameLength);
}

} // namespace

CProgram::CProgram()
    : m_sData{}, m_sBackup{}, m_aiVersion{1, 0, 0}, m_bKeepBackup(true), m_iLastModType(0) {}

void CProgram::ClearWindowInfo() {
    for (tagProgramWindowInfo& info : m_sData.m_asWindowInfo)
        info = {0, -1, -1};
}

void CProgram::ClearFromResource() {
    CIxoResourceFile file;
    const char* reason = nullptr;
    // Loading with ask off means that the defaults never bring up the newer-version question.
    if (!file.Open("Program", "InitProgram.q7p", 9))
        reason = "Failed to open resource.";
    else if (!LoadFromFile(file, false))
        reason = "Failed to load program data.";
    file.Close();
    if (reason) {
        LogPrintf("Initialize Program Failed : %s", reason);
        m_sData = tagProgramData{};
        m_aiVersion[0] = 0;
    } else {
        // The load initialised the remembered values from the new record already.
        m_aiVersion[0] = 1;
        m_aiVersion[2] = 0;
    }
    // Needed after a failure, where the zeroed data would leave zeros in place of the -1 entries.
    ClearWindowInfo();
}

void CProgram::Clear() {
    ClearFromResource();
}

void CProgram::ClearWithoutRestoreData() {
    // With the flag off, the load leaves the backup alone, and Restore can still return to the
    // program as it was before clearing.
    m_bKeepBackup = false;
    ClearFromResource();
    m_bKeepBackup = true;
}

void CProgram::Assign(const CProgram& other) {
    // Takes window info and remembered values along, but not the backup, so Restore still gives
    // this object's own earlier data.
    m_sData = other.m_sData;
    m_aiVersion[0] = other.m_aiVersion[0];
}

void CProgram::AssignWithoutInfo(const CProgram& other) {
    // Programmer, comment, priority and window info stay this program's own. The remembered values
    // stay too and are not rebuilt from the new record here.
    m_sData.m_sParam = other.m_sData.m_sParam;
    std::memcpy(m_sData.m_szListName, other.m_sData.m_szListName, kListNameLength + 1);
    m_aiVersion[0] = other.m_aiVersion[0];
}

void CProgram::ConvertToY7300Structure(Y7300_COMB_PARAM* record) const {
    if (record)
        cnv_paramall_y4460zov_2_y7300(GetParam(), record);
}

void CProgram::ConvertFromY7300Structure(const Y7300_COMB_PARAM* record) {
    // Only the record is handed to the converter; list name and remembered values are not renewed
    // here.
    if (record)
        cnv_paramall_y7300_2_y4460zov(record, GetParam());
}

bool CProgram::Restore() {
    // Brings back the whole data block, remembered values included, but not the version. Before
    // the first backup this gives zeroed data.
    m_sData = m_sBackup;
    return true;
}

bool CProgram::SaveToFile(CIxoFile& file) {
    uint8_t header[kRecordHeaderSize];
    PackRecordHeader(MakeRecordHeader(kProgramRecordMagic, kProgramFileDataSize), header);
    uint8_t data[kProgramFileDataSize];
    PackProgramData(m_sData, data);
    if (!WriteExact(file, header, sizeof header) || !WriteExact(file, data, sizeof data)) {
        LogPrintf("Save Program : Failed to write Program Data File.");
        return false;
    }
    // Only a save that wrote both parts moves the restore point.
    if (m_bKeepBackup)
        m_sBackup = m_sData;
    return true;
}

bool CProgram::LoadFromFile(CIxoFile& file, bool ask) {
    CRecordReader record(file, kProgramRecordMagic);
    if (record.WrongMagic())
        return false;
    bool taken = false;
    if (!record.Reason()) {
        record.CopyVersion(m_aiVersion);
        // Declining skips the read but not the rest: the current record is kept and the call can
        // still succeed.
        if (!ask || !record.IsNewer() ||
            AskNewerVersion("This file is saved by newer version of RE Rudavi.\nContinue ?",
                            "Open Program") == kAnswerYes) {
            // A shorter record overlays only the start of what the program holds; a whole one
            // replaces all of it, so only a short one needs the current data packed first.
            uint8_t data[kProgramFileDataSize];
            // With a 1892-byte record, for example, the parameters and the first fill come from
            // the file, while programmer, comment and priority keep their packed current values.
            if (record.Header().dataSize < kProgramFileDataSize)
                PackProgramData(m_sData, data);
            if (record.ReadData(data, kProgramFileDataSize)) {
                UnpackProgramData(data, m_sData);
                ClearWindowInfo();
                taken = true;
            }
        }
    }
    if (record.Reason() || !record.Finish()) {
        LogPrintf("Open Program : %s", record.Reason());
        return false;
    }
    // Must come before the backup is taken, or Restore would bring back remembered values that
    // belong to an earlier record.
    InitializeRememberedValues();
    if (taken && m_bKeepBackup)
        m_sBackup = m_sData;
    return true;
}

void CProgram::InitializeRememberedValues() {
    InitializeOscCtrlValue();
    InitializeDelayTimeRatioValue();
}

// Report line: number, list name, category, programmer, priority, comment, voice mode, the two
// timbres' switches and names, arpeggiator switch and timbre assign.
bool CProgram::SaveReport(CIxoFile& file, int index, const CGlobal* /*global*/) {
    const uint8_t* record = CombBytes(GetParam());
    const int category = ClipInt(record[16], 0, kCategoryCount - 1);
    // Byte 17 holds voice mode in bits 7 and 6 and the arpeggiator's timbre assign in bits 5 and
    // 4: 0x90 gives 2 and 1. An assign of 3 is clipped to 2.
    const int voiceMode = (record[17] >> 6) & 3;
    const int arpAssign = ClipInt((record[17] >> 4) & 3, 0, 2);
    const bool arpOn = (record[kCombArpCommonBase + 2] >> 7) & 1;

    char number[8];
    // Sixteen programs to a letter: index 0 prints A01, 15 prints A16 and 35 prints C04.
    std::snprintf(number, sizeof number, "%c%02d", 'A' + index / 16, index % 16 + 1);
    FileWriteLineTab(file, "%s", number);
    FileWriteLineTab(file, "%s", m_sData.m_szListName);
    FileWriteLineTab(file, "%s", g_pStringsCategory[category]);
    FileWriteLineTab(file, "%s", m_sData.m_szProgrammer);
    FileWriteLineTab(file, "%s",
                     g_pStringsPriority[ClipInt(m_sData.m_iPriority, 0, kPriorityCount - 1)]);
    FileWriteLineTab(file, "%s", m_sData.m_szComment);
    FileWriteLineTab(file, "%s", g_pStringsVoiceMode[voiceMode]);
    for (int t = 1; t <= 2; ++t) {
        const bool on = (record[CombTimbBase(t)] >> 7) & 1;
        // Twelve characters and a terminator. The zeroed array ends the name even when the field
        // fills all twelve bytes.
        char name[13] = {};
        const uint8_t* field = record + CombTimbBase(t) + kTimbPrgBase;
        for (int i = 0; i < 12 && field[i]; ++i)
            name[i] = static_cast<char>(field[i]);
        FileWriteLineTab(file, "%s", on ? "On" : "Off");
        // A timbre that is off shows dashes in place of its name, so every line keeps the same
        // number of columns.
        FileWriteLineTab(file, "%s", on ? name : "------------");
    }
    FileWriteLineTab(file, "%s", arpOn ? "On" : "Off");
    FileWriteLineTab(file, "%s", g_pStringsArpTimbreAssign[arpAssign]);
    FileWriteLine(file, "\n");
    return true;
}

namespace {

// Slots of the remembered oscillator-1 controls by wave and mod type: control 1, control 2.
// Waves 0..3 share their slots; waves 4..8 always run with mod type 0.
constexpr int kOscWaveCount = 9;
constexpr int kOscModTypeCount = 4;
// Wave 2 with mod type 1 uses slots 2 and 3, wave 5 uses 10 and 11. Wave 6 has -1 because its
// control 1 is not remembered. The zero pairs after mod type 0 in waves 4 to 8 only fill the
// table. The highest slot is 16, so each timbre's array needs at least 17 entries.
const int8_t sg_aiOscSlot[kOscWaveCount][kOscModTypeCount][2] = {
    {{0, 1}, {2, 3}, {4, 5}, {6, 7}},   {{0, 1}, {2, 3}, {4, 5}, {6, 7}},
    {{0, 1}, {2, 3}, {4, 5}, {6, 7}},   {{0, 1}, {2, 3}, {4, 5}, {6, 7}},
    {{8, 9}, {0, 0}, {0, 0}, {0, 0}},   {{10, 11}, {0, 0}, {0, 0}, {0, 0}},
    {{-1, 12}, {0, 0}, {0, 0}, {0, 0}}, {{13, 14}, {0, 0}, {0, 0}, {0, 0}},
    {{15, 16}, {0, 0}, {0, 0}, {0, 0}},
};

} // namespace

int CProgram::GetOscControlValueTableIndex(int wave, int modType, int control) {
    if (wave < 0 || wave >= kOscWaveCount || modType < 0 || modType >= kOscModTypeCount ||
        control < 0 || control > 1)
        return -1;
    // May itself be -1, the same as for arguments out of range; callers must test for a slot of 0
    // or more before indexing.
    return sg_aiOscSlot[wave][modType][control];
}

namespace {

// Oscillator 1 of timbre block t: its row and columns.
constexpr int OscRow(int t) {
    // Blocks 0 to 3 give rows 21, 37, 53 and 69.
    return 21 + 16 * t;
}
constexpr int kOscWaveColumn = 23;
constexpr int kOscModTypeColumn = 24;
constexpr int kOscCtrlColumn = 25; // control 1; control 2 follows

int OscSlot(int t, int control) {
    // Reads wave and mod type from the current target, so the caller must have a CTargetScope open
    // on its record.
    return CProgram::GetOscControlValueTableIndex(get_func_prog(OscRow(t), kOscWaveColumn),
                                                  get_func_prog(OscRow(t), kOscModTypeColumn),
                                                  control);
}

} // namespace

void CProgram::InitializeOscCtrlValue() {
    CTargetScope target(GetParam());
    for (int t = 0; t < 4; ++t) {
        int* slots = m_sData.m_aiOscCtrlValue[t];
        std::fill(slots, slots + kOscCtrlSlotCount, 0);
        // Slot 7 is control 2 of waves 0 to 3 with mod type 3, and it starts at 1 where the others
        // start at 0. It is set before the loop below so that the record's own value wins when
        // that combination is selected.
        slots[7] = 1;
        const int wave = get_func_prog(OscRow(t), kOscWaveColumn);
        const int modType = get_func_prog(OscRow(t), kOscModTypeColumn);
        for (int control = 0; control < 2; ++control)
            if (int slot = GetOscControlValueTableIndex(wave, modType, control); slot >= 0)
                slots[slot] = get_func_prog(OscRow(t), kOscCtrlColumn + control);
        if (t == 3)
            m_iLastModType = modType;
    }
}

void CProgram::SetOscCtrlValue(int timbre, int control, int value) {
    if (timbre < 0 || timbre > 3 || control < 0 || control > 1)
        return;
    CTargetScope target(GetParam());
    // Files the value under the wave and mod type selected now. The record is not written, and a
    // control without a slot is ignored.
    if (int slot = OscSlot(timbre, control); slot >= 0)
        m_sData.m_aiOscCtrlValue[timbre][slot] = value;
}

void CProgram::StoreOscCtrlValue(int timbre) {
    if (timbre < 0 || timbre > 3)
        return;
    CTargetScope target(GetParam());
    // Writes what was last remembered for the wave and mod type now in the record. A value set
    // under wave 4 waits in slot 8 while wave 5 is in use and returns once wave 4 is selected
    // again. A control without a slot keeps its value in the record.
    for (int control = 0; control < 2; ++control)
        if (int slot = OscSlot(timbre, control); slot >= 0)
            set_func_prog(OscRow(timbre), kOscCtrlColumn + control,
                          m_sData.m_aiOscCtrlValue[timbre][slot]);
}

void CProgram::BeforeSetWaveType(int timbre, int wave) {
    if (timbre < 0 || timbre > 3 || wave < 0 || wave >= kOscWaveCount)
        return;
    CTargetScope target(GetParam());
    const int row = OscRow(timbre);
    // Waves 0..3 carry a mod type; the others run with mod type 0 and give it back afterwards.
    if (get_func_prog(row, kOscWaveColumn) <= 3)
        m_iLastModType = get_func_prog(row, kOscModTypeColumn);
    // Going from wave 2 with mod type 3 to wave 5 remembers 3 and sets 0; a later move to wave 1
    // puts 3 back. For waves above 3 only the mod type is written here, and the wave column is
    // left to the caller.
    if (wave <= 3) {
        set_func_prog(row, kOscWaveColumn, wave);
        set_func_prog(row, kOscModTypeColumn, m_iLastModType);
    } else {
        set_func_prog(row, kOscModTypeColumn, 0);
    }
}

namespace {

// Where effect e (0..3 a timbre block's insert effects, j 0 or 1; 4 the master effect) keeps
// its type and its parameters.
struct tagFxAddress {
    int typeRow;
    int typeColumn;
    int paramRow;
    int paramColumn0;
    bool master;
    int pair;
};

bool FxAddress(int e, int j, tagFxAddress& a) {
    if (e == 4) {
        // The master effect is single, so j is ignored. Its remembered pair is number 8, after the
        // eight insert effects.
        a = {96, 1, 97, 0, true, 8};
        return true;
    }
    if (e < 0 || e > 3 || j < 0 || j > 1)
        return false;
    const int row = 25 + 16 * e;
    // Effect e = 2, j = 1 has its type at row 57, column 49, its parameters from column 64 and
    // remembered pair 5.
    a = {row, j == 0 ? 1 : 49, row, j == 0 ? 16 : 64, false, 2 * e + j};
    return true;
}

// The catalogue record of the effect's type when that type has a time ratio.
const tagFxType* TimeRatioType(const CProgram* program, int e, int j, tagFxAddress& a) {
    if (!FxAddress(e, j, a))
        return nullptr;
    const tagFxType* type = GetFxTypePtr(GetProgramFxType(program, e, j), a.master);
    // A non-null result promises callers that the address is filled in and the time ratio's
    // parameter number is in range, so they use both without testing again.
    if (!type || !type->m_iHasTimeRatio || type->m_iTimeRatioParam < 0 ||
        type->m_iTimeRatioParam >= kFxCatalogParamCount)
        return nullptr;
    return type;
}

COMB_PARAM* Record(const CProgram* program) {
    // CTargetScope is given a non-const record even for reading. The const callers only use
    // get_func_prog under it.
    return const_cast<COMB_PARAM*>(program->GetParam());
}

} // namespace

int GetProgramFxType(const CProgram* program, int e, int j) {
    tagFxAddress a;
    // A null program or a bad address gives 0, which a caller cannot tell from a stored type 0.
    if (!program || !FxAddress(e, j, a))
        return 0;
    CTargetScope target(Record(program));
    return get_func_prog(a.typeRow, a.typeColumn);
}

int GetProgramFxTimeRatio(const CProgram* program, int e, int j) {
    tagFxAddress a;
    const tagFxType* type = program ? TimeRatioType(program, e, j, a) : nullptr;
    if (!type)
        return 0;
    CTargetScope target(Record(program));
    return get_func_prog(a.paramRow, a.paramColumn0 + type->m_iTimeRatioParam);
}

void SetProgramFxTimeRatio(CProgram* program, int e, int j, int value) {
    tagFxAddress a;
    const tagFxType* type = program ? TimeRatioType(program, e, j, a) : nullptr;
    // A type without time ratio leaves the record as it is. The remembered pair is not touched in
    // either case.
    if (!type)
        return;
    CTargetScope target(program->GetParam());
    set_func_prog(a.paramRow, a.paramColumn0 + type->m_iTimeRatioParam, value);
}

bool GetProgramFxTempoSync(const CProgram* program, int e, int j) {
    tagFxAddress a;
    const tagFxType* type = program ? TimeRatioType(program, e, j, a) : nullptr;
    // Types with a time ratio but no tempo sync parameter count as not synced, so their values go
    // to the second half of the pair.
    if (!type || type->m_iTempoSyncParam < 0 || type->m_iTempoSyncParam >= kFxCatalogParamCount)
        return false;
    CTargetScope target(Record(program));
    return get_func_prog(a.paramRow, a.paramColumn0 + type->m_iTempoSyncParam) != 0;
}

// Effects whose type has no time ratio keep their remembered pair as it is.
void CProgram::InitializeDelayTimeRatioValue() {
    // TimeRatioType opens its own scope on the same record while this one is open. The reads after
    // it rely on this target being in force again once the inner scope ends.
    CTargetScope target(GetParam());
    for (int e = 0; e <= 4; ++e)
        for (int j = 0; j < (e == 4 ? 1 : 2); ++j) {
            tagFxAddress a;
            const tagFxType* type = TimeRatioType(this, e, j, a);
            if (!type)
                continue;
            // Each effect's type is looked up once: a load does this for every program.
            const int ratio = get_func_prog(a.paramRow, a.paramColumn0 + type->m_iTimeRatioParam);
            const bool sync = type->m_iTempoSyncParam >= 0 &&
                              type->m_iTempoSyncParam < kFxCatalogParamCount &&
                              get_func_prog(a.paramRow, a.paramColumn0 + type->m_iTempoSyncParam);
            // The first entry belongs to tempo sync on, the second to off. A ratio of 30 with sync
            // on gives 30 and 64, with sync off 64 and 30.
            int* pair = m_sData.m_aiDelayTimeRatio[a.pair];
            if (sync) {
                pair[0] = ratio;
                pair[1] = 64;
            } else {
                pair[0] = 64;
                pair[1] = ratio;
            }
        }
}

void CProgram::InitializeDelayTimeRatioValueByFxTypeChanged(int e, int j) {
    tagFxAddress a;
    if (!TimeRatioType(this, e, j, a))
        return;
    int* pair = m_sData.m_aiDelayTimeRatio[a.pair];
    // After a type change both halves start from the new type's ratio, so nothing from the former
    // type comes back when sync is switched.
    pair[0] = pair[1] = GetProgramFxTimeRatio(this, e, j);
}

void CProgram::SetDelayTimeRatioValue(int e, int j, int value) {
    tagFxAddress a;
    if (!TimeRatioType(this, e, j, a))
        return;
    // Changes only the half for the current sync state and leaves the record alone, so the value
    // for the other state survives.
    m_sData.m_aiDelayTimeRatio[a.pair][GetProgramFxTempoSync(this, e, j) ? 0 : 1] = value;
}

void CProgram::StoreDelayTimeRatioValue(int e, int j) {
    tagFxAddress a;
    if (!TimeRatioType(this, e, j, a))
        return;
    // Meant for use once the sync switch has its new state: with 30 and 64 remembered, turning
    // sync off writes 64 into the record.
    SetProgramFxTimeRatio(
        this, e, j, m_sData.m_aiDelayTimeRatio[a.pair][GetProgramFxTempoSync(this, e, j) ? 0 : 1]);
}

namespace {
// These own the default objects. They are null before StructInitialize and again after
// StructUninitialize.
std::unique_ptr<CProgram> s_pDefaultProgram;
std::unique_ptr<CGlobal> s_pDefaultGlobal;
} // namespace

void StructInitialize() {
    // Both objects are cleared at once because their constructors only zero the data; Clear reads
    // the defaults from the resources. A second call replaces the objects, and pointers to the
    // former ones become invalid.
    s_pDefaultProgram = std::make_unique<CProgram>();
    s_pDefaultProgram->Clear();
    s_pDefaultGlobal = std::make_unique<CGlobal>();
    s_pDefaultGlobal->Clear();
}

void StructUninitialize() {
    s_pDefaultProgram.reset();
    s_pDefaultGlobal.reset();
}
