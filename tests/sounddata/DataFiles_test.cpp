/*
 * Saves and loads programs, globals, formant banks and whole libraries, and compares the bytes
 * with records put together separately by the SoundDataFiles helpers. Most tests run in memory:
 * SaveWith collects what a save method writes, and a CMemoryFile feeds those bytes, intact or
 * damaged, back to a loader. Where a version is newer than expected, the loader puts a question
 * that Answer replies to and counts. A large table covers damaged and unusual input, and the last
 * test repeats the round trip on disk.
 */
#include "CBankList.h"
#include "CFormantRecList.h"
#include "CGlobal.h"
#include "CIxoFile.h"
#include "CMemoryFile.h"
#include "CProgramList.h"
#include "CY7300GlobalData.h"
#include "DataFileBlocks.h"
#include "SoundDataFiles.h"
#include "TempDir.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs one save method against an empty memory file and returns what it wrote. A failed save is
// reported, but the bytes are returned all the same.
Bytes SaveWith(const std::function<bool(CIxoFile&)>& save) {
    CMemoryFile file;
    EXPECT_TRUE(save(file));
    return file.Bytes();
}

// Answers the newer-version question and counts how often it was asked.
struct Answer {
    explicit Answer(int answer) {
        Asked() = 0;
        SetNewerVersionQuestion([answer](const char*, const char*) {
            ++Asked();
            return answer;
        });
    }
    ~Answer() { SetNewerVersionQuestion(nullptr); }
    // A function-local static lets the tests read the count without having the object at hand.
    static int& Asked() {
        static int s_asked;
        return s_asked;
    }
};

COMB_PARAM EditedRecord() {
    COMB_PARAM record = y4460zov_InitCombData;
    // Exactly 12 characters with no terminator, since the name is a fixed-width field padded with
    // spaces.
    std::memcpy(record.m_aucCommon, "Bright Lead ", 12);
    record.m_aucCommon[17] = 0x5A; // voice mode and unnamed bits
    // Set so that a save or load that dropped reserved bytes would be noticed.
    record.m_aucReserved[3] = 0x12;
    return record;
}

} // namespace

TEST(DataFiles, ProgramFileBytesAndReadBack) {
    CProgram program;
    program.m_sData.m_sParam = EditedRecord();
    std::strcpy(program.m_sData.m_szProgrammer, "Someone");
    std::strcpy(program.m_sData.m_szComment, "warm pad");
    program.m_sData.m_iPriority = 3;
    Bytes bytes = SaveWith([&](CIxoFile& f) { return program.SaveToFile(f); });
    // A 32-byte header and 2304 bytes of data.
    ASSERT_EQ(bytes.size(), 2336u);
    EXPECT_EQ(bytes, ProgramRecord(EditedRecord(), "Someone", "warm pad", 3));

    CMemoryFile file(bytes);
    CProgram loaded;
    ASSERT_TRUE(loaded.LoadFromFile(file, true));
    long pos = 0;
    file.GetPos(&pos);
    // The loader must end exactly behind the record, because a library reads its programs one
    // after another from the same file.
    EXPECT_EQ(pos, 2336);
    EXPECT_EQ(std::memcmp(loaded.GetParam(), &program.m_sData.m_sParam, sizeof(COMB_PARAM)), 0);
    // The list name is the first eight characters of the 12-character name in the record.
    EXPECT_STREQ(loaded.m_sData.m_szListName, "Bright L");
    EXPECT_STREQ(loaded.m_sData.m_szProgrammer, "Someone");
    EXPECT_STREQ(loaded.m_sData.m_szComment, "warm pad");
    EXPECT_EQ(loaded.m_sData.m_iPriority, 3);
    EXPECT_EQ(SaveWith([&](CIxoFile& f) { return loaded.SaveToFile(f); }), bytes)
        << "round trip is byte-identical";
}

TEST(DataFiles, GlobalFileBytesAndReadBack) {
    CGlobal global;
    // As 37 is odd, the bytes all differ from one another, so a shifted or partly copied block
    // cannot pass.
    for (int i = 0; i < kGlobalDataSize; ++i)
        global.m_sData.m_aucData[i] = uint8_t(i * 37 + 5); // unnamed bits included
    Bytes bytes = SaveWith([&](CIxoFile& f) { return global.SaveToFile(f); });
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(bytes, GlobalRecord(global.m_sData));
    CMemoryFile file(bytes);
    CGlobal loaded;
    ASSERT_TRUE(loaded.LoadFromFile(file));
    EXPECT_EQ(std::memcmp(&loaded.m_sData, &global.m_sData, kGlobalDataSize), 0);
}

TEST(DataFiles, NewLibraryBytesAndRoundTrip) {
    CBankList library;
    library.MakeNewLibrary();
    Bytes bytes = SaveWith([&](CIxoFile& f) { return library.SaveToFile(f); });
    // The library header takes 64 bytes, the program bank 128 + 128 * 2336 = 299136, the global
    // bank 128 + 128 = 256 and the empty formant bank 896, together 300352.
    ASSERT_EQ(bytes.size(), 300352u);
    // Compared inside EXPECT_TRUE so that a mismatch does not print some 300000 bytes.
    EXPECT_TRUE(bytes == NewLibrary());

    CBankList loaded;
    CMemoryFile file(bytes);
    ASSERT_TRUE(loaded.LoadFromFile(file));
    ASSERT_EQ(loaded.GetBankCount(), 3);
    // The order of the banks is part of the file layout.
    EXPECT_EQ(loaded.GetBankAt(0)->GetType(), kBankTypeProgram);
    EXPECT_EQ(loaded.GetBankAt(1)->GetType(), kBankTypeGlobal);
    EXPECT_EQ(loaded.GetBankAt(2)->GetType(), kBankTypeFormantRec);
    EXPECT_TRUE(SaveWith([&](CIxoFile& f) { return loaded.SaveToFile(f); }) == bytes);
}

TEST(DataFiles, EditedLibraryRoundTripsEveryPart) {
    CBankList library;
    library.MakeNewLibrary();
    library.m_iViewMode = 2;
    library.m_iCategoryHold = 3;
    library.m_iColumns128 = 5;
    library.m_iColumns64 = 7;
    CProgram& p = library.GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram[77];
    p.m_sData.m_sParam = EditedRecord();
    // 24 characters fill the programmer field completely, which tests that no character is lost at
    // its end.
    std::strcpy(p.m_sData.m_szProgrammer, std::string(24, 'p').c_str());
    std::strcpy(p.m_sData.m_szComment, "c");
    p.m_sData.m_iPriority = 5;
    // CY7300GlobalData works directly on the bank's bytes, so the change made through this
    // temporary object is there when the library is saved.
    CY7300GlobalData(&library.GetBank(kBankTypeGlobal)->GetGlobal()->m_sData)
        .SetParameter(2, 5, 99);
    CFormantRec& motion =
        library.GetBank(kBankTypeFormantRec)->GetFormantRecList()->m_aFormantRec[9];
    // The size must be set before the levels are filled. 750 is the largest frame count the loader
    // accepts.
    motion.SetDataSize(750);
    std::fill(motion.GetData(), motion.GetData() + CFormantRec::kLevelCount, 0xA5);
    Bytes bytes = SaveWith([&](CIxoFile& f) { return library.SaveToFile(f); });
    // Each frame adds 16 bytes, so the file grows by 12000 to 312352.
    EXPECT_EQ(bytes.size(), 300352u + 750u * 16u);

    CBankList loaded;
    CMemoryFile file(bytes);
    ASSERT_TRUE(loaded.LoadFromFile(file));
    EXPECT_EQ(loaded.m_iViewMode, 2);
    EXPECT_EQ(loaded.m_iCategoryHold, 3);
    EXPECT_EQ(loaded.m_iColumns128, 5);
    EXPECT_EQ(loaded.m_iColumns64, 7);
    const CProgram& q = loaded.GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram[77];
    EXPECT_STREQ(q.m_sData.m_szListName, "Bright L");
    EXPECT_EQ(std::string(q.m_sData.m_szProgrammer), std::string(24, 'p'));
    EXPECT_EQ(q.m_sData.m_iPriority, 5);
    EXPECT_EQ(
        CY7300GlobalData(&loaded.GetBank(kBankTypeGlobal)->GetGlobal()->m_sData).GetParameter(2, 5),
        99);
    EXPECT_EQ(
        loaded.GetBank(kBankTypeFormantRec)->GetFormantRecList()->m_aFormantRec[9].GetDataSize(),
        750);
    // Saving the loaded library again covers the fields that are not compared one by one above,
    // such as the formant levels.
    EXPECT_TRUE(SaveWith([&](CIxoFile& f) { return loaded.SaveToFile(f); }) == bytes);
}

TEST(DataFiles, EmptyFormantFileIs896Bytes) {
    CBankList library;
    library.MakeNewLibrary();
    CBank* bank = library.GetBank(kBankTypeFormantRec);
    EXPECT_EQ(bank->GetFileSize(), 896);
    Bytes bytes = SaveWith([&](CIxoFile& f) { return bank->SaveToFile(f); });
    // A 128-byte bank header and 16 empty records of 48 bytes: 128 + 768 = 896.
    EXPECT_EQ(bytes, FormantBank(std::vector<Bytes>(16, FormantRecord(0))));
}

TEST(DataFiles, DefaultFilesHoldTheTemplateAndTheGlobalDefaults) {
    Bytes program = SaveWith(WriteDefaultProgramFile);
    EXPECT_EQ(program, DefaultProgramRecord());
    Bytes global = SaveWith(WriteDefaultGlobalFile);
    ASSERT_EQ(global.size(), 128u);

    CGlobal g;
    CMemoryFile file(global);
    ASSERT_TRUE(g.LoadFromFile(file));
    // The stored values are offsets or codes and not the displayed ones, so 0 stands for 440.0 Hz
    // and for channel 1.
    CY7300GlobalData d(&g.m_sData);
    EXPECT_EQ(d.GetParameter(0, 0), 0) << "440.0 Hz";
    EXPECT_EQ(d.GetParameter(0, 1), 0);
    EXPECT_EQ(d.GetParameter(1, 0), 0) << "channel 1";
    EXPECT_EQ(d.GetParameter(1, 3), 1) << "local on";
    for (int filter = 7; filter <= 10; ++filter)
        EXPECT_EQ(d.GetParameter(1, filter), 1);
    EXPECT_EQ(d.GetParameter(2, 24), 7) << "Amp Level on volume";
    EXPECT_EQ(d.GetParameter(2, 25), 10) << "Panpot on pan";
    EXPECT_EQ(d.GetParameter(2, 15), 74) << "cutoff";
    EXPECT_EQ(d.GetParameter(2, 16), 71) << "resonance";
    EXPECT_EQ(d.GetParameter(2, 0), 5) << "portamento time";
    // A negative number means that no controller is assigned, and several entries may share it, so
    // those are left out. The rest are sorted because adjacent_find only sees neighbouring
    // duplicates.
    std::vector<int> used;
    for (int i = 0; i < kCcMapCount; ++i)
        if (int cc = d.GetParameter(2, i); cc >= 0)
            used.push_back(cc);
    std::sort(used.begin(), used.end());
    EXPECT_EQ(std::adjacent_find(used.begin(), used.end()), used.end()) << "numbers are distinct";
}

TEST(DataFiles, ProgramRecordWithLongerHeaderAndData) {
    // Header of 64 bytes, 3000 bytes of data: read from start + 64, continue at start + 3064.
    Bytes bytes = {0xEE, 0xEE};
    Bytes record = RecordHeader("730p", 3000, 1, 1, 64);
    Bytes data = ProgramRecord(EditedRecord(), "x");
    // Drops the builder's ordinary 32-byte header, since the 64-byte one is already in place. The
    // 2304 data bytes are followed by 696 filler bytes to reach the declared 3000.
    record.insert(record.end(), data.begin() + 32, data.end());
    PutFill(record, 3000 - 2304, 0x77);
    bytes.insert(bytes.end(), record.begin(), record.end());
    PutFill(bytes, 10, 0);
    CMemoryFile file(bytes);
    file.SetPos(2, CIxoFile::kOriginStart);
    CProgram program;
    ASSERT_TRUE(program.LoadFromFile(file, false));
    long pos = 0;
    file.GetPos(&pos);
    // 2 + 64 + 3000 = 3066: the loader skips the filler it does not use but stops before the ten
    // trailing bytes.
    EXPECT_EQ(pos, 2 + 3064);
    EXPECT_STREQ(program.m_sData.m_szListName, "Bright L");
    EXPECT_STREQ(program.m_sData.m_szProgrammer, "x");
}

TEST(DataFiles, FormantFileLoadsOnlyIntoAFormantBankAndOnlyWhole) {
    LogCapture log;
    CBankList library;
    library.MakeNewLibrary();
    CBank* bank = library.GetBank(kBankTypeFormantRec);
    CFormantRecList* before = bank->GetFormantRecList();
    // Three frames serve as a marker: if a refused load changed the bank, this count would be
    // lost.
    before->m_aFormantRec[0].SetDataSize(3);

    // A program file is refused before anything changes.
    CMemoryFile programFile(ProgramBank(1));
    EXPECT_FALSE(bank->LoadFromFile(programFile));
    EXPECT_EQ(bank->GetType(), kBankTypeFormantRec);
    EXPECT_EQ(bank->GetFormantRecList()->m_aFormantRec[0].GetDataSize(), 3);

    // A damaged third record leaves the whole bank as it was.
    std::vector<Bytes> records(16, FormantRecord(2));
    records[2] = FormantRecord(4);
    records[2].resize(records[2].size() - 5);
    Bytes damaged = FormantBank(records);
    damaged.resize(128 + 2 * records[0].size() + records[2].size());
    CMemoryFile damagedFile(damaged);
    EXPECT_FALSE(bank->LoadFromFile(damagedFile));
    // The list is fetched from the bank again each time, as a load may replace the list object.
    EXPECT_EQ(bank->GetFormantRecList()->m_aFormantRec[0].GetDataSize(), 3);
    // The second motion would have two frames if records went into the bank as they were read.
    EXPECT_EQ(bank->GetFormantRecList()->m_aFormantRec[1].GetDataSize(), 0);

    CMemoryFile good(FormantBank(std::vector<Bytes>(16, FormantRecord(5))));
    EXPECT_TRUE(bank->LoadFromFile(good));
    for (const CFormantRec& m : bank->GetFormantRecList()->m_aFormantRec)
        EXPECT_EQ(m.GetDataSize(), 5);
    // Index 16 * 3 + 2 is level 2 of frame 3, and the expected pattern is frame + 7 * level, here
    // 3 + 14 = 17.
    EXPECT_EQ(bank->GetFormantRecList()->m_aFormantRec[4].GetData()[16 * 3 + 2], 3 + 2 * 7);
}

// Only the global record carries the newer version, so the question is asked once. Answering No
// skips that record's data without failing the library, and the global bank keeps its defaults.
TEST(DataFiles, DeclinedGlobalInsideALibraryStaysDefault) {
    tagY7300GlobalData odd{};
    std::fill(std::begin(odd.m_aucData), std::end(odd.m_aucData), 0x11);
    Bytes global = BankHeader("730G", 128, 1, 128);
    Bytes record = GlobalRecord(odd, 2);
    global.insert(global.end(), record.begin(), record.end());
    CMemoryFile file(Library({global}));
    Answer no(kAnswerNo);
    CBankList library;
    ASSERT_TRUE(library.LoadFromFile(file));
    EXPECT_EQ(Answer::Asked(), 1);
    const tagY7300GlobalData defaults = MakeDefaultGlobalData();
    EXPECT_EQ(std::memcmp(&library.GetBank(kBankTypeGlobal)->GetGlobal()->m_sData, &defaults, 80),
              0);
}

// One table of damaged and unusual files: what each loader answers and what it logs.
TEST(DataFiles, DamagedFiles) {
    // Inside this test the enumerator Library hides the helper function of the same name, which is
    // why the lambda below writes ::Library.
    enum Loader { Library, ProgramFile, GlobalFile, FormantFile };
    // make builds the file contents, loader picks the class under test, and answer is the reply to
    // the version question. asked is how often that question must come up; it is 0 where the file
    // is refused earlier or is not newer.
    struct Case {
        const char* name;
        std::function<Bytes()> make;
        Loader loader;
        int answer;
        bool result;
        std::vector<std::string> log;
        int asked;
    };
    // Returns a generator and not the bytes, so each file is only built when its case runs.
    // Everything is captured by value because the generator outlives this call. Without a damage
    // function the library stays intact.
    auto lib = [](const std::vector<Bytes>& banks, std::function<void(Bytes&)> damage = {}) {
        return [=] {
            Bytes b = ::Library(banks);
            if (damage)
                damage(b);
            return b;
        };
    };
    const Bytes empty16 = FormantBank(std::vector<Bytes>(16, FormantRecord(0)));
    // The records may contradict themselves: FormantRecord(2, 751) has the levels of two frames
    // but claims 751.
    auto formant = [](std::vector<Bytes> records, int count = -1) {
        return [=] { return FormantBank(records, count); };
    };
    // Starts from the default record, so even a successful load leaves the program equal to the
    // template.
    auto program = [](std::function<void(Bytes&)> damage) {
        return [=] {
            Bytes b = DefaultProgramRecord();
            damage(b);
            return b;
        };
    };
    // Version 2 together with an edited record, so that a load that took the data can be told from
    // one that did not.
    auto newerProgram = [] { return ProgramRecord(EditedRecord(), "", "", 0, 2); };
    // A bank that fails to load adds this line after its own message, if it has one.
    const std::string libFail = "Open Library File : Failed to load Bank Data.";
    // The damage functions write at fixed offsets. In the library header the header size is at 4,
    // the data size at 8, the versions at 12 and 14 and the bank count at 16. The first bank
    // begins at 64, with its header size at 4, data size at 8 and record spacing at 48 from there.
    // A short program or formant bank is filled up and logged with 1-based numbers, so 100
    // programs give 101 ~ 128. A refused formant record is logged but does not fail the bank.
    const Case cases[] = {
        {"truncated library header",
         [] {
             Bytes b = LibraryHeader(0, 1);
             b.resize(40);
             return b;
         },
         Library,
         0,
         false,
         {"Open Library File : Can not read file."},
         0},
        {"wrong library magic",
         lib({empty16}, [](Bytes& b) { b[3] = 'X'; }),
         Library,
         0,
         false,
         {"Open Library File : Can not open this file."},
         0},
        {"library header size below 64",
         lib({empty16}, [](Bytes& b) { Set32(b, 4, 63); }),
         Library,
         0,
         false,
         {"Open Library File : Invalid block size."},
         0},
        {"negative library data size",
         lib({empty16}, [](Bytes& b) { Set32(b, 8, -1); }),
         Library,
         0,
         false,
         {"Open Library File : Invalid block size."},
         0},
        {"huge library data size",
         lib({empty16}, [](Bytes& b) { Set32(b, 8, 0x7FFFFFFF); }),
         Library,
         0,
         false,
         {"Open Library File : Can not read file."},
         0},
        {"no banks",
         lib({empty16}, [](Bytes& b) { Set32(b, 16, 0); }),
         Library,
         0,
         false,
         {"Open Library File : Invalid bank count."},
         0},
        {"negative bank count",
         lib({empty16}, [](Bytes& b) { Set32(b, 16, -3); }),
         Library,
         0,
         false,
         {"Open Library File : Invalid bank count."},
         0},
        {"more banks than the file holds",
         lib({empty16}, [](Bytes& b) { Set32(b, 16, 1000000); }),
         Library,
         0,
         false,
         {"Open Library File : Invalid bank count."},
         0},
        {"library truncated inside a program",
         lib({ProgramBank(128)}, [](Bytes& b) { b.resize(64 + 128 + 2336 * 5 + 100); }),
         Library,
         0,
         false,
         {"Open Library File : Can not read file."},
         0},
        {"unknown bank",
         lib({empty16}, [](Bytes& b) { b[64 + 3] = 'Q'; }),
         Library,
         0,
         false,
         {"Load Bank Data : Unknown Bank Data.", libFail},
         0},
        {"bank header size below 128",
         lib({empty16}, [](Bytes& b) { Set32(b, 64 + 4, 12); }),
         Library,
         0,
         false,
         {"Load Bank Data : Invalid block size.", libFail},
         0},
        {"bank data past the end",
         lib({empty16}, [](Bytes& b) { Set32(b, 64 + 8, 100000); }),
         Library,
         0,
         false,
         {"Load Bank Data : Can not read file.", libFail},
         0},
        {"program bank of 100 records",
         lib({ProgramBank(100)}),
         Library,
         0,
         true,
         {"Add Program : 101 ~ 128"},
         0},
        {"program records closer than they are long",
         lib({ProgramBank(3)}, [](Bytes& b) { Set32(b, 64 + 48, 100); }),
         Library,
         0,
         false,
         {libFail},
         0},
        {"formant bank of 20 records",
         formant(std::vector<Bytes>(20, FormantRecord(1))),
         FormantFile,
         0,
         true,
         {},
         0},
        {"frame count -1",
         formant({FormantRecord(0, -1), FormantRecord(2)}),
         FormantFile,
         0,
         true,
         {"Formant Motion Data Block Size Error.", "Add Formant Motion : 3 ~ 16"},
         0},
        {"frame count 751",
         formant({FormantRecord(2, 751), FormantRecord(2)}),
         FormantFile,
         0,
         true,
         {"Formant Motion Data Block Size Error.", "Add Formant Motion : 3 ~ 16"},
         0},
        {"frame count against data size",
         formant({FormantRecord(3, 2), FormantRecord(2)}),
         FormantFile,
         0,
         true,
         {"Formant Motion Data File Size Error.", "Add Formant Motion : 3 ~ 16"},
         0},
        {"formant levels cut short",
         [] {
             // Ten frames with the last byte gone: the count and the declared size agree, and only
             // the file's end gives the damage away.
             Bytes b = FormantBank({FormantRecord(10)});
             b.resize(b.size() - 1);
             return b;
         },
         FormantFile,
         0,
         false,
         {"Load Bank Data : Can not read file."},
         0},
        {"formant record of another kind",
         formant({GlobalRecord(MakeDefaultGlobalData())}),
         FormantFile,
         0,
         false,
         {},
         0},
        {"program data size past the end",
         program([](Bytes& b) { Set32(b, 8, 0x7FFFFFF0); }),
         ProgramFile,
         0,
         false,
         {"Open Program : Can not read file."},
         0},
        {"program negative data size",
         program([](Bytes& b) { Set32(b, 8, -2304); }),
         ProgramFile,
         0,
         false,
         {"Open Program : Invalid block size."},
         0},
        {"newer program, Yes", newerProgram, ProgramFile, kAnswerYes, true, {}, 1},
        {"newer program, No", newerProgram, ProgramFile, kAnswerNo, true, {}, 1},
        {"newer program, Cancel", newerProgram, ProgramFile, kAnswerCancel, true, {}, 1},
        {"newer global, No",
         [] { return GlobalRecord(MakeDefaultGlobalData(), 2); },
         GlobalFile,
         kAnswerNo,
         true,
         {},
         1},
        {"newer library, Yes",
         lib({empty16}, [](Bytes& b) { Set16(b, 12, 2); }),
         Library,
         kAnswerYes,
         true,
         {},
         1},
        {"newer library, No",
         lib({empty16}, [](Bytes& b) { Set16(b, 14, 2); }),
         Library,
         kAnswerNo,
         false,
         {"Open Library File : Canceled."},
         1},
        {"newer library, Cancel",
         lib({empty16}, [](Bytes& b) { Set16(b, 12, 0xFFFF); }),
         Library,
         kAnswerCancel,
         false,
         {"Open Library File : Canceled."},
         1},
        {"record version 0xFFFF is not newer",
         program([](Bytes& b) { Set16(b, 16, 0xFFFF); }),
         ProgramFile,
         kAnswerNo,
         true,
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both helpers are created anew for each case, so the log lines and the question count
        // belong to this case alone.
        LogCapture log;
        Answer answer(c.answer);
        CMemoryFile file(c.make());
        bool result = false;
        switch (c.loader) {
        case Library: {
            CBankList library;
            result = library.LoadFromFile(file);
            break;
        }
        case ProgramFile: {
            CProgram program;
            // Gives the program a known starting point, the template, against which the comparison
            // below can detect new data.
            program.Clear();
            result = program.LoadFromFile(file, true);
            // Refusing a newer program still returns true, so the result alone cannot show whether
            // its data was used. Only the answer Yes may change the record; after No or Cancel the
            // template must remain. Cases based on the default record count as not taken, as their
            // bytes equal the template.
            const bool taken =
                std::memcmp(program.GetParam(), &y4460zov_InitCombData, sizeof(COMB_PARAM)) != 0;
            EXPECT_EQ(taken, c.result && c.answer == kAnswerYes && c.asked == 1);
            break;
        }
        case GlobalFile: {
            CGlobal global;
            result = global.LoadFromFile(file);
            break;
        }
        case FormantFile: {
            CBank bank;
            // The bank needs its type before loading, because a formant file is refused by a bank
            // of another type.
            bank.ChangeBankType(kBankTypeFormantRec);
            result = bank.LoadFromFile(file);
            if (result) {
                long pos = 0, size = 0;
                file.GetPos(&pos);
                file.GetSize(&size);
                // This also holds for the file with 20 records: the four beyond the bank's 16
                // places are still passed over.
                EXPECT_EQ(pos, size) << "the whole bank is consumed";
                // The record after a refused one is read from the right place.
                const CFormantRec& second = bank.GetFormantRecList()->m_aFormantRec[1];
                // Two log lines mean that the first record was refused and the end of the bank
                // filled up. The second record must then have its two frames, which shows that the
                // loader skipped the refused one by its real length.
                if (c.log.size() == 2) {
                    EXPECT_EQ(second.GetDataSize(), 2);
                }
            }
            break;
        }
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(LogCapture::Lines(), c.log);
        EXPECT_EQ(Answer::Asked(), c.asked);
    }
}

// Repeats the library round trip with CIxoFile itself, so creating, writing, closing and reopening
// are covered along with the format.
TEST(DataFiles, SavesThroughARealFile) {
    TempDir dir;
    CBankList library;
    library.MakeNewLibrary();
    CIxoFile out;
    ASSERT_TRUE(out.MacCreateOpen(dir.Path().c_str(), "Untitled.q7l", 10, 0x20202020, 0x3733304C));
    ASSERT_TRUE(library.SaveToFile(out));
    // Closed before the size is taken and the file reopened, so that everything written has
    // reached it.
    ASSERT_TRUE(out.Close());
    uint64_t size = 0;
    ASSERT_TRUE(CIxoFile::GetFileSize(dir.File("Untitled.q7l").c_str(), &size));
    EXPECT_EQ(size, 300352u);
    CIxoFile in;
    ASSERT_TRUE(in.Open(dir.File("Untitled.q7l").c_str(), 9));
    CBankList loaded;
    EXPECT_TRUE(loaded.LoadFromFile(in));
    long pos = 0;
    in.GetPos(&pos);
    // Loading reads up to the last byte, the same total as the file size checked above.
    EXPECT_EQ(pos, 300352);
}
