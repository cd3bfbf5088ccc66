#pragma once
#include "CMainDialog.h"

/// What the map-value dialog shows and gives back.
struct tagMapValueDialogParam {
    int m_iKind;        // 0 program numbers, 1 drum numbers, 2 controller numbers
    char m_szTitle[64]; // window title
    char m_szLabel[64]; // label above the list
    int m_iIndex;       // 0-based entry of the list, in and out
};
static_assert(sizeof(tagMapValueDialogParam) == 136);

/// Chooses one entry of a program, drum or controller list for the controller-map page. Data:
/// tagMapValueDialogParam; OK writes the chosen entry, or leaves the index as it came when
/// nothing of the list is chosen.
///
/// Threads: main thread only.
class CGlobalMapValueDialog : public CMainDialog {
public:
    static constexpr unsigned long kItemLabel = 1024;
    static constexpr unsigned long kItemList = 1023;
    static constexpr int kKindProgram = 0;
    static constexpr int kKindDrum = 1;
    static constexpr int kKindController = 2;

    /// Number of entries of a list kind (0 for an unknown kind) and the text of one of them.
    static int GetEntryCount(int kind);
    static bool GetEntryText(int kind, int index, char* buffer, int size);

    void OnInitialize(void* data) override;
    const char* GetDialogName() override;

protected:
    void OnOk(void* data) override;

private:
    tagMapValueDialogParam* m_pParam = nullptr;
};
