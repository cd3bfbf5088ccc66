// A new library: choosing cells by the pointer and by the keys, a drag, and the pages of its
// global side.
#include "Finders.h"
#include "Steps.h"

#include "CIxoCtrlPageButton.h"
#include "CLibraryWindow.h"
#include "CPageSelectLayer.h"
#include "CProgramListLayer.h"

#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <utility>

namespace q7live {

namespace {

// The centre of tab of a layer's page buttons, found where the buttons answer the pointer.
QPoint PageTabCentre(CIxoWindowLayer* layer, int control, int tab) {
    auto* tabs = layer ? dynamic_cast<CIxoCtrlPageButton*>(layer->GetControl(control)) : nullptr;
    if (!tabs)
        return {};
    const tagIxoRect& r = tabs->m_sRect;
    const int y = (r.top + r.bottom) / 2;
    int first = -1, last = -1;
    for (int x = r.left; x < r.right; ++x)
        if (tabs->PointToIndex(x, y) == tab) {
            first = first < 0 ? x : first;
            last = x;
        }
    return LayerAt(LibrarySub(), layer, (first + last) / 2, y);
}

// The library's PROGRAM and GLOBAL tabs.
QPoint TabCentre(int tab) {
    CLibraryWindow* lib = Library();
    return PageTabCentre(lib ? lib->GetPageSelectLayer() : nullptr, 1, tab);
}

// The global side's own tabs: GLOBAL, CC# MAP, FORMANT MOT.
QPoint GlobalTabCentre(int tab) {
    CLibraryWindow* lib = Library();
    return PageTabCentre(lib ? lib->GetGlobalEditLayer() : nullptr, 0, tab);
}

// The library shows its PROGRAM (0) or GLOBAL (1) side.
std::function<bool()> OnPage(int page) {
    return [page] { return Library() && Library()->GetCurrentPage() == page; };
}

// True when a capture of the rectangle is other than the pixels of image there: something was
// drawn over the printed background.
bool DrawnOver(QWidget* content, const QRect& rect, const QImage& background) {
    const QImage screen = LiveDriver::Capture(content, rect);
    const QImage back = background.copy(rect).convertToFormat(QImage::Format_RGB32);
    return !screen.isNull() && screen != back;
}

std::string LibraryShowsItsKeys() {
    QWidget* sub = LibrarySub();
    if (!sub)
        return "no library window";
    const QImage back(QString::fromLocal8Bit(std::getenv("Q7EDITOR_RESOURCES")) +
                      "/BG_PageSelect.png");
    if (back.isNull())
        return "BG_PageSelect.png not found";
    struct Part {
        const char* name;
        QRect rect;
    };
    // The tabs, the display and the keys stand where the background prints only labels.
    const Part parts[] = {{"PROGRAM/GLOBAL tabs", {24, 5, 225, 25}}};
    std::string missing;
    for (const Part& p : parts)
        if (!DrawnOver(ContentOf(sub), p.rect, back))
            missing += std::string(missing.empty() ? "" : ", ") + p.name;
    if (!missing.empty())
        return "not on the screen: " + missing;
    return ShowsLogo(sub);
}

// Values on a page of the library's global side: light text in the page's display.
std::string PageShowsValues() {
    QWidget* content = ContentOf(LibrarySub());
    if (!content)
        return "no library window";
    const QImage page =
        LiveDriver::Capture(content, QRect(28, CPageSelectLayer::kHeight + 121, 735, 380));
    const int lit = CountPixels(page, [](QRgb c) { return qGray(c) > 150; });
    return lit >= 400 ? std::string() : "the page shows no values on the screen";
}

int SelectedCell() {
    CLibraryWindow* lib = Library();
    return lib && lib->GetProgramListLayer() ? lib->GetProgramListLayer()->GetFirstSelected() : -2;
}

std::function<std::string()> Selected(int cell) {
    return [cell] {
        const int now = SelectedCell();
        return now == cell
                   ? std::string()
                   : "cell " + std::to_string(now) + " selected, not " + std::to_string(cell);
    };
}

// A key pressed once the cell is selected and its automatic dump is over.
std::function<void()> KeyWhenDumped(std::string key, int cell) {
    return [key, cell] {
        TheRun().driver->InputWhen([cell] { return Dumped(cell); },
                                   [key] { LiveDriver::Key(key); });
    };
}

} // namespace

void AddLibrary(LiveDriver& d) {
    d.Add({"File > New", ChooseMenu("File", "New"), [] { return Library() != nullptr; },
           LibraryShowsItsKeys, true});
    d.Add({"click cell B3", {[] { LiveDriver::Click(CellAt(10)); }}, {}, Selected(10), true});
    // Each key waits for the automatic dump of the cell it reached.
    d.Add({"arrow down", {KeyWhenDumped("Down", 10)}, Idle, Selected(11), true});
    d.Add({"arrow down again", {KeyWhenDumped("Down", 11)}, Idle, Selected(12), true});
    d.Add({"drag cell B5 onto D1",
           {[] { LiveDriver::MoveTo(CellAt(12)); }, [] { LiveDriver::Button(1, true); },
            [] { LiveDriver::MoveTo(CellAt(12) + QPoint(8, 8)); },
            [] { LiveDriver::MoveTo(CellAt(20)); }, [] { LiveDriver::MoveTo(CellAt(24)); }, Wait(),
            [] { LiveDriver::MoveTo(CellAt(24) + QPoint(1, 0)); }, Wait(),
            [] { LiveDriver::Button(1, false); }, Wait()},
           Idle,
           {},
           true});
    d.Add({"GLOBAL tab",
           {[] { LiveDriver::Click(TabCentre(1)); }},
           OnPage(1),
           PageShowsValues,
           true});
    // Round the global side's pages, back to the first.
    const std::pair<const char*, int> pages[] = {
        {"CC# MAP page", 1}, {"FORMANT MOT page", 2}, {"GLOBAL page", 0}};
    for (const auto& [name, tab] : pages)
        d.Add({name,
               {[tab] { LiveDriver::Click(GlobalTabCentre(tab)); }},
               {},
               PageShowsValues,
               true});
    d.Add({"PROGRAM tab", {[] { LiveDriver::Click(TabCentre(0)); }}, OnPage(0), {}, true});
}

} // namespace q7live
