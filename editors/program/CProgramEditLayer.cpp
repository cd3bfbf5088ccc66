/*
 * Builds the program editor's panel, shows a program's stored values in it, carries user edits
 * back, and opens and closes the child editors. Values run through static change handlers that
 * clip, show and store; loading and checking run the same handlers under WritesOff, so they then
 * only show. Edits are passed on to the program list by window messages, and the summary lines are
 * rebuilt from the parameters. Controls are addressed by one running number, which the placement
 * table, the control table and the member arrays share. The child windows live in a slot array
 * guarded by a semaphore while one is opened or closed.
 */
#include "CProgramEditLayer.h"
#include "AppBitmaps.h"
#include "CBankList.h"
#include "CBaseWindow.h"
#include "CIxoBmp.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CIxoPopupMenu.h"
#include "CIxoSemaphore.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CSemaphoreLock.h"
#include "CToolLayer.h"
#include "CWindowManager.h"
#include "CommonUtil.h"
#include "ControlTable.h"
#include "FxCatalog.h"
#include "ParamFuncProg.h"
#include "ProgramPartRecords.h"
#include "SGlobal.h"
#include "ScreenGeometry.h"
#include "ValueStrings.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kLogoRight = CProgramEditLayer::kWidth;
constexpr int32_t kHoverActivateMs = 300;
// The hover time and the text fields' idle time advance by this fixed step on each tick; no clock
// is read.
constexpr int32_t kTimerMs = 30;

// The parts of a program record the typed texts edit.
constexpr int32_t kNameChars = 8;
constexpr int32_t kProgrammerChars = 24;
// The longest of the three texts, so a buffer of kCommentChars + 1 serves the name and the
// programmer as well.
constexpr int32_t kCommentChars = 64;

// The control number indexes the table directly and is not checked, so the table must keep the
// order of the controls.
const q7::placement::Placement& Place(int32_t control) {
    return q7::placement::program_edit::kControls[control];
}

// The handlers are static and receive the base type. The cast is unchecked, so they may be bound
// only to a layer of this class.
CProgramEditLayer* Self(CBaseLayer* layer) {
    return static_cast<CProgramEditLayer*>(layer);
}

// Clips into the control's own range and shows the value.
int32_t ClipShow(CBaseLayer* layer, CIxoControl* control, int32_t value) {
    CCustomControl* custom = layer->GetCustomControl(layer->GetControlIndex(control));
    if (!custom)
        return value;
    // std::clamp needs an upper bound that is not below the lower one. The inner max ensures it: a
    // control with minimum 0 and maximum -1 is held at 0.
    value = std::clamp(value, custom->GetMinValue(),
                       std::max(custom->GetMinValue(), custom->GetMaxValue()));
    custom->SetValue(value);
    return value;
}

// An index outside the table gives an empty text instead of a read past its end.
const char* TableText(const char (*table)[kValueTextSize], int32_t count, int32_t i) {
    return i >= 0 && i < count ? table[i] : "";
}

} // namespace

// OpenChild and CloseChild hold this semaphore while they work on a child slot.
CProgramEditLayer::CProgramEditLayer()
    : m_pLock(std::make_unique<CIxoSemaphore>(0, 1, "ProgEdit")) {}

// Defined here, where CIxoSemaphore is a complete type, because the smart pointer has to delete
// it.
CProgramEditLayer::~CProgramEditLayer() = default;

// The bindings and the change handlers come from the same control table, so one index finds both
// for a control.
bool CProgramEditLayer::Create(CBaseWindow* window) {
    return CreateBound(window, kWidth, kHeight, sm_asControl.m_asBinding.data(),
                       sm_asControl.m_apChanged.data(), kControlCount);
}

bool CProgramEditLayer::OnCreate() {
    m_pBackground = AppBitmap("BG_ProgramEdit");
    CIxoBmp* back = m_pBackground;
    CIxoBmp* font = AppBitmap("LcdCharWhite");
    CIxoBmp* fontDim = AppBitmap("LcdCharWhiteDim");
    CIxoBmp* fontSel = AppBitmap("LcdCharWhiteSelected");
    auto add = [this](CIxoControl* control, CCustomControl* custom) { AddBound(control, custom); };
    // This number runs on through all the groups below. Place(id) and sm_asControl[id] are looked
    // up by it, so moving a loop or changing an array's length shifts the records of all later
    // controls.
    int32_t id = 0;
    for (CCustomKnob& k : m_aKnob) {
        const tagControl& c = sm_asControl[size_t(id)];
        MakeKnob(k, id, Place(id).rect, back, {.m_iMax = c.m_iMax, .m_iSpecial = c.m_iSpecial},
                 KnobEdit::kUnmarked);
        add(&k, &k);
        ++id;
    }
    for (CCustomSwitch& s : m_aSwitch) {
        const q7::placement::Placement& place = Place(id);
        tagCustomSwitchParam p{place.rect.x, place.rect.y, AppBitmap(place.image), back, nullptr};
        s.Create(&p, id, 0);
        add(&s, &s);
        ++id;
    }
    for (CCustomButton& b : m_aButton) {
        const q7::placement::Placement& place = Place(id);
        tagCustomButtonParam p{place.rect.x, place.rect.y, AppBitmap(place.image), back,
                               AppBitmap(sm_asControl[size_t(id)].m_pDim)};
        b.Create(&p, id, 0);
        add(&b, &b);
        ++id;
    }
    for (CCustomEditText& t : m_aEditText) {
        const tagControl& c = sm_asControl[size_t(id)];
        const q7::placement::Rect& r = Place(id).rect;
        tagCustomEditTextParam p = FieldAt(r, back, c.m_iMin, c.m_iMax, c.m_iScale, fontSel);
        t.Create(&p, id, 0);
        add(&t, &t);
        ++id;
    }
    for (CCustomStaticText& line : m_aDisplay) {
        const q7::placement::Rect& r = Place(id).rect;
        tagCustomStaticTextParam p{r.x, r.y, FieldColumns(r), font, back, fontDim};
        line.Create(&p, id, 0);
        add(&line, &line);
        ++id;
    }
    for (CCustomLed& led : m_aLed) {
        tagCustomLedParam p =
            LargeLed(Place(id).rect, back, 1, sm_asControl[size_t(id)].m_iLedValue, 3);
        led.Create(&p, id, 0);
        add(&led, &led);
        ++id;
    }
    // The picture takes the number left over after the LEDs, so a control group added before it
    // moves it along.
    const q7::placement::Placement& voice = Place(id);
    tagCustomBitmapListParam picture{voice.rect.x, voice.rect.y, AppBitmap(voice.image), back, 4};
    m_sVoicePicture.Create(&picture, id, 0);
    add(&m_sVoicePicture, &m_sVoicePicture);

    // Item i stands for value i, so TrackMenu can use the chosen index as the value. These two
    // menus have fixed texts and are built once; the category menu is built at each click.
    m_pPriorityMenu = new CIxoPopupMenu();
    m_pPriorityMenu->Create(0);
    for (int32_t i = 0; i < kValueTextPriorityCount; ++i)
        m_pPriorityMenu->InsertItem(i, i + 1, g_pStringsPriority[i]);
    m_pAssignMenu = new CIxoPopupMenu();
    m_pAssignMenu->Create(0);
    for (int32_t i = 0; i < kValueTextArpTimbreAssignCount; ++i)
        m_pAssignMenu->InsertItem(i, i + 1, g_pStringsArpTimbreAssign[i]);

    for (CCustomKnob& k : m_aKnob)
        k.Hide(false);
    for (int32_t i : {kSwitchTimbre1, kSwitchTimbre2, kSwitchArpKeySync, kSwitchMasterFx})
        m_aSwitch[i - kFirstSwitch].Hide(false);
    Text(kTextCategory).Hide(false);
    Text(kTextOctave).Hide(false);

    // This needs the finished controls: the handlers it runs write into the fields, read the
    // switches and set what is enabled.
    LoadValues();
    Refresh();
    if (m_pBaseWindow)
        m_pBaseWindow->m_bTimerDraw = true;
    return true;
}

// The two menus were made with new in OnCreate and belong to this layer, so they are freed here
// and their pointers cleared.
bool CProgramEditLayer::OnDestroy() {
    DestroyControls();
    delete m_pPriorityMenu;
    m_pPriorityMenu = nullptr;
    delete m_pAssignMenu;
    m_pAssignMenu = nullptr;
    return CBaseLayer::OnDestroy();
}

// ---- values ----

int32_t CProgramEditLayer::ReadControl(int32_t i) {
    // A stored 1205 reads as 120. OnArpTempoChanged multiplies by ten again on the way back, so an
    // edited tempo is stored as a multiple of ten.
    const int32_t v = GetControlParameter(i);
    // The program keeps the tempo in tenths of a beat per minute.
    return i == kTextArpTempo ? v / 10 : v;
}

void CProgramEditLayer::SetEditText(int32_t index, const char* text) {
    Text(index).SetPtrValue(const_cast<char*>(text), true);
}

void CProgramEditLayer::LoadValues() {
    // Filling the controls never changes the program, not even what it holds out of range.
    const WritesOff off(this);
    // The three texts and the priority are read straight from the program record, not through
    // ReadControl. Without a program they are left as they are.
    if (m_pProgram) {
        char text[kCommentChars + 1];
        // The name is the first eight bytes of the parameter block itself; the programmer and the
        // comment are separate fields of the program data.
        ExtractString(text, reinterpret_cast<const char*>(m_pProgram->GetParam()), kNameChars);
        SetEditText(kTextName, text);
        ExtractString(text, m_pProgram->m_sData.m_szProgrammer, kProgrammerChars);
        SetEditText(kTextProgrammer, text);
        OnPriorityChanged(&Text(kTextPriority), m_pProgram->m_sData.m_iPriority, this);
        ExtractString(text, m_pProgram->m_sData.m_szComment, kCommentChars);
        SetEditText(kTextComment, text);
    }
    RunChangedProcs(false);
    // The summary lines show parameters beyond those of the controls, so both timbres' lines are
    // rebuilt separately.
    UpdateDisplay(0);
    UpdateDisplay(1);
}

// Brings the panel in line with a program that was changed elsewhere. As in LoadValues, writing is
// off, so a value clipped for display is not stored back.
void CProgramEditLayer::CheckParameter() {
    const WritesOff off(this);
    RunChangedProcs(true);
    if (m_pProgram) {
        char stored[kCommentChars + 1];
        char shown[kCommentChars + 1];
        // Compares what the program holds with what the field shows and sets the field only if
        // they differ within the given length.
        auto recheck = [&](int32_t index, const char* source, int32_t length) {
            ExtractString(stored, source, length);
            Text(index).GetText(shown, sizeof(shown));
            if (std::strncmp(stored, shown, size_t(length)) != 0)
                SetEditText(index, stored);
        };
        recheck(kTextName, reinterpret_cast<const char*>(m_pProgram->GetParam()), kNameChars);
        recheck(kTextProgrammer, m_pProgram->m_sData.m_szProgrammer, kProgrammerChars);
        if (m_pProgram->m_sData.m_iPriority != Text(kTextPriority).GetValue())
            OnPriorityChanged(&Text(kTextPriority), m_pProgram->m_sData.m_iPriority, this);
        recheck(kTextComment, m_pProgram->m_sData.m_szComment, kCommentChars);
    }
}

// The number is what ControlMessage and CheckParameter read back later, the text is what the field
// displays; both have to be set together or the message would disagree with the field.
void CProgramEditLayer::ShowText(int32_t index, int32_t value, const char* text) {
    CCustomEditText& field = Text(index);
    field.SetValue(value);
    field.SetPtrValue(const_cast<char*>(text), true);
}

void CProgramEditLayer::SetLedValue(int32_t value) {
    LightLed(m_aLed, kLedCount, value, 3);
}

int32_t CProgramEditLayer::GetLedValue() {
    return LitLed(m_aLed, kLedCount);
}

// Derives what is enabled from the voice mode, the timbre switches and the vocoder switch, and
// closes the child editors of a part that is off. It can be called at any change, since it works
// from the current state and not from what changed.
void CProgramEditLayer::SetControlDim() {
    const int32_t mode = GetParameter(kRowCombComposed, kCombVoiceMode);
    // Timbre 2's channel can be set in multi mode only and the split key in split mode only; in
    // single mode both are dimmed.
    Text(kTextTimbre2Channel).SetEnabled(mode == kVoiceModeMulti);
    Text(kTextSplitKey).SetEnabled(mode == kVoiceModeSplit);
    // Control numbers of the buttons belonging to each timbre. They are written out here, so they
    // have to follow when the controls are renumbered.
    static constexpr int32_t kTimbreButtons[2][4] = {{10, 14, 12, 16}, {11, 15, 13, 17}};
    for (int32_t t = 0; t < 2; ++t) {
        // The state is taken from the switch on the panel, not from the parameter, so a handler
        // must set the switch before it calls this.
        const bool on = m_aSwitch[(t ? kSwitchTimbre2 : kSwitchTimbre1) - kFirstSwitch].GetValue();
        for (int32_t b : kTimbreButtons[t])
            m_aButton[b - kFirstButton].SetEnabled(on);
        // The first four knobs come in pairs: timbre index 0 owns knobs 0 and 2, index 1 owns 1
        // and 3.
        m_aKnob[t].SetEnabled(on);
        m_aKnob[2 + t].SetEnabled(on);
        // An editor left open would go on editing a timbre whose buttons can no longer be reached.
        if (!on) {
            CloseTimbreEditWindow(t);
            CloseModSeqEditWindow(t);
            CloseInsertFxEditWindow(t);
            CloseDetailEditWindow(t);
        }
        UpdateDisplay(t);
    }
    const bool vocoder = GetParameter(kRowCombComposed, kCombVocoderSwitch) == 1;
    m_aButton[kButtonVocoder - kFirstButton].SetEnabled(vocoder);
    m_aButton[kButtonVocoderKnobAssign - kFirstButton].SetEnabled(vocoder);
    // The program detail editor goes together with the vocoder editor when the vocoder is switched
    // off.
    if (!vocoder) {
        CloseVocoderEditWindow();
        CloseProgramDetailEditWindow();
    }
}

// ---- change handlers ----

void CProgramEditLayer::OnKnobChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    // The clipped value replaces the reported one, so the parameter gets exactly what the knob
    // shows.
    value = ClipShow(layer, control, value);
    layer->SetControlParameter(control, value);
    layer->Modified();
}

void CProgramEditLayer::OnSwitchChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    CProgramEditLayer* self = Self(layer);
    value = std::clamp(value, 0, 1);
    // The switch is set before SetControlDim runs below, which reads the timbre switches back from
    // the panel.
    if (CCustomControl* custom = layer->GetCustomControl(layer->GetControlIndex(control)))
        custom->SetValue(value);
    layer->SetControlParameter(control, value);
    layer->Modified();
    const int32_t i = layer->GetControlIndex(control);
    // These two switches are passed on to the program list, which is told to read the program's
    // entry again.
    if (i == kSwitchArp || i == kSwitchVocoder)
        self->SendListParameterChangeMessage();
    if (i == kSwitchTimbre1 || i == kSwitchTimbre2 || i == kSwitchVocoder || i == kSwitchMasterFx)
        self->SetControlDim();
}

void CProgramEditLayer::OnLedChanged(CIxoControl*, int32_t value, CBaseLayer* layer) {
    CProgramEditLayer* self = Self(layer);
    self->SetLedValue(value);
    // The mode is read back from the LEDs instead of taken from the argument, so what is stored is
    // what is lit. The LEDs share this one parameter, which is why the reporting control does not
    // matter.
    layer->SetParameter(kRowCombComposed, kCombVoiceMode, self->GetLedValue());
    layer->Modified();
    self->SetControlDim();
}

void CProgramEditLayer::OnBitmapListChanged(CIxoControl*, int32_t value, CBaseLayer* layer) {
    // The picture is display only: one of four images is chosen and no parameter is written.
    Self(layer)->m_sVoicePicture.SetValue(std::clamp(value, 0, 3), true);
}

// Separates the two forms of a value: value is what the field holds, stored is what goes to the
// parameter. They differ for the tempo, where 120 is stored as 1200.
void CProgramEditLayer::StoreText(CIxoControl* control, int32_t index, int32_t value,
                                  const char* text, int32_t stored) {
    ShowText(index, value, text);
    SetControlParameter(control, stored);
}

void CProgramEditLayer::StoreNumber(CIxoControl* control, int32_t index, int32_t value,
                                    int32_t shown, int32_t stored) {
    // Twelve bytes hold the longest 32-bit number, -2147483648, with its terminator.
    char text[12];
    std::snprintf(text, sizeof(text), "%d", shown);
    StoreText(control, index, value, text, stored);
}

void CProgramEditLayer::OnCategoryChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    value = std::clamp(value, 0, 15);
    char name[kValueTextSize];
    // The name is asked for each time and not kept, because a category can be renamed while the
    // editor is open.
    layer->GetCategoryName(name, value, sizeof(name));
    Self(layer)->StoreText(control, kTextCategory, value, name, value);
    layer->Modified();
}

void CProgramEditLayer::OnPriorityChanged(CIxoControl*, int32_t value, CBaseLayer* layer) {
    CProgramEditLayer* self = Self(layer);
    value = std::clamp(value, 0, kValueTextPriorityCount - 1);
    self->ShowText(kTextPriority, value, g_pStringsPriority[value]);
    // The priority goes directly into the record and not through SetControlParameter, so the write
    // switch has to be tested here. Without this test, loading would overwrite an out-of-range
    // priority with the clipped one.
    if (layer->m_bWritesEnabled && layer->GetProgramRecord())
        layer->GetProgramRecord()->m_sData.m_iPriority = value;
    layer->Modified();
}

void CProgramEditLayer::OnOctaveChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    // An out-of-range stored octave is shown clipped, not rewritten, while loading.
    value = std::clamp(value, 0, 4);
    // The stored 0..4 is shown as -2..2, so 2 appears as 0.
    Self(layer)->StoreNumber(control, kTextOctave, value, value - 2, value);
    layer->Modified();
}

void CProgramEditLayer::OnArpTempoChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    value = std::clamp(value, 20, 300);
    // The field counts whole beats, 20 to 300, and the parameter tenths, so it gets 200 to 3000.
    Self(layer)->StoreNumber(control, kTextArpTempo, value, value, value * 10);
    layer->Modified();
}

void CProgramEditLayer::OnTimbre2ChChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    // 0..15 are the channels shown as 1..16; the extra value 16 means the global channel and is
    // shown as a word.
    value = std::clamp(value, 0, 16);
    if (value == 16)
        Self(layer)->StoreText(control, kTextTimbre2Channel, value, "GLOBAL", value);
    else
        Self(layer)->StoreNumber(control, kTextTimbre2Channel, value, value + 1, value);
    layer->Modified();
}

void CProgramEditLayer::OnSplitKeyChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    // The key is a MIDI note number, 0..127, and is shown by its note name.
    value = std::clamp(value, 0, 127);
    char text[16];
    UtilityNoteNumberToStr(text, value);
    Self(layer)->StoreText(control, kTextSplitKey, value, text, value);
    layer->Modified();
}

void CProgramEditLayer::OnOctaveSwChanged(CIxoControl* control, int32_t value, CBaseLayer* layer) {
    value = std::clamp(value, 0, 6);
    // The stored 0..6 is shown as -3..3, a wider range than that of the octave field above.
    Self(layer)->StoreNumber(control, kTextOctaveSwitch, value, value - 3, value);
    layer->Modified();
}

void CProgramEditLayer::OnArpTimbreAssignChanged(CIxoControl* control, int32_t value,
                                                 CBaseLayer* layer) {
    value = std::clamp(value, 0, 2);
    Self(layer)->StoreText(control, kTextArpTimbreAssign, value, g_pStringsArpTimbreAssign[value],
                           value);
    Self(layer)->SetControlDim();
    layer->Modified();
}

// ---- user edits ----

void CProgramEditLayer::OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t v) {
    const int32_t i = GetControlIndex(control);
    CCustomControl* custom = GetCustomControl(i);
    // A button holds no value to store. It opens its window and shows its message, and returns
    // before the path for parameter edits.
    if (custom && custom->GetControlType() == CUSTOMCTRL_BUTTON) {
        OnButton(i, v);
        ControlMessage(control);
        return;
    }
    ExecuteUserEdit(control, v);
}

bool CProgramEditLayer::EditValue(int32_t i, CIxoControl* control, int32_t reported,
                                  int32_t& value) {
    CCustomControl* custom = GetCustomControl(i);
    // The voice picture cannot be edited, so it is refused before the base class works out a
    // value.
    if (!custom || custom->GetControlType() == CUSTOMCTRL_BITMAP_LIST ||
        !CBaseLayer::EditValue(i, control, reported, value))
        return false;
    // The text fields other than the tempo count from 0. The tempo starts at 20 and is left to its
    // own handler to clip.
    if (custom->GetControlType() == CUSTOMCTRL_EDIT_TEXT && i != kTextArpTempo) {
        value = std::clamp(value, 0, custom->GetMaxValue());
        // With a single timbre there is nothing else to assign, so an edit to 2 becomes 0.
        // TrackMenu keeps to the same rule by enabling only the first item.
        if (i == kTextArpTimbreAssign &&
            GetParameter(kRowCombComposed, kCombVoiceMode) == kVoiceModeSingle)
            value = 0;
    }
    return true;
}

void CProgramEditLayer::AfterEdit(int32_t i, CIxoControl*, int32_t) {
    // The handlers of the category and of the voice mode send no list message themselves, so it
    // goes out here after the edit.
    if (i == kSwitchArp || i == kSwitchVocoder || i == kTextCategory ||
        GetCustomControl(i)->GetControlType() == CUSTOMCTRL_LED)
        SendListParameterChangeMessage();
}

void CProgramEditLayer::OnButton(int32_t index, int32_t value) {
    // The window opens when the button reports 0; other values do nothing. OpenChild turns away a
    // slot number outside its table.
    if (value == 0)
        OpenChild(sm_asControl[size_t(index)].m_iSlot);
}

void CProgramEditLayer::OnIxoCtrlPtrValueChanged(CIxoControl* control, void* text) {
    const int32_t i = GetControlIndex(control);
    const char* typed = static_cast<const char*>(text);
    // A null text counts as an empty one, so the functions below can read it without a test.
    if (!typed)
        typed = "";
    if (i == kTextName)
        OnNameTyped(typed);
    else if (i == kTextProgrammer || i == kTextComment)
        OnInfoTyped(i, typed);
}

void CProgramEditLayer::OnNameTyped(const char* typed) {
    bool multiByte = false;
    // Looks at no more than the eight characters that would be kept. One byte with its top bit set
    // is enough to refuse the whole name, and a character beyond the eighth does not matter.
    for (int32_t j = 0; j < kNameChars && typed[j]; ++j)
        multiByte |= (static_cast<unsigned char>(typed[j]) & 0x80) != 0;
    if (multiByte) {
        LogPrintf("Can not use multi byte character.");
    } else if (m_pProgram) {
        char name[kNameChars + 1];
        ExtractString(name, typed, kNameChars);
        SetEditText(kTextName, name);
        // The name is held twice, as a terminated text for the list and as the fixed eight
        // characters at the start of the parameter block. Both have to change together.
        std::snprintf(m_pProgram->m_sData.m_szListName, sizeof(m_pProgram->m_sData.m_szListName),
                      "%s", name);
        char* record = reinterpret_cast<char*>(m_pProgram->GetParam());
        FillSpaceString(record, name, kNameChars);
        Modified();
        if (g_sGlobal.m_pMidiManager)
            for (int32_t j = 0; j < kNameChars; ++j)
                g_sGlobal.m_pMidiManager->SendParameterChange(0, j,
                                                              static_cast<uint8_t>(record[j]));
    }
    // This goes out after a refused name as well. An editor layer that receives it runs
    // CheckParameter, which puts the stored name back where the field shows something else.
    const tagWindowMessage message = ::SetWindowMessage(WINMSG_CHANGE_PROGRAM_NAME, m_iProgram, 0);
    SendMessageToProgramWindow(message, m_sWindowId, 0);
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->SendMessage(
            SetWindowId(m_sWindowId.m_uLibrary, 0, 0, 0, WINKIND_PROGRAM_LIST, LAYERKIND_LAYER),
            message, this, 49);
}

void CProgramEditLayer::OnInfoTyped(int32_t index, const char* typed) {
    if (!m_pProgram)
        return;
    // The programmer and the comment differ only in length and place, so one path serves both.
    // Unlike the name, they are not sent as parameter changes here.
    const bool programmer = index == kTextProgrammer;
    const int32_t length = programmer ? kProgrammerChars : kCommentChars;
    char* field = programmer ? m_pProgram->m_sData.m_szProgrammer : m_pProgram->m_sData.m_szComment;
    char text[kCommentChars + 1];
    ExtractString(text, typed, length);
    SetEditText(index, text);
    // The extra byte carries the terminator of a text that fills its whole length, so the fields
    // take 25 and 65 bytes.
    std::memcpy(field, text, size_t(length) + 1);
    Modified();
    SendListParameterChangeMessage();
}

void CProgramEditLayer::SendListParameterChangeMessage() {
    if (!g_sGlobal.m_pWindowManager)
        return;
    // The message is addressed to the list window of this library and carries the program number,
    // by which the list can find the entry.
    g_sGlobal.m_pWindowManager->SendMessage(
        SetWindowId(m_sWindowId.m_uLibrary, 0, 0, 0, WINKIND_PROGRAM_LIST, LAYERKIND_LAYER),
        ::SetWindowMessage(WINMSG_CHANGE_LIST_PARAMETER, m_iProgram, 0), this, 49);
}

bool CProgramEditLayer::OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t, int32_t, int32_t) {
    const int32_t i = GetControlIndex(control);
    // A single click on a typed text does nothing more: editing begins with the double click, and
    // a running edit is not ended by a click into one of these fields.
    if (i == kTextName || i == kTextProgrammer || i == kTextComment)
        return true;
    // A click on any other control first ends the typing, so an unfinished text is not left open
    // while another value changes.
    for (int32_t t : {kTextName, kTextProgrammer, kTextComment})
        if (Text(t).IsEditing())
            Text(t).LeaveEdit();
    if (i != kTextCategory && i != kTextPriority && i != kTextArpTimbreAssign)
        return false;
    return TrackMenu(i);
}

bool CProgramEditLayer::TrackMenu(int32_t i) {
    // Built anew for each click, since category names can change, and gone when the function
    // returns. It is declared out here because it has to outlive the branch that fills it.
    CIxoPopupMenu category;
    CIxoPopupMenu* menu = nullptr;
    if (i == kTextCategory) {
        category.Create(0);
        for (int32_t c = 0; c < 16; ++c) {
            char name[kValueTextSize];
            char item[kValueTextSize + 8];
            GetCategoryName(name, c, sizeof(name));
            // The numbers in the menu count from 1 while the values count from 0, so value 0 reads
            // " 1 : " and its name.
            std::snprintf(item, sizeof(item), "%2d : %s", c + 1, name);
            category.InsertItem(c, c + 1, item);
        }
        menu = &category;
    } else if (i == kTextPriority) {
        menu = m_pPriorityMenu;
        // Without a program, -1 matches no item and nothing is ticked.
        const int32_t priority = m_pProgram ? m_pProgram->m_sData.m_iPriority : -1;
        for (int32_t k = 0; k < menu->GetItemCount(); ++k)
            menu->CheckItem(k, k == priority);
    } else {
        menu = m_pAssignMenu;
        const int32_t assign = GetParameter(kRowCombComposed, kCombArpTimbreAssign);
        const bool single = GetParameter(kRowCombComposed, kCombVoiceMode) == kVoiceModeSingle;
        for (int32_t k = 0; k < menu->GetItemCount(); ++k) {
            menu->CheckItem(k, k == assign);
            // In single mode only item 0 can be chosen, as in EditValue.
            menu->EnableItem(k, !single || k == 0);
        }
    }
    // The popup opens at the top left corner of the field, taken from the control's rectangle.
    CIxoControl* control = CIxoWindowLayer::GetControl(i);
    const int32_t chosen =
        menu->TrackPopup(control->m_sRect.left, control->m_sRect.top, m_pBaseWindow, -1);
    // A negative result means that nothing was chosen, and the program stays as it is.
    if (chosen >= 0) {
        if (i == kTextPriority) {
            // The priority lives in the library, not in the synthesizer's program.
            OnPriorityChanged(control, chosen, this);
            // The priority does not pass through CommitUserEdit, so the messages to the other
            // windows are sent by hand.
            SendChangeParameterMessage(false);
            SendListParameterChangeMessage();
        } else {
            CommitUserEdit(i, control, chosen, false);
        }
    }
    return true;
}

bool CProgramEditLayer::OnIxoCtrlMouseLButtonDoubleClick(CIxoControl* control, int32_t, int32_t,
                                                         int32_t) {
    const int32_t i = GetControlIndex(control);
    if (i != kTextName && i != kTextProgrammer && i != kTextComment)
        return false;
    char shown[kCommentChars + 1];
    // Typing starts from the text now shown, not from an empty field.
    Text(i).GetText(shown, sizeof(shown));
    Text(i).EnterEdit(shown);
    return true;
}

bool CProgramEditLayer::OnIxoCtrlMouseMove(CIxoControl* control, int32_t, int32_t, int32_t) {
    PointAt(control);
    ControlMessage(control);
    return false;
}

// Shows the caption and value of a control in the window's message, for pointing at it as well as
// for pressing a button. The form of the value depends first on the type of control, then, for
// text fields, on which field it is.
void CProgramEditLayer::ControlMessage(CIxoControl* control) {
    const int32_t i = GetControlIndex(control);
    CCustomControl* custom = GetCustomControl(i);
    if (i < 0 || !custom)
        return;
    const char* caption = sm_asControl[size_t(i)].m_pCaption;
    // A control without a caption also removes the message that the previous one left behind.
    if (!caption) {
        if (m_pBaseWindow)
            m_pBaseWindow->HideMessage();
        return;
    }
    const int32_t v = custom->GetValue();
    char text[kValueTextSize];
    switch (custom->GetControlType()) {
    case CUSTOMCTRL_KNOB:
        // The first two knobs are the timbres' pan and have their own way of showing a value.
        if (i < 2)
            MessagePanValue(control, caption, v);
        else
            MessageDirectValue(control, caption, v);
        return;
    case CUSTOMCTRL_SWITCH:
        MessageOnOffValue(control, caption, v != 0);
        return;
    case CUSTOMCTRL_BUTTON:
        MessageNoValue(control, caption);
        return;
    case CUSTOMCTRL_LED: {
        // The mode belongs to the LEDs as a group, so it is asked of them together and not taken
        // from the value of the one pointed at.
        const int32_t mode = GetLedValue();
        MessageStrValue(control, caption,
                        TableText(g_pStringsVoiceMode, kValueTextVoiceModeCount, mode));
        return;
    }
    default:
        break;
    }
    switch (i) {
    case kTextCategory:
        GetCategoryName(text, v, sizeof(text));
        MessageStrValue(control, caption, text);
        break;
    case kTextTimbre2Channel:
        if (v == 16) {
            MessageStrValue(control, caption, "GLOBAL CHANNEL");
        } else {
            std::snprintf(text, sizeof(text), "%d", v + 1);
            MessageStrValue(control, caption, text);
        }
        break;
    case kTextSplitKey:
        UtilityNoteNumberToStr(text, v);
        MessageStrValue(control, caption, text);
        break;
    case kTextOctaveSwitch:
        // The same offsets as in the change handlers, 3 here and 2 for the octave, so message and
        // field agree.
        MessageDirectValue(control, caption, v - 3);
        break;
    case kTextOctave:
        MessageDirectValue(control, caption, v - 2);
        break;
    case kTextArpTimbreAssign:
        MessageStrValue(control, caption,
                        TableText(g_pStringsArpTimbreAssign, kValueTextArpTimbreAssignCount, v));
        break;
    case kTextPriority:
        MessageStrValue(control, caption,
                        TableText(g_pStringsPriority, kValueTextPriorityCount, v));
        break;
    case kTextName:
    case kTextProgrammer:
        Text(i).GetText(text, sizeof(text));
        MessageStrValue(control, caption, text);
        break;
    case kTextComment: {
        char comment[kCommentChars + 1];
        Text(i).GetText(comment, sizeof(comment));
        // A comment of 26 characters or more is cut to its first 25 and three dots; one of 25 is
        // still shown whole.
        if (std::strlen(comment) >= 26)
            std::snprintf(comment + 25, sizeof(comment) - 25, "...");
        MessageStrValue(control, caption, comment);
        break;
    }
    default:
        // The tempo ends here, as its field already holds whole beats per minute.
        MessageDirectValue(control, caption, v);
        break;
    }
}

// ---- messages and drawing ----

void CProgramEditLayer::OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                                          CWindowManagerListener* sender) {
    switch (message.m_iId) {
    case WINMSG_CHANGE_PARAMETER:
    case WINMSG_RECEIVE_PARAMETER:
        // Parameter messages about another program stop here. The name message enters below this
        // test and runs the check whatever program it names.
        if (message.m_iP1 != m_iProgram)
            break;
        [[fallthrough]];
    case WINMSG_CHANGE_PROGRAM_NAME:
        CheckParameter();
        UpdateDisplay(0);
        UpdateDisplay(1);
        break;
    case WINMSG_CHANGE_GLOBAL_PARAMETER: {
        // Only a category name may have changed: show it again, the program stays as it is.
        const WritesOff off(this);
        OnCategoryChanged(&Text(kTextCategory), ReadControl(kTextCategory), this);
        break;
    }
    default:
        CBaseLayer::OnMessageReceived(bus, message, sender);
        break;
    }
}

void CProgramEditLayer::OnTimer() {
    CSemaphoreLock lock(g_sGlobal.m_pSemaphore);
    // If the global semaphore is not obtained, the whole tick is dropped, drawing included, and
    // the hover time does not advance.
    if (!lock.IsHeld())
        return;
    for (int32_t t : {kTextName, kTextProgrammer, kTextComment})
        Text(t).OnIdle(kTimerMs);
    // While something is dragged over the window, each tick adds 30 ms. Counted from 0, ten ticks
    // make 300, which is not yet above the limit, so the window is activated at the eleventh. The
    // flag keeps this to once until the drag has left.
    if (m_bDragInside && !m_bHoverActivated) {
        m_iDragHoverTime += kTimerMs;
        if (m_iDragHoverTime > kHoverActivateMs) {
            m_bHoverActivated = true;
            SendWindowActivateMessage();
        }
    } else if (!m_bDragInside) {
        m_bHoverActivated = false;
    }
    DrawControls(m_pBackground, kLogoRight);
}

// ---- child windows ----

void CProgramEditLayer::OpenChild(int32_t slot) {
    if (slot < 0 || slot >= kProgramChildSlotCount || !m_pBaseWindow)
        return;
    // A time-out means another Open or Close still runs: doing this one too would race it.
    CSemaphoreLock lock(m_pLock.get());
    if (!lock.IsHeld())
        return;
    // A window that is already open is kept and only shown and activated again.
    CBaseWindow* window = m_apChild[slot];
    if (!window) {
        const tagProgramChildSlot& where = g_asProgramChildSlot[slot];
        const tagProgramChildKind* kind = FindProgramChildKind(where.m_iWindowKind);
        if (!kind)
            return;
        m_pBaseWindow->HideMessage();
        int32_t x = 0;
        int32_t y = 0;
        m_pBaseWindow->GetWindowPosition(&x, &y);
        // Without a stored position the child opens 30 pixels right of and below this window.
        x += 30;
        y += 30;
        if (m_pProgram) {
            // Kinds that exist per timbre have two records side by side. The mod sequence editor
            // with base record 9 uses 9 for timbre index 0 and 10 for index 1.
            const int32_t record = kind->m_iRecord + (kind->m_bPerTimbre ? where.m_iTimbre : 0);
            const tagProgramWindowInfo& info = m_pProgram->m_sData.m_asWindowInfo[record];
            // An x of -1 marks a record without a stored position.
            if (info.m_iX != -1) {
                x = info.m_iX;
                y = info.m_iY;
            }
        }
        // The child inherits a copy of this window's parameters, with only the parent replaced.
        tagWindowParam param = m_pBaseWindow->m_sWindowParam;
        param.m_pParent = m_pBaseWindow;
        window = kind->m_pNew();
        // The slot is filled before the window is created, so ForgetChild can already find it if
        // it is called meanwhile.
        m_apChild[slot] = window;
        if (!kind->m_pCreate(window, kind->m_pTitle, x, y, param, m_iProgram, where.m_iTimbre)) {
            // The slot is cleared only if it still holds this window, because creation may have
            // run code that changed it.
            if (m_apChild[slot] == window)
                m_apChild[slot] = nullptr;
            delete window;
            LogPrintf("%s could not be opened.", kind->m_pTitle);
            return;
        }
    }
    // Activation may send the program and pump events: nothing of ours is held meanwhile.
    lock.Release();
    window->Show();
    // Showing may have led to the window being closed. The pointer is therefore compared with the
    // slot, without following it, before it is used again.
    if (m_apChild[slot] == window)
        window->Activate();
}

void CProgramEditLayer::CloseChild(int32_t slot) {
    if (slot < 0 || slot >= kProgramChildSlotCount)
        return;
    CSemaphoreLock lock(m_pLock.get());
    // A time-out leaves the window open, since another call is still working on the slots.
    if (!lock.IsHeld())
        return;
    // An empty slot is no error, so callers need not know whether the window is open.
    if (CBaseWindow* window = m_apChild[slot]) {
        window->Destroy(false);
        m_apChild[slot] = nullptr;
    }
}

void CProgramEditLayer::CloseAllChildren() {
    for (CBaseWindow*& slot : m_apChild) {
        if (CBaseWindow* window = slot) {
            // Each child hears that its parent is closing before it is destroyed, while it can
            // still act on that.
            window->OnParentClose();
            window->Destroy(false);
            slot = nullptr;
        }
    }
}

// Clears the slot of a window that goes away by itself; it destroys nothing. The argument is only
// compared by address. The result tells whether the window was one of the children.
bool CProgramEditLayer::ForgetChild(void* window) {
    // The null test matters: a null argument would otherwise match the first empty slot and be
    // reported as found.
    for (CBaseWindow*& slot : m_apChild)
        if (window && slot == window) {
            slot = nullptr;
            return true;
        }
    return false;
}

// ---- display ----

namespace {

// {in use, row group (n < 18) or row, index}: the summary's parameters.
struct DisplayParameter {
    int32_t used, row, index;
};
constexpr DisplayParameter kDisplayParameter[24] = {
    {1, 0, 23},  {1, 0, 27},  {1, 0, 28}, {1, 0, 24}, {1, 0, 32}, {1, 0, 33},
    {1, 0, 40},  {1, 0, 41},  {1, 0, 42}, {1, 0, 48}, {1, 0, 49}, {1, 0, 64},
    {1, 1, 0},   {1, 2, 16},  {1, 5, 1},  {1, 5, 49}, {1, 5, 0},  {1, 5, 48},
    {1, 113, 0}, {1, 113, 6}, {1, 0, 0},  {1, 96, 1}, {1, 97, 0}, {0, 0, 0},
};
// One line of rows per timbre; the second number of an entry with n below 18 picks the column.
// Entry 13, {1, 2, 16}, thus reads index 16 of row 29 for the first timbre and of row 45 for the
// second.
constexpr int32_t kParamGroup[2][6] = {{21, 28, 29, 30, 31, 25}, {37, 44, 45, 46, 47, 41}};
// In the order of the values that GetDisplayParameter returns for n = 20.
constexpr const char* kCarrierSource[3] = {"Audio Input 1", "Timbre 2", "Formant Motion"};

// A stored byte used as an index into a name table: out-of-range values never leave the table.
template <size_t N> const char* Name(const char (&table)[N][kValueTextSize], int32_t i) {
    return table[std::clamp(i, 0, int32_t(N) - 1)];
}

bool IsWideInsertType(int32_t type) {
    // The type is clipped before the lookup, and a type without a catalog entry counts as not
    // wide.
    const tagFxType* fx = GetFxTypePtr(std::clamp(type, 0, 30), false);
    return fx && fx->m_iWide != 0;
}

} // namespace

int32_t CProgramEditLayer::GetDisplayParameter(int32_t timbre, int32_t n) {
    // An unknown timbre, a number outside the table and the unused last entry read as 0.
    if (timbre < 0 || timbre > 1 || n < 0 || n > 23 || !kDisplayParameter[n].used)
        return 0;
    // The carrier source is put together from two parameters, and its table entry is not read.
    // Index 5 set to 1 wins and gives 2; otherwise index 1 decides between 1 and 0.
    if (n == 20) {
        if (GetParameter(80, 5) == 1)
            return 2;
        return GetParameter(80, 1) != 0 ? 1 : 0;
    }
    const DisplayParameter& p = kDisplayParameter[n];
    // From entry 18 on, the row is used as it stands, so these values are the same for both
    // timbres. For n = 4 and the second timbre, column 0 gives row 37, index 32.
    const int32_t row = n < 18 ? kParamGroup[timbre][p.row] : p.row;
    return GetParameter(row, p.index);
}

void CProgramEditLayer::SetDisplay(int32_t index, const char* text, bool enabled) {
    CCustomStaticText& line = Display(index);
    line.SetPtrValue(const_cast<char*>(text), true);
    // The enabled state is touched only when it changes, while the text is set each time.
    if (line.GetEnabled() != enabled)
        line.SetEnabled(enabled);
}

// Rebuilds the summary lines of one timbre, and with them the lines common to the program. Lines
// are dimmed and not emptied when their part is off. Without a program nothing is written.
void CProgramEditLayer::UpdateDisplay(int32_t t) {
    if (t < 0 || t > 1 || !m_pProgram)
        return;
    auto p = [this, t](int32_t n) { return GetDisplayParameter(t, n); };
    const bool on = GetParameter(t ? 32 : 16, 0) != 0;
    // Each timbre has fifteen lines, so the second starts at 15 and the common lines follow from
    // 30.
    const int32_t first = kFirstDisplay + 15 * t;
    // The .40 in the formats bounds each name: the longest wave text is 40 + 2 + 40 = 82
    // characters, which fits its 96 bytes, and the lines built below stay within 160.
    char wave[96];
    char line[160];
    // Column 1: oscillators, noise, filters.
    const int32_t w = p(0);
    // Wave 6 has a second choice of its own, shown in brackets after its name.
    if (w == 6)
        std::snprintf(wave, sizeof(wave), "%.40s(%.40s)", g_pStringsOsc1Wave[6],
                      Name(g_pStringsVabeWave, p(1)));
    else
        std::snprintf(wave, sizeof(wave), "%.40s", Name(g_pStringsOsc1Wave, w >= 8 ? 7 : w));
    // The modulation is named only when it is in use; 0 leaves the square brackets out.
    if (p(3) != 0)
        std::snprintf(line, sizeof(line), "%.40s[%.40s], Level:%d", wave,
                      Name(g_pStringsOsc1Mod, p(3)), p(6));
    else
        std::snprintf(line, sizeof(line), "%.40s, Level:%d", wave, p(6));
    SetDisplay(first, line, on);
    if (p(5) != 0)
        std::snprintf(line, sizeof(line), "%.40s[%.40s], Level:%d", Name(g_pStringsOsc2Wave, p(4)),
                      Name(g_pStringsOsc2Mod, p(5)), p(7));
    else
        std::snprintf(line, sizeof(line), "%.40s, Level:%d", Name(g_pStringsOsc2Wave, p(4)), p(7));
    SetDisplay(first + 1, line, on);
    std::snprintf(line, sizeof(line), "Noise, Level:%d", p(8));
    SetDisplay(first + 2, line, on);
    // The second filter is named only when this parameter is not 0.
    if (p(9) != 0)
        std::snprintf(line, sizeof(line), "Filter1 : %.40s, Filter2 : %.40s",
                      Name(g_pStringsFilter1Balance, p(10)), Name(g_pStringsFilter2Type, p(11)));
    else
        std::snprintf(line, sizeof(line), "Filter1 : %.40s", Name(g_pStringsFilter1Balance, p(10)));
    SetDisplay(first + 3, line, on);
    // Column 2: the mod sequence.
    const bool sequence = on && p(12) != 0;
    SetDisplay(first + 5, Name(g_pStringsModSeqDestination, p(13)), sequence);
    // Column 3: the insert effects; a wide effect 1 takes effect 2's place and the reverse.
    const int32_t type1 = std::clamp(p(14), 0, 30);
    // Both types are clipped first, because they index the name table directly here and each
    // line's state depends on the other effect's type.
    const int32_t type2 = std::clamp(p(15), 0, 30);
    if (p(16) != 0)
        SetDisplay(first + 10, g_pStringsIFxType[type1], on && !IsWideInsertType(type2));
    else
        SetDisplay(first + 10, "Off", false);
    if (p(17) != 0)
        SetDisplay(first + 11, g_pStringsIFxType[type2], on && !IsWideInsertType(type1));
    else
        SetDisplay(first + 11, "Off", false);
    // The arpeggiator, vocoder and master-effect lines.
    std::snprintf(line, sizeof(line), "%.40s%.40s", Name(g_pStringsArpType, p(18)),
                  p(19) == 1 ? " [Latch]" : "");
    // The lines from here on do not depend on the timbre, so updating either one writes the same
    // result.
    SetDisplay(kFirstDisplay + 30, line, GetParameter(112, 1) == 1);
    SetDisplay(kFirstDisplay + 31, kCarrierSource[std::clamp(p(20), 0, 2)],
               GetParameter(kRowCombComposed, kCombVocoderSwitch) == 1);
    const int32_t master = std::clamp(p(21), 0, 30);
    SetDisplay(kFirstDisplay + 33, g_pStringsMFxType[master], true);
    const int32_t d = p(22);
    // A value of 30 shows as 70:30; the two ends are written as words.
    if (d <= 0)
        std::snprintf(line, sizeof(line), "Dry/Wet: Dry");
    else if (d >= 100)
        std::snprintf(line, sizeof(line), "Dry/Wet: Wet");
    else
        std::snprintf(line, sizeof(line), "Dry/Wet: %d:%d", 100 - d, d);
    // Without a master effect, type 0, the balance is dimmed, while the line with the effect's
    // name stays enabled.
    SetDisplay(kFirstDisplay + 34, line, master != 0);
}

bool CProgramEditLayer::OnIxoMouseLButtonDoubleClick(CIxoMouse*, int x, int y, int32_t) {
    auto inside = [x, y](int32_t l, int32_t t, int32_t r, int32_t b) {
        // All four edges belong to the area.
        return l <= x && x <= r && t <= y && y <= b;
    };
    int32_t kind = 0;
    int32_t timbre = -1;
    // The order of the tests counts: the timbre is meaningful only once an area was hit. The range
    // test relies on the per-timbre parts lying between kPartSynth and kPartInsertFx, and a timbre
    // that is off opens nothing.
    if (CheckOnDragArea(&kind, &timbre, x, y) && kind >= kPartSynth && kind <= kPartInsertFx &&
        TimbreOn(timbre)) {
        if (kind == kPartSynth)
            OpenTimbreEditWindow(timbre);
        else if (kind == kPartModSeq)
            OpenModSeqEditWindow(timbre);
        else
            OpenInsertFxEditWindow(timbre);
        return true;
    }
    if (inside(274, 368, 394, 408)) {
        // While the vocoder is off, its area does not open the editor that SetControlDim closes in
        // that state.
        if (GetParameter(kRowCombComposed, kCombVocoderSwitch) != 1)
            return false;
        OpenVocoderEditWindow();
        return true;
    }
    // The master effect and the arpeggiator below open whatever their switches say.
    if (inside(418, 368, 578, 408)) {
        OpenMasterFxEditWindow();
        return true;
    }
    if (inside(90, 367, 210, 379)) {
        OpenArpEditWindow();
        return true;
    }
    return false;
}
