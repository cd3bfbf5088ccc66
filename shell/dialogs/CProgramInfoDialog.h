#pragma once
#include "CMainDialog.h"

class CBankList;

/// One program's texts as the program list hands them to the information dialog. The list
/// fills it with every changed flag clear and applies each field whose flag is set.
struct tagProgramInfoParam {
    CBankList* m_pBankList;
    char m_szName[12];
    char m_cNameEnd; // the dialog writes 0
    bool m_bNameChanged;
    int m_iCategory;
    bool m_bCategoryChanged;
    int m_iPriority;
    bool m_bPriorityChanged;
    char m_szProgrammer[24];
    char m_cProgrammerEnd;
    bool m_bProgrammerChanged;
    char m_szComment[64];
    char m_cCommentEnd;
    bool m_bCommentChanged;
};

/// Edits a program's name, programmer and comment. Data: tagProgramInfoParam. OK with a
/// character outside plain ASCII in any text is refused with an alert: the dialog stays open
/// as typed, with the focus on that text, and the record is not touched.
///
/// Threads: main thread only.
class CProgramInfoDialog : public CMainDialog {
public:
    static constexpr unsigned long kItemName = 1021;
    static constexpr unsigned long kItemCategory = 1016;
    static constexpr unsigned long kItemProgrammer = 1017;
    static constexpr unsigned long kItemPriority = 1018;
    static constexpr unsigned long kItemComment = 1019;

    void OnInitialize(void* data) override;
    const char* GetDialogName() override;

    /// The name of category 0..15 from the library's global data; false without a library,
    /// without global data or for another category (the buffer is then empty).
    bool GetCategoryName(char* buffer, int category, int size);

    /// True when some byte of text has its top bit set.
    static bool CheckMultiByteChar(const char* text);

protected:
    void OnOk(void* data) override;

private:
    tagProgramInfoParam* m_pParam = nullptr;
};
