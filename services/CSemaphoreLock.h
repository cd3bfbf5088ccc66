#pragma once
#include "CIxoSemaphore.h"

/// Holds a semaphore used as a lock for one scope, with its plain bounded wait. A wait that
/// times out leaves the section unguarded: the holder checks IsHeld() and skips its work. A
/// null semaphore (not made yet, or in tests) guards nothing and counts as held.
class CSemaphoreLock {
public:
    explicit CSemaphoreLock(CIxoSemaphore* semaphore)
        : m_pSemaphore(semaphore),
          m_bHeld(semaphore == nullptr || semaphore->Wait() == CIxoSemaphore::kWaitTaken) {}
    ~CSemaphoreLock() { Release(); }
    CSemaphoreLock(const CSemaphoreLock&) = delete;
    CSemaphoreLock& operator=(const CSemaphoreLock&) = delete;

    bool IsHeld() const { return m_bHeld; }
    void Release() {
        if (m_bHeld && m_pSemaphore != nullptr)
            m_pSemaphore->Signal();
        m_pSemaphore = nullptr;
    }

private:
    CIxoSemaphore* m_pSemaphore;
    bool m_bHeld;
};
