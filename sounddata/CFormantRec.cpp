/*
 * Holds one formant motion in a fixed buffer of frames, kBands level bytes to a frame, with
 * m_iDataSize telling how many frames from the front are in use. The three editing calls first
 * save levels and count through TakeUndo(), and ExecuteEditUndo() exchanges that copy with the
 * current state. In a file the motion is a record header, a 16-byte block with the frame count,
 * and the used frames alone. Because unused frames are not stored, loading has to zero the rest of
 * the buffer itself.
 */
#include "CFormantRec.h"

#include "CIxoFile.h"
#include "CommonUtil.h"
#include "DataFileBlocks.h"
#include "IxoByteReader.h"
#include "IxoByteWriter.h"

#include <algorithm>
#include <cstring>

namespace {
const char kFormantRecordMagic[] = "730f";
// The frame count block in front of the levels: the count and 12 fill bytes.
constexpr int kFrameCountBlockSize = 16;
} // namespace

CFormantRec::CFormantRec()
    // The undo copy is filled by TakeUndo before anything reads it, so it starts unwritten.
    : m_aucLevel{}, m_aiVersion{1, 1, 0}, m_iDataSize(0), m_bUndoValid(false), m_iUndoDataSize(0) {}

CFormantRec::~CFormantRec() = default;

void CFormantRec::Clear() {
    ClearKeepingLevels();
    std::memset(m_aucLevel, 0, sizeof m_aucLevel);
}

// Leaves old levels behind a count of 0, so the caller must overwrite or zero the whole buffer
// afterwards.
void CFormantRec::ClearKeepingLevels() {
    m_iDataSize = 0;
    m_bUndoValid = false;
    m_aiVersion[0] = 1;
    m_aiVersion[2] = 0;
}

void CFormantRec::Assign(const CFormantRec& other) {
    // A count out of range is not taken over and this motion keeps its own, though the levels are
    // still copied.
    if (other.m_iDataSize >= 0 && other.m_iDataSize <= kMaxFrames)
        m_iDataSize = other.m_iDataSize;
    std::memcpy(m_aucLevel, other.m_aucLevel, sizeof m_aucLevel);
    m_aiVersion[0] = other.m_aiVersion[0];
    // The saved state belongs to the motion just replaced, so it must not be brought back.
    m_bUndoValid = false;
}

// Takes no undo copy, unlike ExecuteDurationEdit(), so an earlier undo state stays as it was.
bool CFormantRec::SetDataSize(int frames) {
    if (frames < 0 || frames > kMaxFrames)
        return false;
    m_iDataSize = frames;
    return true;
}

void CFormantRec::TakeUndo() {
    std::memcpy(m_aucUndoLevel, m_aucLevel, sizeof m_aucLevel);
    m_iUndoDataSize = m_iDataSize;
    m_bUndoValid = true;
}

bool CFormantRec::ExecuteNormalize() {
    TakeUndo();
    const int used = m_iDataSize * kBands;
    const uint8_t maximum = used > 0 ? *std::max_element(m_aucLevel, m_aucLevel + used) : 0;
    // A silent or empty motion counts as done; going on would divide by zero.
    if (maximum == 0)
        return true;
    // Truncating the double product is what the synthesizer's own editor does: a maximum of
    // 25 ends at 254, not 255.
    const double factor = 255.0 / maximum;
    // With a maximum of 100 the factor is 2.55, and a level of 50 becomes 127.5, stored as 127.
    // Frames behind the used ones are not scaled.
    for (int i = 0; i < used; ++i)
        m_aucLevel[i] =
            static_cast<uint8_t>(ClipInt(static_cast<int>(m_aucLevel[i] * factor), 0, 255));
    return true;
}

bool CFormantRec::ExecuteTrancate(int threshold) {
    // A threshold of 255 is refused because no level byte can exceed it. The test comes before
    // TakeUndo(), so a refused call keeps the earlier undo state.
    if (threshold < 0 || threshold > 254)
        return false;
    TakeUndo();
    int first = 0;
    // Finds the first frame with at least one band above the threshold. Only quiet frames at the
    // front are dropped; those in the middle or at the end stay.
    for (; first < m_iDataSize; ++first) {
        const uint8_t* frame = m_aucLevel + first * kBands;
        if (std::any_of(frame, frame + kBands, [&](uint8_t v) { return v > threshold; }))
            break;
    }
    // With 100 frames of which the first 7 are quiet, count is 93 and frames 7 to 99 move to 0 to
    // 92; the ranges overlap, hence memmove. If every frame is quiet, count is 0 and the whole
    // buffer is zeroed.
    const int count = first < m_iDataSize ? m_iDataSize - first : 0;
    if (count > 0)
        std::memmove(m_aucLevel, m_aucLevel + first * kBands, static_cast<size_t>(count) * kBands);
    std::memset(m_aucLevel + count * kBands, 0, static_cast<size_t>(kMaxFrames - count) * kBands);
    m_iDataSize = count;
    return true;
}

bool CFormantRec::ExecuteDurationEdit(int frames) {
    if (frames < 0 || frames > kMaxFrames)
        return false;
    TakeUndo();
    // Only the count changes. Levels behind a shorter end stay in the buffer, so a longer duration
    // set later shows them again.
    m_iDataSize = frames;
    return true;
}

bool CFormantRec::ExecuteEditUndo() {
    if (!m_bUndoValid)
        return false;
    // Swapping instead of copying makes a second call redo the edit, and m_bUndoValid stays set
    // for that.
    std::swap(m_aucLevel, m_aucUndoLevel);
    std::swap(m_iDataSize, m_iUndoDataSize);
    return true;
}

bool CFormantRec::SaveToFile(CIxoFile& file) {
    const char* reason = nullptr;
    uint8_t header[kRecordHeaderSize];
    PackRecordHeader(
        MakeRecordHeader(kFormantRecordMagic, m_iDataSize * kBands + kFrameCountBlockSize), header);
    IxoByteWriter count;
    count.WriteS32LE(m_iDataSize);
    count.WriteFill(kFillByte, kFrameCountBlockSize - 4);
    if (!WriteExact(file, header, sizeof header))
        reason = "Can not write header.";
    else if (!WriteExact(file, count.Bytes().data(), kFrameCountBlockSize))
        reason = "Can not write formant motion data length.";
    else if (m_iDataSize > 0 && !WriteExact(file, m_aucLevel, m_iDataSize * kBands))
        reason = "Can not write formant motion data.";
    if (reason) {
        LogPrintf("Save Formant Motion : %s", reason);
        return false;
    }
    return true;
}

bool CFormantRec::LoadFromFile(CIxoFile& file) {
    // The levels are cleared once, behind what the record fills.
    ClearKeepingLevels();
    CRecordReader record(file, kFormantRecordMagic);
    // ClearKeepingLevels() left the old levels in place, so the early return needs the full
    // Clear().
    if (record.WrongMagic()) {
        Clear();
        return false;
    }
    const char* reason = record.Reason();
    uint8_t countBytes[kFrameCountBlockSize];
    if (!reason) {
        record.CopyVersion(m_aiVersion);
        if (record.Header().dataSize < kFrameCountBlockSize ||
            !record.ReadData(countBytes, kFrameCountBlockSize))
            reason = "Can not read formant motion length.";
    }
    if (!reason) {
        // Only the first 4 of the 16 bytes carry the count. A count of 0 is accepted without
        // comparing it with the block size.
        IxoByteReader r(countBytes, sizeof countBytes);
        int32_t frames = 0;
        r.ReadS32LE(frames);
        // A count the motion cannot hold, or one that disagrees with the block, leaves the
        // motion empty; the bank goes on with its next record.
        if (frames < 0 || frames > kMaxFrames) {
            LogPrintf("Formant Motion Data Block Size Error.");
        } else if (frames > 0 &&
                   int64_t(frames) * kBands != int64_t(record.Header().dataSize) - 16) {
            LogPrintf("Formant Motion Data File Size Error.");
        } else if (frames > 0) {
            if (!ReadExact(file, m_aucLevel, frames * kBands))
                reason = "Failed to read formant motion data.";
            else
                m_iDataSize = frames;
        }
    }
    // This also runs after a refused count, for which reason is still null: such a record loads as
    // an empty motion and the method returns true.
    if (!reason && !record.Finish())
        reason = record.Reason();
    if (reason) {
        LogPrintf("CFormantRec::LoadFromFile : %s", reason);
        Clear();
        return false;
    }
    // Completes the clearing put off at the start: with 0 frames it zeroes the whole buffer, and
    // with kMaxFrames its length is 0.
    std::memset(m_aucLevel + m_iDataSize * kBands, 0,
                static_cast<size_t>(kMaxFrames - m_iDataSize) * kBands);
    return true;
}
