#pragma once
#include "CFormantRec.h"
#include "CGlobalBaseLayer.h"

#include <cstdint>
#include <memory>

class CBank;
class CCustomButton;
class CCustomFormantGraph;
class CCustomList;
class CCustomSwitch;
class CIxoPopupMenu;
struct tagListItemDragInfo;

/// The FORMANT MOT page: the library's sixteen formant motions as a list beside the waterfall
/// of the selected one, with the transfers of one motion and of all, the bank's file, the
/// edits (initialize, normalize, truncate, duration, undo) and the clipboard. With Auto Dump
/// on, the synthesizer's edit buffer follows the selected or edited motion.
///
/// Dragging motions out of the list and dropping onto it live apart (the drag file); the page
/// keeps the state they share: the drag source and the renumbering map. Main thread only.
class CGlobalEditFormantRecPageLayer : public CGlobalBaseLayer {
public:
    static constexpr int kMotionCount = 16;
    static constexpr int32_t kPageX = 28;
    static constexpr int32_t kPageY = 176;
    static constexpr int32_t kDefaultThreshold = 40;
    enum { kReceive, kTransmit, kLoad, kSave, kClear, kNormalize, kTruncate, kUndo, kButtonCount };
    // The right-click menu's item ids.
    enum { kMenuCut = 1, kMenuCopy, kMenuPaste, kMenuInitialize };

    CGlobalEditFormantRecPageLayer();
    ~CGlobalEditFormantRecPageLayer() override;

    bool OnCreate() override;
    bool OnDestroy() override;
    int32_t GetGlobalType() override { return 4; }
    void ValueInitialize();
    /// Captions, then the graph and the buttons.
    void ListRefresh(bool force);
    /// slot -1: the first selected motion.
    void FormantGraphRefresh(int slot, bool force);
    void ButtonStatusRefresh();
    void CheckParameter() override;
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTimer() override;
    void Refresh() override { m_bRefresh = true; }

    void OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) override;
    bool OnIxoCtrlEvent(CIxoControl* control, int32_t code, int32_t value, void* data) override;
    void OnIxoCtrlEndEdit(CIxoControl*) override { TakeKeyFocus(); }
    // Motions dragged over and dropped on the list (the drag file).
    bool OnIxoCtrlDragTrackingEnterControl(CIxoControl* control, CIxoDragFlavor* flavor, int32_t x,
                                           int32_t y, int32_t modifiers, int32_t* effect) override;
    bool OnIxoCtrlDragTrackingInControl(CIxoControl* control, CIxoDragFlavor* flavor, int32_t x,
                                        int32_t y, int32_t modifiers, int32_t* effect) override;
    bool OnIxoCtrlDragTrackingLeaveControl(CIxoControl* control) override;
    bool OnIxoCtrlDragReceive(CIxoControl* control, CIxoDragFlavor* flavor, int32_t x, int32_t y,
                              int32_t modifiers, int32_t* effect) override;

    // Menu commands the library window routes here while the page shows.
    void OnCommandMidiReceiveCurrent() override { ReceiveAllMotions(); }
    void OnCommandMidiTransmitCurrent() override { WriteAllMotions(); }
    void OnCommandCut() override { Cut(); }
    void OnCommandCopy() override { Copy(); }
    void OnCommandPaste() override { Paste(); }
    void OnCommandClear() override { Initialize(); }

    // The operations; each does nothing without a motion to act on.
    /// The first selected motion to the edit buffer; true when it went.
    bool TransmitCurrent();
    void ReceiveCurrent();
    void Load();
    void Save();
    void Initialize();
    void Normalize();
    void Truncate();
    void Undo();
    void Duration(int slot);
    void ReceiveAllMotions();
    void WriteAllMotions();
    void Copy();
    void Cut();
    /// False when nothing was written (no selection, no record, or a record refused).
    bool Paste();

    /// The motion in slot 0..15, null outside or without a motion bank.
    CFormantRec* GetMotion(int slot) const;
    int GetFirstSelected() const;
    int GetSelectedCount() const;
    /// Selects slot alone (nothing for a slot outside the list); no dump.
    void SelectOnly(int slot);
    bool GetAutoDump() const;
    /// A motion's data changed without reaching the edit buffer: neither this page nor the
    /// vocoder editor may take the buffer for holding it any longer (slot -1: every motion).
    void ForgetDumped(int slot);
    /// True while the edit buffer holds slot as this page last sent it.
    bool IsDumped(int slot) const;
    /// Motions moved inside the bank, map[j] being the slot the motion now in j came from:
    /// what the edit buffer holds keeps naming its motion.
    void FollowMovedMotions(const int (&map)[kMotionCount]);
    int GetThreshold() const { return m_iThreshold; }

    CCustomButton* GetButton(int i) const { return m_apButton[i].get(); }
    CCustomSwitch* GetAutoDumpSwitch() const { return m_pAutoDump.get(); }
    CCustomFormantGraph* GetGraph() const { return m_pGraph.get(); }
    CCustomList* GetList() const { return m_pList.get(); }

private:
    CBank* MotionBank() const;
    void TakeKeyFocus();
    void AnnounceMotions();
    /// After an edit of slot: the automatic dump when the switch is on, else the edit buffer
    /// is taken as stale for it.
    void AfterEdit(int slot);
    bool Transmit(int slot);
    void ShowRightMenu(int32_t index, const tagIxoPoint* point);
    bool IsOneSelected() const { return GetSelectedCount() == 1; }

    // Drag and drop of motions (the drag file).
    void BeginDrag(int32_t index, const tagListItemDragInfo* info);
    /// 2 copy from elsewhere or with Option, 3 exchange with Command, else 1 move.
    int DropEffect(int32_t modifiers) const;
    bool TrackDrop(CIxoDragFlavor* flavor, int32_t x, int32_t y, int32_t modifiers,
                   int32_t* effect);

    int m_iLastDumped = -1;
    // What the last dump of this page sent, so that a later change by anyone shows.
    int m_iDumpedFrames = 0;
    uint8_t m_aucDumped[CFormantRec::kLevelCount] = {};
    int m_iDragSource = -1;
    int m_iThreshold = kDefaultThreshold;
    bool m_bRightMenuBusy = false;
    int m_aiMap[kMotionCount] = {};

    std::unique_ptr<CCustomButton> m_apButton[kButtonCount];
    std::unique_ptr<CCustomSwitch> m_pAutoDump;
    std::unique_ptr<CCustomFormantGraph> m_pGraph;
    std::unique_ptr<CCustomList> m_pList;
    std::unique_ptr<CIxoPopupMenu> m_pRightMenu;
    int32_t m_iNextControlId = 0;
    bool m_bRefresh = false;
    bool m_bActive = false;
};
