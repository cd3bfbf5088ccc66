/*
 * Wraps a QMenu as a list of items addressed by zero-based index. Create or LoadFromNib supplies
 * the menu, and both refuse while one exists, so Destroy has to come before a second. The texts
 * vector runs in step with the menu's actions, and the methods that add or rename items change
 * both. TrackPopup shows the menu, or asks the handler shared by all popup menus, and returns the
 * chosen index or -1.
 */
#include "CIxoPopupMenu.h"
#include "CIxoMouse.h"
#include "CIxoWindow.h"
#include "IxoMouseQt.h"
#include "IxoResource.h"
#include "IxoTextQt.h"
#include "IxoUtil.h"
#include "IxoUtilMac.h"
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QUiLoader>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kMaxItemText = 255;

// When set, this is called in place of opening the Qt menu; null brings the Qt menu back.
CIxoPopupMenu::TrackHandler s_pTrackHandler = nullptr;

// Null gives an empty text. The limit counts bytes, and strnlen reads no further than that.
std::string CutText(const char* text) {
    return text ? std::string(text, strnlen(text, kMaxItemText)) : std::string();
}

// The toolkit reads '&' as a mnemonic and a tab as the start of a shortcut; our texts are
// shown as they are.
QString LiteralText(const std::string& text) {
    // "Cut & Paste" becomes "Cut && Paste", which Qt shows with a single ampersand.
    QString shown = IxoTextToQString(text.data(), text.size());
    shown.replace('&', "&&");
    shown.replace('\t', ' ');
    return shown;
}

} // namespace

struct CIxoPopupMenu::Impl {
    // Turns null by itself when the menu is deleted, which is how TrackPopup notices a menu
    // destroyed while it was open.
    QPointer<QMenu> menu;
    int32_t menuId = 0;
    // The texts as given, for GetItemText (the toolkit only keeps the escaped form).
    std::vector<std::string> texts;

    // Null means either no menu or an index out of range. Callers that treat the two differently
    // test the menu themselves.
    QAction* Item(int32_t index) const {
        if (!menu || index < 0 || index >= menu->actions().size())
            return nullptr;
        return menu->actions().at(index);
    }
};

CIxoPopupMenu::CIxoPopupMenu() : m_pImpl(std::make_unique<Impl>()) {}

CIxoPopupMenu::~CIxoPopupMenu() {
    Destroy();
}

void CIxoPopupMenu::SetTrackHandler(TrackHandler handler) {
    s_pTrackHandler = handler;
}

bool CIxoPopupMenu::HasMenu() const {
    return m_pImpl->menu != nullptr;
}

bool CIxoPopupMenu::Create(int32_t menuId) {
    if (m_pImpl->menu)
        return false;
    m_pImpl->menu = new QMenu();
    m_pImpl->menuId = menuId;
    m_pImpl->texts.clear();
    return true;
}

bool CIxoPopupMenu::LoadFromNib(const char* nibName, const char* menuName) {
    if (m_pImpl->menu || !nibName || !menuName)
        return false;
    QFile file(
        QString::fromStdString(IxoResourcePath(std::string(nibName) + "/" + menuName + ".ui")));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QUiLoader loader;
    // Our interface files use only the toolkit's own widgets; the designer plug-ins would pull
    // in Qt Quick and the network module at the first load.
    loader.clearPluginPaths();
    QWidget* widget = loader.load(&file);
    auto* menu = qobject_cast<QMenu*>(widget);
    // The loader's result has no parent, so it belongs to this method until it is stored. A root
    // widget of another type is deleted here, and deleting null after a failed load does nothing.
    if (!menu) {
        delete widget;
        return false;
    }
    m_pImpl->menu = menu;
    m_pImpl->menuId = 0;
    m_pImpl->texts.clear();
    for (QAction* action : menu->actions()) {
        // The doubled ampersands are undone so that GetItemText gives the same form as for
        // inserted items. A single one, Qt's mnemonic mark, stays in the text.
        const std::string text = IxoTextFromQString(action->text().replace("&&", "&"));
        m_pImpl->texts.push_back(text);
    }
    return true;
}

bool CIxoPopupMenu::Destroy() {
    if (!m_pImpl->menu)
        return false;
    delete m_pImpl->menu.data();
    m_pImpl->menu = nullptr;
    m_pImpl->texts.clear();
    return true;
}

int32_t CIxoPopupMenu::GetItemCount() const {
    return m_pImpl->menu ? static_cast<int32_t>(m_pImpl->menu->actions().size()) : 0;
}

bool CIxoPopupMenu::InsertItem(int32_t index, int32_t id, const char* text) {
    QMenu* menu = m_pImpl->menu;
    if (!menu)
        return false;
    const int32_t count = GetItemCount();
    // An index out of range is moved to the nearest end: with 3 items, -5 inserts at the front and
    // 99 appends at 3.
    if (index < 0)
        index = 0;
    if (index > count)
        index = count;
    const std::string literal = CutText(text);
    auto* action = new QAction(LiteralText(literal), menu);
    action->setData(id);
    action->setCheckable(true);
    // Qt appends when the action to insert before is null. The text then goes in at the same
    // index, which keeps both lists in step.
    menu->insertAction(index < count ? menu->actions().at(index) : nullptr, action);
    m_pImpl->texts.insert(m_pImpl->texts.begin() + index, literal);
    return true;
}

bool CIxoPopupMenu::RenameItem(int32_t index, const char* text) {
    QAction* action = m_pImpl->Item(index);
    if (!m_pImpl->menu)
        return false;
    // A missing item still counts as success; false is kept for a missing menu. EnableItem and
    // CheckItem answer the same way, but also show a message when there is no menu.
    if (!action)
        return true;
    const std::string literal = CutText(text);
    action->setText(LiteralText(literal));
    m_pImpl->texts[static_cast<size_t>(index)] = literal;
    return true;
}

bool CIxoPopupMenu::EnableItem(int32_t index, bool enable) {
    if (!m_pImpl->menu) {
        IxoMessageBox("MenuRef = 0.", "IXO Error");
        return false;
    }
    if (QAction* action = m_pImpl->Item(index))
        action->setEnabled(enable);
    return true;
}

bool CIxoPopupMenu::CheckItem(int32_t index, bool check) {
    if (!m_pImpl->menu) {
        IxoMessageBox("MenuRef = 0.", "IXO Error");
        return false;
    }
    if (QAction* action = m_pImpl->Item(index)) {
        // Items loaded from a file may not be checkable, and only a checkable action shows a tick.
        action->setCheckable(true);
        action->setChecked(check);
    }
    return true;
}

void CIxoPopupMenu::EnableAllItems(bool enable) {
    // Without a menu the count is 0, so the loop does not run and EnableItem's message does not
    // appear. CheckAllItems behaves likewise.
    for (int32_t i = 0; i < GetItemCount(); ++i)
        EnableItem(i, enable);
}

void CIxoPopupMenu::CheckAllItems(bool check) {
    for (int32_t i = 0; i < GetItemCount(); ++i)
        CheckItem(i, check);
}

int32_t CIxoPopupMenu::GetItemId(int32_t index) const {
    const QAction* action = m_pImpl->Item(index);
    // 0 can mean that there is no such item, that its id is 0, or that it carries no id, as with a
    // loaded item whose data was never set.
    return action ? action->data().toInt() : 0;
}

const char* CIxoPopupMenu::GetItemText(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_pImpl->texts.size()))
        return "";
    // The pointer refers to text owned by this object; inserting or renaming items, or destroying
    // the menu, can make it invalid.
    return m_pImpl->texts[static_cast<size_t>(index)].c_str();
}

bool CIxoPopupMenu::IsItemEnabled(int32_t index) const {
    const QAction* action = m_pImpl->Item(index);
    return action && action->isEnabled();
}

bool CIxoPopupMenu::IsItemChecked(int32_t index) const {
    const QAction* action = m_pImpl->Item(index);
    return action && action->isChecked();
}

int32_t CIxoPopupMenu::TrackPopup(int32_t x, int32_t y, CIxoWindow* window, int32_t defaultIndex) {
    // Without a menu nothing was chosen; 0 would read as the first item.
    QMenu* menu = m_pImpl->menu;
    if (!menu)
        return -1;
    // The position is local to window when one is given, and otherwise already in screen
    // coordinates.
    tagIxoPoint point{x, y};
    if (window)
        window->LocalToGlobal(&point);
    if (CIxoMouse* mouse = CIxoMouse::sm_pInstance)
        mouse->ReleaseCapture();
    if (s_pTrackHandler) {
        const int32_t chosen = s_pTrackHandler(this, point.x, point.y, defaultIndex);
        // The answer is checked against the count after the handler has run. With 3 items, 2 is
        // passed on, while 3 or -7 becomes -1.
        return chosen >= 0 && chosen < GetItemCount() ? chosen : -1;
    }
    // Choosing a checkable item would flip its tick; the tick is the caller's business.
    const QList<QAction*> actions = menu->actions();
    std::vector<bool> checked;
    checked.reserve(static_cast<size_t>(actions.size()));
    for (const QAction* action : actions)
        checked.push_back(action->isChecked());
    // With a default item, Qt places the menu so that this item, not the menu's corner, lies at
    // the given point.
    QAction* at =
        defaultIndex >= 0 && defaultIndex < actions.size() ? actions.at(defaultIndex) : nullptr;
    QAction* chosen = menu->exec(IxoScreenToGlobal(QPoint(point.x, point.y)), at);
    // exec runs its own event loop, so other code can change or destroy the menu meanwhile. The
    // local menu pointer would not show that, so the test goes through m_pImpl.
    if (!m_pImpl->menu)
        return -1; // destroyed while it was open
    for (qsizetype i = 0; i < actions.size() && i < menu->actions().size(); ++i)
        if (menu->actions().at(i) == actions.at(i))
            actions.at(i)->setChecked(checked[static_cast<size_t>(i)]);
    // Closing the menu without a choice leaves chosen null and gives -1.
    return chosen ? static_cast<int32_t>(menu->actions().indexOf(chosen)) : -1;
}
