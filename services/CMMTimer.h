#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "CMMTimerListener.h"

class CIxoSemaphore;

/// The application's heartbeat: one repeating main-loop timer that calls every enabled
/// listener in registration order. At rest it sleeps: after kIdleTicks ticks in a row that drew
/// nothing the timer stops, and any input or window event, or Wake, starts it again (at once,
/// then every interval). Whatever keeps time by the tick (a fade, a blinking cursor, a long
/// press, a drag's rest) either draws within that many ticks or starts with an event.
///
/// Threads: main thread only. "Timer::ExecuteSemaphore" guards the listener list and is held
/// for a whole tick; g_sGlobal.m_pMessageSemaphore (when it exists) is held around each single
/// listener call. Listeners are added and removed from the main thread, never from inside
/// OnMMTimer.
class CMMTimer {
public:
    CMMTimer();
    virtual ~CMMTimer();
    CMMTimer(const CMMTimer&) = delete;
    CMMTimer& operator=(const CMMTimer&) = delete;

    bool Create();
    /// Installs the timer: it fires at once, then every ms milliseconds. False when it is
    /// already installed (only the stored interval changes) or cannot be installed.
    bool Start(int ms);
    /// Removes the timer (nothing wakes it); listeners stay registered.
    void Stop();
    bool Destroy();
    bool IsRunning() const;
    int GetInterval() const { return m_iInterval; }

    void AddListener(CMMTimerListener* listener);
    /// Removes the first entry of the listener and clears its enabled flag.
    void DeleteListener(CMMTimerListener* listener);
    int GetListenerCount() const;

    /// One tick: what the timer runs each time it fires.
    void Execute();
    /// From any thread: a sleeping timer runs again (work came from elsewhere than an event,
    /// such as a message delivered).
    void Wake();

    static constexpr int kIdleTicks = 30;

private:
    struct Impl;
    std::vector<CMMTimerListener*> m_apListener;
    int m_iInterval = 0;
    CIxoSemaphore* m_pExecuteSemaphore;
    bool m_bInTick = false;
    int m_iIdleTicks = 0;
    uint32_t m_uLastCopySerial = 0;
    std::unique_ptr<Impl> m_pImpl;
};
