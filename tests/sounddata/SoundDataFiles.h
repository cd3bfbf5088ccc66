/*
 * Builds binary library files in memory from the inside out: records go into banks, and banks into
 * a library. Numbers are appended low byte first, and each outer layer adds up or computes the
 * size of its content for its own header. Several header values can be passed in, and Set16 and
 * Set32 patch a finished buffer, so a test can make a header disagree with its data.
 */
#pragma once
// Reference bytes for the data-file tests, built here from the file layout (not by the code
// under test), and a capture of the log.
#include "CGlobal.h"
#include "CommonUtil.h"
#include "DefaultData.h"
#include "LogCapture.h"
#include "ProgramParam.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline void Put(Bytes& b, const void* p, size_t n) {
    auto* c = static_cast<const uint8_t*>(p);
    b.insert(b.end(), c, c + n);
}
inline void PutFill(Bytes& b, size_t n, uint8_t v = 0xFF) {
    b.insert(b.end(), n, v);
}
inline void Put16(Bytes& b, int v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
// Only the low 32 bits are written: 2336 gives the hex bytes 20 09 00 00, and -1 gives four FF
// bytes.
inline void Put32(Bytes& b, int64_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(uint64_t(v) >> (8 * i)));
}
inline void PutMagic(Bytes& b, const char* magic) {
    Put(b, magic, 4);
}
// Overwrites in place without a range check, so at + 3 must lie inside the buffer.
inline void Set32(Bytes& b, size_t at, int64_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(uint64_t(v) >> (8 * i));
}
inline void Set16(Bytes& b, size_t at, int v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

inline Bytes RecordHeader(const char* magic, int64_t dataSize, int v1 = 1, int v2 = 1,
                          int headerSize = 32) {
    Bytes b;
    PutMagic(b, magic);
    Put32(b, headerSize);
    Put32(b, dataSize);
    PutFill(b, 4);
    Put16(b, v1);
    Put16(b, v2);
    Put16(b, 0);
    PutFill(b, 10);
    // The fields above take 32 bytes, so headerSize must not be smaller: a negative difference
    // would turn into a huge count.
    PutFill(b, size_t(headerSize - 32));
    return b;
}

inline Bytes BankHeader(const char* magic, int64_t dataSize, int count, int recordSize) {
    Bytes b;
    PutMagic(b, magic);
    Put32(b, 128);
    Put32(b, dataSize);
    PutFill(b, 32);
    Put32(b, count);
    Put32(b, recordSize);
    // The fields so far take 52 bytes, and 76 more give the 128 stated as the header size.
    PutFill(b, 76);
    return b;
}

inline Bytes LibraryHeader(int64_t dataSize, int banks, int viewMode = 1, int hold = 0,
                           int columns128 = 1, int columns64 = 39, int v1 = 1) {
    Bytes b;
    PutMagic(b, "730L");
    Put32(b, 64);
    Put32(b, dataSize);
    Put16(b, v1);
    Put16(b, 1);
    Put32(b, banks);
    PutFill(b, 8);
    Put32(b, viewMode);
    Put32(b, hold);
    Put32(b, columns128);
    Put32(b, columns64);
    PutFill(b, 4);
    Put16(b, 0);
    PutFill(b, 14);
    return b;
}

// A program record: the record bytes, then programmer, comment and priority.
inline Bytes ProgramRecord(const COMB_PARAM& record, const std::string& programmer = "",
                           const std::string& comment = "", int priority = 0, int v1 = 1) {
    // 2304 has to cover all that follows: 72 + 88 + 4 + 320 bytes besides the record, which leaves
    // 1820 for the record itself.
    Bytes b = RecordHeader("730p", 2304, v1);
    Put(b, &record, sizeof record);
    PutFill(b, 72);
    // 24 bytes for the programmer and 64 for the comment, zero where unused. Longer arguments
    // would run into the next field or past the buffer.
    Bytes text(24 + 64, 0);
    std::memcpy(text.data(), programmer.data(), programmer.size());
    std::memcpy(text.data() + 24, comment.data(), comment.size());
    Put(b, text.data(), text.size());
    Put32(b, priority);
    PutFill(b, 320);
    return b;
}

inline Bytes GlobalRecord(const tagY7300GlobalData& data, int v1 = 1) {
    Bytes b = RecordHeader("730g", 96, v1);
    Put(b, data.m_aucData, 80);
    PutFill(b, 16);
    return b;
}

// A motion of frames frames whose level at (frame, band) is (frame + band * 7) & 0xFF.
inline Bytes FormantRecord(int frames, int64_t storedCount) {
    Bytes b = RecordHeader("730f", int64_t(frames) * 16 + 16);
    // Written as given, while the data size above follows frames, so the two can be made to
    // differ.
    Put32(b, storedCount);
    PutFill(b, 12);
    for (int f = 0; f < frames; ++f)
        for (int band = 0; band < 16; ++band)
            b.push_back(uint8_t(f + band * 7));
    return b;
}
inline Bytes FormantRecord(int frames) {
    return FormantRecord(frames, frames);
}

inline Bytes FormantBank(const std::vector<Bytes>& records, int count = -1) {
    int64_t size = 0;
    for (const Bytes& r : records)
        size += int64_t(r.size());
    // A negative count stands for the true number of records. The record size is 0 because motions
    // differ in length.
    Bytes b = BankHeader("730F", size, count < 0 ? int(records.size()) : count, 0);
    for (const Bytes& r : records)
        Put(b, r.data(), r.size());
    return b;
}

inline Bytes DefaultProgramRecord() {
    return ProgramRecord(y4460zov_InitCombData);
}

inline Bytes ProgramBank(int count, const Bytes& record = DefaultProgramRecord()) {
    // 2336 is the 32-byte header plus 2304 bytes of data; a record of another length would make
    // the stated size wrong.
    Bytes b = BankHeader("730P", int64_t(count) * 2336, count, 2336);
    for (int i = 0; i < count; ++i)
        Put(b, record.data(), record.size());
    return b;
}

inline Bytes GlobalBank(const tagY7300GlobalData& data = MakeDefaultGlobalData()) {
    Bytes b = BankHeader("730G", 128, 1, 128);
    Bytes r = GlobalRecord(data);
    Put(b, r.data(), r.size());
    return b;
}

inline Bytes Library(const std::vector<Bytes>& banks) {
    int64_t size = 0;
    for (const Bytes& bank : banks)
        size += int64_t(bank.size());
    Bytes b = LibraryHeader(size, int(banks.size()));
    for (const Bytes& bank : banks)
        Put(b, bank.data(), bank.size());
    return b;
}

inline Bytes NewLibrary() {
    // The 16 motions have no frames but still take 48 bytes each, 32 for the header and 16 for the
    // block with the count.
    return Library(
        {ProgramBank(128), GlobalBank(), FormantBank(std::vector<Bytes>(16, FormantRecord(0)))});
}
