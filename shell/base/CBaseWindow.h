#pragma once
#include "CIxoMdiChildWindow.h"
#include "CMMTimerListener.h"
#include "CWindowManagerListener.h"
#include <cstdint>

class CBank;
class CBankList;
class CBaseLayer;
class CBaseValueLayer;
class CBaseWindow;
class CIxoControl;
class CIxoMdiFrameWindow;
class CLibraryWindow;
class CMessageWindowLayer;
struct tagMessageWindowParam;
struct tagProgramWindowInfo;

/// What a window or layer edits (GetEditType). Program stepping moves only program editors; a
/// new target program re-points the windows of the program and timbre types and the layers of
/// the program and value-layer types.
enum EditType : int32_t {
    kEditTypeNone = 0,       ///< no program: the library window, the tool windows
    kEditTypeProgram = 2,    ///< a program editor, its child editors and their layers
    kEditTypeTimbre = 3,     ///< a timbre editor on its own (timbre mode 1, which no one opens)
    kEditTypeTimbreBank = 4, ///< a timbre editor over a bank of kBankTypeTimbre
    kEditTypeValueLayer = 5, ///< a value-badge layer over an editor layer
};
/// The bank type that would make a timbre editor kEditTypeTimbreBank. No library holds such a
/// bank, so that edit type never occurs, but the timbre editor still asks.
constexpr int kBankTypeTimbre = 5;

/// Where a child window belongs; passed by value to every child window's Create.
struct tagWindowParam {
    CIxoMdiFrameWindow* m_pFrame;
    CBaseWindow* m_pParent; ///< joins its child list; its listener is the bus parent; null: top
    CBaseWindow* m_pOwner;  ///< the library window taking file, modified and all-data commands
    CLibraryWindow* m_pLibraryWindow;
    CBank* m_pBank;
    CBankList* m_pBankList;
};

/// The base of every child window of the frame: its bus address, where it belongs, its main
/// layer with the optional value-badge layer and message window, its child windows, the
/// window-info record it keeps up to date and the menu commands the application routes to the
/// active window. It is the timer listener that drives its layers' drawing, and on activation
/// it sets the menus and sends its program to the synthesizer's edit buffer.
///
/// Lifetime: the framework deletes the object after OnDestroy (also when OnCreate refused,
/// then the creator deletes it). Main thread only; OnMMTimer runs under the timer's
/// "MessageSemaphore".
class CBaseWindow : public CIxoMdiChildWindow,
                    public CMMTimerListener,
                    public CWindowManagerListener {
public:
    static constexpr int32_t kEdgeMargin = 8;
    static constexpr uint32_t kChildAttributes = 9; // close box and collapse box
    /// A private bus message: the queued edit-buffer send of an activation.
    static constexpr int32_t kMessageDumpOnActivate = 0x7001;

    CBaseWindow();
    ~CBaseWindow() override;

    // The operations every child window may replace.
    /// Keeps the window inside the frame's client area (8 pixels from its right and bottom
    /// edges, never negative), creates it, and joins the parent, the window-info record and
    /// the timer.
    virtual bool Create(const char* title, int32_t x, int32_t y, int32_t w, int32_t h,
                        uint32_t attributes, CIxoMenuBar* menuBar, CIxoMdiFrameWindow* frame);
    /// Detaches the window-info record (its open flag stays), then closes and destroys.
    virtual bool Destroy(bool flag);
    void OnMMTimer(CMMTimer* timer) override;
    void OnMMTimerIdle(CMMTimer* timer) override;
    virtual void SetModified(bool modified);
    virtual bool GetModified();
    virtual void OnCommandSave();
    virtual void OnCommandLoad();
    virtual void OnCommandSaveAs();
    virtual void OnCommandFileReport();
    virtual void OnCommandFileExportToY7300() {}
    virtual void OnCommandCut() {}
    virtual void OnCommandCopy() {}
    virtual void OnCommandPaste() {}
    virtual void OnCommandClear() {}
    virtual void OnCommandBankAddProgram() {}
    virtual void OnCommandBankAddDrum() {}
    virtual void OnCommandBankAddGlobal() {}
    virtual void OnCommandBankAddFormantRec() {}
    virtual void OnCommandBankAddTemplate() {}
    virtual void OnCommandBankRemoveBank() {}
    virtual void OnCommandMidiReceive();
    virtual void OnCommandMidiTransmit();
    virtual void OnCommandMidiReceiveAll();
    virtual void OnCommandMidiTransmitAll();
    virtual void OnCommandMidiReceiveSelected();
    virtual void OnCommandMidiTransmitSelected();
    virtual void OnCommandMidiReceiveCurrent();
    virtual void OnCommandMidiTransmitCurrent();
    virtual void OnCommandEditUndo();
    virtual void OnCommandEditClearWindowPosition();
    virtual void OnCommandEditRestore();
    virtual void OnCommandMidiReceiveAllData();
    virtual void OnCommandMidiWriteAllData();
    virtual void OnCommandCloseWindow();
    virtual void OnParentClose() {}
    virtual void OnChildClose(void*) {}
    virtual void OnParameterChanged(int a, int b, int c);
    void OnMessage(int, int, int) override {}
    virtual void SendMessageToAllMyChildWindow(int32_t, int32_t, int32_t) {}
    virtual void SendMessageToAllChildWindow(int32_t id, int32_t p1, int32_t p2);
    virtual void SendMessageToAllBankWindow(int32_t id, int32_t p1, int32_t p2);
    /// Subclasses that override call the base first: it runs the queued activation send.
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    virtual void SetWindowTitle() {}
    virtual int32_t GetEditType() { return kEditTypeNone; }
    virtual int32_t GetWindowY4360Mode() { return -1; }

    // Framework operations.
    bool Show() override;
    bool Hide() override;
    bool OnCreate() override { return true; }
    void OnDestroy() override;
    void OnActivated() override;
    void OnDeactivated() override;
    /// Records the position, in Create's terms, here and in the window-info record.
    void OnMoved(int32_t x, int32_t y) override;
    bool OnClose() override;
    bool OnTimer() override { return true; }

    /// Moves a w x h window at (x, y) left or up so that it ends 8 pixels inside a client area
    /// of clientW x clientH, never to a negative position; it is not resized.
    static void ClampToClient(int32_t* x, int32_t* y, int32_t w, int32_t h, int32_t clientW,
                              int32_t clientH);
    bool RegistToWindowManager();
    bool DeleteFromWindowManager();
    /// Pumps events until the window is ready or its creation has ended (also unsuccessfully).
    void WaitInitializing();
    /// The position as Create takes it (the content lies kIxoWindowTitleHeight below y).
    void GetWindowPosition(int32_t* x, int32_t* y) const;
    bool AddChildWindow(CBaseWindow* child);
    bool DeleteChildWindow(CBaseWindow* child);
    int32_t GetChildWindowCount() const { return m_iChildCount; }
    CBaseWindow* GetChildWindow(int32_t i) const;
    /// The value layer's visibility follows g_sGlobal.m_bShowValueLayer.
    void ShowValueLayer(bool redraw);
    void OnReceiveChangeTargetProgram(int32_t program);
    void SetWindowTopMost(bool) {}

    // The message window; every call is a no-op without one.
    bool CreateMessageWindow(tagMessageWindowParam* param);
    void DeleteMessageWindow();
    void SetMessage(const char* caption, const char* value);
    void ShowMessage();
    void HideMessage();
    void SetWindowControl(CIxoControl* control);
    void SetWindowPosition(int32_t x, int32_t y, int32_t w, int32_t h);
    void SetModePosition(int32_t mode);
    void SetModeWidth(int32_t mode);
    void SetTimeOut(int32_t ms);

    /// Points the window at its window-info record {open, x, y} (null detaches it): inside a
    /// program's editor-only data, or the tool windows' preference fields.
    void SetWindowInfo(tagProgramWindowInfo* info) { m_pWindowInfo = info; }
    tagProgramWindowInfo* GetWindowInfo() const { return m_pWindowInfo; }
    const tagWindowId& GetWindowId() const { return m_sWindowId; }
    const tagWindowParam& GetWindowParam() const { return m_sWindowParam; }
    CBaseLayer* GetMainLayer() const { return m_pMainLayer; }
    CMessageWindowLayer* GetMessageWindow() const { return m_pMessageWindow; }
    CBaseValueLayer* GetValueLayer() const { return m_pValueLayer; }
    bool IsShown() const { return m_bShown; }
    bool IsReady() const { return m_bReady; }
    /// How many edit-buffer sends activations have started (for tests and the bench).
    int32_t GetActivationSendCount() const { return m_iActivationSends; }

    tagWindowId m_sWindowId;
    tagWindowParam m_sWindowParam;
    bool m_bTimerDraw = false;
    int32_t m_iPage = -1;
    CBaseLayer* m_pMainLayer = nullptr;
    int32_t m_iX = 0;
    int32_t m_iY = 0;
    int32_t m_iProgram = -1;
    int32_t m_iSub = -1;
    CMessageWindowLayer* m_pMessageWindow = nullptr;
    CBaseValueLayer* m_pValueLayer = nullptr;
    CBaseWindow** m_ppChildWindows = nullptr;
    int32_t m_iChildCount = 0;
    bool m_bShown = false;
    bool m_bReady = false;
    bool m_bBeingDestroyed = false;
    int32_t m_iGlobalPage = 0;
    tagProgramWindowInfo* m_pWindowInfo = nullptr;

private:
    void SendOnActivate();

    bool m_bCreationEnded = false; // CBaseWindow::Create returned or OnDestroy ran
    bool m_bInFrameworkCreate = false;
    bool m_bSendQueued = false;
    bool m_bSending = false;
    bool m_bSendFailed = false;
    bool m_bLeftForOwnModal = false; // the last deactivation was to one of our own modals
    bool m_bTimerJoined = false;
    int32_t m_iActivationSends = 0;
};
