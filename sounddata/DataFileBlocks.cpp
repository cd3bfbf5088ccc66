#include "DataFileBlocks.h"

#include "CIxoFile.h"
#include "IxoByteReader.h"
#include "IxoByteWriter.h"

#include <cstring>
#include <utility>

const char* const kBadBlockSizeText = "Invalid block size.";

namespace {

NewerVersionQuestion& Question() {
    static NewerVersionQuestion s_question;
    return s_question;
}

template <size_t N> void CopyOut(const IxoByteWriter& writer, uint8_t (&bytes)[N]) {
    std::memcpy(bytes, writer.Bytes().data(), N);
}

// Every block begins alike: its magic, its own size and the size of the data behind it.
template <typename Header> void WriteBlockStart(IxoByteWriter& w, const Header& h) {
    w.WriteBytes(h.magic, 4);
    w.WriteS32LE(h.headerSize);
    w.WriteS32LE(h.dataSize);
}

template <typename Header> void ReadBlockStart(IxoByteReader& r, Header& h) {
    r.ReadBytes(h.magic, 4);
    r.ReadS32LE(h.headerSize);
    r.ReadS32LE(h.dataSize);
}

} // namespace

// Library header: magic, sizes, version words 1 and 2, bank count, 8 fill, the four
// program-list values, 4 fill, version word 3, 14 fill.
void PackLibraryHeader(const tagLibraryHeader& h, uint8_t (&bytes)[kLibraryHeaderSize]) {
    IxoByteWriter w;
    WriteBlockStart(w, h);
    w.WriteU16LE(h.version[0]);
    w.WriteU16LE(h.version[1]);
    w.WriteS32LE(h.bankCount);
    w.WriteFill(kFillByte, 8);
    w.WriteS32LE(h.viewMode);
    w.WriteS32LE(h.categoryHold);
    w.WriteS32LE(h.columns128);
    w.WriteS32LE(h.columns64);
    w.WriteFill(kFillByte, 4);
    w.WriteU16LE(h.version[2]);
    w.WriteFill(kFillByte, 14);
    CopyOut(w, bytes);
}

void UnpackLibraryHeader(const uint8_t (&bytes)[kLibraryHeaderSize], tagLibraryHeader& h) {
    IxoByteReader r(bytes, sizeof bytes);
    ReadBlockStart(r, h);
    r.ReadU16LE(h.version[0]);
    r.ReadU16LE(h.version[1]);
    r.ReadS32LE(h.bankCount);
    r.Skip(8);
    r.ReadS32LE(h.viewMode);
    r.ReadS32LE(h.categoryHold);
    r.ReadS32LE(h.columns128);
    r.ReadS32LE(h.columns64);
    r.Skip(4);
    r.ReadU16LE(h.version[2]);
}

// Bank header: magic, sizes, 32 fill, record count and size, 76 fill.
void PackBankHeader(const tagBankHeader& h, uint8_t (&bytes)[kBankHeaderSize]) {
    IxoByteWriter w;
    WriteBlockStart(w, h);
    w.WriteFill(kFillByte, 32);
    w.WriteS32LE(h.recordCount);
    w.WriteS32LE(h.recordSize);
    w.WriteFill(kFillByte, 76);
    CopyOut(w, bytes);
}

void UnpackBankHeader(const uint8_t (&bytes)[kBankHeaderSize], tagBankHeader& h) {
    IxoByteReader r(bytes, sizeof bytes);
    ReadBlockStart(r, h);
    r.Skip(32);
    r.ReadS32LE(h.recordCount);
    r.ReadS32LE(h.recordSize);
}

// Record header: magic, sizes, 4 fill, the three version words, 10 fill.
void PackRecordHeader(const tagRecordHeader& h, uint8_t (&bytes)[kRecordHeaderSize]) {
    IxoByteWriter w;
    WriteBlockStart(w, h);
    w.WriteFill(kFillByte, 4);
    for (int16_t word : h.version)
        w.WriteS16LE(word);
    w.WriteFill(kFillByte, 10);
    CopyOut(w, bytes);
}

void UnpackRecordHeader(const uint8_t (&bytes)[kRecordHeaderSize], tagRecordHeader& h) {
    IxoByteReader r(bytes, sizeof bytes);
    ReadBlockStart(r, h);
    r.Skip(4);
    for (int16_t& word : h.version)
        r.ReadS16LE(word);
}

tagRecordHeader MakeRecordHeader(const char* magic, int32_t dataSize) {
    tagRecordHeader h{};
    std::memcpy(h.magic, magic, 4);
    h.headerSize = kRecordHeaderSize;
    h.dataSize = dataSize;
    h.version[0] = 1;
    h.version[1] = 1;
    h.version[2] = 0;
    return h;
}

bool MagicIs(const char (&magic)[4], const char* expected) {
    return std::memcmp(magic, expected, 4) == 0;
}

bool ReadExact(CIxoFile& file, void* buffer, long count) {
    return count >= 0 && file.Read(buffer, count) == count;
}

bool WriteExact(CIxoFile& file, const void* buffer, long count) {
    return count >= 0 && file.Write(buffer, count) == count;
}

bool SeekWithin(CIxoFile& file, int64_t target, int64_t notBefore) {
    long size = 0;
    if (target < notBefore || !file.GetSize(&size) || target > size)
        return false;
    return file.SetPos(static_cast<long>(target), CIxoFile::kOriginStart);
}

bool BlockFits(CIxoFile& file, int64_t end) {
    long size = 0;
    return file.GetSize(&size) && end <= size;
}

CRecordReader::CRecordReader(CIxoFile& file, const char* magic) : m_file(file) {
    uint8_t bytes[kRecordHeaderSize];
    if (!file.GetPos(&m_lStart)) {
        m_pReason = "Can not get current position.";
        return;
    }
    if (!ReadExact(file, bytes, sizeof bytes)) {
        m_pReason = "Can not read file.";
        return;
    }
    UnpackRecordHeader(bytes, m_sHeader);
    m_llEnd = int64_t(m_lStart) + m_sHeader.headerSize + m_sHeader.dataSize;
    if (m_sHeader.headerSize < kRecordHeaderSize || m_sHeader.dataSize < 0)
        m_pReason = kBadBlockSizeText;
    else if (!BlockFits(file, m_llEnd))
        m_pReason = "Can not read file.";
    else if (!MagicIs(m_sHeader.magic, magic)) {
        // Another record: step over it and let the caller fail the bank.
        m_bWrongMagic = true;
        SeekWithin(file, m_llEnd, m_lStart + kRecordHeaderSize);
    }
}

bool CRecordReader::ReadData(void* buffer, int capacity) {
    const int count = m_sHeader.dataSize < capacity ? m_sHeader.dataSize : capacity;
    if (!SeekWithin(m_file, int64_t(m_lStart) + m_sHeader.headerSize, m_lStart))
        m_pReason = kBadBlockSizeText;
    else if (!ReadExact(m_file, buffer, count))
        m_pReason = "Can not read file.";
    return !m_pReason;
}

bool CRecordReader::Finish() {
    long pos = 0;
    if (!m_file.GetPos(&pos) || !SeekWithin(m_file, m_llEnd, pos))
        m_pReason = kBadBlockSizeText;
    return !m_pReason;
}

void SetNewerVersionQuestion(NewerVersionQuestion question) {
    Question() = std::move(question);
}

int AskNewerVersion(const char* text, const char* title) {
    return Question() ? Question()(text, title) : kAnswerNo;
}
