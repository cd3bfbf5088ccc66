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
    /// Stops the timer until Wake (or Start): for a timer that sleeps while it has nothing to
    /// do. A timer stopped by Stop stays stopped whatever wakes.
    void Sleep();
    /// From any thread: a sleeping timer starts again (at once, then every interval); a running
    /// or stopped one is left as it is.
    void Wake();
    /// With on, any input or window event of the application (pointer, keys, wheel, drags,
    /// focus, showing, resizing) wakes the timer: a timer that stops itself when it has
    /// nothing to do is running again whenever the user does something.
    void SetWakeOnInput(bool on);
    bool IsActive() const;
    /// Stopped by Sleep and not woken yet.
    bool IsAsleep() const;
    /// Takes effect from the next shot on.
    void SetInterval(int intervalMs);
    int GetInterval() const { return m_iInterval; }

private:
    struct Impl;
    std::function<void()> m_fnTick;
    int m_iInterval = 0;
    std::unique_ptr<Impl> m_pImpl;
};
