#pragma once
#include "CBaseLayer.h"
#include <cstdint>

class CCustomEditText;
class CIxoPopupMenu;

/// What one control of an effect editor's layer is, beside where it sits (the artwork's
/// placement table): its binding, its change handler and, for a field, its range and drag scale.
struct tagFxControl {
    tagControlParameter m_sBinding{};
    ChangedProc m_pChanged = nullptr;
    int32_t m_iMax = 0;
    int32_t m_iScale = 0;
};

/// What the insert-effect and master-effect layers share: the type fields and their menus, the
/// controls they own and destroy, and the whole-layer redraw on the timer. Main thread only.
class CFxEditLayer : public CBaseLayer {
public:
    bool OnDestroy() override;
    void OnTimer() override;
    int32_t GetEditType() override { return kEditTypeProgram; }
    void Refresh() override { m_bFullRedraw = true; }

protected:
    explicit CFxEditLayer(const char* background) : m_pBackgroundName(background) {}
    /// Binds the controls, makes the layer over the whole window and registers it.
    bool CreateFxLayer(CBaseWindow* window, const tagControlParameter* binding,
                       const ChangedProc* changed, int32_t count, int32_t width, int32_t height);
    /// The control joins the layer, shown, with this layer listening; the layer destroys it.
    void AddFxControl(CIxoControl* control, CCustomControl* custom);
    /// A field takes the reported value; value is what it holds then, in its range.
    static bool EditField(CCustomEditText* field, int32_t reported, int32_t& value);
    /// Shows type in its field (clipped to the field's range) by the catalogue's name.
    static int32_t ShowType(CCustomEditText* field, int32_t type, bool master);
    /// A menu of the catalogue's types below count.
    static CIxoPopupMenu* NewTypeMenu(int32_t count, bool master);
    /// The type menu at its field; a new choice is the user's edit of control i.
    bool TypePopup(CIxoPopupMenu* menu, CCustomEditText* field, int32_t i, int32_t current);
    /// Each tick, before anything is drawn.
    virtual void BeforeDraw() {}

    CIxoPopupMenu* m_apMenu[2] = {};

private:
    const char* m_pBackgroundName;
    bool m_bFullRedraw = false;
};
