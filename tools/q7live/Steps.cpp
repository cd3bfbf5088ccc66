#include "Steps.h"

#include "Finders.h"

#include <QAbstractButton>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace q7live {

// A click on the menu bar's title, then, once its menu is open, on the item: two steps of
// input.
std::vector<std::function<void()>> ChooseMenu(const QString& title, const QString& item) {
    return {[title] {
                QMenuBar* bar = MenuBar();
                QAction* a = MenuTitle(title);
                if (bar && a)
                    LiveDriver::Click(bar->mapToGlobal(bar->actionGeometry(a).center()));
                TheRun().driver->HoldUntil([] { return LiveDriver::OnScreen(OpenMenu()); });
            },
            [item] {
                QMenu* menu = OpenMenu();
                if (!menu)
                    return;
                for (QAction* a : menu->actions())
                    if (a->text().remove('&') == item) {
                        LiveDriver::Click(menu->mapToGlobal(menu->actionGeometry(a).center()));
                        return;
                    }
                LiveDriver::Key("Escape");
            }};
}

std::function<void()> Wait() {
    return [] {};
}

std::function<void()> ClickButton(const QString& text) {
    return [text] {
        // An alert may be shown before X has put it on the screen.
        TheRun().driver->InputWhen([text] { return LiveDriver::OnScreen(DialogButton(text)); },
                                   [text] {
                                       QAbstractButton* b = DialogButton(text);
                                       LiveDriver::Click(b->mapToGlobal(b->rect().center()));
                                   });
    };
}

// A step that opens a window, whose logo a user then sees: ready when one more sub-window is
// up than before the input.
Step Opening(std::string name, std::vector<std::function<void()>> input) {
    auto before = std::make_shared<int>(0);
    input.insert(input.begin(), [before] { *before = SubWindowCount(); });
    return {std::move(name), std::move(input), [before] { return SubWindowCount() > *before; },
            [] { return ShowsLogo(FrontSub()); }, true};
}

int CountPixels(const QImage& image, const std::function<bool(QRgb)>& holds) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += holds(image.pixel(x, y));
    return n;
}

std::string ShowsLogo(QWidget* sub) {
    QWidget* content = ContentOf(sub);
    if (!content)
        return "no window";
    const QImage corner = LiveDriver::Capture(content, QRect(content->width() - 170, 0, 170, 45));
    const int orange = CountPixels(corner, [](QRgb c) {
        return qRed(c) > 200 && qGreen(c) > 100 && qGreen(c) < 190 && qBlue(c) < 90;
    });
    return orange >= 30
               ? std::string()
               : "\"" + sub->windowTitle().toStdString() + "\" shows no logo on the screen";
}

} // namespace q7live
