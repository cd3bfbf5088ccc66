#pragma once
#include "CBank.h"
#include "CBaseWindow.h"
#include "CIxoControlListener.h"
#include "CIxoWindowLayer.h"
#include "CMMTimerListener.h"
#include "CProgramList.h"
#include "CWindowManagerListener.h"
#include <cstdint>

class CBank;
class CBankList;
class CBaseLayer;
class CBaseWindow;
class CCustomControl;
class CIxoBmp;
class CProgram;
class CGlobal;
struct tagWindowParam;

/// The binding of one editor control to a synthesizer parameter (six words); an editor's
/// static table holds one per control, indexed by the control's creation number.
struct tagControlParameter {
    int32_t m_iBound;      ///< 0: no parameter (the other words are not used)
    int32_t m_iRow;        ///< parameter row
    int32_t m_iIndex;      ///< parameter index in the row
    int32_t m_iSetOffset;  ///< added to the control value before it is stored
    int32_t m_iGetOffset;  ///< added to the stored value to give the control value
    int32_t m_iSignedByte; ///< 1: the stored value is its low byte read as signed
};

/// A change handler: brings value into the control's range, shows it, stores it and marks the
/// window modified. It runs for user edits and when stored values are loaded into the
/// controls (then with writes disabled).
using ChangedProc = void (*)(CIxoControl* control, int32_t value, CBaseLayer* layer);

/// The base of every layer the application puts into its windows: binds a framework layer to
/// its window's library, bank, program and sub index and to the program record the parameter
/// engine edits, registers it on the message bus, keeps the application-control interfaces
/// parallel to the framework's control list, writes each edit through the engine, sends it to
/// the synthesizer and announces it, and re-reads without writing when another editor of the
/// same program changed it.
///
/// Editor pattern: the subclass calls SetControlBinding with its static tables, creates its
/// controls in OnCreate (AddControl then AddCustomControl, so indices match) and calls
/// ValueInitialize; a user edit then runs ExecuteUserEdit, whose hooks give an editor's
/// exceptions. Main thread only; drawing in OnTimer runs under "Semaphore".
class CBaseLayer : public CIxoWindowLayer,
                   public CIxoControlListener,
                   public CWindowManagerListener,
                   public CMMTimerListener {
public:
    static constexpr int kTextSize = 32;
    static constexpr int kNameLength = 12;

    CBaseLayer();
    ~CBaseLayer() override;

    /// Binds to window (library, bank, program, sub index, record), then creates the framework
    /// layer. A program index outside 0..127 binds no record.
    virtual bool Create(int32_t x, int32_t y, int32_t w, int32_t h, CBaseWindow* window);
    using CIxoWindowLayer::Create;
    // The operations every layer may replace.
    virtual bool Destroy(bool) { return CIxoWindowLayer::Destroy(); }
    using CIxoWindowLayer::Destroy;
    virtual void OnTimer() {}
    virtual void OnIdle() {}
    virtual void OnParameterChanged(int, int, int) {}
    virtual int32_t GetEditType() { return kEditTypeNone; }
    void OnMessage(int, int, int) override {}
    /// Window message 7 {program, whole ? 0x8000 : -1, -1, -1} to every listener.
    virtual void SendChangeParameterMessage(bool whole);
    virtual void SendMessageToProgramWindow(tagWindowMessage message, tagWindowId root,
                                            unsigned mask);
    /// Messages 7 and 14 for this program re-read the controls, 19 follows a program change,
    /// 26 addressed here activates the window. Overrides call the base for these.
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    virtual void UpdateAllControls(bool force, bool now);
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnCommandFileReport() {}
    virtual void OnCommandMidiReceive() { OnCommandMidiReceiveCurrent(); }
    virtual void OnCommandMidiTransmit() { OnCommandMidiTransmitCurrent(); }
    virtual void OnCommandMidiReceiveCurrent();
    virtual void OnCommandMidiTransmitCurrent();
    virtual void OnCommandMidiReceiveSelected() {}
    virtual void OnCommandMidiTransmitSelected() {}
    virtual void OnCommandMidiReceiveAll() {}
    virtual void OnCommandMidiTransmitAll() {}
    virtual void OnCommandEditUndo() {}
    virtual void OnCommandEditClearWindowPosition() {}
    virtual void OnCommandEditRestore() {}
    void OnIxoCtrlEndEdit(CIxoControl*) override {}
    virtual bool GetCategoryName(char* buffer, int category, int size);
    virtual int GetGlobalMidiChannel();
    virtual void Refresh() {}
    /// -1 without a program record or while writes are disabled; else the engine's result.
    virtual int SetParameter(int row, int index, int value);
    /// -1 without a program record; else the engine's value.
    virtual int GetParameter(int row, int index);
    /// Re-reads every bound control whose stored value differs from what it shows, running its
    /// change handler with writes and the modified notice disabled.
    virtual void CheckParameter();

    // Framework operations.
    bool OnDestroy() override;
    bool OnIxoDragTrackingEnterWindow(CIxoDrag*, CIxoDragFlavor*, int x, int y, int32_t,
                                      int*) override;
    bool OnIxoDragTrackingInWindow(CIxoDrag*, CIxoDragFlavor*, int x, int y, int32_t,
                                   int*) override;
    bool OnIxoDragTrackingLeaveWindow(CIxoDrag*) override;
    bool OnIxoDragReceive(CIxoDrag*, CIxoDragFlavor*, int, int, int32_t, int*) override;
    /// A control reported a new internal value: the user edit (ExecuteUserEdit).
    void OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) override;

    // The binding.
    /// The subclass's static tables (count entries each; procs may be null).
    void SetControlBinding(const tagControlParameter* table, const ChangedProc* procs,
                           int32_t count);
    /// 0 when control i is unbound or absent; else the stored value (low byte signed when the
    /// binding says so) plus the get offset.
    int GetControlParameter(int32_t i);
    /// Stores value plus the set offset when the control is bound.
    void SetControlParameter(CIxoControl* control, int32_t value);
    /// Sends the stored value of the control's parameter as one parameter change (what the
    /// record holds after every clipping, whatever value is).
    virtual void SendParameterChange(CIxoControl* control, int32_t value);
    /// Loads every control from the record through its change handler without writing back
    /// and without the modified notice.
    void ValueInitialize();
    /// The user edit of control i: the value from its report (EditValue), then CommitUserEdit.
    /// False when the report is no edit.
    bool ExecuteUserEdit(CIxoControl* control, int32_t reported);
    /// The rest of a user edit, also for a value chosen elsewhere (a menu): the store
    /// (StoreEdit), the caption (ShowEditMessage, unless caption is false), the parameter
    /// change (SendParameterChange), window message 7, then AfterEdit. Nothing is sent or
    /// announced when the store says so.
    void CommitUserEdit(int32_t i, CIxoControl* control, int32_t value, bool caption = true);
    /// The value a report of control i edits to; false when it is no edit. The base: controls
    /// without a change handler take no edits, a switch's press toggles it (its release is no
    /// edit), an LED's press chooses its value, any other control takes the report.
    virtual bool EditValue(int32_t i, CIxoControl* control, int32_t reported, int32_t& value);
    /// Stores the edit; false when it ends there. The base runs the change handler.
    virtual bool StoreEdit(int32_t i, CIxoControl* control, int32_t value);
    /// The caption and value text of an edit; value is what the control shows. The base shows
    /// nothing.
    virtual void ShowEditMessage(int32_t, CIxoControl*, int32_t) {}
    /// ShowEditMessage for control with the value it shows.
    void ShowControlMessage(CIxoControl* control);
    /// What an edit does after window message 7 is posted; the base does nothing.
    virtual void AfterEdit(int32_t, CIxoControl*, int32_t) {}
    /// A change handler for a plain bound control: clip, show, store, Modified.
    static void StandardChangedProc(CIxoControl* control, int32_t value, CBaseLayer* layer);
    int32_t GetControlIndex(const CIxoControl* control) const;
    const tagControlParameter* GetBinding(int32_t i) const;
    /// Whether control i has a change handler in the binding tables.
    bool HasChangedProc(int32_t i) const;

    bool RegistToWindowManager();
    bool DeleteFromWindowManager();
    /// Pumps events until the layer is ready or its creation has ended (also unsuccessfully).
    void WaitInitializing();
    void SetWindowMessage(const char* caption, const char* value, CIxoControl* control);
    /// The pointer moved over control (its move reached this layer as OnIxoCtrlMouseMove): the
    /// pointing hand over a visible enabled one, the arrow over any other, and with show the
    /// message window shows. The layer hears the same move after the control does and then
    /// leaves both alone (PointAtBackground).
    void PointAt(CIxoControl* control, bool show = true);
    /// The layer's own move at (x, y): false when a control under the point has taken this
    /// move (PointAt); else the message window hides, the arrow shows and the answer is true.
    bool PointAtBackground(int32_t x, int32_t y);
    /// Whether a control under (x, y) has taken this move; forgets it either way, so that
    /// the next move is judged afresh. For layers that want more than PointAtBackground.
    bool ControlTookPointer(int32_t x, int32_t y);
    void MessageDirectValue(CIxoControl* control, const char* caption, int value);
    void MessagePanValue(CIxoControl* control, const char* caption, int value);
    void MessageOnOffValue(CIxoControl* control, const char* caption, bool on);
    void MessageNoValue(CIxoControl* control, const char* caption);
    void MessageStrValue(CIxoControl* control, const char* caption, const char* text);
    /// The pan text of a stored value: "CENTER", "L %d" or "R %d" (into a 32-byte buffer).
    static void FormatPanValue(char* text, int size, int value);
    void Modified();
    /// Nothing to do: the toolkit sends the wheel to the control under the pointer, so there is
    /// no wheel focus to take. Editors call it where a control becomes the one being edited.
    void SetWheelFocus() {}
    void OnReceiveChangeTargetProgram(int32_t program);
    bool AddCustomControl(CCustomControl* control);
    bool RemoveCustomControl(CCustomControl* control);
    void RemoveAllCustomControls();
    using CIxoWindowLayer::GetControl;
    CCustomControl* GetCustomControl(int32_t i) const;
    int32_t GetCustomControlCount() const { return m_iCustomCount; }
    bool GetProgramName(char* buffer, int size);
    bool GetProgramTimbreName(char* buffer, int timbre, int size);
    void SendWindowActivateMessage();
    void ActivateWindow();

    CProgram* GetProgramRecord() const { return m_pProgram; }
    CGlobal* GetGlobalRecord() const { return m_pGlobal; }
    CBankList* GetBankList() const { return m_pBankList; }
    CBank* GetBank() const { return m_pBank; }
    CBaseWindow* GetBaseWindow() const { return m_pBaseWindow; }
    const tagWindowId& GetWindowId() const { return m_sWindowId; }
    int32_t GetProgramIndex() const { return m_iProgram; }
    int32_t GetSubIndex() const { return m_iSub; }
    bool IsReady() const { return m_bReady; }
    const char* GetCaption() const { return m_acCaption; }
    const char* GetValueText() const { return m_acValue; }

    tagWindowId m_sWindowId;
    int32_t m_iBankType = kBankTypeNone;
    int32_t m_iProgram = -1;
    int32_t m_iSub = -1;
    CBankList* m_pBankList = nullptr;
    CBank* m_pBank = nullptr;
    CProgram* m_pProgram = nullptr;
    CGlobal* m_pGlobal = nullptr;
    CIxoBmp** m_ppBmp = nullptr;
    const tagWindowParam* m_pWindowParam = nullptr;
    CBaseWindow* m_pBaseWindow = nullptr;
    bool m_bReady = false;
    CProgram* m_pTarget = nullptr;
    CCustomControl** m_ppCustomControls = nullptr;
    int32_t m_iCustomCount = 0;
    int32_t m_iPressed = 0;
    bool m_bDragInside = false;
    int32_t m_iDragHoverTime = 0;
    int32_t m_iDragX = 0;
    int32_t m_iDragY = 0;
    char m_acCaption[kTextSize] = {};
    char m_acValue[kTextSize] = {};
    bool m_bNotifyModified = true;
    bool m_bWritesEnabled = true;

protected:
    /// Sets the program record (and target) for a program index; null outside 0..127.
    void BindProgram(int32_t program);

private:
    const tagControlParameter* m_pControlParameter = nullptr;
    const ChangedProc* m_pChangedProc = nullptr;
    int32_t m_iBindingCount = 0;
    bool m_bCreationEnded = false;
    // The control a move reached last, until the layer hears that move itself.
    bool m_bPointedControl = false;
    tagIxoRect m_sPointedRect{0, 0, 0, 0};
};
