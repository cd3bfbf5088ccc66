#pragma once
#include <memory>

/// Named counting semaphore with bounded waits; waiters are served first in, first out.
///
/// Threads: every member may be called from any thread at once (main thread, timers, the MIDI
/// receive thread). The count and the queue of waiters are guarded by the object's own mutex.
/// A Signal with no waiter raises the count; with waiters it hands the unit straight to the
/// oldest one, so a later arrival can never overtake a waiter.
/// Destroy the object only when no thread waits on it.
class CIxoSemaphore {
public:
    /// Waiting policies by index: 0 first-in-first-out, 1 fixed priority. This platform has no
    /// priority order for our waiters, so both are served first-in-first-out.
    static const int sm_aiMacPolicies[2];

    /// Results of the waits.
    static constexpr int kWaitTaken = 0;
    static constexpr int kWaitFailed = -1;
    static constexpr int kWaitTimedOut = -2;

    /// policy indexes sm_aiMacPolicies (any other value means first-in-first-out); name may be
    /// null and is cut to 255 characters.
    CIxoSemaphore(long policy, long initialCount, const char* name);
    virtual ~CIxoSemaphore();
    CIxoSemaphore(const CIxoSemaphore&) = delete;
    CIxoSemaphore& operator=(const CIxoSemaphore&) = delete;

    /// Waits at most ms milliseconds (0 only tests). 0 taken, -2 timed out.
    int Wait(unsigned long ms);
    /// The same wait without the debug text.
    int WaitWithNoMessage(unsigned long ms);
    /// The plain wait around short critical sections, bounded by PlainWaitMs() (5000 ms).
    /// Returns 0 when taken and -2 when it timed out: on -2 the caller does not hold the
    /// semaphore, must skip its section and must not Signal.
    int Wait();
    /// Releases once; true.
    bool Signal();

    const char* GetName() const { return m_szName; }
    /// Number of threads waiting now (for diagnostics and tests).
    int GetWaitingCount() const;

    /// Bound of the plain Wait(), process-wide (tests shorten it).
    static unsigned long PlainWaitMs();
    static void SetPlainWaitMs(unsigned long ms);
    static constexpr unsigned long kDefaultPlainWaitMs = 5000;

private:
    struct Impl;
    char m_szName[256];
    std::unique_ptr<Impl> m_pImpl;
};
