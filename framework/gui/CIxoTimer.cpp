#include "CIxoTimer.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>

struct CIxoTimer::Impl {
    QTimer timer;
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
            if (m_fnTick)
                m_fnTick();
        });
    }
    m_pImpl->timer.setInterval(0);
    m_pImpl->timer.start();
    return m_pImpl->timer.isActive();
}

void CIxoTimer::Stop() {
    if (m_pImpl)
        m_pImpl->timer.stop();
}

void CIxoTimer::Wake() {
    if (!m_pImpl)
        return;
    QTimer* timer = &m_pImpl->timer;
    auto start = [timer] {
        if (!timer->isActive()) {
            timer->setInterval(0);
            timer->start();
        }
    };
    if (QThread::currentThread() == timer->thread())
        start();
    else
        QMetaObject::invokeMethod(timer, start, Qt::QueuedConnection);
}

bool CIxoTimer::IsActive() const {
    return m_pImpl && m_pImpl->timer.isActive();
}

void CIxoTimer::SetInterval(int intervalMs) {
    m_iInterval = std::max(intervalMs, 0);
}
