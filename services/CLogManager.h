#pragma once
#include <memory>
#include <mutex>

#include "CWindowManagerListener.h"

class CIxoSemaphore;
class CWindowManager;

/// The application's status log: a ring of the last 50 lines, each stamped with the local
/// time; each new line is announced to the status-log layer on the bus it was given.
///
/// Threads: AddLog may be called from any thread (the MIDI receive thread too); the ring and
/// m_iNext are guarded by m_pSemaphore. The bus is the log's own pointer, never the global
/// record's: it is read and used only under m_busLock, taken after the ring is released, and
/// SetBus changes it under the same lock. So once SetBus(nullptr) has returned no thread is
/// inside the old bus or will reach it again, and the bus may be destroyed whatever the other
/// threads still log; the exit detaches it before destroying it. Lock order: m_busLock, then
/// the bus's own (which holds none while it delivers). The message is delivered on the main
/// thread. GetLog and ClearLog may be called from any thread. A thread other than the main
/// thread never writes through a pointer to the log (the global record's may be cleared and the
/// log deleted under it): it is handed a CLogWriter on the main thread and writes through that.
class CLogManager;

/// A handle to one log that any thread may keep, copy and write through, however long it lives:
/// the log's destructor cuts every handle off under the handle's lock, so it waits for a write in
/// progress, and no write that starts after it reaches the log. A default handle writes nowhere.
/// Lock order: the handle's lock, then the log's own (the destructor takes only the first).
class CLogWriter {
public:
    CLogWriter() = default;
    /// AddLog on the log, while it exists; false otherwise (or when AddLog is).
    bool Add(const char* text) const;

private:
    friend class CLogManager;
    struct Slot {
        std::mutex m_lock;
        CLogManager* m_pLog = nullptr;
    };
    explicit CLogWriter(std::shared_ptr<Slot> slot) : m_pSlot(std::move(slot)) {}
    std::shared_ptr<Slot> m_pSlot;
};

class CLogManager : public CWindowManagerListener {
public:
    static constexpr int kLineCount = 50;
    static constexpr int kLineSize = 128; // 127 characters and the terminator

    CLogManager();
    ~CLogManager() override;
    CLogManager(const CLogManager&) = delete;
    CLogManager& operator=(const CLogManager&) = delete;

    /// The bus that hears of each new line; null detaches. Once it returns, no AddLog uses the
    /// bus it replaced.
    void SetBus(CWindowManager* bus);

    /// A handle to this log for another thread (see CLogWriter). Main thread.
    CLogWriter Writer() const { return CLogWriter(m_pWriterSlot); }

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
    std::mutex m_busLock;
    CWindowManager* m_pBus = nullptr;
    std::shared_ptr<CLogWriter::Slot> m_pWriterSlot;
};
