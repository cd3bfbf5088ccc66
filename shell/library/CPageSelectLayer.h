/*
 * Turns mouse, control and bus callbacks on a fixed 794 by 55 strip into page changes and bank
 * drags. The press point, the armed flag and the drag source page are members because one drag
 * gesture spans several separate callbacks. A redraw request is only recorded in a flag. The tab
 * control and its picture are owned by the layer and lent out as raw pointers.
 */
#pragma once
#include "CBaseLayer.h"

#include <memory>

class CCustomBitmapList;
class CCustomPageButton;
class CLibraryWindow;

/// The strip along the top of a library window: the program and global tabs, which switch the
/// page at the bus's next delivery, and the handle by which a whole bank is dragged to another
/// library window and dropped on its matching tab. Main thread only.
class CPageSelectLayer : public CBaseLayer {
public:
    static constexpr int32_t kWidth = 794;
    static constexpr int32_t kHeight = 55;

    CPageSelectLayer();
    // Must be defined where CCustomPageButton and CCustomBitmapList are complete types: the
    // unique_ptr members delete them, and this header only forward declares both.
    ~CPageSelectLayer() override;

    // Declaring this overload hides the base class ones, hence the using line that brings them
    // back into scope.
    bool Create(CLibraryWindow* window);
    using CBaseLayer::Create;
    bool OnCreate() override;
    bool OnDestroy() override;
    void ValueInitialize();
    // Draws nothing itself, so repeated calls before the flag is cleared collapse into one
    // request.
    void Refresh() override { m_bRefresh = true; }
    void ChangePage(int32_t page);
    void OnPageButtonChanged(int32_t value);
    void TrackDrag(int32_t dx, int32_t dy);
    bool OnDropProgram(const void* item, size_t size);
    bool OnDropGlobal(const void* item, size_t size);
    bool OnDropFromOtherWindow(CIxoDragFlavor* flavor, int32_t page);
    void SendChangeBankParameterMessage();

    void OnTimer() override;
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    void OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) override;
    bool OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t x, int32_t y,
                                   int32_t modifiers) override;
    bool OnIxoCtrlMouseLButtonUp(CIxoControl* control, int32_t x, int32_t y,
                                 int32_t modifiers) override;
    bool OnIxoCtrlMouseMove(CIxoControl* control, int32_t x, int32_t y, int32_t modifiers) override;
    bool OnIxoCtrlDragTrackingEnterControl(CIxoControl*, CIxoDragFlavor*, int32_t, int32_t, int32_t,
                                           int*) override {
        return false;
    }
    bool OnIxoCtrlDragTrackingLeaveControl(CIxoControl*) override { return false; }
    bool OnIxoCtrlDragTrackingInControl(CIxoControl* control, CIxoDragFlavor* flavor, int32_t x,
                                        int32_t y, int32_t modifiers, int* effect) override;
    bool OnIxoCtrlDragReceive(CIxoControl* control, CIxoDragFlavor* flavor, int32_t x, int32_t y,
                              int32_t modifiers, int* effect) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;

    int32_t GetDragSourcePage() const { return m_iDragSource; }
    // The layer keeps ownership here and in GetTabPicture; callers must not delete the result or
    // hold it beyond the layer's life.
    CCustomPageButton* GetTabs() const { return m_pTabs.get(); }
    CCustomBitmapList* GetTabPicture() const { return m_pTabPicture.get(); }

private:
    CLibraryWindow* Library() const;
    // The tab under a point of the layer, -1 none.
    int32_t TabAt(int32_t x, int32_t y) const;
    void PressMove(int32_t x, int32_t y);

    int32_t m_iInitialPage = 0;
    // Page whose bank is being dragged, -1 when there is none.
    int32_t m_iDragSource = -1;
    int32_t m_iPressX = 0;
    int32_t m_iPressY = 0;
    int32_t m_iNextControlId = 0;
    bool m_bDragArmed = false;
    bool m_bRefresh = false;
    std::unique_ptr<CCustomPageButton> m_pTabs;
    std::unique_ptr<CCustomBitmapList> m_pTabPicture;
};
