/*
 * Runs a Qt file browser as an application-modal open or save dialog and turns its signals into
 * virtual handler calls that lead to the listener. RunDialog builds the dialog, blocks in exec and
 * then reports the outcome; TakeReply copies the choice out while the widget still exists, and the
 * terminate handler deletes it. The MacDrive methods act on that same running dialog for a driver,
 * which a timer starts inside exec, so the closing handlers run only after the driver has
 * returned. The default folder, the driver and the wait limit are shared by all dialogs.
 */
#include "CIxoFileDialog.h"

#include "CIxoFileDialogListener.h"
#include "CIxoWindow.h"
#include "CIxoWindowWidget.h"
#include "IxoMouseQt.h"
#include "IxoTextQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <algorithm>

namespace {

std::string g_sDefaultFolder;
CIxoFileDialog::Driver g_driver;
int g_iDriveWaitLimitMs = 10000;

// Resolves symbolic links and dots so that a requested folder and one reported by the model
// compare equal as strings. The result is empty for a path that does not exist.
QString Canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

// Asks the dialog's owner for every item the browser would list.
class CBrowseFilter : public QSortFilterProxyModel {
public:
    CBrowseFilter(CIxoFileDialog* owner, QObject* parent)
        : QSortFilterProxyModel(parent), m_pOwner(owner) {}

protected:
    // The proxy also asks about the folders above the one on view, and a rejected folder takes
    // everything below it out of the list. A listener that hides folders must therefore let the
    // ancestors of the current one through.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!model)
            return true;
        const QModelIndex index = model->index(row, 0, parent);
        return m_pOwner->MacFilterItem(IxoFileNameFromQString(model->filePath(index)).c_str(),
                                       model->isDir(index));
    }

private:
    CIxoFileDialog* m_pOwner;
};

// Tries the given window, then the screen widget, then the active window. window() climbs to the
// top-level widget; a null result leaves the dialog without a parent.
QWidget* ParentWidget(CIxoWindow* window) {
    if (window && window->MacGetPlatform() && window->MacGetPlatform()->content)
        return window->MacGetPlatform()->content->window();
    if (QWidget* screen = IxoGetScreenWidget())
        return screen->window();
    return QApplication::activeWindow();
}

// Looks the box up by the object name Qt gives it inside its own dialog, so this depends on the
// non-native dialog that RunDialog asks for. Null when the box or the role is absent.
QAbstractButton* ButtonOfRole(QFileDialog* dialog, QDialogButtonBox::ButtonRole role) {
    auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox");
    if (!box)
        return nullptr;
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == role)
            return button;
    return nullptr;
}

// The dialog's own question before it saves over an existing file.
void AnswerReplaceQuestion(QFileDialog* dialog, bool replace) {
    for (QMessageBox* box : dialog->findChildren<QMessageBox*>()) {
        if (!box->isVisible())
            continue;
        // A box without the wanted button, such as a plain notice, is rejected instead, so that
        // its nested event loop ends and the click that raised it can return.
        if (QAbstractButton* button = box->button(replace ? QMessageBox::Yes : QMessageBox::No))
            button->click();
        else
            box->reject();
    }
}

// The message line goes above the browser: every item of the grid moves one row down.
void PutOnTop(QGridLayout* grid, QWidget* widget) {
    struct Placed {
        QLayoutItem* item;
        int row, column, rows, columns;
    };
    // All items are taken out before the first is put back, because re-adding during the walk
    // would change the indexes being walked.
    std::vector<Placed> placed;
    while (grid->count() > 0) {
        Placed p{};
        grid->getItemPosition(0, &p.row, &p.column, &p.rows, &p.columns);
        p.item = grid->takeAt(0);
        placed.push_back(p);
    }
    const int rowCount = grid->rowCount();
    // Runs from the bottom up so that each stretch is read before it is overwritten: with 3 rows,
    // 2 goes to 3, 1 to 2, 0 to 1, and row 0 is then reset for the message.
    for (int row = rowCount - 1; row >= 0; --row)
        grid->setRowStretch(row + 1, grid->rowStretch(row));
    grid->setRowStretch(0, 0);
    int columns = 1;
    for (const Placed& p : placed) {
        grid->addItem(p.item, p.row + 1, p.column, p.rows, p.columns);
        // Finds the full width for the message to span: an item at column 1 covering 2 columns
        // gives 3.
        columns = std::max(columns, p.column + p.columns);
    }
    grid->addWidget(widget, 0, 0, 1, columns);
}

} // namespace

// The QPointers turn null by themselves when Qt deletes the widgets, so a null dialog is what
// marks that none is running.
struct CIxoFileDialog::Impl {
    CIxoWindow* parent = nullptr;
    QPointer<QFileDialog> dialog;
    QPointer<QLabel> message;
    QPointer<QFileSystemModel> model;
    // Folders the browser has finished listing, canonical.
    QSet<QString> loaded;
};

CIxoFileDialog::CIxoFileDialog() : m_pImpl(std::make_unique<Impl>()) {}

// The browse filter and the signal handlers hold raw pointers to this object and to Impl, so the
// dialog has to go before either does. After a normal end the pointer is already null and the
// delete does nothing.
CIxoFileDialog::~CIxoFileDialog() {
    delete m_pImpl->dialog.data();
}

// Only stores the parent; the widget is made in RunDialog. The file-type index and the texts carry
// over from earlier use.
bool CIxoFileDialog::Create(CIxoWindow* parent, CIxoFileDialogListener* listener, void* data) {
    m_pListener = listener;
    m_pData = data;
    m_iItemCount = 0;
    m_asItem.clear();
    m_sSaveFileName.clear();
    m_pImpl->parent = parent;
    return true;
}

void CIxoFileDialog::Destroy() {
    m_iItemCount = 0;
    m_asItem.clear();
    m_sSaveFileName.clear();
    m_pListener = nullptr;
}

bool CIxoFileDialog::SetTitle(const char* text) {
    if (!text)
        return false;
    m_sTitle = text;
    return true;
}

bool CIxoFileDialog::SetMessage(const char* text) {
    if (!text)
        return false;
    m_sMessage = text;
    return true;
}

bool CIxoFileDialog::SetFilePath(const char* name) {
    if (!name)
        return false;
    m_sFilePath = name;
    return true;
}

// On kParamErr, which also covers a null path or an index out of range, *path is left untouched.
int CIxoFileDialog::MacGetItemFSRef(int index, std::string* path) const {
    if (m_iItemCount <= 0 || index < 0 || index >= static_cast<int>(m_asItem.size()) || !path)
        return kParamErr;
    *path = m_asItem[index];
    return 0;
}

void CIxoFileDialog::OnMacNavCBStart(tagIxoNavCBRec&) {}
void CIxoFileDialog::OnMacNavCBNewLocation(tagIxoNavCBRec&) {}
void CIxoFileDialog::OnMacNavCBSelectEntry(tagIxoNavCBRec&) {}
void CIxoFileDialog::OnMacNavCBAccept(tagIxoNavCBRec&) {}
void CIxoFileDialog::OnMacNavCBCancel(tagIxoNavCBRec&) {}

// The index is the filter's position in the dialog's name filters, or -1 when the text is not
// among them.
void CIxoFileDialog::OnMacNavCBPopupMenuSelect(tagIxoNavCBRec& rec) {
    m_iFileTypeIndex = rec.m_iMenuIndex;
    if (m_pListener)
        m_pListener->OnIxoFileDialogFileTypeChanged(this, m_iFileTypeIndex, m_pData);
}

void CIxoFileDialog::OnMacNavCBUserAction(tagIxoNavCBRec& rec) {
    const int action = rec.m_iUserAction;
    const bool accepted = action == kNavUserActionOpen || action == kNavUserActionSaveAs ||
                          action == kNavUserActionChoose;
    // Must come before the listener call, which may read the item, and before termination, which
    // deletes the widget the reply is read from. Choose is taken like open: the item is the full
    // path.
    if (accepted)
        TakeReply(action == kNavUserActionSaveAs ? Kind::Save : Kind::Open);
    if (m_pListener)
        m_pListener->OnIxoFileDialogAction(this, accepted, m_pData);
}

void CIxoFileDialog::OnMacNavCBTerminate(tagIxoNavCBRec&) {
    delete m_pImpl->dialog.data();
    m_pImpl->loaded.clear();
    // Has to stay the last statement, since the default listener deletes this object here. An
    // override that calls this method must not use its members afterwards either.
    if (m_pListener)
        m_pListener->OnIxoFileDialogTerminate(this, m_pData);
}

// Accepting /home/x/a.txt gives item /home/x and save name a.txt for a save dialog, but item
// /home/x/a.txt for an open one; both make /home/x the next default folder. Without a selected
// file the previous reply stays as it was.
void CIxoFileDialog::TakeReply(Kind kind) {
    QFileDialog* dialog = m_pImpl->dialog;
    if (!dialog)
        return;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
        return;
    const QFileInfo chosen(files.first());
    m_asItem.clear();
    if (kind == Kind::Save) {
        // The folder is the item; the name goes to CIxoFile as typed.
        m_asItem.push_back(IxoFileNameFromQString(chosen.absolutePath()));
        m_sSaveFileName = IxoFileNameFromQString(chosen.fileName());
        g_sDefaultFolder = m_asItem.front();
    } else {
        m_asItem.push_back(IxoFileNameFromQString(chosen.absoluteFilePath()));
        g_sDefaultFolder = IxoFileNameFromQString(chosen.absolutePath());
    }
    m_iItemCount = static_cast<int>(m_asItem.size());
}

bool CIxoFileDialog::MacFilterItem(const char* path, bool isFolder) {
    if (!m_pListener)
        return true;
    return m_pListener->OnIxoFileDialogBrowseFilterFSRef(this, path, isFolder, m_pData);
}

// Refuses to start while a dialog is still running. Handlers are called in the order start, then
// location, selection and file-type events as they happen, then accept or cancel, user action and
// terminate.
bool CIxoFileDialog::RunDialog(Kind kind) {
    if (m_pImpl->dialog)
        return false;
    const bool save = kind == Kind::Save;
    auto* dialog =
        new QFileDialog(ParentWidget(m_pImpl->parent), IxoTextToQString(m_sTitle.c_str()),
                        IxoFileNameToQString(GetDefaultFolder().c_str()));
    dialog->setObjectName("IxoFileDialog");
    // The toolkit's own dialog, so that the per-item filter applies everywhere.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    m_pImpl->dialog = dialog;
    m_pImpl->loaded.clear();
    m_pImpl->model = dialog->findChild<QFileSystemModel*>();
    // Records finished listings for MacDriveSetFolder. This is connected before that method adds
    // its own handler, and Qt calls handlers in connection order, so the set is already updated
    // when the waiting one looks at it.
    if (m_pImpl->model) {
        Impl* impl = m_pImpl.get();
        QObject::connect(m_pImpl->model, &QFileSystemModel::directoryLoaded, dialog,
                         [impl](const QString& path) { impl->loaded.insert(Canonical(path)); });
    }
    // Only an open dialog filters its items; a save dialog lists them unfiltered and gets the
    // suggested name instead. The proxy is a child of the dialog and dies with it.
    if (!save)
        dialog->setProxyModel(new CBrowseFilter(this, dialog));
    else if (!m_sFilePath.empty())
        dialog->selectFile(IxoFileNameToQString(m_sFilePath.c_str()));

    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
        auto* label = new QLabel(IxoTextToQString(m_sMessage.c_str()), dialog);
        label->setObjectName("IxoFileDialogMessage");
        label->setWordWrap(true);
        PutOnTop(grid, label);
        m_pImpl->message = label;
    }

    QObject::connect(dialog, &QFileDialog::directoryEntered, dialog, [this](const QString& path) {
        tagIxoNavCBRec rec;
        rec.m_sPath = IxoFileNameFromQString(path);
        OnMacNavCBNewLocation(rec);
    });
    QObject::connect(dialog, &QFileDialog::currentChanged, dialog, [this](const QString& path) {
        tagIxoNavCBRec rec;
        rec.m_sPath = IxoFileNameFromQString(path);
        OnMacNavCBSelectEntry(rec);
    });
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                     [this, dialog](const QString& filter) {
                         tagIxoNavCBRec rec;
                         rec.m_iMenuIndex = static_cast<int>(dialog->nameFilters().indexOf(filter));
                         OnMacNavCBPopupMenuSelect(rec);
                     });

    tagIxoNavCBRec start;
    OnMacNavCBStart(start);
    if (g_driver) {
        // A copy: the driver may replace itself while it runs.
        Driver driver = g_driver;
        QPointer<QFileDialog> guard = dialog;
        // A zero timer fires once exec is processing events, so the driver finds the dialog
        // running. The guard covers a driver that gets the dialog deleted; one that leaves it open
        // has it rejected, so exec cannot block.
        QTimer::singleShot(0, dialog, [this, guard, driver] {
            driver(*this);
            if (guard && guard->isVisible())
                guard->reject();
        });
    }
    // Puts an arrow on top of whatever override cursor is in force, such as a busy one; the
    // restore after exec uncovers the earlier cursor again.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    QApplication::restoreOverrideCursor();

    // One record serves all the closing handlers. Accept and cancel still see m_iUserAction as 0,
    // because it is filled in after them.
    tagIxoNavCBRec rec;
    if (accepted) {
        OnMacNavCBAccept(rec);
        rec.m_iUserAction = save ? kNavUserActionSaveAs : kNavUserActionOpen;
    } else {
        OnMacNavCBCancel(rec);
        rec.m_iUserAction = kNavUserActionCancel;
    }
    OnMacNavCBUserAction(rec);
    // This object may be gone after this call, so nothing but the constant result may follow.
    OnMacNavCBTerminate(rec);
    return true;
}

void CIxoFileDialog::SetDefaultFolder(const char* folder) {
    g_sDefaultFolder = folder ? folder : "";
}

// The folder is checked at each call, so one that has been removed since it was stored falls back
// to the home folder.
std::string CIxoFileDialog::GetDefaultFolder() {
    if (!g_sDefaultFolder.empty() &&
        QFileInfo(IxoFileNameToQString(g_sDefaultFolder.c_str())).isDir())
        return g_sDefaultFolder;
    return IxoFileNameFromQString(QDir::homePath());
}

void CIxoFileDialog::SetDriver(Driver driver) {
    g_driver = std::move(driver);
}

void CIxoFileDialog::SetDriveWaitLimit(int ms) {
    g_iDriveWaitLimitMs = std::max(0, ms);
}

bool CIxoFileDialog::MacDriveSetFolder(const char* folder) {
    QFileDialog* dialog = m_pImpl->dialog;
    if (!dialog || !folder || !m_pImpl->model)
        return false;
    const QString target = Canonical(IxoFileNameToQString(folder));
    if (target.isEmpty() || !QFileInfo(target).isDir())
        return false;
    dialog->setDirectory(target);
    // A folder already listed may send no further signal, so waiting is skipped for it. Otherwise
    // a nested loop runs until the target is in the set or the time limit quits it; signals for
    // other folders leave it running.
    if (!m_pImpl->loaded.contains(target)) {
        QEventLoop loop;
        Impl* impl = m_pImpl.get();
        QObject::connect(m_pImpl->model, &QFileSystemModel::directoryLoaded, &loop,
                         [impl, target, &loop] {
                             if (impl->loaded.contains(target))
                                 loop.quit();
                         });
        QTimer::singleShot(g_iDriveWaitLimitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Checks the outcome rather than why the loop ended: a timeout fails here, and so does a
    // dialog that is showing another folder.
    return m_pImpl->loaded.contains(target) &&
           Canonical(dialog->directory().absolutePath()) == target;
}

std::vector<std::string> CIxoFileDialog::MacDriveGetListedNames() const {
    std::vector<std::string> names;
    QFileDialog* dialog = m_pImpl->dialog;
    auto* view = dialog ? dialog->findChild<QListView*>("listView") : nullptr;
    if (!view || !view->model())
        return names;
    // Reads the view's own model, which is the filtered one in an open dialog, so hidden items are
    // left out. The root index belongs to that model too.
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row)
        names.push_back(IxoFileNameFromQString(model->index(row, 0, root).data().toString()));
    // Plain byte order, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

std::string CIxoFileDialog::MacDriveGetTitle() const {
    return m_pImpl->dialog ? IxoTextFromQString(m_pImpl->dialog->windowTitle()) : std::string();
}

// Empty also when the dialog's layout was not a grid, as no message label is made then.
std::string CIxoFileDialog::MacDriveGetMessage() const {
    return m_pImpl->message ? IxoTextFromQString(m_pImpl->message->text()) : std::string();
}

std::string CIxoFileDialog::MacDriveGetFileName() const {
    QFileDialog* dialog = m_pImpl->dialog;
    auto* edit = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    return edit ? IxoFileNameFromQString(edit->text()) : std::string();
}

bool CIxoFileDialog::MacDriveChoose(const char* text, bool confirmReplace) {
    QPointer<QFileDialog> dialog = m_pImpl->dialog.data();
    if (!dialog || !text)
        return false;
    QString typed = IxoFileNameToQString(text);
    const qsizetype slash = typed.lastIndexOf('/');
    // "/home/x/a.txt" has its last slash at 7, giving folder "/home/x" and name "a.txt". For
    // "/a.txt" the slash is at 0 and left(0) would be empty, so the root is named outright.
    if (slash >= 0) {
        const QString folder = slash == 0 ? QStringLiteral("/") : typed.left(slash);
        if (!MacDriveSetFolder(IxoFileNameFromQString(folder).c_str()))
            return false;
        typed = typed.mid(slash + 1);
    }
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    QAbstractButton* accept = ButtonOfRole(dialog, QDialogButtonBox::AcceptRole);
    if (!edit || !accept)
        return false;
    edit->setText(typed);
    // Clicking a disabled button does nothing, so this leaves before an answer is queued for a
    // question that cannot come.
    if (!accept->isEnabled())
        return false;
    // The question comes up inside the click; this answers it from its own event loop.
    QTimer::singleShot(0, dialog, [dialog, confirmReplace] {
        if (dialog)
            AnswerReplaceQuestion(dialog, confirmReplace);
    });
    accept->click();
    // Answering No leaves the dialog open, which gives false here, and the driver can choose
    // again.
    return dialog && dialog->result() == QDialog::Accepted && !dialog->isVisible();
}

// Either way exec returns something other than Accepted, so RunDialog reports a cancel.
void CIxoFileDialog::MacDriveCancel() {
    QFileDialog* dialog = m_pImpl->dialog;
    if (!dialog)
        return;
    if (QAbstractButton* cancel = ButtonOfRole(dialog, QDialogButtonBox::RejectRole))
        cancel->click();
    else
        dialog->reject();
}
