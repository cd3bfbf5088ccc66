/*
 * Turns an interface file into a live Qt window and passes its clicks, menu actions, close box and
 * Escape to one listener. Load builds the window, puts an event filter on it and connects each
 * button or action that carries a command; after that, items are looked up by object name on every
 * call. Without a window the item calls find nothing and return false, zero or do nothing. Close,
 * RunModal and the listener calls share the Impl state, so that closing from inside a handler
 * delays the deletion and also ends a running modal loop.
 */
#include "CIxoDialog.h"
#include "CIxoWindowWidget.h"
#include "IxoMdiFrameQt.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QUiLoader>
#include <QWidget>
#include <cstring>
#include <string>

#include "IxoResource.h"
#include "IxoTextQt.h"
#include "IxoUtil.h"

namespace {

// Counted in UTF-16 units, because SetTitle cuts the title with QString::left.
constexpr int kMaxTitleLength = 255;

// The signature is read from its high byte down: 0x6F6B2020 with id 3 gives "ok  _3". GetFocus
// takes such a name apart again, so both must keep the same layout.
QString ItemName(unsigned long signature, unsigned long id) {
    char code[5];
    for (int i = 0; i < 4; ++i)
        code[i] = char((signature >> (24 - 8 * i)) & 0xFF);
    code[4] = '\0';
    return QString::fromLatin1(code) + '_' + QString::number(id);
}

// The item widget, or null without a window or without such an item.
QWidget* FindItem(QWidget* window, unsigned long signature, unsigned long id) {
    // The search goes through nested widgets too, so an item may sit inside a group box or a tab
    // page.
    return window != nullptr ? window->findChild<QWidget*>(ItemName(signature, id)) : nullptr;
}

// "500" is a number; "ok  " a four-character code. Anything else is no command.
bool ParseCommand(const QString& text, unsigned* command) {
    // The decimal test comes first, so "1234" is the number 1234 although it also has four
    // characters.
    bool isNumber = false;
    const unsigned number = text.toUInt(&isNumber, 10);
    if (isNumber) {
        *command = number;
        return true;
    }
    // Padding spaces count: "ok" has two characters and is refused, "ok  " has four and is packed.
    const QByteArray bytes = text.toLatin1();
    if (bytes.size() != 4)
        return false;
    *command = IxoPackFourChars(bytes.constData());
    return true;
}

// Copies at most size - 1 bytes and then a zero byte, so the buffer ends up terminated even when
// the text is cut: size 5 holds four bytes of text. A null buffer or a size below 1 is left alone.
void CopyOut(const QString& text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return;
    const std::string bytes = IxoTextFromQString(text);
    const size_t count = bytes.size() < size_t(size - 1) ? bytes.size() : size_t(size - 1);
    std::memcpy(buffer, bytes.data(), count);
    buffer[count] = '\0';
}

// The active window is read before the new one is activated, and the size is settled before its
// centre is used. With the active window centred at (300, 250) and a 201 x 101 dialog, whose own
// centre is (100, 50), the dialog moves to (200, 200).
void ShowCentred(QWidget* window) {
    QWidget* over = QApplication::activeWindow();
    window->adjustSize();
    if (over != nullptr && over != window)
        window->move(over->geometry().center() - window->rect().center());
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

// Routes the window's close box and Escape to the listener.
class CIxoDialogFilter : public QObject {
public:
    explicit CIxoDialogFilter(CIxoDialog* dialog) : m_pDialog(dialog) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Not owned. Close takes the filter off the window, which stops events from reaching the
    // dialog through this pointer.
    CIxoDialog* m_pDialog;
};

struct CIxoDialog::Impl {
    // Becomes null by itself when the window is deleted from elsewhere, for instance together with
    // its parent.
    QPointer<QWidget> window;
    CIxoDialogFilter* filter = nullptr; // owned by the window
    CIxoDialogListener* listener = nullptr;
    // Points to the local loop in RunModal while that runs; null at other times.
    QEventLoop* loop = nullptr;
    // Remembers an EndModal that came while no loop was running. Load is what clears it.
    bool endRequested = false;
    int dispatchDepth = 0; // > 0 while the listener handles one of the window's events

    // Calls the listener; the window outlives the call even when the listener closes it.
    template <typename Call> void Dispatch(Call call) {
        if (listener == nullptr)
            return;
        // A count and not a flag: a handler can run a nested loop, in which another event of the
        // window reaches the listener. Close reads it to choose between deleting now and later.
        ++dispatchDepth;
        call(listener);
        --dispatchDepth;
    }
};

bool CIxoDialogFilter::eventFilter(QObject* watched, QEvent* event) {
    CIxoDialog::Impl* impl = m_pDialog->m_pImpl.get();
    // Close clears the window pointer before it hides the window, so events from a window on its
    // way out no longer match.
    if (watched != impl->window.data())
        return false;
    if (event->type() == QEvent::Close) {
        // An ignored close event tells the toolkit to keep the window open, and returning true
        // keeps the window's own handler from accepting it after all.
        event->ignore();
        impl->Dispatch([](CIxoDialogListener* listener) { listener->OnIxoDialogClose(); });
        return true;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Consumed either way: the toolkit's own Escape would close the window behind our back.
        impl->Dispatch([](CIxoDialogListener* listener) { listener->OnIxoDialogEscape(); });
        return true;
    }
    return false;
}

CIxoDialog::CIxoDialog() : m_pImpl(std::make_unique<Impl>()) {}

CIxoDialog::~CIxoDialog() {
    // The window would call back into a dead object.
    m_pImpl->listener = nullptr;
    Close();
}

// False before Load, after Close, and once the toolkit has deleted the window along with its
// parent.
bool CIxoDialog::HasWindow() const {
    return !m_pImpl->window.isNull();
}

CIxoDialog::ELoad CIxoDialog::Load(const char* folder, const char* name,
                                   CIxoDialogListener* listener) {
    // Reset even when the call fails below; an EndModal left over from an earlier window would
    // otherwise make the next RunModal return at once.
    m_pImpl->endRequested = false;
    if (HasWindow() || folder == nullptr || name == nullptr)
        return ELoad::NoWindow;
    QFile file(QString::fromStdString(IxoResourcePath(std::string(folder) + "/" + name + ".ui")));
    // Widgets cannot be made without an application object, so this is tested before the loader
    // runs.
    if (QApplication::instance() == nullptr || !file.open(QIODevice::ReadOnly))
        return ELoad::NoFile;
    QUiLoader loader;
    // Our interface files use only the toolkit's own widgets; the designer plug-ins would pull
    // in Qt Quick and the network module at the first load.
    loader.clearPluginPaths();
    QWidget* window = loader.load(&file, nullptr);
    file.close();
    if (window == nullptr)
        return ELoad::NoWindow;
    // Over the frame's main window, so that the dialog never hides behind it. The window is
    // watched, so the frame going first leaves no dangling pointer here.
    window->setParent(IxoGetMainFrameWindow(),
                      Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // From here on Close can dispose of the window. The pointer is set before the filter goes on
    // because eventFilter compares against it.
    m_pImpl->window = window;
    m_pImpl->listener = listener;
    m_pImpl->filter = new CIxoDialogFilter(this);
    // As a child of the window the filter is deleted with it, so it needs no delete of its own.
    m_pImpl->filter->setParent(window);
    window->installEventFilter(m_pImpl->filter);

    // A widget without the property, or with text that is no command, gets no connection and stays
    // silent.
    const auto commandOf = [](const QObject* object, unsigned* command) {
        const QVariant property = object->property("command");
        return property.isValid() && ParseCommand(property.toString(), command);
    };
    // The window is the context object of the connections, so they end when it is deleted. The
    // command is captured by value, since the variable lasts for one pass of the loop.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        unsigned command = 0;
        if (commandOf(button, &command))
            QObject::connect(button, &QAbstractButton::clicked, window,
                             [this, command] { SendCommand(command); });
    }
    // Actions are not widgets and do not turn up in the button search, hence a second pass.
    for (QAction* action : window->findChildren<QAction*>()) {
        unsigned command = 0;
        if (commandOf(action, &command))
            QObject::connect(action, &QAction::triggered, window,
                             [this, command] { SendCommand(command); });
    }
    return ELoad::Ok;
}

void CIxoDialog::Show(bool appModal) {
    if (!HasWindow())
        return;
    // Set before the window is shown, because the toolkit applies a modality when a window appears
    // and not while it is visible.
    if (appModal)
        m_pImpl->window->setWindowModality(Qt::ApplicationModal);
    ShowCentred(m_pImpl->window);
}

void CIxoDialog::PaintNow() {
    if (HasWindow())
        IxoPaintNow(m_pImpl->window);
}

// Blocks in a nested event loop until EndModal or Close quits it. Returning does not hide the
// window: after EndModal it is still visible and modal until Close is called.
void CIxoDialog::RunModal() {
    if (!HasWindow() || m_pImpl->endRequested)
        return;
    Show(true);
    QEventLoop loop;
    // Made reachable before exec, because EndModal and Close are called from events that run
    // inside it.
    m_pImpl->loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_pImpl->loop = nullptr;
}

// Quitting only marks the loop: a listener that calls this finishes its handler first, and
// RunModal returns afterwards. With no loop running, the request is kept for the next RunModal.
void CIxoDialog::EndModal() {
    if (m_pImpl->loop != nullptr)
        m_pImpl->loop->quit();
    else
        m_pImpl->endRequested = true;
}

bool CIxoDialog::Close() {
    if (!HasWindow())
        return false;
    // The raw pointer is kept because the member is cleared next. With the member null, HasWindow
    // is already false for code that runs while the window hides, and a nested Close returns false
    // without touching it.
    QWidget* window = m_pImpl->window.data();
    m_pImpl->window.clear();
    // Off before hiding, so that the steps below cannot report a close or an Escape to the
    // listener. The filter object itself stays a child of the window and goes with it.
    window->removeEventFilter(m_pImpl->filter);
    m_pImpl->filter = nullptr;
    // Hidden while still modal: the toolkit unblocks the other windows only when a modal window
    // hides, so dropping the modality first would leave them deaf to the mouse.
    window->hide();
    window->setWindowModality(Qt::NonModal);
    // Lets RunModal return when the window is closed without an EndModal.
    if (m_pImpl->loop != nullptr)
        m_pImpl->loop->quit();
    // Inside one of the window's own handlers the window must outlive the handler.
    if (m_pImpl->dispatchDepth > 0)
        window->deleteLater();
    else
        delete window;
    return true;
}

// The connected buttons and actions come through here as well, so commands sent by the program and
// by the user take the same path and count in dispatchDepth alike. After Close a command is
// dropped.
void CIxoDialog::SendCommand(unsigned command) {
    if (!HasWindow())
        return;
    m_pImpl->Dispatch(
        [command](CIxoDialogListener* listener) { listener->OnIxoDialogCommand(command); });
}

void CIxoDialog::SetTitle(const char* title) {
    if (!HasWindow())
        return;
    m_pImpl->window->setWindowTitle(IxoTextToQString(title).left(kMaxTitleLength));
}

// The text an item shows; false when there is no such item.
static bool ItemText(QWidget* item, QString* text) {
    // A cast of null yields null, so a missing item falls through the whole chain. A widget of a
    // type not listed also falls through, but counts as found, with the text left empty.
    if (auto* label = qobject_cast<QLabel*>(item))
        *text = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(item))
        *text = edit->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(item))
        *text = button->text();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(item))
        *text = plain->toPlainText();
    else if (auto* rich = qobject_cast<QTextEdit*>(item))
        *text = rich->toPlainText();
    else if (auto* combo = qobject_cast<QComboBox*>(item))
        *text = combo->currentText();
    else if (auto* spin = qobject_cast<QSpinBox*>(item))
        *text = spin->text();
    else if (auto* group = qobject_cast<QGroupBox*>(item))
        *text = group->title();
    return item != nullptr;
}

bool CIxoDialog::GetItemText(unsigned long signature, unsigned long id, char* buffer, int size) {
    QString text;
    const bool found = ItemText(FindItem(m_pImpl->window, signature, id), &text);
    // Copied even when the item is missing: the buffer then holds an empty string rather than old
    // contents.
    CopyOut(text, buffer, size);
    return found;
}

bool CIxoDialog::GetItemTextUtf8(unsigned long signature, unsigned long id, char* buffer,
                                 int size) {
    QString text;
    const bool found = ItemText(FindItem(m_pImpl->window, signature, id), &text);
    // Without a usable buffer the call still tells whether the item exists.
    if (buffer == nullptr || size <= 0)
        return found;
    const QByteArray bytes = text.toUtf8();
    // Whole characters only.
    qsizetype count = bytes.size() < size - 1 ? bytes.size() : size - 1;
    // The byte at count is the first one left out. If it is a continuation byte (10xxxxxx), the
    // cut falls inside a character and moves back to its start. "aé" is 61 C3 A9; with size 3,
    // count starts at 2, sees A9, drops to 1 and stops at C3, leaving "a".
    while (count > 0 && count < bytes.size() && (uint8_t(bytes[count]) & 0xC0) == 0x80)
        --count;
    std::memcpy(buffer, bytes.constData(), size_t(count));
    buffer[count] = '\0';
    return found;
}

bool CIxoDialog::SetItemText(unsigned long signature, unsigned long id, const char* text) {
    QWidget* item = FindItem(m_pImpl->window, signature, id);
    const QString value = IxoTextToQString(text);
    // Spin boxes and combo boxes that cannot be edited match no branch: their text stays as it is,
    // and the call still returns true because the item exists.
    if (auto* label = qobject_cast<QLabel*>(item))
        label->setText(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(item))
        edit->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(item))
        button->setText(value);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(item))
        plain->setPlainText(value);
    else if (auto* rich = qobject_cast<QTextEdit*>(item))
        rich->setPlainText(value);
    else if (auto* combo = qobject_cast<QComboBox*>(item); combo && combo->isEditable())
        combo->setEditText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(item))
        group->setTitle(value);
    if (item == nullptr)
        return false;
    // Transfers run on the main thread between pumps: the text must show now.
    item->repaint();
    return true;
}

int CIxoDialog::GetItemValue(unsigned long signature, unsigned long id) {
    QWidget* item = FindItem(m_pImpl->window, signature, id);
    int value = 0;
    // The base class covers dials and scroll bars as well as sliders. For a combo box without a
    // selection the index is -1, which becomes 0.
    if (auto* slider = qobject_cast<QAbstractSlider*>(item))
        value = slider->value();
    else if (auto* spin = qobject_cast<QSpinBox*>(item))
        value = spin->value();
    else if (auto* bar = qobject_cast<QProgressBar*>(item))
        value = bar->value();
    else if (auto* button = qobject_cast<QAbstractButton*>(item))
        value = button->isChecked() ? 1 : 0;
    else if (auto* combo = qobject_cast<QComboBox*>(item))
        value = combo->currentIndex() + 1;
    // Values beyond the range wrap: a slider at 40000 is returned as -25536.
    return int16_t(value); // control values are 16-bit
}

void CIxoDialog::SetItemValue(unsigned long signature, unsigned long id, int value) {
    QWidget* item = FindItem(m_pImpl->window, signature, id);
    // Values are 1-based for a combo box: 3 selects the entry at index 2, and 0 gives index -1,
    // which clears the selection. Checking a button here does not emit clicked, so no command goes
    // to the listener.
    if (auto* slider = qobject_cast<QAbstractSlider*>(item))
        slider->setValue(value);
    else if (auto* spin = qobject_cast<QSpinBox*>(item))
        spin->setValue(value);
    else if (auto* bar = qobject_cast<QProgressBar*>(item))
        bar->setValue(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(item))
        button->setChecked(value != 0);
    else if (auto* combo = qobject_cast<QComboBox*>(item))
        combo->setCurrentIndex(value - 1);
    if (item != nullptr)
        item->repaint();
}

void CIxoDialog::ClearComboItem(unsigned long signature, unsigned long id) {
    if (auto* combo = qobject_cast<QComboBox*>(FindItem(m_pImpl->window, signature, id)))
        combo->clear();
}

void CIxoDialog::AddComboItem(unsigned long signature, unsigned long id, const char* text) {
    // Added as literal text: a '-' or '(' in a name is no menu markup here.
    if (auto* combo = qobject_cast<QComboBox*>(FindItem(m_pImpl->window, signature, id)))
        combo->addItem(IxoTextToQString(text));
}

// The index counts from 0, unlike the value from GetItemValue: the entry selected as value 3 is
// read with index 2. On false the buffer is not touched.
bool CIxoDialog::GetComboItem(unsigned long signature, unsigned long id, int index, char* buffer,
                              int size) {
    auto* combo = qobject_cast<QComboBox*>(FindItem(m_pImpl->window, signature, id));
    if (combo == nullptr || index < 0 || index >= combo->count())
        return false;
    CopyOut(combo->itemText(index), buffer, size);
    return true;
}

bool CIxoDialog::SetFocus(unsigned long signature, unsigned long id) {
    QWidget* item = FindItem(m_pImpl->window, signature, id);
    // Widgets that take no focus, such as plain labels, are refused, so that true means the
    // request was really made.
    if (item == nullptr || item->focusPolicy() == Qt::NoFocus)
        return false;
    item->setFocus(Qt::OtherFocusReason);
    return true;
}

bool CIxoDialog::GetFocus(unsigned long* signature, unsigned long* id) {
    if (!HasWindow())
        return false;
    // This is the window's own focus item, which it remembers even while another window is active.
    QWidget* focus = m_pImpl->window->focusWidget();
    if (focus == nullptr)
        return false;
    const QString name = focus->objectName();
    bool isNumber = false;
    const unsigned long number = name.mid(5).toULong(&isNumber);
    // Undoes ItemName: "edit_12" has the '_' at position 4 and gives "edit" and 12. The length is
    // tested before name[4] is read. Names of another shape return false and leave both outputs
    // alone.
    if (name.size() < 6 || name[4] != '_' || !isNumber)
        return false;
    if (signature != nullptr)
        *signature = IxoPackFourChars(name.left(4).toLatin1().constData());
    if (id != nullptr)
        *id = number;
    return true;
}
