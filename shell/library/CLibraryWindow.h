#pragma once
#include "CBaseWindow.h"

class CBankList;
class CBaseLayer;
class CLibraryPageLayer;
class CMdiFrameWindow;
class CPageSelectLayer;
class CProgramListLayer;

/// The library window: one open library with its page selector, its program page and its
/// global page. It names itself after the library file, carries the modified mark, opens,
/// saves and closes the file, asks before discarding changes, routes the library commands to
/// the page showing and runs the two whole-library transfers. Main thread only.
class CLibraryWindow : public CBaseWindow {
public:
    static constexpr int32_t kWidth = 794;
    static constexpr int32_t kHeight = 575;
    static constexpr int32_t kPageSelectHeight = 55;
    static constexpr int kSubPageCount = 5;

    CLibraryWindow();
    ~CLibraryWindow() override;

    bool Create(const char* title, int32_t x, int32_t y, const tagWindowParam& param);
    using CBaseWindow::Create;
    bool OnCreate() override;
    void OnDestroy() override;

    void CreateNewBankList();
    bool LoadFromFile();
    /// Opens path (the command line, the open-documents request); false when it did not.
    bool MacLoadFromFile(const char* path);
    void CreatePageSelectLayer();
    bool Save();
    bool SaveAs();
    bool CheckSaveChanges();
    /// At exit, after the quit let the library decide about its changes: closes its editors
    /// (their window-info records stay open) and destroys the window, asking nothing.
    void DestroyAtExit();
    void SendChangeFileNameMessage();
    bool GetModified() override;
    void SetModified(bool modified) override;
    void SetWindowTitle() override;

    void ChangeCurrentPage(int32_t page, bool force);
    void ChangeGlobalPage(int32_t type, bool force);

    void OnActivated() override;
    void OnDeactivated() override;
    bool OnClose() override;
    void OnMMTimer(CMMTimer* timer) override;
    void OnMMTimerIdle(CMMTimer* timer) override;

    void OnCommandSave() override { Save(); }
    void OnCommandLoad() override {}
    void OnCommandSaveAs() override { SaveAs(); }
    void OnCommandFileReport() override;
    void OnCommandFileExportToY7300() override;
    void OnCommandCut() override;
    void OnCommandCopy() override;
    void OnCommandPaste() override;
    void OnCommandClear() override;
    void OnCommandMidiReceive() override;
    void OnCommandMidiTransmit() override;
    void OnCommandMidiReceiveAll() override;
    void OnCommandMidiTransmitAll() override;
    void OnCommandMidiReceiveSelected() override;
    void OnCommandMidiTransmitSelected() override;
    void OnCommandMidiReceiveCurrent() override;
    void OnCommandMidiTransmitCurrent() override;
    void OnCommandEditUndo() override {}
    void OnCommandEditClearWindowPosition() override;
    void OnCommandEditRestore() override;
    void OnCommandMidiReceiveAllData() override;
    void OnCommandMidiWriteAllData() override;
    void OnParentClose() override;
    void OnChildClose(void* child) override;
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    int32_t GetWindowY4360Mode() override { return 5; }

    CBankList* GetBankList() const { return m_pBankList; }
    bool HasLayers() const { return m_bLayersMade; }
    int32_t GetCurrentPage() const { return m_iPage; }
    int32_t GetGlobalSubPage() const { return m_iGlobalPage; }
    CPageSelectLayer* GetPageSelectLayer() const { return m_pPageSelectLayer; }
    CProgramListLayer* GetProgramListLayer() const { return m_pProgramListLayer; }
    CLibraryPageLayer* GetGlobalEditLayer() const { return m_pGlobalEditLayer; }
    CLibraryPageLayer* GetGlobalSubPageLayer(int type) const;
    uint32_t GetWindowNumber() const { return m_sWindowId.m_uLibrary; }

    /// The global page's layers are the global editor's; it installs how they are made.
    /// Without a maker the page stays empty.
    using GlobalLayerMaker = CLibraryPageLayer* (*)(int type); // -1: the global editor frame
    static void SetGlobalLayerMaker(GlobalLayerMaker maker);

    // The library commands of the application: each makes a window in frame.
    static CLibraryWindow* NewLibrary(CMdiFrameWindow* frame);
    static CLibraryWindow* OpenLibrary(CMdiFrameWindow* frame);
    static CLibraryWindow* OpenLibraryFile(CMdiFrameWindow* frame, const char* path);

private:
    bool OtherWindowHoldsFile(bool byIdentity);
    // The timer's work for the page selector and the layers of the page showing.
    void TickShownLayers(void (CBaseLayer::*tick)());
    /// Which commands a route carries: the page's own, cut/copy/paste/clear, current-item
    /// transfers.
    enum class CommandRoute { Page, Edit, Current };
    CLibraryPageLayer* CommandTarget(CommandRoute route) const;
    void RouteCommand(CommandRoute route, void (CLibraryPageLayer::*command)());
    void TakeOut(CBaseLayer* layer);
    void PutIn(CBaseLayer* layer);
    template <class T> void DestroyLayer(T*& layer);

    CBankList* m_pBankList = nullptr;
    bool m_bLayersMade = false;
    bool m_bModifiedAllowed = true;
    bool m_bClosing = false;
    CPageSelectLayer* m_pPageSelectLayer = nullptr;
    CProgramListLayer* m_pProgramListLayer = nullptr;
    CLibraryPageLayer* m_pGlobalEditLayer = nullptr;
    CLibraryPageLayer* m_apGlobalSubPage[kSubPageCount] = {};
};
