#pragma once
#include <algorithm>

/// How long to wait before trying a refused connection again: the first delay, doubled after
/// each refusal up to a ceiling, and back to the first after a success or a setup change.
///
/// A device that stays switched off then costs a try every few seconds rather than ten a
/// second all day, while one that is just starting up is tried again soon.
/// Threads: one thread at a time (the backend's receive thread).
class CIxoMidiRetryDelay {
public:
    static constexpr int kFirstMs = 100;
    static constexpr int kCeilingMs = 1600;

    /// Delays in milliseconds; the ceiling is never below the first.
    void SetLimits(int firstMs, int ceilingMs) {
        m_firstMs = std::max(1, firstMs);
        m_ceilingMs = std::max(m_firstMs, ceilingMs);
        m_nextMs = m_firstMs;
    }
    /// The delay before the next try; each call doubles the one after it.
    int Next() {
        const int delay = m_nextMs;
        m_nextMs = m_nextMs > m_ceilingMs / 2 ? m_ceilingMs : m_nextMs * 2;
        return delay;
    }
    void Reset() { m_nextMs = m_firstMs; }

private:
    int m_firstMs = kFirstMs;
    int m_ceilingMs = kCeilingMs;
    int m_nextMs = kFirstMs;
};
