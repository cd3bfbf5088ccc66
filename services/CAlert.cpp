/*
 * Turns a style number into buttons and an icon, asks the question and maps the pressed index back
 * to an answer code. Alert and SaveAlert both build a Request and pass it to Ask, which hands it
 * to the test responder if one is set and otherwise to the real box. Alert uses its style table in
 * both directions, so labels and answers must keep the same order. A failed box or an index out of
 * range yields a fallback answer.
 */
#include "CAlert.h"

#include "CDialogFlag.h"
#include "IxoAlertBox.h"

namespace {

// Built on first use, so SetResponder works even during static initialisation elsewhere.
CAlert::Responder& TestResponder() {
    static CAlert::Responder responder;
    return responder;
}

struct tagStyleButtons {
    int m_iStyle;
    const char* m_apLabel[3];
    int m_aiAnswer[3];
    int m_iCancelButton; // index pressed by Escape and the close box
};

// Buttons in the order shown (default first) and the answer of each.
const tagStyleButtons s_asStyleButtons[] = {
    {CAlert::kStyleOk, {"OK", nullptr, nullptr}, {CAlert::kAnswerOk, 0, 0}, 0},
    {CAlert::kStyleOkCancel,
     {"OK", "Cancel", nullptr},
     {CAlert::kAnswerOk, CAlert::kAnswerCancel, 0},
     1},
    {CAlert::kStyleYes, {"Yes", nullptr, nullptr}, {CAlert::kAnswerYes, 0, 0}, 0},
    {CAlert::kStyleYesNoCancel,
     {"Yes", "No", "Cancel"},
     {CAlert::kAnswerYes, CAlert::kAnswerNo, CAlert::kAnswerCancel},
     2},
};

// Only the low nibble counts: style 0x43 gives 3, the OK/Cancel entry. Null when no entry has that
// number.
const tagStyleButtons* FindStyle(int style) {
    for (const tagStyleButtons& entry : s_asStyleButtons)
        if (entry.m_iStyle == (style & 0x0F))
            return &entry;
    return nullptr;
}

// Compares the whole nibble rather than single bits, so two icons combined, as in 0x60, give None.
CAlert::Icon IconOfStyle(int style) {
    switch (style & 0xF0) {
    case CAlert::kIconPlain:
        return CAlert::Icon::Plain;
    case CAlert::kIconStop:
        return CAlert::Icon::Stop;
    case CAlert::kIconNote:
        return CAlert::Icon::Note;
    case CAlert::kIconCaution:
        return CAlert::Icon::Caution;
    default:
        return CAlert::Icon::None;
    }
}

EIxoAlertIcon ToBoxIcon(CAlert::Icon icon) {
    switch (icon) {
    case CAlert::Icon::Stop:
        return EIxoAlertIcon::Stop;
    case CAlert::Icon::Note:
        return EIxoAlertIcon::Note;
    case CAlert::Icon::Caution:
        return EIxoAlertIcon::Caution;
    default:
        return EIxoAlertIcon::None;
    }
}

// Index of the pressed button, or CAlert::kResponderFailed.
int RunMessageBox(const CAlert::Request& request) {
    tagIxoAlertBox box;
    box.heading = request.heading;
    box.text = request.text;
    box.icon = ToBoxIcon(request.icon);
    box.buttons = request.buttons;
    box.defaultButton = request.defaultButton;
    box.cancelButton = request.cancelButton;
    const int pressed = IxoRunAlertBox(box);
    return pressed == kIxoAlertBoxFailed ? CAlert::kResponderFailed : pressed;
}

} // namespace

CAlert::CAlert() = default;

CAlert::~CAlert() = default;

void CAlert::SetResponder(Responder responder) {
    TestResponder() = std::move(responder);
}

CAlert::Request CAlert::MakeRequest(const char* text, const char* heading, int style) {
    Request request;
    request.heading = heading != nullptr ? heading : "";
    request.text = text != nullptr ? text : "";
    request.icon = IconOfStyle(style);
    // An unknown style leaves the button list empty and cancelButton at -1.
    if (const tagStyleButtons* entry = FindStyle(style)) {
        for (const char* label : entry->m_apLabel)
            if (label != nullptr)
                request.buttons.emplace_back(label);
        request.cancelButton = entry->m_iCancelButton;
    }
    return request;
}

int CAlert::Ask(const Request& request) {
    // Declared first so that the open-dialog count stays raised until the answer is in, on the
    // responder path too.
    CDialogFlag flag;
    IxoBeep();
    if (TestResponder())
        return TestResponder()(request);
    return RunMessageBox(request);
}

int CAlert::Alert(const char* text, const char* heading, int style) {
    const Request request = MakeRequest(text, heading, style);
    const int pressed = Ask(request);
    const tagStyleButtons* entry = FindStyle(style);
    // Negative values are tested before the cast, which would make them huge. The bound is the
    // number of labels, so index 2 of an OK/Cancel alert is refused instead of reading the padding
    // answer. A failed box counts as OK for a kStyleOk alert and as 0 otherwise.
    if (pressed == kResponderFailed || entry == nullptr || pressed < 0 ||
        size_t(pressed) >= request.buttons.size())
        return (style & 0x0F) == kStyleOk ? kAnswerOk : 0;
    return entry->m_aiAnswer[pressed];
}

int CAlert::SaveAlert(const char* name) {
    static const int s_aiAnswer[] = {kAnswerSave, kAnswerDontSave, kAnswerCancel};
    Request request;
    const std::string document = name != nullptr ? name : "";
    request.heading = "Do you want to save the changes you made to \"" + document + "\"?";
    request.text = "Your changes will be lost if you don't save them.";
    request.icon = Icon::Caution;
    request.buttons = {"Save", "Don't Save", "Cancel"};
    request.cancelButton = 2;
    static_assert(std::size(s_aiAnswer) == 3, "one answer per button");
    const int pressed = Ask(request);
    // Failure reads as Cancel, so the caller is not told to discard changes the user never agreed
    // to lose.
    if (pressed < 0 || size_t(pressed) >= std::size(s_aiAnswer))
        return kAnswerCancel;
    return s_aiAnswer[pressed];
}
