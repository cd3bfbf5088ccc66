/*
 * Hands out units from a count or, when threads are queued, directly to the oldest one, all under
 * a single mutex. WaitWithNoMessage does the waiting, and both Wait forms add only debug text when
 * it fails. Each queued Waiter lives on its own thread's stack, so it must leave the list before
 * that call returns.
 */
#include "CIxoSemaphore.h"

#include "IxoUtil.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <list>
#include <mutex>

const int CIxoSemaphore::sm_aiMacPolicies[2] = {0, 1};

namespace {
std::atomic<unsigned long> g_plainWaitMs{CIxoSemaphore::kDefaultPlainWaitMs};

struct Waiter {
    std::condition_variable cv;
    bool granted = false;
};
} // namespace

struct CIxoSemaphore::Impl {
    std::mutex mutex;
    long count = 0;
    std::list<Waiter*> waiters; // oldest first
};

CIxoSemaphore::CIxoSemaphore(long /*policy*/, long initialCount, const char* name)
    : m_szName{}, m_pImpl(std::make_unique<Impl>()) {
    if (name) {
        std::strncpy(m_szName, name, sizeof m_szName - 1);
        m_szName[sizeof m_szName - 1] = '\0';
    }
    m_pImpl->count = initialCount > 0 ? initialCount : 0;
}

CIxoSemaphore::~CIxoSemaphore() = default;

int CIxoSemaphore::WaitWithNoMessage(unsigned long ms) {
    std::unique_lock lock(m_pImpl->mutex);
    if (m_pImpl->count > 0 && m_pImpl->waiters.empty()) {
        --m_pImpl->count;
        return kWaitTaken;
    }
    if (ms == 0)
        return kWaitTimedOut;
    Waiter self;
    m_pImpl->waiters.push_back(&self);
    // Far beyond any wait of ours, and small enough that the deadline cannot overflow.
    constexpr unsigned long kLongestWaitMs = 1ul << 31;
    // The steady clock keeps the timeout unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(ms < kLongestWaitMs ? ms : kLongestWaitMs);
    // The predicate absorbs spurious wakeups: only Signal sets granted.
    self.cv.wait_until(lock, deadline, [&] { return self.granted; });
    if (self.granted)
        return kWaitTaken;
    // Signal removes the waiters it grants, but a timed-out one is still queued; leaving it there
    // would give Signal a dangling pointer.
    m_pImpl->waiters.remove(&self);
    return kWaitTimedOut;
}

int CIxoSemaphore::Wait(unsigned long ms) {
    const int result = WaitWithNoMessage(ms);
    if (result != kWaitTaken)
        IxoDebugPrintf("Semaphore Timeout... (%s)", m_szName);
    return result;
}

int CIxoSemaphore::Wait() {
    const int result = WaitWithNoMessage(PlainWaitMs());
    if (result != kWaitTaken)
        IxoDebugPrintf("DeadLock ? (%s)", m_szName);
    return result;
}

bool CIxoSemaphore::Signal() {
    std::lock_guard lock(m_pImpl->mutex);
    if (m_pImpl->waiters.empty()) {
        ++m_pImpl->count;
        return true;
    }
    Waiter* oldest = m_pImpl->waiters.front();
    m_pImpl->waiters.pop_front();
    oldest->granted = true;
    // Notifying under the mutex matters: once it is released, the granted thread may return and
    // destroy this condition variable.
    oldest->cv.notify_one();
    return true;
}

int CIxoSemaphore::GetWaitingCount() const {
    std::lock_guard lock(m_pImpl->mutex);
    return static_cast<int>(m_pImpl->waiters.size());
}

unsigned long CIxoSemaphore::PlainWaitMs() {
    return g_plainWaitMs.load();
}

// Affects plain waits that start afterwards; one in progress keeps its deadline.
void CIxoSemaphore::SetPlainWaitMs(unsigned long ms) {
    g_plainWaitMs.store(ms);
}
