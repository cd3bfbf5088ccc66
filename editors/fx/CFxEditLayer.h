#pragma once
#include "CChildEditLayer.h"
#include <cstdint>
#include <memory>
#include <vector>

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

/// What the insert-effect and master-effect layers add to the child editor layer: the type
/// fields and their menus, and the controls they make, which the layer owns. Main thread only.
class CFxEditLayer : public CChildEditLayer {
public:
    ~CFxEditLayer() override;
    bool OnDestroy() override;

protected:
    explicit CFxEditLayer(const char* background) { m_pBackground = background; }
    /// The next control by index, as AddEditorControl; the layer destroys and deletes it.
    void AddFxControl(CIxoControl* control, CCustomControl* custom);
    /// A field takes the reported value; value is what it holds then, in its range.
    static bool EditField(CCustomEditText* field, int32_t reported, int32_t& value);
    /// Shows type in its field (clipped to the field's range) by the catalogue's name.
    static int32_t ShowType(CCustomEditText* field, int32_t type, bool master);
    /// A menu of the catalogue's types below count.
    static CIxoPopupMenu* NewTypeMenu(int32_t count, bool master);
    /// The type menu at its field; a new choice is the user's edit of control i.
    bool TypePopup(CIxoPopupMenu* menu, CCustomEditText* field, int32_t i, int32_t current);

    CIxoPopupMenu* m_apMenu[2] = {};

private:
    std::vector<std::unique_ptr<CIxoControl>> m_apOwned;
};
