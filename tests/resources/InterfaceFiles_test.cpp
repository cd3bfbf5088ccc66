// The interface files of resources/main: each loads, the menu bar carries every command that
// acts somewhere exactly once, and dialogs answer OK and Cancel with their commands.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUiLoader>

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// With the variable unset this becomes "/main".
QString MainFolder() {
    return QString::fromLocal8Bit(std::getenv("Q7EDITOR_RESOURCES")) + QStringLiteral("/main");
}

// Gives null both when the file can't be opened and when the loader can't build a widget from it.
// The widget is loaded without a parent, so it outlives the local loader and the caller owns it.
std::unique_ptr<QWidget> Load(const QString& name) {
    QFile file(MainFolder() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QUiLoader loader;
    return std::unique_ptr<QWidget>(loader.load(&file));
}

// Takes whatever interface files the folder holds, so a new one is covered without a change here.
TEST(InterfaceFiles, EveryFileLoads) {
    const QStringList files = QDir(MainFolder()).entryList({QStringLiteral("*.ui")}, QDir::Files);
    // Named one by one because the loop over the folder would pass on an empty list, for instance
    // with a wrong path.
    for (const char* required :
         {"EmptyMenuBar.ui", "MainMenuBar.ui", "MenuProgramListView.ui", "DialogProgress.ui"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(required))) << required;
    for (const QString& name : files)
        EXPECT_NE(Load(name), nullptr) << name.toStdString();
}

TEST(InterfaceFiles, DialogsAnswerOkAndCancelWithTheirCommands) {
    // The list is returned by value and lives until the loop ends. Only files whose names begin
    // with "Dialog" are looked at.
    for (const QString& name :
         QDir(MainFolder()).entryList({QStringLiteral("Dialog*.ui")}, QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        const std::unique_ptr<QWidget> dialog = Load(name);
        ASSERT_NE(dialog, nullptr);
        // The search goes through all levels, so buttons inside nested boxes are found too.
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            // The ampersand marks the shortcut letter: "&OK" has to match as "OK".
            const QString text = button->text().remove(QLatin1Char('&'));
            // A button without the property gives an empty string, which fails the comparison for
            // OK and Cancel. Buttons with other captions are not checked.
            const QString command = button->property("command").toString();
            if (text == QStringLiteral("OK")) {
                EXPECT_EQ(command, QStringLiteral("500"));
                // The default button is the one that Enter presses.
                EXPECT_TRUE(button->isDefault());
            } else if (text == QStringLiteral("Cancel")) {
                EXPECT_EQ(command, QStringLiteral("501"));
            }
        }
    }
}

// The actions of a menu bar by command id, counted over all its menus.
std::map<std::string, std::vector<QAction*>> Commands(QWidget* bar) {
    std::map<std::string, std::vector<QAction*>> commands;
    // Looks through all submenus and collects items with the same id in one list, so a list longer
    // than one means the command appears twice. The pointers belong to the bar and are valid only
    // while it lives.
    for (QAction* action : bar->findChildren<QAction*>()) {
        const QString id = action->property("command").toString();
        // Separators and the entries that merely open a submenu have no command and are left out.
        if (!id.isEmpty())
            commands[id.toStdString()].push_back(action);
    }
    return commands;
}

// Checks both directions: each id in the table must be in the menu once, and the equal totals at
// the end rule out an id that the table lacks.
TEST(InterfaceFiles, MainMenuBarCarriesEveryActingCommandOnce) {
    const std::unique_ptr<QWidget> bar = Load(QStringLiteral("MainMenuBar.ui"));
    // The cast gives null for a file that didn't load as well as for one whose root is some other
    // widget.
    ASSERT_NE(qobject_cast<QMenuBar*>(bar.get()), nullptr);
    const auto commands = Commands(bar.get());
    // Captions of the library window's program page, which the menu shows before any window
    // sets its own.
    const std::map<std::string, const char*> acting = {{"Abou", nullptr},
                                                       {"ClWP", nullptr},
                                                       {"ClWn", nullptr},
                                                       {"EdRs", nullptr},
                                                       {"Ex73", nullptr},
                                                       {"MRAD", nullptr},
                                                       {"MWAD", nullptr},
                                                       {"MdRA", "Receive All Programs"},
                                                       {"MdRC", "Receive 1 Program"},
                                                       {"MdRS", nullptr},
                                                       {"MdRv", nullptr},
                                                       {"MdTA", "Write All Programs"},
                                                       {"MdTC", "Transmit 1 Program"},
                                                       {"MdTS", nullptr},
                                                       {"MdTx", nullptr},
                                                       {"NxPg", "Next"},
                                                       {"PrPg", "Prev"},
                                                       {"OpLW", nullptr},
                                                       {"OpMM", nullptr},
                                                       {"OpPr", nullptr},
                                                       {"ShVL", nullptr},
                                                       {"SvRp", nullptr},
                                                       {"clea", nullptr},
                                                       {"copy", nullptr},
                                                       {"cut ", nullptr},
                                                       {"past", nullptr},
                                                       {"undo", nullptr},
                                                       {"save", nullptr},
                                                       {"svas", nullptr},
                                                       {"new ", nullptr},
                                                       {"open", nullptr},
                                                       {"quit", nullptr}};
    // A null caption in the table means the text is free, as long as there is one.
    for (const auto& [id, caption] : acting) {
        SCOPED_TRACE(id);
        const auto it = commands.find(id);
        // Has to stop the test here, because the iterator is used right below.
        ASSERT_NE(it, commands.end());
        ASSERT_EQ(it->second.size(), 1u);
        QAction* action = it->second.front();
        EXPECT_FALSE(action->text().isEmpty());
        if (caption) {
            EXPECT_EQ(action->text().toStdString(), caption);
        }
        // Shortcuts use Ctrl, as the platform's command key.
        if (!action->shortcut().isEmpty()) {
            // Looks at the first key combination of the shortcut; other modifiers may be held
            // along with Ctrl.
            EXPECT_TRUE(action->shortcut()[0].keyboardModifiers() & Qt::ControlModifier);
        }
    }
    // The bank commands and MdPC act nowhere; the application menu's 'pref' is OpPr's twin.
    for (const char* id : {"AdDr", "AdFr", "AdGb", "AdPg", "AdTp", "RmBk", "MdPC", "pref"})
        EXPECT_EQ(commands.count(id), 0u) << id;
    // Each id of the table was found above, so with equal sizes the menu bar can't hold another
    // one.
    EXPECT_EQ(commands.size(), acting.size());
    // No two items answer to the same keys.
    std::map<QString, int> shortcuts;
    // Goes over all actions again and not over the command map, so an item without a command id
    // can't hide a clash.
    for (QAction* action : bar->findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty()) {
            // A new key starts at 0, so the first item with a shortcut counts 1 and a second one
            // counts 2 and fails.
            EXPECT_EQ(++shortcuts[action->shortcut().toString()], 1)
                << action->shortcut().toString().toStdString();
        }
    }
    // at() would throw for a missing id, but the loop above has already made sure that this one is
    // there.
    EXPECT_TRUE(commands.at("ShVL").front()->isCheckable());
}

// The ids are not fixed as a whole here, only their form, that none repeats, and that three of
// them are present.
TEST(InterfaceFiles, EmptyMenuBarCommandsAreKnownAndUnique) {
    const std::unique_ptr<QWidget> bar = Load(QStringLiteral("EmptyMenuBar.ui"));
    ASSERT_NE(qobject_cast<QMenuBar*>(bar.get()), nullptr);
    for (const auto& [id, actions] : Commands(bar.get())) {
        EXPECT_EQ(actions.size(), 1u) << id;
        // Ids are four characters long with the padding included, so "new " needs its trailing
        // space.
        EXPECT_EQ(id.size(), 4u) << id;
    }
    for (const char* id : {"new ", "open", "quit"})
        EXPECT_EQ(Commands(bar.get()).count(id), 1u) << id;
}

// Items are addressed by position, so one added, removed or moved would shift the meaning of those
// after it.
TEST(InterfaceFiles, ViewMenuItemsInTheOrderTheListReadsThem) {
    // Items 0 and 1 choose the view, item 2 is no action, items 3 to 7 toggle the columns.
    const std::unique_ptr<QWidget> widget = Load(QStringLiteral("MenuProgramListView.ui"));
    // The root of this file is the menu itself, not a bar that holds one.
    auto* menu = qobject_cast<QMenu*>(widget.get());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->actions();
    // Two view items, the separator and five columns. Separators count as actions, so without this
    // one the columns would move from 3 to 7 down to 2 to 6.
    ASSERT_EQ(items.size(), 8);
    EXPECT_FALSE(items[0]->isSeparator());
    EXPECT_FALSE(items[1]->isSeparator());
    EXPECT_TRUE(items[2]->isSeparator());
    for (int i = 3; i < 8; ++i)
        EXPECT_FALSE(items[i]->isSeparator() || items[i]->text().isEmpty()) << i;
}

} // namespace
