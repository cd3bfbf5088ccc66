#pragma once
#include "ProgramParam.h"

#include <type_traits>

class CIxoFile;
class CGlobal;
struct Y7300_COMB_PARAM;

struct tagProgramWindowInfo {
    int m_iOpen; // 0 closed
    int m_iX;    // -1, -1: the default position
    int m_iY;
};

constexpr int kProgramWindowInfoCount = 23;
constexpr int kOscCtrlSlotCount = 17;
constexpr int kFxTimeRatioCount = 9;
constexpr int kPriorityCount = 6; // Off, A..E

// What a program holds besides its bookkeeping, and what its backup copies.
struct tagProgramData {
    COMB_PARAM m_sParam; // always first: the object's address is the record's
    char m_szListName[13];
    char m_szProgrammer[25];
    char m_szComment[65];
    int m_iPriority;
    tagProgramWindowInfo m_asWindowInfo[kProgramWindowInfoCount];
    // Per timbre block, the last oscillator-1 control values of each wave and mod type.
    int m_aiOscCtrlValue[4][kOscCtrlSlotCount];
    // Per effect, the time ratio to use while tempo sync is on [0] and off [1].
    int m_aiDelayTimeRatio[kFxTimeRatioCount][2];
};

// One program as the editor keeps it: the record the parameter engine works on, list name,
// programmer, comment, priority, window positions, remembered values and a backup for Restore.
//
// Threading: the MIDI manager's receive buffer is cleared and filled on the MIDI receive thread
// while the main thread waits inside the transfer; every other program is main-thread only.
class CProgram {
public:
    // First version word 1, third 0, keep backup on; the creator clears or loads at once.
    CProgram();

    COMB_PARAM* GetParam() { return &m_sData.m_sParam; }
    const COMB_PARAM* GetParam() const { return &m_sData.m_sParam; }

    // The default program, read again from "InitProgram.q7p" each time.
    void Clear();
    // The same, but the backup keeps what it held (so Restore undoes an Initialize).
    void ClearWithoutRestoreData();
    void Assign(const CProgram& other);
    void AssignWithoutInfo(const CProgram& other);
    bool Restore();
    void ClearWindowInfo();

    // ask: put the newer-version question for a newer record (program files, not libraries).
    bool LoadFromFile(CIxoFile& file, bool ask);
    bool SaveToFile(CIxoFile& file);
    // One tab-separated report line for the program at index.
    bool SaveReport(CIxoFile& file, int index, const CGlobal* global);

    // To and from the synthesizer's own 456-byte program record; nothing for null.
    void ConvertToY7300Structure(Y7300_COMB_PARAM* record) const;
    void ConvertFromY7300Structure(const Y7300_COMB_PARAM* record);

    // Remembered oscillator-1 controls (slot table by wave, mod type and control).
    static int GetOscControlValueTableIndex(int wave, int modType, int control);
    void InitializeOscCtrlValue();
    // Remembers value for the timbre's current wave and mod type (nothing without a slot).
    void SetOscCtrlValue(int timbre, int control, int value);
    // Writes the remembered controls of the current wave and mod type back into the record.
    void StoreOscCtrlValue(int timbre);
    // Before the timbre editor changes the oscillator-1 wave: carries the mod type across.
    void BeforeSetWaveType(int timbre, int wave);

    // Remembered time ratios: effect e 0..3 the timbres' insert effects (j 0 or 1), 4 the
    // master effect.
    void InitializeDelayTimeRatioValue();
    // After the effect's type changed: both entries take its current time ratio.
    void InitializeDelayTimeRatioValueByFxTypeChanged(int e, int j);
    // Remembers value for the effect's current tempo-sync state.
    void SetDelayTimeRatioValue(int e, int j, int value);
    // Writes the entry of the current tempo-sync state into the record.
    void StoreDelayTimeRatioValue(int e, int j);

    tagProgramData m_sData;
    tagProgramData m_sBackup;
    int m_aiVersion[3];
    bool m_bKeepBackup;
    int m_iLastModType;

private:
    void ClearFromResource();
    void InitializeRememberedValues();
};

static_assert(std::is_standard_layout_v<CProgram>, "a CProgram's address is its record's");

// The effect's type, its time ratio (0 when the type has none) and tempo sync as the record
// holds them; e and j as for the remembered time ratios.
int GetProgramFxType(const CProgram* program, int e, int j);
int GetProgramFxTimeRatio(const CProgram* program, int e, int j);
void SetProgramFxTimeRatio(CProgram* program, int e, int j, int value);
bool GetProgramFxTempoSync(const CProgram* program, int e, int j);

// Start-up and exit hooks: a default program and default global data are made and dropped
// again. Nothing reads them; every clear reads the default data files afresh.
void StructInitialize();
void StructUninitialize();
