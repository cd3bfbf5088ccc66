#pragma once
// Menu commands for window tests as a user chooses them: the item of the menu bar that carries
// the command is triggered, and the toolkit hands it to the application as a click does.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QString>

namespace QtMenu {

inline QAction* Find(const QList<QAction*>& actions, const QString& command) {
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            if (QAction* found = Find(menu->actions(), command))
                return found;
        } else if (action->property("command").toString() == command) {
            return action;
        }
    }
    return nullptr;
}

/// The item of the shown menu bar with the four-character command; null when none.
inline QAction* Item(const char* command) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(top))
            if (QAction* found = Find(main->menuBar()->actions(), QString::fromLatin1(command)))
                return found;
    return nullptr;
}

/// Chooses the command; false (and nothing chosen) when the bar has no such item or the item
/// is disabled, as a user would find it.
inline bool Choose(const char* command) {
    QAction* item = Item(command);
    if (item == nullptr || !item->isEnabled())
        return false;
    item->trigger();
    return true;
}

} // namespace QtMenu
