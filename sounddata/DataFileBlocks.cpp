/*
 * Turns the fixed-size header blocks of a data file into little-endian bytes and back, and moves
 * through a file by the sizes those blocks state. One field-visiting template per block type runs
 * with either a packer or an unpacker, so both directions share a single layout. A record is read
 * in a fixed order: the constructor of CRecordReader checks the header, ReadData takes the data
 * and Finish goes to the record's end. A reason set by any of them is never cleared, so ReadData
 * and Finish return false from then on. The installed newer-version question is the state kept
 * between calls.
 */
#include "DataFileBlocks.h"

#include "CIxoFile.h"
#include "CommonUtil.h"
#include "IxoByteReader.h"
#include "IxoByteWriter.h"

#include <concepts>
#include <cstring>
#include <type_traits>
#include <utility>

// The extern declaration in the header gives this const pointer external linkage; without it the
// name would be local to this unit.
const char* const kBadBlockSizeText = "Invalid block size.";

namespace {

// Built on the first call, so it is ready whenever it is first asked for, even during static
// initialization.
NewerVersionQuestion& Question() {
    static NewerVersionQuestion s_question;
    return s_question;
}

// Each block is described once, by a function that visits its fields in order: packing writes
// them (and fill as kFillByte), unpacking reads them (and steps over the fill).
class BlockPacker {
public:
    void Field(const char (&magic)[4]) { m_writer.WriteBytes(magic, 4); }
    void Field(int32_t v) { m_writer.WriteS32LE(v); }
    void Field(uint16_t v) { m_writer.WriteU16LE(v); }
    void Field(int16_t v) { m_writer.WriteS16LE(v); }
    void Fill(size_t n) { m_writer.WriteFill(kFillByte, n); }
    // Copies N bytes whatever was written, so the fields and fills of a block must add up to at
    // least N.
    template <size_t N> void CopyOut(uint8_t (&bytes)[N]) const {
        std::memcpy(bytes, m_writer.Bytes().data(), N);
    }

private:
    IxoByteWriter m_writer;
};

class BlockUnpacker {
public:
    // Results of the single reads are not looked at; the fields and fills must therefore add up to
    // no more than N.
    template <size_t N> explicit BlockUnpacker(const uint8_t (&bytes)[N]) : m_reader(bytes, N) {}
    void Field(char (&magic)[4]) { m_reader.ReadBytes(magic, 4); }
    void Field(int32_t& v) { m_reader.ReadS32LE(v); }
    void Field(uint16_t& v) { m_reader.ReadU16LE(v); }
    void Field(int16_t& v) { m_reader.ReadS16LE(v); }
    void Fill(size_t n) { m_reader.Skip(n); }

private:
    IxoByteReader m_reader;
};

// A header, read-only when packing.
template <typename Header, typename Block>
concept HeaderOf = std::same_as<std::remove_const_t<Header>, Block>;

// Every block begins alike: its magic, its own size and the size of the data behind it.
template <typename Io, typename Header> void BlockStart(Io& io, Header& h) {
    io.Field(h.magic);
    io.Field(h.headerSize);
    io.Field(h.dataSize);
}

// Library header: magic, sizes, version words 1 and 2, bank count, 8 fill, the four
// program-list values, 4 fill, version word 3, 14 fill.
template <typename Io> void Fields(Io& io, HeaderOf<tagLibraryHeader> auto& h) {
    // The type of each field picks the overload and so its width. The parts must add up to
    // kLibraryHeaderSize: 12 + 4 + 4 + 8 + 16 + 4 + 2 + 14 = 64.
    BlockStart(io, h);
    io.Field(h.version[0]);
    io.Field(h.version[1]);
    io.Field(h.bankCount);
    io.Fill(8);
    io.Field(h.viewMode);
    io.Field(h.categoryHold);
    io.Field(h.columns128);
    io.Field(h.columns64);
    io.Fill(4);
    io.Field(h.version[2]);
    io.Fill(14);
}

// Bank header: magic, sizes, 32 fill, record count and size, 76 fill.
template <typename Io> void Fields(Io& io, HeaderOf<tagBankHeader> auto& h) {
    // 12 + 32 + 8 + 76 = 128 bytes, which puts recordCount at offset 44.
    BlockStart(io, h);
    io.Fill(32);
    io.Field(h.recordCount);
    io.Field(h.recordSize);
    io.Fill(76);
}

// Record header: magic, sizes, 4 fill, the three version words, 10 fill.
template <typename Io> void Fields(Io& io, HeaderOf<tagRecordHeader> auto& h) {
    BlockStart(io, h);
    io.Fill(4);
    // These words are signed, unlike those of the library header. The block adds up to 12 + 4 + 6
    // + 10 = 32 bytes.
    for (auto& word : h.version)
        io.Field(word);
    io.Fill(10);
}

template <typename Header, size_t N> void Pack(const Header& h, uint8_t (&bytes)[N]) {
    BlockPacker packer;
    Fields(packer, h);
    packer.CopyOut(bytes);
}

template <typename Header, size_t N> void Unpack(const uint8_t (&bytes)[N], Header& h) {
    BlockUnpacker unpacker(bytes);
    Fields(unpacker, h);
}

} // namespace

void PackLibraryHeader(const tagLibraryHeader& h, uint8_t (&bytes)[kLibraryHeaderSize]) {
    Pack(h, bytes);
}
void UnpackLibraryHeader(const uint8_t (&bytes)[kLibraryHeaderSize], tagLibraryHeader& h) {
    Unpack(bytes, h);
}
void PackBankHeader(const tagBankHeader& h, uint8_t (&bytes)[kBankHeaderSize]) {
    Pack(h, bytes);
}
void UnpackBankHeader(const uint8_t (&bytes)[kBankHeaderSize], tagBankHeader& h) {
    Unpack(bytes, h);
}
void PackRecordHeader(const tagRecordHeader& h, uint8_t (&bytes)[kRecordHeaderSize]) {
    Pack(h, bytes);
}
void UnpackRecordHeader(const uint8_t (&bytes)[kRecordHeaderSize], tagRecordHeader& h) {
    Unpack(bytes, h);
}

tagRecordHeader MakeRecordHeader(const char* magic, int32_t dataSize) {
    tagRecordHeader h{};
    // Copies four characters and no terminator, so magic must point to at least four bytes.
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
    // A negative count is refused before the file is touched.
    return count >= 0 && file.Read(buffer, count) == count;
}

bool WriteExact(CIxoFile& file, const void* buffer, long count) {
    return count >= 0 && file.Write(buffer, count) == count;
}

bool SeekWithin(CIxoFile& file, int64_t target, int64_t notBefore) {
    long size = 0;
    // A target equal to the size is allowed, since the last block ends there. The comparison is
    // made in 64 bits; only a target that passed it is narrowed to long below.
    if (target < notBefore || !file.GetSize(&size) || target > size)
        return false;
    return file.SetPos(static_cast<long>(target), CIxoFile::kOriginStart);
}

bool BlockFits(CIxoFile& file, int64_t end) {
    long size = 0;
    return file.GetSize(&size) && end <= size;
}

bool BankRecordsStart(CIxoFile& file, const tagBankHeader* header, const char* list, long& start) {
    if (!header)
        return false;
    if (!file.GetPos(&start)) {
        LogPrintf("Load %s : Can not get current position.", list);
        return false;
    }
    return true;
}

void LogAddedRecords(const char* kind, int first, int count) {
    // Indexes count from 0 but the log counts from 1: first 64 and count 128 give "65 ~ 128".
    if (first < count)
        LogPrintf("Add %s : %d ~ %d", kind, first + 1, count);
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
    // Summed in 64 bits because two large 32-bit sizes could overflow an int. Start 1000, header
    // 32 and data 2556 give 3588.
    m_llEnd = int64_t(m_lStart) + m_sHeader.headerSize + m_sHeader.dataSize;
    // Sizes are checked before the magic, so a foreign record with bad sizes gets a reason and not
    // WrongMagic(). A header longer than 32 bytes is accepted; its extra bytes are passed over
    // when the data is read.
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
    // Data longer than capacity is cut, and Finish skips the rest; with shorter data the tail of
    // buffer keeps what the caller put there.
    const int count = m_sHeader.dataSize < capacity ? m_sHeader.dataSize : capacity;
    // Seeks from the record's start by the stated header size, so the result does not depend on
    // where the file stands.
    if (!SeekWithin(m_file, int64_t(m_lStart) + m_sHeader.headerSize, m_lStart))
        m_pReason = kBadBlockSizeText;
    else if (!ReadExact(m_file, buffer, count))
        m_pReason = "Can not read file.";
    return !m_pReason;
}

bool CRecordReader::Finish() {
    long pos = 0;
    // The current position is the lower bound, so a record whose end lies behind what was already
    // read fails instead of moving backwards.
    if (!m_file.GetPos(&pos) || !SeekWithin(m_file, m_llEnd, pos))
        m_pReason = kBadBlockSizeText;
    return !m_pReason;
}

void SetNewerVersionQuestion(NewerVersionQuestion question) {
    Question() = std::move(question);
}

int AskNewerVersion(const char* text, const char* title) {
    // Calling an empty std::function would throw, hence the test first.
    return Question() ? Question()(text, title) : kAnswerNo;
}
