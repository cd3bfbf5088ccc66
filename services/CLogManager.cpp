/*
 * Keeps time-stamped lines in a fixed ring and tells the status-log layer when one arrives. AddLog
 * stores the line under the ring's semaphore, then sends a message under the bus lock; the message
 * carries no text, so a reader fetches the line with GetLog. CLogWriter reaches AddLog through a
 * shared slot whose pointer the destructor clears.
 */
#include "CLogManager.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "CIxoSemaphore.h"
#include "CSemaphoreLock.h"
#include "CWindowManager.h"
#include "IxoUtil.h"

namespace {

// Atomic because SetClock may run while another thread is in AddLog.
std::atomic<CLogManager::Clock> s_pClock{&IxoGetLocalTime};

void CopyLine(char* buffer, int size, const char* text) {
    if (buffer == nullptr || size <= 0)
        return;
    std::snprintf(buffer, size_t(size), "%s", text);
}

} // namespace

bool CLogWriter::Add(const char* text) const {
    if (!m_pSlot)
        return false;
    // Held through the whole AddLog call, so the destructor cannot finish while the log is in use.
    std::lock_guard<std::mutex> guard(m_pSlot->m_lock);
    return m_pSlot->m_pLog != nullptr && m_pSlot->m_pLog->AddLog(text);
}

CLogManager::CLogManager()
    : m_asEntry{}, m_iNext(0), m_pSemaphore(new CIxoSemaphore(0, 1, "")),
      m_pWriterSlot(std::make_shared<CLogWriter::Slot>()) {
    m_pWriterSlot->m_pLog = this;
    ClearLog();
}

CLogManager::~CLogManager() {
    {
        // Waits for a write through a handle; none reaches this log afterwards.
        std::lock_guard<std::mutex> guard(m_pWriterSlot->m_lock);
        m_pWriterSlot->m_pLog = nullptr;
    }
    delete m_pSemaphore;
}

void CLogManager::SetClock(Clock clock) {
    s_pClock = clock != nullptr ? clock : &IxoGetLocalTime;
}

void CLogManager::SetBus(CWindowManager* bus) {
    std::lock_guard<std::mutex> guard(m_busLock);
    m_pBus = bus;
}

void CLogManager::ClearLog() {
    CSemaphoreLock lock(m_pSemaphore);
    if (!lock.IsHeld())
        return;
    m_iNext = 0;
    for (tagLogEntry& entry : m_asEntry) {
        entry.m_bUsed = false;
        entry.m_szText[0] = '\0';
    }
}

bool CLogManager::AddLog(const char* text) {
    int hour = 0, minute = 0, second = 0;
    s_pClock.load()(hour, minute, second);
    {
        CSemaphoreLock lock(m_pSemaphore);
        if (!lock.IsHeld())
            return false;
        tagLogEntry& entry = m_asEntry[m_iNext];
        // The stamp and two spaces take 10 of the 127 characters, leaving 117 for the text.
        std::snprintf(entry.m_szText, sizeof entry.m_szText, "%02d:%02d:%02d  %s", hour, minute,
                      second, text != nullptr ? text : "");
        entry.m_bUsed = true;
        // Wraps from 49 to 0, so the 51st line overwrites the oldest.
        m_iNext = (m_iNext + 1) % kLineCount;
    }
    // The bus finds and queues under its own lock, so this is safe from the MIDI receive
    // thread; the status-log layer is called only by the bus's delivery on the main thread.
    std::lock_guard<std::mutex> guard(m_busLock);
    CWindowManager* bus = m_pBus;
    // False here means that nobody was told; the line is already stored.
    if (bus == nullptr || !bus->IsCreated())
        return false;
    return bus->SendMessage(SetWindowId(0, 0, 0, 0, WINKIND_STATUS_LOG, LAYERKIND_LAYER),
                            SetWindowMessage(WINMSG_ADD_LOG, 0, 0), this,
                            WINID_MASK_WINDOW_KIND | WINID_MASK_LAYER_KIND);
}

bool CLogManager::GetLog(char* buffer, int size) {
    return GetLog(buffer, size, 0);
}

bool CLogManager::GetLog(char* buffer, int size, int age) {
    if (age < 0 || age >= kLineCount)
        return false;
    CSemaphoreLock lock(m_pSemaphore);
    if (!lock.IsHeld())
        return false;
    // Adding two laps keeps the left side of % positive: with m_iNext at 0, age 0 gives 99 % 50 =
    // 49 and age 49 gives 50 % 50 = 0.
    const tagLogEntry& entry = m_asEntry[(m_iNext - 1 - age + 2 * kLineCount) % kLineCount];
    if (!entry.m_bUsed)
        return false;
    CopyLine(buffer, size, entry.m_szText);
    return true;
}
