/*
 * Edits four knob destinations, each stored as an index into a list of names. A subclass
 * constructor calls Configure to fix the bindings, the list length and the artwork, and Create
 * then hands those bindings to the base layer. A click opens the subclass's menu and commits the
 * chosen index. OnKnobAssignChanged, registered for all four knobs, finds the name, shows it and
 * stores the index. The two window classes at the end each build one such layer.
 */
#include "CKnobAssignLayer.h"

#include "AppBitmaps.h"
#include "ControlTable.h"
#include "ParamFuncProg.h"
#include "ValueStrings.h"

#include <algorithm>
#include <cstdio>

namespace {
// The four fields sit where the artwork draws them.
static_assert(PlacedInOrder(q7::placement::knob_assign::kControls, CKnobAssignLayer::kKnobCount));

// A long name is cut to fit and still terminated; a null buffer or a size below 1 is left alone.
void CopyName(char* buffer, int size, const char* text) {
    if (buffer && size > 0)
        std::snprintf(buffer, size_t(size), "%s", text);
}
} // namespace

const std::array<ChangedProc, CKnobAssignLayer::kKnobCount> CKnobAssignLayer::sm_pChangedProc = [] {
    std::array<ChangedProc, kKnobCount> procs{};
    procs.fill(OnKnobAssignChanged);
    return procs;
}();

// Must run before Create, which reads m_aBinding. The strings are kept as pointers, not copied, so
// they have to outlive the layer; both subclasses pass literals. Knob k is bound to firstIndex + k
// in the same row.
void CKnobAssignLayer::Configure(int32_t row, int32_t firstIndex, int32_t destinations,
                                 const char* background, const char* caption,
                                 const char* selectedFont) {
    for (int k = 0; k < kKnobCount; ++k)
        m_aBinding[k] = Bound(row, firstIndex + k);
    m_iDestinationCount = destinations;
    m_pBackground = background;
    m_pCaption = caption;
    m_pSelectedFont = selectedFont;
}

bool CKnobAssignLayer::Create(CIxoWindow* window) {
    return CreateLayer(window, kWidth, kHeight, m_aBinding, sm_pChangedProc.data(), kKnobCount);
}

bool CKnobAssignLayer::OnCreate() {
    m_iControlCount = 0;
    for (int k = 0; k < kKnobCount; ++k) {
        const q7::placement::Rect& r = q7::placement::knob_assign::kControls[k].rect;
        const tagCustomEditTextParam param = FieldAt(
            r, AppBitmap(m_pBackground), 0, m_iDestinationCount - 1, 0, AppBitmap(m_pSelectedFont));
        // Fields are added in knob order because the other methods use a control's index directly
        // as its index in m_fields.
        m_fields[k].Create(&param, m_iControlCount, 0);
        AddEditorControl(&m_fields[k], &m_fields[k]);
    }
    ValueInitialize();
    FinishFilling();
    return true;
}

void CKnobAssignLayer::OnKnobAssignChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    // The field's value, never its internal units: the composed rows store knob destinations
    // without a range check, so an unclipped value would be cut to a byte in the record.
    auto* layer = static_cast<CKnobAssignLayer*>(base);
    const int32_t k = layer->GetControlIndex(control);
    if (k < 0 || k >= kKnobCount)
        return;
    // With 11 destinations a value of 200 becomes 10, and 10 is also what is handed on for
    // storing. The timbre strip turns clipping off, so there 200 fails the name lookup below and
    // nothing changes.
    if (layer->m_bClipDestination)
        value = std::clamp(value, 0, layer->m_iDestinationCount - 1);
    char text[CBaseLayer::kTextSize];
    // A destination without a name leaves the field as it was.
    if (!layer->GetDestinationText(value, text, sizeof text))
        return;
    layer->m_fields[k].SetValue(value);
    layer->m_fields[k].SetPtrValue(text, true);
    layer->SetControlParameter(control, value);
    layer->Modified();
}

void CKnobAssignLayer::ShowEditMessage(int32_t i, CIxoControl* control, int32_t value) {
    char caption[CBaseLayer::kTextSize];
    // Starts empty, so a failed lookup gives a blank value instead of whatever was on the stack.
    char text[CBaseLayer::kTextSize] = {};
    // The caption is itself the format and must hold one %d; knob 0 reads as KNOB 1.
    std::snprintf(caption, sizeof caption, m_pCaption, i + 1);
    GetDestinationText(std::clamp(value, 0, m_iDestinationCount - 1), text, sizeof text);
    MessageStrValue(control, caption, text);
}

void CKnobAssignLayer::FillMenu(CIxoPopupMenu* menu) {
    menu->Create(0);
    char text[CBaseLayer::kTextSize];
    // Both numbers given to InsertItem are the destination index, so the menu's answer can be
    // committed without translation. A destination without a name is left out.
    for (int d = 0; d < m_iDestinationCount; ++d)
        if (GetDestinationText(d, text, sizeof text))
            menu->InsertItem(d, d, text);
}

bool CKnobAssignLayer::OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t, int32_t, int32_t) {
    const int32_t k = GetControlIndex(control);
    if (k < 0 || k >= kKnobCount)
        return false;
    CIxoPopupMenu* menu = OpenMenu();
    menu->CheckAllItems(false);
    menu->CheckItem(GetControlParameter(k), true);
    tagIxoRect rect;
    control->GetRect(&rect);
    const int32_t chosen = menu->TrackPopup(rect.left, rect.top, GetWindow(), -1);
    // A negative answer means nothing was chosen, and the stored destination stays.
    if (chosen >= 0)
        CommitUserEdit(k, control, chosen, false);
    SetWheelFocus();
    // Has to come after the last use of the menu, since the timbre strip deletes it here; the
    // vocoder strip keeps its own.
    CloseMenu(menu);
    return true;
}

bool CKnobAssignLayer::OnIxoCtrlMouseMove(CIxoControl* control, int32_t, int32_t, int32_t) {
    const int32_t k = GetControlIndex(control);
    if (k < 0 || k >= kKnobCount)
        return false;
    PointAt(control);
    ShowEditMessage(k, control, m_fields[k].GetValue());
    return false;
}

CDetailEditLayer::CDetailEditLayer(int32_t timbre) : m_iTimbre(timbre) {
    Configure(kRowTimb1Composed + timbre, kTimbKnobAssign, kValueTextKnobAssignCount,
              "BG_KnobAssign", "KNOB %d ASSIGN", nullptr);
    m_bClipDestination = false;
}

bool CDetailEditLayer::GetKnobAssignText(int index, char* buffer, int size) {
    if (index < 0 || index >= kValueTextKnobAssignCount || m_iTimbre < 0 || m_iTimbre > 1)
        return false;
    // Gives row 21 for timbre 0 and row 37 for timbre 1.
    const int lfoRow = 21 + 16 * m_iTimbre;
    // Entries 27 and 28 depend on the current parameters, so the same index can give another name
    // on the next call. The other entries come straight from the table.
    if (index == 27 && GetParameter(lfoRow, 147) == 1)
        CopyName(buffer, size, "LFO 1 Sync Note");
    else if (index == 28 && GetParameter(lfoRow, 163) == 1)
        CopyName(buffer, size, "LFO 2 Sync Note");
    else
        CopyName(buffer, size, g_pStringsKnobAssign[index]);
    return true;
}

// The caller must pass the result to CloseMenu, or the menu leaks.
CIxoPopupMenu* CDetailEditLayer::OpenMenu() {
    auto* menu = new CIxoPopupMenu();
    FillMenu(menu);
    return menu;
}

CProgramDetailEditLayer::CProgramDetailEditLayer() {
    Configure(kRowCombComposed, kCombVocoderKnobAssign, kValueTextVocoderKnobAssignCount,
              "BG_VcdKnobAssign", "VOCODER KNOB %d ASSIGN", "LcdCharWhiteSelected");
}

CProgramDetailEditLayer::~CProgramDetailEditLayer() {
    m_menu.Destroy();
}

bool CProgramDetailEditLayer::GetDestinationText(int index, char* buffer, int size) {
    if (index < 0 || index >= kValueTextVocoderKnobAssignCount)
        return false;
    CopyName(buffer, size, g_pStringsVocoderKnobAssign[index]);
    return true;
}

CIxoPopupMenu* CProgramDetailEditLayer::OpenMenu() {
    // These names do not depend on parameters, so one filling is enough; the flag keeps a later
    // click from inserting the items again.
    if (!m_bMenuFilled) {
        FillMenu(&m_menu);
        m_bMenuFilled = true;
    }
    return &m_menu;
}

bool CDetailEditWindow::Create(const char* title, int32_t x, int32_t y, tagWindowParam param,
                               int32_t program, int32_t timbre) {
    return CreateChild(title, x, y, param, program, timbre, WINKIND_DETAIL_EDIT,
                       CKnobAssignLayer::kWidth, CKnobAssignLayer::kHeight);
}

bool CDetailEditWindow::OnCreate() {
    // The layer is made only after the base window has been created, because the condition stops
    // at the first failure.
    if (!CBaseWindow::OnCreate() || !MakeMainLayer(new CDetailEditLayer(m_iSub)))
        return false;
    FinishLayers(137, 150, kRecord + m_iSub);
    return true;
}

void CDetailEditWindow::GetTitleSuffix(char* buffer, int size) {
    std::snprintf(buffer, size_t(size), " Timbre %d Knob Assign", m_iSub + 1);
}

bool CProgramDetailEditWindow::Create(const char* title, int32_t x, int32_t y, tagWindowParam param,
                                      int32_t program) {
    // The timbre window passes its timbre in the place of this -1; the vocoder strip belongs to
    // the program as a whole.
    return CreateChild(title, x, y, param, program, -1, WINKIND_PROGRAM_DETAIL_EDIT,
                       CKnobAssignLayer::kWidth, CKnobAssignLayer::kHeight);
}

bool CProgramDetailEditWindow::OnCreate() {
    if (!CBaseWindow::OnCreate() || !MakeMainLayer(new CProgramDetailEditLayer()))
        return false;
    FinishLayers(0, 0, kRecord);
    return true;
}

void CProgramDetailEditWindow::GetTitleSuffix(char* buffer, int size) {
    std::snprintf(buffer, size_t(size), " Vocoder Knob Assign");
}
