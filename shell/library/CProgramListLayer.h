#pragma once
#include "CLibraryPageLayer.h"
#include "CProgramList.h"

#include <cstdint>

class CCustomButton;
class CCustomEditText;
class CCustomSwitch;
class CIxoBmp;
class CIxoDrawContext;
struct tagCurrentProgramInfo;
class CIxoPopupMenu;
class CProgramList;

/// The program page of a library window: the 128 programs drawn cell by cell in one of three
/// view modes with information columns and category hold, the bank-page buttons, two text
/// lines and a row of buttons; selection by mouse and keys; the transfers with the
/// synthesizer; clipboard, drag and drop; and the program editors opened from the list.
///
/// Main thread only; OnTimer runs under the library window's "TimerSemaphore". Input is
/// ignored while a transfer holds "ProgressSemaphore".
class CProgramListLayer : public CLibraryPageLayer {
public:
    static constexpr int32_t kLeft = 32;
    static constexpr int32_t kTop = 94;
    static constexpr int32_t kCellHeight = 12;
    static constexpr int32_t kRows = 32;
    static constexpr int32_t kBankButtonTop = 483;
    static constexpr int32_t kBankButtonPitch = 76;
    static constexpr int32_t kBankButtonHeight = 15;

    static constexpr uint32_t kFlagSelected = 1u << 0;
    static constexpr uint32_t kFlagDropTarget = 1u << 1;
    static constexpr uint32_t kFlagCategoryHold = 1u << 2;
    static constexpr uint32_t kFlagDirty = 1u << 3;

    static constexpr uint32_t kColorGrid = 0xff444444;
    static constexpr uint32_t kColorHold = 0x55b0b0b0;
    static constexpr uint32_t kColorDropTarget = 0xaaff0000;
    static constexpr uint32_t kColorSelected = 0xff999999;
    static constexpr uint32_t kColorNumber = 0xaaaaaaaa;
    static constexpr uint32_t kColorBankLine = 0xff777777;

    struct tagCategoryHoldInfo {
        int m_iIsText;
        int m_iValue;
        char m_szText[256];
    };

    CProgramListLayer();
    ~CProgramListLayer() override;

    bool Create(CBaseWindow* window);
    using CBaseLayer::Create;
    bool OnCreate() override;
    bool OnDestroy() override;
    void ValueInitialize();
    void Refresh() override;

    // Drawing.
    void DrawList();
    void DrawCell(int32_t index, bool copy, bool force);
    void DrawCell(bool copy, bool force);
    void DrawCell(CIxoDrawContext* context, int32_t x, int32_t y, int32_t index, uint32_t flags,
                  bool copy);
    void DrawBankButton(bool copy);
    void UpdateNameDisplay();

    // Geometry and selection.
    int32_t PointToIndex(int32_t x, int32_t y, int32_t* dx = nullptr, int32_t* dy = nullptr) const;
    /// The bank button under the point, -1 none.
    int32_t PointToBankButton(int32_t x, int32_t y) const;
    void SelectCell(int32_t index, int how);
    /// Selects index alone, recomputes the category hold and redraws.
    void SelectAlone(int32_t index);
    void SetSelected(int32_t index, bool on);
    void SetDropTarget(int32_t index, bool on);
    void SetCategoryHold(int32_t index, bool on);
    void ClearSelectedFlag();
    void ClearDropTargetFlag();
    void ClearCategoryHoldFlag();
    void MarkCell(int32_t index);
    void MarkAllCells();
    void SetCategoryHoldFlag();
    void GetCategory(tagCategoryHoldInfo* info, int32_t index);
    static bool CategoryCompare(const tagCategoryHoldInfo& a, const tagCategoryHoldInfo& b);
    /// The lowest selected index, 0 when none is selected.
    int32_t GetFirstSelected() const;
    int32_t CountSelected() const;
    void ChangeViewMode(int32_t mode, bool redraw);
    void ChangeShowInfo(int32_t bit);
    void ChangeBankPage(int32_t page);
    void ChangeCategoryHoldMode(int32_t mode);

    // Overrides.
    void OnTimer() override;
    void OnIdle() override {}
    void OnActivate() override;
    void OnDeactivate() override;
    void OnParameterChanged(int p1, int index, int) override;
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    void OnIxoCtrlEndEdit(CIxoControl* control) override;
    void OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) override;
    bool OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t x, int32_t y,
                                   int32_t modifiers) override;
    bool OnIxoCtrlMouseLButtonDoubleClick(CIxoControl*, int32_t, int32_t, int32_t) override {
        return true;
    }
    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseRButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseRButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoKeyChar(CIxoKey* key, int32_t code, int32_t modifiers) override;

    // Transfers with the synthesizer.
    void OnCommandMidiReceive() override { ReceiveFromCurrent(GetFirstSelected(), false); }
    void OnCommandMidiReceiveCurrent() override { ReceiveFromCurrent(GetFirstSelected(), false); }
    void OnCommandMidiTransmit() override { TransmitToCurrent(GetFirstSelected(), false); }
    void OnCommandMidiTransmitCurrent() override { TransmitToCurrent(GetFirstSelected(), false); }
    void OnCommandMidiReceiveSelected() override { ReceiveProgram(GetFirstSelected(), true); }
    void OnCommandMidiTransmitSelected() override { TransmitProgram(GetFirstSelected(), true); }
    void OnCommandMidiReceiveAll() override { ReceiveAllProgram(); }
    void OnCommandMidiTransmitAll() override { TransmitAllProgram(); }
    void OnCommandEditRestore() override { ExecuteRestore(); }
    void OnCommandClear() override { ExecuteClear(true); }
    bool ReceiveFromCurrent(int32_t index, bool report);
    bool TransmitToCurrent(int32_t index, bool report);
    bool ReceiveProgram(int32_t index, bool report);
    bool TransmitProgram(int32_t index, bool report);
    bool ReceiveAllProgram();
    bool TransmitAllProgram();
    bool ReceiveSelectedProgram();
    bool WriteSelectedProgram();
    void ExecuteAutoDump(int32_t index, bool flag);
    void ExecuteRestore();
    void ExecuteClear(bool confirm);

    // Editing, clipboard, drag and drop, editors.
    void OnCommandCut() override { ExecuteCut(); }
    void OnCommandCopy() override { ExecuteCopy(); }
    void OnCommandPaste() override { ExecutePaste(); }
    void OnCommandFileReport() override;
    void OnCommandEditClearWindowPosition() override { ExecuteClearWindowPosition(); }
    void ExecuteCopy();
    void ExecuteCut();
    void ExecutePaste();
    void TrackDrag(int32_t dx, int32_t dy);
    bool OnIxoDragTrackingEnterWindow(CIxoDrag* drag, CIxoDragFlavor* flavor, int x, int y,
                                      int32_t modifiers, int* effect) override;
    bool OnIxoDragTrackingInWindow(CIxoDrag* drag, CIxoDragFlavor* flavor, int x, int y,
                                   int32_t modifiers, int* effect) override;
    bool OnIxoDragTrackingLeaveWindow(CIxoDrag* drag) override;
    bool OnIxoDragReceive(CIxoDrag* drag, CIxoDragFlavor* flavor, int x, int y, int32_t modifiers,
                          int* effect) override;
    bool DropCopyFlavor(CIxoDragFlavor* flavor, int32_t target);
    bool DropExchangeFlavor(CIxoDragFlavor* flavor, int32_t target);
    bool DropInsertFlavor(CIxoDragFlavor* flavor, int32_t target);
    bool DropCopyFlavorFromOtherWindow(CIxoDragFlavor* flavor, int32_t target);
    void ExecuteChangeInfo();
    void OpenEditWindow(int32_t index);
    void CloseEditWindow(int32_t index, bool flag);
    void CloseAllEditWindows(bool flag);
    /// Empties every slot that holds window (it closed by itself).
    void ForgetEditWindow(void* window);
    CBaseWindow* GetEditWindow(int32_t index) const;
    /// Makes, creates, shows and activates the program editor of program index at (x, y) with
    /// the given parameters (and reopens its child editors); null when it could not. The
    /// program editor installs it; without one no editor opens.
    using EditWindowMaker = CBaseWindow* (*)(const tagWindowParam& param, int32_t index,
                                             const char* title, int32_t x, int32_t y);
    static void SetEditWindowMaker(EditWindowMaker maker);
    void ExecuteClearWindowPosition();
    void ExecuteRightClickMenu(int32_t x, int32_t y);
    void OpenProgramFile();
    void SaveProgramFile();

    // State, for the window, the tests and the bench.
    int32_t GetViewMode() const { return m_iViewMode; }
    int32_t GetShowInfo() const { return m_iShowInfo; }
    int32_t GetCategoryHoldMode() const { return m_iCategoryHoldMode; }
    int32_t GetBankPage() const { return m_iBankPage; }
    int32_t GetCellWidth() const { return m_iCellWidth; }
    int32_t GetCellsPerPage() const { return m_iCellsPerPage; }
    uint32_t GetCellFlags(int32_t index) const;
    int32_t GetPressIndex() const { return m_iPressIndex; }
    bool GetAutoDump() const;
    void SetAutoDump(bool on);
    /// An automatic dump is owed or going: a press chose the cell that its release sends, or
    /// the dump runs. Input meant for after the dump waits until this is false.
    bool IsAutoDumpPending() const;
    CProgramList* GetPrograms() const { return m_pPrograms; }
    CCustomButton* GetButton(int i) const { return i >= 0 && i < 5 ? m_apButton[i] : nullptr; }
    CCustomEditText* GetProgramLine() const { return m_pProgramLine; }
    CCustomEditText* GetBankLine() const { return m_pBankLine; }
    /// Texts of the two lines as last set (for tests).
    const char* GetProgramLineText() const { return m_szProgramLine; }
    const char* GetBankLineText() const { return m_szBankLine; }
    /// How many cells were drawn since creation (the idle tick must draw none).
    int64_t GetCellDrawCount() const { return m_iCellDraws; }
    void SetCellInfoText(int32_t index, int bit, char* text, int size);

    enum { kButtonReceive, kButtonTransmit, kButtonView, kButtonInfo, kButtonEdit };

private:
    void TakeKeyFocus();
    bool PrepareEditBufferTransfer(int32_t index, tagCurrentProgramInfo* info);
    int32_t ColumnsPerPage() const { return m_iCellsPerPage / kRows; }
    int32_t InfoColumns() const;
    bool PassesHold(int32_t index) const;
    void AfterSelectionKey(int32_t previous, int32_t index);
    void ShowViewMenu();
    void ShowCategoryHoldMenu();
    void DrawCellInfo(CIxoDrawContext* context, int32_t x, int32_t y, int32_t index, int bit,
                      CIxoBmp* font, int32_t maxChars);
    void SetLineText(CCustomEditText* line, char* store, const char* text);
    void ForgetEditBufferIfReplaced(int32_t index);
    /// After a move within the list: the editors of the changed slots close, the library is
    /// modified and the list redrawn.
    void FinishMove(const bool* changed);

    CProgramList* m_pPrograms = nullptr;
    CBaseWindow* m_apEditWindow[kProgramCount] = {};
    CIxoBmp* m_pFontWhite = nullptr;
    CIxoBmp* m_pFontWhiteSelected = nullptr;
    CIxoBmp* m_pFontWhiteDim = nullptr;
    CIxoBmp* m_pFontDark = nullptr;
    CIxoBmp* m_pBack = nullptr;
    int32_t m_iBankPage = 0;
    int32_t m_iCellWidth = 183;
    int32_t m_iCellsPerPage = 128;
    int32_t m_iViewMode = 1;
    int32_t m_iShowInfo = 0;
    int32_t m_iCategoryHoldMode = 0;
    uint32_t m_auFlags[kProgramCount] = {};
    int32_t m_iPressState = 0;
    int32_t m_iPressIndex = -1;
    int32_t m_iBankHoverTime = 0;
    int32_t m_iPressX = 0;
    int32_t m_iPressY = 0;
    bool m_bDragArmed = false;
    bool m_bDragOver = false;
    bool m_bJustSelected = false;
    bool m_bAutoDumping = false;
    bool m_bRightMenuOpen = false;
    bool m_bRefresh = false;
    int32_t m_iNextControlId = 0;
    int32_t m_iDragPointX = -1; // where the last drag event was, for the bank-button hover
    int32_t m_iDragPointY = -1;
    int64_t m_iCellDraws = 0;
    CCustomButton* m_apButton[5] = {};
    CCustomSwitch* m_pHoldSwitch = nullptr;
    CCustomSwitch* m_pAutoDumpSwitch = nullptr;
    CCustomEditText* m_pProgramLine = nullptr;
    CCustomEditText* m_pBankLine = nullptr;
    CIxoPopupMenu* m_pRightMenu = nullptr;
    CIxoPopupMenu* m_pViewMenu = nullptr;
    CIxoPopupMenu* m_pHoldMenu = nullptr;
    char m_szProgramLine[64] = {};
    char m_szBankLine[64] = {};
};
