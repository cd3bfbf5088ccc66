/*
 * Keeps the 80-byte global record, takes it from a default resource or a file, and writes it back
 * as a record header plus 96 data bytes. Clear runs the resource through LoadFromFile, so defaults
 * and user files pass the same checks. With m_bKeepBackup set, a successful load or save also
 * renews the backup that Restore copies back. The two name tables hold fixed text.
 */
#include "CGlobal.h"

#include "CIxoResourceFile.h"
#include "CommonUtil.h"
#include "DataFileBlocks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

const char g_pStringsCategory[kCategoryCount][128] = {
    "Favorite",     "Bass",         "Lead",           "Poly Synth", "Pad/Strings", "Keyboard",
    "Bell/Metal",   "Motion",       "Perc/Hit",       "SE",         "Arp/Seq",     "Vintage Bass",
    "Vintage Lead", "Vintage Poly", "Formant Motion", "Vocoder",
};

const char* const g_pStringsCcMap[kCcMapCount] = {
    "Portamento",
    "Unison SW",
    "OSC1 Wave",
    "OSC1 Mod.",
    "OSC1 Ctrl1",
    "OSC1 Ctrl2",
    "OSC2 Wave",
    "OSC2 Mod.",
    "OSC2 Semitone",
    "OSC2 Tune",
    "OSC1 Level",
    "OSC2 Level",
    "Noise Level",
    "Filter Routing",
    "Filter1 Type Balance",
    "Filter1 Cutoff",
    "Filter1 Resonance",
    "Filter1 EG1 Int",
    "Filter1 KeyTrack",
    "Filter2 Type",
    "Filter2 Cutoff",
    "Filter2 Resonance",
    "Filter2 EG1 Int",
    "Filter2 KeyTrack",
    "Amp Level",
    "Panpot",
    "Wave Shape Depth",
    "EG1 Attack",
    "EG1 Decay",
    "EG1 Sustain",
    "EG1 Release",
    "EG2 Attack",
    "EG2 Decay",
    "EG2 Sustain",
    "EG2 Release",
    "LFO1 Wave",
    "LFO1 Frequency",
    "LFO2 Wave",
    "LFO2 Frequency",
    "Patch1 Int.",
    "Patch2 Int.",
    "Patch3 Int.",
    "Patch4 Int.",
    "Patch5 Int.",
    "Patch6 Int.",
    "EQ Hi.Gain",
    "EQ Low.Gain",
    "Mod.Seq. SW",
    "FX1 Edit",
    "FX2 Edit",
    "MasterFX Edit",
    "FX1 Dry/Wet",
    "FX2 Dry/Wet",
    "MasterFX Dry/Wet",
    "Vocoder Threshold",
    "Vocoder HPF Level",
    "Vocoder HPF Gate",
    "Vocoder Modulator Select",
    "Vocoder Direct Level",
    "Vocoder Timbre 1 Level",
    "Vocoder In Source 2 Level",
    "Vocoder Level",
    "Vocoder Formant Shift",
    "Vocoder FC Offset",
    "Vocoder Resonance",
    "Vocoder FC Mod.Int.",
    "Vocoder E.F. Sens",
    "Vocoder Formant Motion No.",
};

namespace {
const char kGlobalRecordMagic[] = "730g";
// The record's data: the 80 bytes and 16 fill bytes.
constexpr int kGlobalFileDataSize = 96;
} // namespace

void OnParamGlobalInitialize() {}

void OnParamGlobalUninitialize() {}

CGlobal::CGlobal() : m_sData{}, m_aucBackup{}, m_aiVersion{1, 0, 0}, m_bKeepBackup(true) {}

void CGlobal::Clear() {
    CIxoResourceFile file;
    const char* reason = nullptr;
    if (!file.Open("Global", "InitGlobal.q7g", 9))
        reason = "Failed to open resource.";
    else if (!LoadFromFile(file))
        reason = "Failed to load init global data.";
    // Both outcomes pass through this close, a failed open included.
    file.Close();
    if (reason) {
        LogPrintf("Initialize Log : %s", reason);
        // With no defaults to load, each data byte becomes 0xFF and the first version number 0.
        // The backup keeps what it held.
        std::memset(m_sData.m_aucData, 0xFF, sizeof m_sData.m_aucData);
        m_aiVersion[0] = 0;
        return;
    }
    m_aiVersion[0] = 1;
    m_aiVersion[2] = 0;
}

void CGlobal::Assign(const CGlobal& other) {
    // The backup and its flag are not copied, so Restore still returns this object's own earlier
    // data.
    m_sData = other.m_sData;
    m_aiVersion[0] = other.m_aiVersion[0];
}

bool CGlobal::Restore() {
    // Until a load or save has filled the backup it is all zero from the constructor, and
    // restoring then zeroes the data.
    std::memcpy(m_sData.m_aucData, m_aucBackup, sizeof m_aucBackup);
    return true;
}

bool CGlobal::GetCategoryName(char* text, int index, int size) const {
    if (!text || index < 0 || index >= kCategoryCount || size < 0)
        return false;
    std::strncpy(text, g_pStringsCategory[index], static_cast<size_t>(size));
    return true;
}

bool CGlobal::SaveToFile(CIxoFile& file) {
    uint8_t header[kRecordHeaderSize];
    PackRecordHeader(MakeRecordHeader(kGlobalRecordMagic, kGlobalFileDataSize), header);
    uint8_t data[kGlobalFileDataSize];
    // The fill goes in first, so bytes 80 to 95 keep it after the 80 data bytes are laid over the
    // start.
    std::memset(data, kFillByte, sizeof data);
    std::memcpy(data, m_sData.m_aucData, kGlobalDataSize);
    if (!WriteExact(file, header, sizeof header) || !WriteExact(file, data, sizeof data)) {
        LogPrintf("Save Global : Failed to write Global Data File.");
        return false;
    }
    // Reached only after both writes succeeded; a failed save leaves the older restore point in
    // place.
    if (m_bKeepBackup)
        std::memcpy(m_aucBackup, m_sData.m_aucData, sizeof m_aucBackup);
    return true;
}

bool CGlobal::LoadFromFile(CIxoFile& file) {
    CRecordReader record(file, kGlobalRecordMagic);
    if (record.WrongMagic())
        return false;
    // Stays false when the user declines a newer record, which keeps the backup from being renewed
    // although the call succeeds.
    bool taken = false;
    if (!record.Reason()) {
        record.CopyVersion(m_aiVersion);
        if (!record.IsNewer() ||
            AskNewerVersion("This file is saved by newer version RE Rudavi.\nContinue ?",
                            "Open Global") == kAnswerYes) {
            uint8_t data[kGlobalFileDataSize];
            if (record.ReadData(data, kGlobalFileDataSize)) {
                // A shorter record fills only the start of the global data.
                const int count = std::min(record.Header().dataSize, kGlobalDataSize);
                // A 40-byte record replaces bytes 0 to 39 and keeps 40 to 79; a full 96-byte one
                // is cut to 80, dropping the fill.
                std::memcpy(m_sData.m_aucData, data, static_cast<size_t>(count));
                taken = true;
            }
        }
    }
    // Finish runs only when no reason is set yet. If it fails, the data may already be replaced,
    // but the backup is not, so Restore can still bring back the earlier state.
    if (record.Reason() || !record.Finish()) {
        LogPrintf("Open Global : %s", record.Reason());
        return false;
    }
    if (taken && m_bKeepBackup)
        std::memcpy(m_aucBackup, m_sData.m_aucData, sizeof m_aucBackup);
    return true;
}
