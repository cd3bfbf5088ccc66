/*
 * Gives the effect editors ownership of the controls and popup menus they create, and turns a drag
 * or a menu choice into a value in the field's range. Controls added here are held in m_apOwned,
 * menus in m_apMenu. OnDestroy lets the base class take its layer down first and frees both
 * afterwards.
 */
#include "CFxEditLayer.h"

#include "CCustomEditText.h"
#include "CIxoControl.h"
#include "CIxoPopupMenu.h"
#include "FxCatalog.h"

#include <algorithm>

CFxEditLayer::~CFxEditLayer() = default;

void CFxEditLayer::AddFxControl(CIxoControl* control, CCustomControl* custom) {
    AddEditorControl(control, custom);
    m_apOwned.emplace_back(control);
}

bool CFxEditLayer::OnDestroy() {
    const bool destroyed = CChildEditLayer::OnDestroy();
    m_apOwned.clear();
    for (CIxoPopupMenu*& menu : m_apMenu) {
        if (menu) {
            menu->Destroy();
            delete menu;
        }
        menu = nullptr;
    }
    return destroyed;
}

bool CFxEditLayer::EditField(CCustomEditText* field, int32_t reported, int32_t& value) {
    if (!field)
        return false;
    field->SetIntValue(reported, true);
    // The result comes from what the field holds, not from reported, and the upper limit must not
    // be below 0.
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
    // The menu position is used directly as the type number, matching how NewTypeMenu inserts type
    // t at position t. A negative result or the current type commits nothing.
    const int32_t chosen =
        menu->TrackPopup(field->m_sRect.left, field->m_sRect.top, GetWindow(), -1);
    if (chosen >= 0 && chosen != current)
        CommitUserEdit(i, field, chosen, false);
    SetWheelFocus();
    return true;
}
