#pragma once
#include "CWindowManagerListener.h"

class CIxoSemaphore;

/// The application's status log: a ring of the last 50 lines, each stamped with the local
/// time; each new line is announced to the status-log layer on the bus.
///
/// Threads: AddLog may be called from any thread (the MIDI receive thread too); the ring and
/// m_iNext are guarded by m_pSemaphore. The bus message is queued after the ring is released
/// and is delivered on the main thread. GetLog and ClearLog may be called from any thread.
class CLogManager : public CWindowManagerListener {
public:
    static constexpr int kLineCount = 50;
    static constexpr int kLineSize = 128; // 127 characters and the terminator

    CLogManager();
    ~CLogManager() override;
    CLogManager(const CLogManager&) = delete;
    CLogManager& operator=(const CLogManager&) = delete;

    void ClearLog();
    /// Adds "hh:mm:ss  text" cut to 127 characters; true when the status-log layer was found.
    bool AddLog(const char* text);
    /// The newest line; false when there is none.
    bool GetLog(char* buffer, int size);
    /// The line age places older than the newest (0..49); false when there is none.
    bool GetLog(char* buffer, int size, int age);

    /// Local time source (hour, minute, second); tests install a fixed clock. Null restores
    /// the system clock.
    using Clock = void (*)(int& hour, int& minute, int& second);
    static void SetClock(Clock clock);

private:
    struct tagLogEntry {
        bool m_bUsed;
        char m_szText[kLineSize];
    };
    tagLogEntry m_asEntry[kLineCount];
    int m_iNext;
    CIxoSemaphore* m_pSemaphore;
};
