#pragma once
#include <cstdint>

class CIxoFile;

// One formant motion: up to 750 frames of 16 vocoder band levels, the frames in use and a
// one-step undo copy. Levels at or beyond the frame count are kept: lengthening the motion
// shows them again.
//
// Threading: the MIDI manager's receive buffer is filled on the MIDI receive thread while the
// main thread waits inside the transfer; every other motion is touched on the main thread only.
class CFormantRec {
public:
    static constexpr int kMaxFrames = 750;
    static constexpr int kBands = 16;
    static constexpr int kLevelCount = kMaxFrames * kBands;

    CFormantRec();
    virtual ~CFormantRec();
    CFormantRec(const CFormantRec&) = delete;
    CFormantRec& operator=(const CFormantRec&) = delete;

    // Indexed frame * 16 + band.
    uint8_t* GetData() { return m_aucLevel; }
    const uint8_t* GetData() const { return m_aucLevel; }
    int GetDataSize() const { return m_iDataSize; }
    const int* GetVersion() const { return m_aiVersion; }
    bool IsUndoValid() const { return m_bUndoValid; }

    void Clear();
    void Assign(const CFormantRec& other);
    bool SetDataSize(int frames);
    bool ExecuteNormalize();
    bool ExecuteTrancate(int threshold);
    bool ExecuteDurationEdit(int frames);
    bool ExecuteEditUndo();

    // The record's size in a file: header, frame count block and levels.
    int GetFileSize() const { return 48 + m_iDataSize * kBands; }
    bool LoadFromFile(CIxoFile& file);
    bool SaveToFile(CIxoFile& file);

private:
    void TakeUndo();
    // Clear without touching the levels, for a caller that writes them itself.
    void ClearKeepingLevels();

    uint8_t m_aucLevel[kLevelCount];
    int m_aiVersion[3];
    int m_iDataSize;
    bool m_bUndoValid;
    uint8_t m_aucUndoLevel[kLevelCount];
    int m_iUndoDataSize;
};
