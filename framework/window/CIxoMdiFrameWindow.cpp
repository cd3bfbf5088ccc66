/*
 * Builds the Qt main window with its MDI area and ties both to the frame object. The first Create
 * makes the widgets; a later one reuses them and only sets the title, place and menu bar again.
 * Two event filters carry the main window's close, move and resize events to the frame, and the
 * area's activation signal becomes a deactivate and an activate notice for the child windows. The
 * destructor takes back the global registrations before it deletes the widgets.
 */
#include "CIxoMdiFrameWindow.h"
#include "CIxoApp.h"
#include "CIxoMenuBar.h"
#include "CIxoWindowWidget.h"
#include "IxoMdiFrameQt.h"
#include "IxoMouseQt.h"
#include "IxoTextQt.h"
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <algorithm>
#include <cstring>

namespace {
// The main window's close box asks the application to quit (which may ask about unsaved
// libraries) instead of just hiding the window.
class CQuitOnClose : public QObject {
public:
    CQuitOnClose(CIxoMdiFrameWindow* frame, QObject* parent) : QObject(parent), m_pFrame(frame) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        // A close event starts out accepted, so ignoring it is what keeps the window open.
        // Returning true then keeps the event from the window's own handler, which would accept it
        // again.
        event->ignore();
        if (CIxoApp* app = m_pFrame->GetApplication())
            app->OnMacQuit();
        else
            m_pFrame->Destroy();
        return true;
    }

private:
    CIxoMdiFrameWindow* m_pFrame;
};

// Reports the main window's moves and resizes to the frame object.
class CGeometryReporter : public QObject {
public:
    CGeometryReporter(CIxoMdiFrameWindow* frame, QObject* parent)
        : QObject(parent), m_pFrame(frame) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        // Qt holds back the move and resize events of a hidden window until it is shown, so these
        // calls can already come from show inside Create, before the menu bar is set. The events
        // are passed on, as this filter only listens.
        if (window && event->type() == QEvent::Move)
            m_pFrame->OnMoved(window->geometry().x(), window->geometry().y());
        else if (window && event->type() == QEvent::Resize)
            m_pFrame->OnSizeChanged(window->width(), window->height());
        return QObject::eventFilter(watched, event);
    }

private:
    CIxoMdiFrameWindow* m_pFrame;
};

CIxoMdiFrameWindow* g_pMainFrame = nullptr;
} // namespace

CIxoMdiFrameWindow* CIxoMdiFrameWindow::GetMainFrame() {
    return g_pMainFrame;
}

struct CIxoMdiFrameWindow::Impl {
    // These pointers turn null when Qt deletes the widgets, so a test for null is enough wherever
    // they are used.
    QPointer<QMainWindow> mainWindow;
    QPointer<QMdiArea> area;
    // The sub-window last reported active, to tell it when it stops being so.
    QPointer<QMdiSubWindow> active;

    void OnSubWindowActivated(QMdiSubWindow* sub) {
        if (sub == active)
            return;
        // Both values are settled before any notice goes out, because a handler may activate
        // another window and so enter this method again.
        QPointer<QMdiSubWindow> previous = active;
        active = sub;
        // The old window hears first, so that it sees the new one already in front.
        if (CIxoWindow* window = IxoGetWindowOfWidget(previous))
            window->MacNotifyActivation(false);
        if (CIxoWindow* window = IxoGetWindowOfWidget(sub))
            window->MacNotifyActivation(true);
    }
};

QWidget* IxoGetMainFrameWindow() {
    return g_pMainFrame ? g_pMainFrame->MacGetImpl()->mainWindow.data() : nullptr;
}

CIxoMdiFrameWindow::CIxoMdiFrameWindow() : m_pImpl(std::make_unique<Impl>()) {}

CIxoMdiFrameWindow::~CIxoMdiFrameWindow() {
    // Deleting an older frame must not clear the pointer to a newer one. The screen widget below
    // is compared for the same reason.
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
    IxoSetFrameArea(this, nullptr);
    if (IxoGetScreenWidget() && m_pImpl->area && IxoGetScreenWidget() == m_pImpl->area->viewport())
        IxoSetScreenWidget(nullptr);
    // This also deletes the area and the two event filters, which are children of the main window.
    // It happens while m_pImpl still exists, so a signal sent during the deletion finds a valid
    // Impl.
    delete m_pImpl->mainWindow.data();
}

bool CIxoMdiFrameWindow::Create(const char* title, int32_t x, int32_t y, int32_t w, int32_t h,
                                uint32_t, CIxoMenuBar* menuBar) {
    m_szTitle[0] = '\0';
    if (title) {
        // Titles are cut to 255 bytes. strncpy writes no terminator when the source fills the
        // space, hence the explicit zero.
        strncpy(m_szTitle, title, sizeof m_szTitle - 1);
        m_szTitle[sizeof m_szTitle - 1] = '\0';
    }
    if (!m_pImpl->mainWindow) {
        auto* mainWindow = new QMainWindow();
        auto* area = new QMdiArea(mainWindow);
        // Closing a window brings back the one the user came from, not the next one made.
        area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
        area->setObjectName("IxoMdiArea");
        mainWindow->setCentralWidget(area);
        mainWindow->installEventFilter(new CQuitOnClose(this, mainWindow));
        mainWindow->installEventFilter(new CGeometryReporter(this, mainWindow));
        m_pImpl->mainWindow = mainWindow;
        m_pImpl->area = area;
        Impl* impl = m_pImpl.get();
        QObject::connect(area, &QMdiArea::subWindowActivated, area,
                         [impl](QMdiSubWindow* sub) { impl->OnSubWindowActivated(sub); });
        IxoSetScreenWidget(area->viewport());
        IxoSetFrameArea(this, area);
    }
    QMainWindow* mainWindow = m_pImpl->mainWindow;
    mainWindow->setWindowTitle(IxoTextToQString(m_szTitle));
    QRect frame(x, y, std::max(w, 1), std::max(h, 1));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // The size is reduced before the position is clamped, since std::clamp needs a lower bound
        // that is not above the upper one. On a screen area 1920 wide starting at 0, x 300 and w
        // 2400 become width 1920 and left 0.
        frame.setWidth(std::min(frame.width(), available.width()));
        frame.setHeight(std::min(frame.height(), available.height()));
        frame.moveLeft(std::clamp(frame.left(), available.left(),
                                  available.left() + available.width() - frame.width()));
        frame.moveTop(std::clamp(frame.top(), available.top(),
                                 available.top() + available.height() - frame.height()));
    }
    // Set before show, so that code run by the window's first events already finds this frame.
    g_pMainFrame = this;
    mainWindow->setGeometry(frame);
    mainWindow->show();
    m_pMenuBar = menuBar;
    if (menuBar)
        menuBar->SetMenuBar();
    return true;
}

bool CIxoMdiFrameWindow::Destroy() {
    // This only tells the event loop to return; the call itself comes back and the caller goes on
    // running.
    QCoreApplication::exit(0);
    return true;
}

void CIxoMdiFrameWindow::GetClientRect(tagIxoRect* rect) {
    if (!rect)
        return;
    QWidget* desktop = m_pImpl->area ? m_pImpl->area->viewport() : nullptr;
    if (desktop) {
        *rect = {0, 0, desktop->width(), desktop->height()};
        return;
    }
    // No frame yet: the screen itself is the desktop.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without any screen the rectangle is all zeros. Right and bottom are exclusive, so they are
    // computed from the width and height; QRect::right would be one less.
    const QRect bounds = screen ? screen->geometry() : QRect();
    *rect = {bounds.left(), bounds.top(), bounds.left() + bounds.width(),
             bounds.top() + bounds.height()};
}

void CIxoMdiFrameWindow::GetWindowRect(tagIxoRect* rect) {
    GetClientRect(rect);
}

CIxoWindow* CIxoMdiFrameWindow::GetActiveChildWindow() {
    if (!m_pImpl->area)
        return nullptr;
    return IxoGetWindowOfWidget(m_pImpl->area->activeSubWindow());
}

bool CIxoMdiFrameWindow::ActivateChildWindow(CIxoWindow* child) {
    if (!child)
        return false;
    // Nothing checks that child belongs to this frame, and true only means that the request was
    // passed on.
    child->Activate();
    return true;
}
