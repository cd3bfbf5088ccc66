#pragma once
#include <cstdint>

class CIxoFile;

constexpr int kGlobalDataSize = 80;

// The synthesizer's global settings exactly as it stores them (the payload of the global-data
// dump and of the global-data file); fields are read and written through CY7300GlobalData.
struct tagY7300GlobalData {
    uint8_t m_aucData[kGlobalDataSize];
};
static_assert(sizeof(tagY7300GlobalData) == kGlobalDataSize);

// The names of the 16 program categories and of the 68 control-change map entries.
constexpr int kCategoryCount = 16;
constexpr int kCcMapCount = 68;
extern const char g_pStringsCategory[kCategoryCount][128];
extern const char* const g_pStringsCcMap[kCcMapCount];

// Start-up and exit hooks of the global data; there is nothing to set up.
void OnParamGlobalInitialize();
void OnParamGlobalUninitialize();

// The global data as one library keeps it, with a backup for Restore.
//
// Threading: main thread only.
class CGlobal {
public:
    // The record starts all zero; the creator clears or loads it at once.
    CGlobal();

    // The default global data, read again from "InitGlobal.q7g" each time.
    void Clear();
    void Assign(const CGlobal& other);
    bool Restore();
    // Always asks the newer-version question for a newer record; declining keeps the record
    // and still succeeds.
    bool LoadFromFile(CIxoFile& file);
    bool SaveToFile(CIxoFile& file);
    bool GetCategoryName(char* text, int index, int size) const;

    tagY7300GlobalData m_sData;
    uint8_t m_aucBackup[kGlobalDataSize];
    int m_aiVersion[3];
    bool m_bKeepBackup;
};
