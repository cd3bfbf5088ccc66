/*
 * Runs dialogs loaded from Qt .ui files and turns clicks and Escape into command numbers for a
 * subclass. Execute and ShowModalWindow both build the window with MakeWindow and call
 * OnInitialize; Execute then waits in a local event loop, while ShowModalWindow returns at once.
 * Commands go through SendCommand to OnEvent, and Exit stores the result and ends either kind of
 * run. Destroy detaches the window and deletes it, or puts the deletion off while one of the
 * window's handlers is running. The item methods find widgets by an object name built from
 * signature and id.
 */
#include "CModalDialog.h"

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

#include "CDialogFlag.h"
#include "IxoResource.h"
#include "ShellText.h"

namespace {

// Counted in UTF-16 units of the decoded title, not in bytes.
constexpr int kMaxTitleLength = 255;

// Builds the object name an item must have in the .ui file: the signature's bytes from the highest
// down, an underscore and the decimal id. Signature 0x6F6B2020 with id 3 gives "ok  _3". GetFocus
// takes such names apart again, so the two must change together.
QString ItemName(unsigned long signature, unsigned long id) {
    char code[5];
    for (int i = 0; i < 4; ++i)
        code[i] = char((signature >> (24 - 8 * i)) & 0xFF);
    code[4] = '\0';
    return QString::fromLatin1(code) + '_' + QString::number(id);
}

// The item widget, or null without a window or without such an item.
QWidget* FindItem(QWidget* window, unsigned long signature, unsigned long id) {
    return window != nullptr ? window->findChild<QWidget*>(ItemName(signature, id)) : nullptr;
}

// Inverse of the unpacking in ItemName, first byte highest: "ok  " gives 0x6F6B2020. Needs at
// least four bytes. The uint8_t casts keep a byte above 0x7F from being sign-extended over the
// others.
unsigned PackFourChars(const QByteArray& bytes) {
    return (unsigned(uint8_t(bytes[0])) << 24) | (unsigned(uint8_t(bytes[1])) << 16) |
           (unsigned(uint8_t(bytes[2])) << 8) | unsigned(uint8_t(bytes[3]));
}

// "500" is a number; "ok  " a four-character code. Anything else is no command.
bool ParseCommand(const QString& text, unsigned* command) {
    // The number is tried first, so the text "1234" means 1234 and is never packed as four
    // characters. On false, *command is left as it was.
    bool isNumber = false;
    const unsigned number = text.toUInt(&isNumber, 10);
    if (isNumber) {
        *command = number;
        return true;
    }
    const QByteArray bytes = text.toLatin1();
    if (bytes.size() != 4)
        return false;
    *command = PackFourChars(bytes);
    return true;
}

// Cuts to size - 1 bytes and always terminates: with size 4, "Hello" becomes "Hel". The cut cannot
// split a character, since the text is one byte per UTF-16 unit by then. A null buffer or a size
// below 1 writes nothing.
void CopyOut(const QString& text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return;
    const std::string bytes = ShellTextFromQString(text);
    const size_t count = bytes.size() < size_t(size - 1) ? bytes.size() : size_t(size - 1);
    std::memcpy(buffer, bytes.data(), count);
    buffer[count] = '\0';
}

} // namespace

// Routes the window's close box and Escape to the dialog.
class CModalDialogFilter : public QObject {
public:
    explicit CModalDialogFilter(CModalDialog* dialog) : m_pDialog(dialog) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CModalDialog* m_pDialog;
};

// The QPointer turns null by itself when the window is deleted elsewhere, which keeps HasWindow
// right. loop is set only while Execute waits in it; exitRequested remembers an Exit that came
// before that.
struct CModalDialog::Impl {
    QPointer<QWidget> window;
    CModalDialogFilter* filter = nullptr; // owned by the window
    QEventLoop* loop = nullptr;
    bool exitRequested = false;
    int dispatchDepth = 0; // > 0 while one of the window's own events is handled
};

// Installed on the window alone, so it sees Escape when the window has the focus or the focused
// child did not accept the key. Returning true stops the event here.
bool CModalDialogFilter::eventFilter(QObject* watched, QEvent* event) {
    CModalDialog::Impl* impl = m_pDialog->m_pImpl.get();
    if (watched != impl->window.data())
        return false;
    if (event->type() == QEvent::Close) {
        // Refused so that Qt does not hide the window itself. Exit then quits Execute's loop or
        // destroys the window, and the raised depth turns that deletion into deleteLater, because
        // Qt is still delivering this event to the window.
        event->ignore();
        ++impl->dispatchDepth;
        m_pDialog->Exit(CModalDialog::kResultClosed);
        --impl->dispatchDepth;
        return true;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Consumed either way: the toolkit's own Escape would close the window behind our back.
        if (m_pDialog->GetEscapeCloseEnable())
            m_pDialog->SendCommand(CModalDialog::kCommandPlatformCancel);
        return true;
    }
    return false;
}

CModalDialog::CModalDialog() : m_pImpl(std::make_unique<Impl>()) {}

CModalDialog::~CModalDialog() {
    // A window left open would call back into a dead object.
    if (HasWindow()) {
        m_iMode = 1;
        Destroy();
    }
}

void CModalDialog::OnInitialize(void*) {}

// Receives the command, the value 0 and the data pointer given to Execute or ShowModalWindow. This
// version ignores them, so a command, Escape included, closes the dialog only if an override calls
// Exit.
void CModalDialog::OnEvent(unsigned, int, void*) {}

// MakeWindow fails on a null or empty name from here or from GetDialogName, so a dialog that is to
// open has to override both.
const char* CModalDialog::MacGetNibName() {
    return nullptr;
}

const char* CModalDialog::GetDialogName() {
    return nullptr;
}

bool CModalDialog::GetEscapeCloseEnable() {
    return true;
}

bool CModalDialog::HasWindow() const {
    return !m_pImpl->window.isNull();
}

// Builds the window, still hidden, and wires its commands. On false no window is held and
// m_pszLastError names the failed step. The names "Main" and "About" lead to the resource
// "Main/About.ui". An exitRequested left from an earlier run is cleared, or the next Execute would
// skip its loop.
bool CModalDialog::MakeWindow() {
    m_pszLastError = "";
    m_pImpl->exitRequested = false;
    const char* nib = MacGetNibName();
    if (nib == nullptr || *nib == '\0') {
        m_pszLastError = "Nib file name is not specified.";
        return false;
    }
    const char* name = GetDialogName();
    if (name == nullptr || *name == '\0') {
        m_pszLastError = "Dialog name is not specified.";
        return false;
    }
    QFile file(QString::fromStdString(IxoResourcePath(std::string(nib) + "/" + name + ".ui")));
    // Qt widgets need an application object, so this is checked before the loader can create any.
    if (QApplication::instance() == nullptr || !file.open(QIODevice::ReadOnly)) {
        m_pszLastError = "Can not create nib reference.";
        return false;
    }
    QUiLoader loader;
    QWidget* window = loader.load(&file, nullptr);
    file.close();
    if (window == nullptr) {
        m_pszLastError = "Can not create window from nib.";
        return false;
    }
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_pImpl->window = window;
    m_pImpl->filter = new CModalDialogFilter(this);
    m_pImpl->filter->setParent(window);
    window->installEventFilter(m_pImpl->filter);

    // Objects without a "command" property, or with one that does not parse, stay unconnected and
    // send nothing.
    const auto commandOf = [](const QObject* object, unsigned* command) {
        const QVariant property = object->property("command");
        return property.isValid() && ParseCommand(property.toString(), command);
    };
    // The window is the context object of these connections, so they end with it. The lambda takes
    // command by value because the local is gone by the time of a click.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        unsigned command = 0;
        if (commandOf(button, &command))
            QObject::connect(button, &QAbstractButton::clicked, window,
                             [this, command] { SendCommand(command); });
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        unsigned command = 0;
        if (commandOf(action, &command))
            QObject::connect(action, &QAction::triggered, window,
                             [this, command] { SendCommand(command); });
    }
    return true;
}

// The active window is read before showing, as afterwards it would be the dialog itself, and
// adjustSize comes before the centring that uses the size. Over a window centred on (500, 400), a
// 201 by 101 dialog has its own centre at (100, 50) and moves to (400, 350).
static void ShowCentred(QWidget* window) {
    QWidget* over = QApplication::activeWindow();
    window->adjustSize();
    if (over != nullptr && over != window)
        window->move(over->geometry().center() - window->rect().center());
    window->show();
    window->raise();
    window->activateWindow();
}

// The raised depth lets OnEvent call Exit or Destroy although the clicked button is still on the
// call stack: the window is then deleted later. m_pImpl is used again after OnEvent, so a handler
// must not delete the dialog object itself.
void CModalDialog::SendCommand(unsigned command) {
    if (!HasWindow())
        return;
    ++m_pImpl->dispatchDepth;
    OnEvent(command, 0, m_pData);
    --m_pImpl->dispatchDepth;
}

// Blocks until the dialog ends and returns the value given to Exit. A window that could not be
// made also gives 0, so Exit(0) looks the same to the caller.
int CModalDialog::Execute(CIxoWindow* parent, void* data) {
    CDialogFlag flag;
    m_iResult = 0;
    m_pData = data;
    m_pParent = parent;
    m_iMode = 0;
    m_bAppModal = false;
    if (HasWindow() || !MakeWindow())
        return 0;
    OnInitialize(data);
    // OnInitialize may already have ended the dialog: Destroy leaves no window, and Exit sets
    // exitRequested because there is no loop to quit yet. The loop must then be skipped, or it
    // would wait for an exit that has already happened.
    if (HasWindow() && !m_pImpl->exitRequested) {
        m_pImpl->window->setWindowModality(Qt::ApplicationModal);
        ShowCentred(m_pImpl->window);
        QEventLoop loop;
        // Exit and Destroy reach the loop through this pointer. It is cleared as soon as exec
        // returns, since the loop is a local.
        m_pImpl->loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_pImpl->loop = nullptr;
    }
    // In this mode Exit only quits the loop, so the window is still there to dispose of. After a
    // Destroy there is none left.
    if (HasWindow()) {
        m_iMode = 1; // Destroy's disposal, without a loop to end
        Destroy();
        m_iMode = 0;
    }
    return m_iResult;
}

// Returns once the window is shown, so 0 is no dialog result; a later Exit stores that in
// m_iResult. data is handed to each later OnEvent and has to stay valid for as long as the handler
// uses it.
int CModalDialog::ShowModalWindow(CIxoWindow* parent, bool appModal, void* data) {
    m_iResult = 0;
    m_pData = data;
    m_pParent = parent;
    m_iMode = 1;
    m_bAppModal = appModal;
    // The design answered 0 here even when no window could be made; callers must be able to
    // tell, so a failure answers kShowFailed.
    if (HasWindow() || !MakeWindow())
        return kShowFailed;
    OnInitialize(data);
    if (!HasWindow()) // OnInitialize may already have closed it
        return 0;
    // Set before showing, because Qt does not apply a modality change to a visible window.
    if (appModal)
        m_pImpl->window->setWindowModality(Qt::ApplicationModal);
    ShowCentred(m_pImpl->window);
    return 0;
}

// Mode 1, set by ShowModalWindow, has no waiting caller, so the window goes at once. In mode 0
// Execute is woken and does the disposal itself.
void CModalDialog::Exit(int result) {
    m_iResult = result;
    if (m_iMode == 1) {
        Destroy();
        return;
    }
    if (m_pImpl->loop != nullptr)
        m_pImpl->loop->quit();
    else
        m_pImpl->exitRequested = true;
}

bool CModalDialog::Destroy() {
    if (!HasWindow())
        return false;
    // The member is cleared first, so code re-entered from the steps below finds no window and a
    // nested Destroy returns false. With the filter removed as well, a window waiting for
    // deleteLater no longer reports to the dialog.
    QWidget* window = m_pImpl->window.data();
    m_pImpl->window.clear();
    window->removeEventFilter(m_pImpl->filter);
    m_pImpl->filter = nullptr;
    if (m_bAppModal)
        window->setWindowModality(Qt::NonModal);
    window->hide();
    if (m_pImpl->loop != nullptr)
        m_pImpl->loop->quit();
    // Inside one of the window's own handlers the window must outlive the handler.
    if (m_pImpl->dispatchDepth > 0)
        window->deleteLater();
    else
        delete window;
    return true;
}

void CModalDialog::SetDialogTitle(const char* title) {
    if (!HasWindow())
        return;
    m_pImpl->window->setWindowTitle(ShellTextToQString(title).left(kMaxTitleLength));
}

// The text an item shows; false when there is no such item.
static bool ItemText(QWidget* item, QString* text) {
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
    // A null item fails every cast above and gives false. A widget of another kind gives true with
    // *text untouched.
    return item != nullptr;
}

// The buffer is filled even when the item is missing; it then holds an empty string, and only the
// return value tells this from an item without text.
bool CModalDialog::GetItemText(unsigned long signature, unsigned long id, char* buffer, int size) {
    QString text;
    const bool found = ItemText(FindItem(m_pImpl->window, signature, id), &text);
    CopyOut(text, buffer, size);
    return found;
}

bool CModalDialog::GetItemTextUtf8(unsigned long signature, unsigned long id, char* buffer,
                                   int size) {
    QString text;
    const bool found = ItemText(FindItem(m_pImpl->window, signature, id), &text);
    if (buffer != nullptr && size > 0) {
        QByteArray bytes = text.toUtf8();
        // Whole characters only.
        int count = bytes.size() < size - 1 ? int(bytes.size()) : size - 1;
        // bytes[count] is the first byte left out. If it is a continuation byte, the cut falls
        // inside a character and moves back to its start. "é" is C3 A9: with size 2, count drops
        // from 1 to 0 and the buffer gets an empty string.
        while (count > 0 && count < bytes.size() && (uint8_t(bytes[count]) & 0xC0) == 0x80)
            --count;
        std::memcpy(buffer, bytes.constData(), size_t(count));
        buffer[count] = '\0';
    }
    return found;
}

// True says that the item exists, not that its text changed: a combo box that is not editable
// keeps its entry.
bool CModalDialog::SetItemText(unsigned long signature, unsigned long id, const char* text) {
    QWidget* item = FindItem(m_pImpl->window, signature, id);
    const QString value = ShellTextToQString(text);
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

// Combo boxes count from 1 here, so no selection (index -1) gives 0, the same answer as a missing
// item. A button gives 1 when checked.
int CModalDialog::GetItemValue(unsigned long signature, unsigned long id) {
    QWidget* item = FindItem(m_pImpl->window, signature, id);
    int value = 0;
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
    // Values from -32768 to 32767 come back unchanged; 40000 would give -25536.
    return int16_t(value); // control values are 16-bit
}

// Counterpart of GetItemValue: for a combo box 3 selects index 2, and 0 becomes index -1, which
// clears the selection. The answer is true even without such an item.
bool CModalDialog::SetItemValue(unsigned long signature, unsigned long id, int value) {
    QWidget* item = FindItem(m_pImpl->window, signature, id);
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
    return true;
}

// Turns the count from 1 back into an index from 0. No selection and a missing item both give -1.
int CModalDialog::GetComboSelected(unsigned long signature, unsigned long id) {
    return GetItemValue(signature, id) - 1;
}

void CModalDialog::SetComboSelected(unsigned long signature, unsigned long id, int index) {
    SetItemValue(signature, id, index + 1);
}

int CModalDialog::GetItemProgress(unsigned long signature, unsigned long id) {
    return GetItemValue(signature, id);
}

int CModalDialog::SetItemProgress(unsigned long signature, unsigned long id, int value) {
    SetItemValue(signature, id, value);
    return 0;
}

bool CModalDialog::GetItemCheck(unsigned long signature, unsigned long id) {
    return GetItemValue(signature, id) != 0;
}

void CModalDialog::SetItemCheck(unsigned long signature, unsigned long id, bool check) {
    SetItemValue(signature, id, check ? 1 : 0);
}

void CModalDialog::ClearComboItem(unsigned long signature, unsigned long id) {
    if (auto* combo = qobject_cast<QComboBox*>(FindItem(m_pImpl->window, signature, id)))
        combo->clear();
}

void CModalDialog::AddComboItem(unsigned long signature, unsigned long id, const char* text) {
    // Added as literal text: a '-' or '(' in a name is no menu markup here.
    if (auto* combo = qobject_cast<QComboBox*>(FindItem(m_pImpl->window, signature, id)))
        combo->addItem(ShellTextToQString(text));
}

// Unlike GetItemText, this leaves the buffer untouched when it returns false.
bool CModalDialog::GetComboItem(unsigned long signature, unsigned long id, int index, char* buffer,
                                int size) {
    auto* combo = qobject_cast<QComboBox*>(FindItem(m_pImpl->window, signature, id));
    if (combo == nullptr || index < 0 || index >= combo->count())
        return false;
    CopyOut(combo->itemText(index), buffer, size);
    return true;
}

// Widgets that take no focus, such as plain labels, are refused.
bool CModalDialog::SetFocus(unsigned long signature, unsigned long id) {
    QWidget* item = FindItem(m_pImpl->window, signature, id);
    if (item == nullptr || item->focusPolicy() == Qt::NoFocus)
        return false;
    item->setFocus(Qt::OtherFocusReason);
    return true;
}

// Reads signature and id back from the focused widget's object name: "ABCD_12" gives 0x41424344
// and 12. Either pointer may be null. On false neither is written.
bool CModalDialog::GetFocus(unsigned long* signature, unsigned long* id) {
    if (!HasWindow())
        return false;
    QWidget* focus = m_pImpl->window->focusWidget();
    if (focus == nullptr)
        return false;
    const QString name = focus->objectName();
    bool isNumber = false;
    const unsigned long number = name.mid(5).toULong(&isNumber);
    // Six is the shortest valid name: four characters, the underscore and one digit. The size is
    // tested first because name[4] must not be read in a shorter name.
    if (name.size() < 6 || name[4] != '_' || !isNumber)
        return false;
    if (signature != nullptr)
        *signature = PackFourChars(name.left(4).toLatin1());
    if (id != nullptr)
        *id = number;
    return true;
}

int CModalDialog::GetItemMinValue(unsigned long, unsigned long) {
    return 0;
}

int CModalDialog::SetItemMinValue(unsigned long, unsigned long, int) {
    return 0;
}

int CModalDialog::GetItemMaxValue(unsigned long, unsigned long) {
    return 0;
}

int CModalDialog::SetItemMaxValue(unsigned long, unsigned long, int) {
    return 0;
}
