#include "CMMTimer.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

#include "CIxoSemaphore.h"
#include "CSemaphoreLock.h"
#include "SGlobal.h"

struct CMMTimer::Impl {
    QTimer timer;
};

CMMTimer::CMMTimer() : m_pExecuteSemaphore(new CIxoSemaphore(0, 1, "Timer::ExecuteSemaphore")) {}

CMMTimer::~CMMTimer() {
    Destroy();
    delete m_pExecuteSemaphore;
}

bool CMMTimer::Create() {
    return true;
}

bool CMMTimer::Start(int ms) {
    m_iInterval = ms;
    if (IsRunning())
        return false;
    if (QCoreApplication::instance() == nullptr)
        return false;
    if (!m_pImpl) {
        m_pImpl = std::make_unique<Impl>();
        QObject::connect(&m_pImpl->timer, &QTimer::timeout, [this] {
            // A plain repeating timer waits one interval before its first shot; we start at
            // zero and settle on the interval after the first tick.
            if (m_pImpl->timer.interval() != m_iInterval)
                m_pImpl->timer.setInterval(std::max(m_iInterval, 0));
            Execute();
        });
    }
    m_pImpl->timer.setInterval(0);
    m_pImpl->timer.start();
    return m_pImpl->timer.isActive();
}

void CMMTimer::Stop() {
    if (m_pImpl)
        m_pImpl->timer.stop();
}

bool CMMTimer::Destroy() {
    Stop();
    return true;
}

bool CMMTimer::IsRunning() const {
    return m_pImpl && m_pImpl->timer.isActive();
}

void CMMTimer::AddListener(CMMTimerListener* listener) {
    CSemaphoreLock lock(m_pExecuteSemaphore);
    if (lock.IsHeld())
        m_apListener.push_back(listener);
}

void CMMTimer::DeleteListener(CMMTimerListener* listener) {
    CSemaphoreLock lock(m_pExecuteSemaphore);
    if (!lock.IsHeld())
        return;
    auto found = std::find(m_apListener.begin(), m_apListener.end(), listener);
    if (found == m_apListener.end())
        return;
    listener->m_bEnabled = false;
    m_apListener.erase(found);
}

int CMMTimer::GetListenerCount() const {
    return int(m_apListener.size());
}

void CMMTimer::Execute() {
    // A listener that runs a modal loop (an alert) lets the timer fire inside its own tick;
    // that nested tick would wait on the semaphore this tick holds, so it is skipped.
    if (m_bInTick)
        return;
    CSemaphoreLock lock(m_pExecuteSemaphore);
    if (!lock.IsHeld())
        return;
    m_bInTick = true;
    for (size_t i = 0; i < m_apListener.size(); ++i) {
        CSemaphoreLock message(g_sGlobal.m_pMessageSemaphore);
        if (!message.IsHeld())
            continue;
        CMMTimerListener* listener = m_apListener[i];
        if (listener->m_bEnabled)
            listener->OnMMTimer(this);
    }
    m_bInTick = false;
}
