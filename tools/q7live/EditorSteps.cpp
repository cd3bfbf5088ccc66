// The program editor and every editor it opens, each looked at and closed again, and the
// pointer over their controls: the caption on the screen, the hand or the arrow.
#include "Finders.h"
#include "Steps.h"

#include "CBaseWindow.h"
#include "CInsertFxEditWindow.h"
#include "CIxoControl.h"
#include "CIxoMouse.h"
#include "CMessageWindowLayer.h"
#include "CProgramEditLayer.h"
#include "CVocoderEditLayer.h"

#include <QImage>
#include <QMenu>
#include <QWidget>

#include <memory>
#include <utility>

namespace q7live {

namespace {

// The insert-effect editor's first TYPE field.
CInsertFxEditLayer* FxLayer(QWidget** sub) {
    *sub = FrontSub();
    CIxoWindow* window = WindowOf(*sub);
    for (int i = 0; window && i < window->GetLayerCount(); ++i)
        if (auto* layer = dynamic_cast<CInsertFxEditLayer*>(window->GetLayer(i)))
            return layer;
    return nullptr;
}

QRect FxTypeRect() {
    QWidget* sub = nullptr;
    CInsertFxEditLayer* layer = FxLayer(&sub);
    CIxoControl* field = layer ? layer->GetControl(CInsertFxEditLayer::kFx1Type) : nullptr;
    if (!field)
        return {};
    const tagIxoRect& r = field->m_sRect;
    return QRect(LayerAt(sub, layer, r.left, r.top), QSize(r.right - r.left, r.bottom - r.top));
}

QPoint FxTypeCentre() {
    return FxTypeRect().center();
}

QImage CaptureFxType() {
    const QRect r = FxTypeRect();
    return r.isEmpty() ? QImage() : LiveDriver::Capture(r);
}

// ---- The pointer over a control ----------------------------------------------------------

// A point of a window's main layer on none of its controls (nor a program editor's drag
// handle), in screen coordinates.
QPoint BarePoint(QWidget* sub) {
    auto* layer = dynamic_cast<CBaseLayer*>(MainLayer(WindowOf(sub)));
    if (!layer)
        return {};
    auto* program = dynamic_cast<CProgramEditLayer*>(layer);
    for (int y = 40; y < layer->GetHeight(); y += 7)
        for (int x = layer->GetWidth() - 190; x > 0; x -= 7) {
            bool free = true;
            for (int32_t i = 0; free && i < layer->GetControlCount(); ++i) {
                const tagIxoRect& r = layer->GetControl(i)->m_sRect;
                // A margin, so that the hand a control shows at its edge stays out of it.
                free = x < r.left - 4 || x > r.right + 4 || y < r.top - 4 || y > r.bottom + 4;
            }
            int32_t kind = 0, timbre = -1;
            if (free && program && program->CheckOnTrackDragArea(&kind, &timbre, x, y))
                free = false;
            if (free)
                return LayerAt(sub, layer, x, y);
        }
    return {};
}

// What X shows for the pointing hand and the arrow, learnt once over our own windows.
const QImage& Hand() {
    static const QImage hand = LiveDriver::CursorOf(Qt::PointingHandCursor);
    return hand;
}
const QImage& Arrow() {
    static const QImage arrow = LiveDriver::CursorOf(Qt::ArrowCursor);
    return arrow;
}

// The message box on the screen: its white frame stands where the window last drew it.
bool BoxOnScreen(QWidget* sub, CMessageWindowLayer* message) {
    const tagIxoRect& r = message->GetLastRect();
    if (r.right <= r.left)
        return false;
    const QImage top = LiveDriver::Capture(
        QRect(LayerAt(sub, message, r.left, r.top), QSize(r.right - r.left, 1)));
    const int white = CountPixels(top, [](QRgb c) { return (c & 0xffffff) == 0xffffff; });
    return top.width() > 0 && white * 10 >= top.width() * 9;
}

// The message layer of the front window (its sub-window in sub).
CMessageWindowLayer* FrontMessage(QWidget** sub) {
    *sub = FrontSub();
    auto* window = dynamic_cast<CBaseWindow*>(WindowOf(*sub));
    return window ? window->GetMessageWindow() : nullptr;
}

void AddProblem(std::string& problem, const std::string& more) {
    problem += (problem.empty() ? "" : "; ") + more;
}

// The front window shows caption beside the pointer and the pointing hand (the arrow over a
// dimmed control).
std::string ShowsCaption(const std::string& caption, bool live) {
    QWidget* sub = nullptr;
    CMessageWindowLayer* message = FrontMessage(&sub);
    if (!message)
        return "no message window in front";
    if (Hand() == Arrow())
        return "the X server shows one image for the hand and the arrow";
    std::string problem;
    if (!message->IsShowing() || caption != message->GetCaption())
        problem = "the message reads \"" + std::string(message->GetCaption()) + "\"" +
                  (message->IsShowing() ? "" : ", hidden") + ", not \"" + caption + "\"";
    else if (!BoxOnScreen(sub, message))
        problem = "the message \"" + caption + "\" is not on the screen";
    if (const QImage shown = LiveDriver::CursorImage(); shown != (live ? Hand() : Arrow()))
        AddProblem(problem, std::string("the pointer is ") +
                                (shown == Arrow()  ? "the arrow"
                                 : shown == Hand() ? "the hand"
                                                   : "neither") +
                                " (cursor " + std::to_string(CIxoMouse::GetCursorIndex()) + ")");
    return problem;
}

// Over the bare background: no message on the screen, the arrow.
std::string ShowsNoCaption() {
    QWidget* sub = nullptr;
    CMessageWindowLayer* message = FrontMessage(&sub);
    if (!message)
        return "no message window in front";
    std::string problem;
    if (message->IsShowing() || BoxOnScreen(sub, message))
        problem = "the message \"" + std::string(message->GetCaption()) + "\" stays";
    if (LiveDriver::CursorImage() != Arrow())
        AddProblem(problem, "the pointer is not the arrow");
    return problem;
}

// The pointer onto a control of the front window: its caption and the hand show (the arrow
// when the control is dimmed).
Step PointAt(const std::string& where, int control, const std::string& caption, bool live = true) {
    return {"pointer on " + where,
            {[control] { LiveDriver::MoveTo(ControlCentre(FrontSub(), control)); }},
            {},
            [caption, live] { return ShowsCaption(caption, live); },
            true};
}

Step PointAtBackground(const std::string& where) {
    return {"pointer onto the background of " + where,
            {[] { LiveDriver::MoveTo(BarePoint(FrontSub())); }},
            {},
            ShowsNoCaption,
            true};
}

} // namespace

void AddEditors(LiveDriver& d) {
    // The program editor and every editor it opens, each looked at and closed again.
    // The cell is chosen first (its automatic dump goes out), then double clicked: both
    // presses in one go, as a hand makes them.
    d.Add(Opening("program editor", {[] {
                                         LiveDriver::Click(CellAt(12));
                                         TheRun().driver->HoldUntil([] { return Dumped(12); });
                                     },
                                     [] {
                                         LiveDriver::Click(CellAt(12));
                                         LiveDriver::Click(CellAt(12));
                                     }}));
    d.Add({"Layer mode", {[] { LiveDriver::Click(ProgramControl(69)); }}, Idle, {}, true});
    // The vocoder's switch, off and on again: each click turns it over.
    for (const int on : {0, 1})
        d.Add({on ? "vocoder on" : "vocoder off",
               {[] { LiveDriver::Click(ProgramControl(CProgramEditLayer::kSwitchVocoder)); }},
               Idle,
               [on] {
                   auto* window = dynamic_cast<CBaseWindow*>(WindowOf(ProgramSub()));
                   CBaseLayer* layer = window ? window->GetMainLayer() : nullptr;
                   const int now = layer ? layer->GetParameter(128, 6) : -1;
                   return now == on ? std::string()
                                    : "the vocoder is " + std::string(now ? "on" : "off");
               },
               true});
    const std::pair<const char*, int> children[] = {
        {"timbre 1", 10},    {"timbre 2", 11},  {"insert effects 1", 12}, {"insert effects 2", 13},
        {"mod seq 1", 14},   {"mod seq 2", 15}, {"knob assign 1", 16},    {"knob assign 2", 17},
        {"arpeggiator", 18}, {"vocoder", 19},   {"master effects", 20},   {"program detail", 21}};
    for (const auto& [name, control] : children) {
        const int index = control;
        const std::string shown = name;
        // The program editor comes to the front by its title bar, then its button is pressed.
        // The program editor is in front again once the last editor closed.
        d.Add(Opening(shown, {[] {
                                  QWidget* program = ProgramSub();
                                  TheRun().driver->HoldUntil([program] {
                                      return FrontSub() == program && WindowOf(program) &&
                                             WindowOf(program)->IsActive();
                                  });
                              },
                              [index] { LiveDriver::Click(ProgramControl(index)); }}));
        if (shown == "insert effects 1") {
            auto before = std::make_shared<QImage>();
            d.Add({"TYPE menu",
                   {[before] { *before = CaptureFxType(); },
                    [] { LiveDriver::Click(FxTypeCentre()); }},
                   [] { return OpenMenu() != nullptr; },
                   {},
                   true});
            d.Add({"another effect type",
                   {[] {
                       QMenu* menu = OpenMenu();
                       if (menu && menu->actions().size() > 3)
                           LiveDriver::Click(menu->mapToGlobal(
                               menu->actionGeometry(menu->actions().at(3)).center()));
                   }},
                   [] { return OpenMenu() == nullptr; },
                   [before] {
                       return CaptureFxType() != *before
                                  ? std::string()
                                  : "the TYPE field on the screen still shows the old type";
                   },
                   true});
        }
        if (shown == "timbre 1") {
            d.Add(PointAt("FILTER 1 CUTOFF", 17, "FILTER 1 CUTOFF"));
            d.Add(PointAtBackground("the timbre editor"));
        }
        if (shown == "vocoder") {
            d.Add(PointAt("RESONANCE", 6, "RESONANCE"));
            // Dimmed while formant motion modulates, as this program has it.
            d.Add(
                PointAt("GATE SENS, dimmed", CVocoderEditLayer::kKnobGateSens, "GATE SENS", false));
            d.Add(PointAtBackground("the vocoder editor"));
            d.Add(PointAt("BAND 1 PAN", CVocoderEditLayer::kFirstPan, "BAND 1 PAN"));
            d.Add(PointAt("AUDIO SOURCE", CVocoderEditLayer::kTextAudioSource, "AUDIO SOURCE"));
            d.Add(PointAtBackground("the vocoder editor"));
        }
        // Ctrl+W closes the editor in front; the program editor comes back to the front.
        auto open = std::make_shared<int>(0);
        d.Add({"closed again",
               {[open] {
                   *open = SubWindowCount();
                   if (FrontSub() != ProgramSub())
                       LiveDriver::Key("ctrl+w");
               }},
               [open] {
                   return Idle() && SubWindowCount() == *open - 1 && FrontSub() == ProgramSub();
               },
               {},
               true});
    }
    // The program editor's own fields, split mode making the split key live.
    d.Add({"Split mode", {[] { LiveDriver::Click(ProgramControl(70)); }}, Idle, {}, true});
    d.Add(PointAt("PROGRAM NAME", CProgramEditLayer::kTextName, "PROGRAM NAME"));
    d.Add(PointAt("ARPEGGIATOR BPM", CProgramEditLayer::kTextArpTempo, "ARPEGGIATOR BPM"));
    d.Add(PointAt("SPLIT KEY", CProgramEditLayer::kTextSplitKey, "SPLIT KEY"));
    d.Add(PointAtBackground("the program editor"));
}

} // namespace q7live
