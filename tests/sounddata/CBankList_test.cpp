/*
 * Checks how a bank list shortens its file name and how it adds, finds, retypes and clears banks.
 * GetBankAt() finds a bank by position and GetBank() by type, with nullptr when no bank has that
 * type.
 */
#include "CBankList.h"
#include "CFormantRecList.h"
#include "CProgramList.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

TEST(CBankList, FileName) {
    CBankList library;
    EXPECT_STREQ(library.GetFileName(), "Untitled");
    std::string fifty(50, 'f');
    std::strcpy(library.m_szFileName, fifty.c_str());
    EXPECT_EQ(std::string(library.GetFileName()), fifty);
    // 46 + 13 = 59 characters. Such a name comes back as its first 46 with three dots, while the
    // 50 above came back whole.
    std::string sixty = std::string(46, 'a') + "bcdefghijklmn";
    std::strcpy(library.m_szFileName, sixty.c_str());
    EXPECT_EQ(std::string(library.GetFileName()), std::string(46, 'a') + "...");
}

TEST(CBankList, BanksByType) {
    CBankList library;
    library.m_iViewMode = 2;
    library.Clear();
    EXPECT_EQ(library.m_iViewMode, 2) << "a list without banks keeps its values";

    library.MakeNewLibrary();
    ASSERT_EQ(library.GetBankCount(), 3);
    EXPECT_EQ(library.GetBank(kBankTypeGlobal), library.GetBankAt(1));
    EXPECT_EQ(library.GetBank(2), nullptr);
    EXPECT_EQ(library.GetBank(5), nullptr);
    EXPECT_EQ(library.GetBank(6), nullptr);
    EXPECT_EQ(library.AddBank(6), nullptr);
    EXPECT_EQ(library.GetBankCount(), 3);
    // Type 2 is accepted but gives an untyped bank, found under 0, whereas type 6 above adds
    // nothing.
    CBank* untyped = library.AddBank(2);
    ASSERT_NE(untyped, nullptr);
    EXPECT_EQ(untyped->GetType(), kBankTypeNone);
    EXPECT_EQ(untyped->GetFileSize(), 128);
    EXPECT_EQ(library.GetBank(0), untyped);

    CBank* programs = library.GetBank(kBankTypeProgram);
    CProgramList* list = programs->GetProgramList();
    list->m_aProgram[4].m_sData.m_iPriority = 4;
    programs->ChangeBankType(1);
    EXPECT_EQ(programs->GetProgramList(), list) << "the same type keeps the programs";
    // The first 128 is the size of the untyped bank above; the total is 299136.
    EXPECT_EQ(programs->GetFileSize(), 128 + 128 * 2336);
    EXPECT_EQ(library.GetBank(kBankTypeGlobal)->GetFileSize(), 256);
    CBank* motions = library.GetBank(kBankTypeFormantRec);
    motions->GetFormantRecList()->m_aFormantRec[2].SetDataSize(10);
    EXPECT_EQ(motions->GetFileSize(), 896 + 160);
    // An unknown type leaves the bank untyped and without its programs, so list must not be used
    // from here on.
    programs->ChangeBankType(7);
    EXPECT_EQ(programs->GetType(), kBankTypeNone);
    EXPECT_EQ(programs->GetProgramList(), nullptr);

    // Values that differ from those Clear() sets, so the reset shows. This time the list has
    // banks, and Clear() does reset them.
    library.m_iViewMode = 0;
    library.m_iColumns64 = 3;
    std::strcpy(library.m_szFileName, "a.q7l");
    library.Clear();
    EXPECT_EQ(library.GetBankCount(), 0);
    EXPECT_EQ(library.m_iViewMode, 1);
    EXPECT_EQ(library.m_iCategoryHold, 0);
    EXPECT_EQ(library.m_iColumns128, 1);
    EXPECT_EQ(library.m_iColumns64, 39);
    EXPECT_STREQ(library.m_szFileName, "");
}
