#pragma once
#include "CGlobalBaseLayer.h"
#include "GlobalParameter.h"
#include <memory>

class CCustomBitmapList;
class CCustomEditText;
class CCustomStaticText;

/// The GLOBAL page: a label and a value field for each entry of the global parameter table,
/// on a grid of three columns, and the picture of the chosen velocity curve. Values come from
/// popups (Master Tune and Transpose by dragging) and go into the library's global record
/// only. Main thread only.
class CGlobalEditGlobalPageLayer : public CGlobalBaseLayer {
public:
    static constexpr int32_t kColumnWidth = 245;
    static constexpr int32_t kRowHeight = 14;
    static constexpr int32_t kValueOffset = 147;
    static constexpr int32_t kVelocityEntry = 7;

    CGlobalEditGlobalPageLayer();
    ~CGlobalEditGlobalPageLayer() override;

    bool OnCreate() override;
    bool OnDestroy() override;
    int32_t GetGlobalType() override { return 0; }
    using CGlobalBaseLayer::GetGlobalParameter;
    using CGlobalBaseLayer::SetGlobalParameter;
    int GetGlobalParameter(int entry);
    void SetGlobalParameter(int entry, int value);
    void OnValueChanged(int entry, int value);
    void OnValueDraw(int entry);
    void ValueInitialize();
    void CheckParameter() override;
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;
    void UpdateAllControls(bool force, bool now) override;
    void OnTimer() override;
    void Refresh() override { m_bRefresh = true; }

    void OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) override;
    bool OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t x, int32_t y,
                                   int32_t modifiers) override;
    bool OnIxoCtrlMouseLButtonDoubleClick(CIxoControl*, int32_t, int32_t, int32_t) override {
        return true;
    }

    CCustomStaticText* GetLabel(int i) const { return m_apLabel[i].get(); }
    CCustomEditText* GetValueField(int i) const { return m_apValue[i].get(); }
    CCustomBitmapList* GetVelocityPicture() const { return m_pVelocity.get(); }

private:
    int EntryOf(const CIxoControl* control) const;

    std::unique_ptr<CCustomStaticText> m_apLabel[kGlobalParameterCount];
    std::unique_ptr<CCustomEditText> m_apValue[kGlobalParameterCount];
    std::unique_ptr<CCustomBitmapList> m_pVelocity;
    int32_t m_iNextControlId = 0;
    bool m_bRefresh = false;
};
