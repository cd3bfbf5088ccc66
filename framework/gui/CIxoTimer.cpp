/*
 * Drives a repeating tick from a QTimer that the first Start with an application creates; before
 * that, Stop, Sleep, Wake and SetWakeOnInput do nothing. A start uses interval 0 for an immediate
 * shot, and the timeout handler then changes to the wanted interval. The asleep flag tells a timer
 * stopped by Sleep, which Wake may start, from one stopped by Stop. An optional application event
 * filter turns user input into calls of Wake.
 */
#include "CIxoTimer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>

namespace {

// Timer and paint events are left out, so repaints and the shots of other timers do not wake a
// sleeping timer.
bool IsInputOrWindowEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Expose:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// Sees the application's events before their receivers and wakes the timer on input.
class InputWatch : public QObject {
public:
    explicit InputWatch(CIxoTimer* timer) : m_pTimer(timer) {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (IsInputOrWindowEvent(e->type()))
            m_pTimer->Wake();
        // False passes the event on to its receiver; the filter only listens.
        return false;
    }

private:
    CIxoTimer* m_pTimer;
};

} // namespace

struct CIxoTimer::Impl {
    QTimer timer;
    std::unique_ptr<InputWatch> watch;
    std::atomic<bool> asleep{false}; // stopped by Sleep: Wake may start it
};

CIxoTimer::CIxoTimer(std::function<void()> tick) : m_fnTick(std::move(tick)) {}

CIxoTimer::~CIxoTimer() = default;

bool CIxoTimer::Start(int intervalMs) {
    m_iInterval = std::max(intervalMs, 0);
    if (QCoreApplication::instance() == nullptr)
        return false;
    if (!m_pImpl) {
        m_pImpl = std::make_unique<Impl>();
        QObject::connect(&m_pImpl->timer, &QTimer::timeout, [this] {
            // A plain repeating timer waits one interval before its first shot; ours starts
            // at zero and settles on the interval after the first tick.
            if (m_pImpl->timer.interval() != m_iInterval)
                m_pImpl->timer.setInterval(m_iInterval);
            // The interval is settled before the tick runs, so a tick that calls Start keeps the
            // immediate shot it asked for.
            if (m_fnTick)
                m_fnTick();
        });
    }
    m_pImpl->asleep = false;
    m_pImpl->timer.setInterval(0);
    m_pImpl->timer.start();
    return m_pImpl->timer.isActive();
}

void CIxoTimer::Stop() {
    if (m_pImpl) {
        // With the flag cleared, a wake still queued from another thread finds nothing to do when
        // it arrives.
        m_pImpl->asleep = false;
        m_pImpl->timer.stop();
    }
}

void CIxoTimer::Sleep() {
    if (m_pImpl) {
        m_pImpl->asleep = true;
        m_pImpl->timer.stop();
    }
}

void CIxoTimer::Wake() {
    if (!m_pImpl || !m_pImpl->asleep)
        return;
    Impl* impl = m_pImpl.get();
    auto start = [impl] {
        // The exchange lets only the first of several queued wakes start the timer; the later ones
        // see false and leave its interval alone.
        if (impl->asleep.exchange(false) && !impl->timer.isActive()) {
            impl->timer.setInterval(0);
            impl->timer.start();
        }
    };
    QTimer* timer = &impl->timer;
    // A QTimer must be started in its own thread, so other threads queue the start there. The
    // timer is the context of that call, and Qt drops the call if the timer is destroyed first.
    if (QThread::currentThread() == timer->thread())
        start();
    else
        QMetaObject::invokeMethod(timer, start, Qt::QueuedConnection);
}

void CIxoTimer::SetWakeOnInput(bool on) {
    if (!m_pImpl)
        return;
    if (!on)
        m_pImpl->watch.reset();
    else if (!m_pImpl->watch)
        m_pImpl->watch = std::make_unique<InputWatch>(this);
}

bool CIxoTimer::IsAsleep() const {
    return m_pImpl && m_pImpl->asleep;
}

bool CIxoTimer::IsActive() const {
    return m_pImpl && m_pImpl->timer.isActive();
}

void CIxoTimer::SetInterval(int intervalMs) {
    // A running QTimer keeps its present wait: changing 100 to 20 still waits out the current 100
    // ms, and the shot then sets 20.
    m_iInterval = std::max(intervalMs, 0);
}
