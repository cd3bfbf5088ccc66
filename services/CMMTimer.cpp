#include "CMMTimer.h"

#include <algorithm>

#include "CIxoSemaphore.h"
#include "CIxoTimer.h"
#include "CIxoWindowLayer.h"
#include "CSemaphoreLock.h"
#include "SGlobal.h"

struct CMMTimer::Impl {
    explicit Impl(CMMTimer* owner) : timer([owner] { owner->Execute(); }) {}
    CIxoTimer timer;
};

CMMTimer::CMMTimer()
    : m_pExecuteSemaphore(new CIxoSemaphore(0, 1, "Timer::ExecuteSemaphore")),
      m_pImpl(std::make_unique<Impl>(this)) {}

CMMTimer::~CMMTimer() {
    Destroy();
    delete m_pExecuteSemaphore;
}

bool CMMTimer::Create() {
    return true;
}

bool CMMTimer::Start(int ms) {
    m_iInterval = ms;
    if (IsRunning()) {
        m_pImpl->timer.SetInterval(ms);
        return false;
    }
    m_iIdleTicks = 0;
    m_uLastCopySerial = CIxoWindowLayer::sm_uCopySerial;
    if (!m_pImpl->timer.Start(ms))
        return false;
    m_pImpl->timer.SetWakeOnInput(true);
    return true;
}

void CMMTimer::Wake() {
    m_pImpl->timer.Wake();
}

void CMMTimer::Stop() {
    m_pImpl->timer.Stop();
}

bool CMMTimer::Destroy() {
    Stop();
    return true;
}

bool CMMTimer::IsRunning() const {
    // Asleep counts as running: it wakes by itself.
    return m_pImpl->timer.IsActive() || m_pImpl->timer.IsAsleep();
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
    // Asleep after a while of drawing nothing; the copy serial counts every layer's drawing.
    if (CIxoWindowLayer::sm_uCopySerial != m_uLastCopySerial) {
        m_uLastCopySerial = CIxoWindowLayer::sm_uCopySerial;
        m_iIdleTicks = 0;
    } else if (++m_iIdleTicks >= kIdleTicks && m_pImpl->timer.IsActive()) {
        m_iIdleTicks = 0;
        m_pImpl->timer.Sleep();
    }
}
