#pragma once

class CMMTimer;

/// Interface called by the application's periodic timer on the main thread.
///
/// The owner sets m_bEnabled when it is ready to be called and clears it when it goes away;
/// a disabled listener stays registered and is skipped.
class CMMTimerListener {
public:
    CMMTimerListener() = default;
    virtual ~CMMTimerListener() = default;

    virtual void OnMMTimer(CMMTimer* timer);
    /// Never called by the timer; kept for subclasses that share the interface.
    virtual void OnMMTimerIdle(CMMTimer* timer);

    bool m_bEnabled = false;
};
