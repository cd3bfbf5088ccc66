#pragma once
#include "CGlobal.h"
#include "CGlobalBaseLayer.h"
#include <memory>

class CCustomList;
class CCustomPageButton;

/// The CC# MAP page: the controller-map entries of the library's global record as one list;
/// opening an entry chooses its controller number in the map-value dialog. Changes go into
/// the global record only. Main thread only.
class CGlobalEditCcMapPageLayer : public CGlobalBaseLayer {
public:
    static constexpr int kEntryCount = kCcMapCount;
    static constexpr int kChoiceCount = 115;
    /// The dialog's choices in order: Off, controllers 0..95, then 102..119.
    static const int sm_aiCcNumberTable[kChoiceCount];
    /// The field type of the controller map.
    static constexpr int kMapType = 2;

    CGlobalEditCcMapPageLayer();
    ~CGlobalEditCcMapPageLayer() override;

    bool OnCreate() override;
    bool OnDestroy() override;
    int32_t GetGlobalType() override { return 3; }
    void ValueInitialize();
    void ListRefresh();
    void SetListPage(int32_t page);
    void CheckParameter() override;
    /// Runs the map-value dialog for entry i and writes what it gives back.
    void MapEdit(int i);
    void OnActivate() override { TakeKeyFocus(); }
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    void OnTimer() override;
    void Refresh() override { m_bRefresh = true; }

    void OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) override;
    void OnIxoCtrlEndEdit(CIxoControl*) override { TakeKeyFocus(); }
    bool OnIxoCtrlEvent(CIxoControl* control, int32_t code, int32_t value, void* pointer) override;

    /// The caption of an entry holding value.
    static void MakeCaption(char* text, size_t size, int entry, int value);
    /// The position of value in the choice table, -1 when the dialog cannot offer it.
    static int ChoiceOf(int value);

    CCustomList* GetList() const { return m_pList.get(); }
    CCustomPageButton* GetTabs() const { return m_pTabs.get(); }

private:
    void TakeKeyFocus();

    std::unique_ptr<CCustomList> m_pList;
    std::unique_ptr<CCustomPageButton> m_pTabs;
    int32_t m_iListPage = 0;
    int32_t m_iNextControlId = 0;
    bool m_bRefresh = false;
};
