#pragma once
#include <functional>
#include <memory>

/// A repeating timer of the main loop: once started it fires at once, then every interval.
/// It keeps firing inside modal loops (alerts, dialogs, drags). Main thread only, but Wake; the
/// tick may stop, restart or re-time its own timer, but must not delete it.
class CIxoTimer {
public:
    explicit CIxoTimer(std::function<void()> tick);
    ~CIxoTimer();
    CIxoTimer(const CIxoTimer&) = delete;
    CIxoTimer& operator=(const CIxoTimer&) = delete;

    /// Starts (or restarts) the timer. False without an application to run it.
    bool Start(int intervalMs);
    void Stop();
    /// From any thread: a stopped timer that has been started before starts again (at once,
    /// then every interval); a running one goes on as it is. A timer that sleeps while it has
    /// nothing to do is woken this way.
    void Wake();
    bool IsActive() const;
    /// Takes effect from the next shot on.
    void SetInterval(int intervalMs);
    int GetInterval() const { return m_iInterval; }

private:
    struct Impl;
    std::function<void()> m_fnTick;
    int m_iInterval = 0;
    std::unique_ptr<Impl> m_pImpl;
};
