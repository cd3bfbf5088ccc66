#include "CFxEditLayer.h"

#include "AppBitmaps.h"
#include "CCustomEditText.h"
#include "CFxParamLayer.h"
#include "CIxoPopupMenu.h"
#include "CSemaphoreLock.h"
#include "FxCatalog.h"
#include "SGlobal.h"

#include <algorithm>
#include <vector>

bool CFxEditLayer::CreateFxLayer(CBaseWindow* window, const tagControlParameter* binding,
                                 const ChangedProc* changed, int32_t count, int32_t width,
                                 int32_t height) {
    m_ppBmp = g_sGlobal.m_apBmp;
    m_sWindowId.m_uLayerKind = LAYERKIND_LAYER;
    SetControlBinding(binding, changed, count);
    const bool created = CBaseLayer::Create(0, 0, width, height, window);
    if (created)
        RegistToWindowManager();
    m_bReady = true;
    return created;
}

void CFxEditLayer::AddFxControl(CIxoControl* control, CCustomControl* custom) {
    control->m_pListener = this;
    AddControl(control, false);
    AddCustomControl(custom);
    control->Show(false);
}

bool CFxEditLayer::OnDestroy() {
    WaitInitializing();
    DeleteFromWindowManager();
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = false;
    std::vector<CIxoControl*> controls;
    for (int32_t i = 0; i < GetControlCount(); ++i)
        controls.push_back(CIxoWindowLayer::GetControl(i));
    RemoveAllControls();
    for (CIxoControl* c : controls) {
        c->Destroy();
        delete c;
    }
    for (CIxoPopupMenu*& menu : m_apMenu) {
        if (menu) {
            menu->Destroy();
            delete menu;
        }
        menu = nullptr;
    }
    return CBaseLayer::OnDestroy();
}

void CFxEditLayer::OnTimer() {
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    if (!lock.IsHeld())
        return;
    BeforeDraw();
    if (m_bFullRedraw) {
        m_bFullRedraw = false;
        RedrawFxLayer(this, AppBitmap(m_pBackgroundName), 0, 0, true, true);
        return;
    }
    UpdateAllControls(false, true);
}

bool CFxEditLayer::EditField(CCustomEditText* field, int32_t reported, int32_t& value) {
    if (!field)
        return false;
    field->SetIntValue(reported, true);
    value = std::clamp(field->GetValue(), 0, field->GetMaxValue());
    return true;
}

int32_t CFxEditLayer::ShowType(CCustomEditText* field, int32_t type, bool master) {
    type = std::clamp(type, field->GetMinValue(), field->GetMaxValue());
    field->SetValue(type);
    // Marked for the next tick: the field would go on showing the old type's name.
    if (const tagFxType* fx = GetFxTypePtr(type, master))
        field->SetPtrValue(const_cast<char*>(fx->m_szName), true);
    return type;
}

CIxoPopupMenu* CFxEditLayer::NewTypeMenu(int32_t count, bool master) {
    auto* menu = new CIxoPopupMenu();
    if (menu->Create(0))
        for (int32_t t = 0; t < count; ++t)
            if (const tagFxType* fx = GetFxTypePtr(t, master))
                menu->InsertItem(t, t + 1, fx->m_szName);
    return menu;
}

bool CFxEditLayer::TypePopup(CIxoPopupMenu* menu, CCustomEditText* field, int32_t i,
                             int32_t current) {
    if (!menu)
        return false;
    menu->CheckAllItems(false);
    menu->CheckItem(current, true);
    const int32_t chosen =
        menu->TrackPopup(field->m_sRect.left, field->m_sRect.top, GetWindow(), -1);
    if (chosen >= 0 && chosen != current)
        CommitUserEdit(i, field, chosen, false);
    SetWheelFocus();
    return true;
}
