#pragma once
#include <cstdint>
#include <functional>

class CIxoFile;

// The blocks every data file is built of: a library header, bank headers and record headers,
// each with a four-character magic, its own size and the size of the data behind it. Readers
// move by the sizes a header gives, after checking them against the file.

constexpr int kLibraryHeaderSize = 64;
constexpr int kBankHeaderSize = 128;
constexpr int kRecordHeaderSize = 32;

// Bytes that no field names are written as this.
constexpr uint8_t kFillByte = 0xFF;

struct tagLibraryHeader {
    char magic[4];
    int32_t headerSize;
    int32_t dataSize;
    uint16_t version[3];
    int32_t bankCount;
    int32_t viewMode;
    int32_t categoryHold;
    int32_t columns128;
    int32_t columns64;
};

struct tagBankHeader {
    char magic[4];
    int32_t headerSize;
    int32_t dataSize;
    int32_t recordCount;
    int32_t recordSize;
};

struct tagRecordHeader {
    char magic[4];
    int32_t headerSize;
    int32_t dataSize;
    int16_t version[3];
};

void PackLibraryHeader(const tagLibraryHeader& header, uint8_t (&bytes)[kLibraryHeaderSize]);
void UnpackLibraryHeader(const uint8_t (&bytes)[kLibraryHeaderSize], tagLibraryHeader& header);
void PackBankHeader(const tagBankHeader& header, uint8_t (&bytes)[kBankHeaderSize]);
void UnpackBankHeader(const uint8_t (&bytes)[kBankHeaderSize], tagBankHeader& header);
void PackRecordHeader(const tagRecordHeader& header, uint8_t (&bytes)[kRecordHeaderSize]);
void UnpackRecordHeader(const uint8_t (&bytes)[kRecordHeaderSize], tagRecordHeader& header);

// A record header as the editor writes it: version words 1, 1, 0.
tagRecordHeader MakeRecordHeader(const char* magic, int32_t dataSize);
bool MagicIs(const char (&magic)[4], const char* expected);

// Reads exactly count bytes; false when fewer arrive.
bool ReadExact(CIxoFile& file, void* buffer, long count);
// Writes exactly count bytes; false when fewer were written.
bool WriteExact(CIxoFile& file, const void* buffer, long count);
// Moves to target, which must lie within the file and not before notBefore (so that a reader
// always makes progress and never wanders past the end).
bool SeekWithin(CIxoFile& file, int64_t target, int64_t notBefore);
// True when a block ending at end lies within the file.
bool BlockFits(CIxoFile& file, int64_t end);
// Error text of a block whose sizes do not fit the file.
extern const char* const kBadBlockSizeText;

// Where the records of a bank begin: the file position. False when there is no header, or,
// said in the log under list's name, when the position is unknown.
bool BankRecordsStart(CIxoFile& file, const tagBankHeader* header, const char* list, long& start);
// Records from first on are the ones a bank did not hold: they start as new.
template <typename Record, int N> void ClearRecordsFrom(Record (&records)[N], int first) {
    for (int i = first; i < N; ++i)
        records[i].Clear();
}
// Says in the log which records of kind were added (first to count - 1), if any.
void LogAddedRecords(const char* kind, int first, int count);

// One record being read: its header, checked against the file before anything is taken.
class CRecordReader {
public:
    // Reads the header at the file position. Afterwards either Reason() says why the record
    // cannot be read, or WrongMagic() tells that it is another kind of record (already stepped
    // over, when its sizes allowed), or the record is ready.
    CRecordReader(CIxoFile& file, const char* magic);
    const char* Reason() const { return m_pReason; }
    bool WrongMagic() const { return m_bWrongMagic; }
    const tagRecordHeader& Header() const { return m_sHeader; }
    void CopyVersion(int (&words)[3]) const {
        for (int i = 0; i < 3; ++i)
            words[i] = m_sHeader.version[i];
    }
    // The first or second version word is above 1.
    bool IsNewer() const { return m_sHeader.version[0] > 1 || m_sHeader.version[1] > 1; }
    // Reads min(capacity, data size) bytes from the start of the data; false with a reason.
    bool ReadData(void* buffer, int capacity);
    // Moves to the end of the record; false with a reason.
    bool Finish();

private:
    CIxoFile& m_file;
    long m_lStart = 0;
    int64_t m_llEnd = 0;
    tagRecordHeader m_sHeader{};
    const char* m_pReason = nullptr;
    bool m_bWrongMagic = false;
};

// The newer-version question: answers are those of the shell's caution alert (style 141).
constexpr int kAnswerNo = 0;
constexpr int kAnswerYes = 2;
constexpr int kAnswerCancel = 3;
using NewerVersionQuestion = std::function<int(const char* text, const char* title)>;
// Installed once by the shell on the main thread before any file is opened. Without one,
// every question is answered No.
void SetNewerVersionQuestion(NewerVersionQuestion question);
int AskNewerVersion(const char* text, const char* title);
