#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "CWindowManagerListener.h"

class CIxoSemaphore;

/// The registry of windows and layers and the application's message bus: posting only queues
/// a message; the bus's own main-loop timer (first fire at once, then every 30 ms) delivers the
/// queue in posting order. The timer sleeps while the queue is empty and a post wakes it.
///
/// Threads: listeners live and are called on the main thread. A sender may post from any
/// thread: "WM::NodeSemaphore" guards the registration list (registration, id changes, finds,
/// by-id sends and broadcasts), "WM::QueueSemaphore" the queue, "WM::TargetSemaphore" the
/// removed-listener field. Lock order: node, then queue; target is never held with another.
/// No semaphore is held while a handler runs, so handlers may post, register and unregister.
/// Only listeners registered at the moment of delivery are called.
class CWindowManager {
public:
    static constexpr int kTimerIntervalMs = 30;

    CWindowManager();
    virtual ~CWindowManager();
    CWindowManager(const CWindowManager&) = delete;
    CWindowManager& operator=(const CWindowManager&) = delete;

    /// Makes the list, semaphores and queue and installs the delivery timer. False when already
    /// created or the timer cannot be installed.
    bool Create();
    bool Destroy();
    bool IsCreated() const { return m_bCreated.load(); }

    bool AddWindow(CWindowManagerListener* parent, CWindowManagerListener* listener,
                   tagWindowId id);
    bool DeleteWindow(CWindowManagerListener* listener);
    bool DeleteWindow(tagWindowId id, unsigned mask);
    bool ChangeWindowId(CWindowManagerListener* listener, tagWindowId id);
    /// First listener, in registration order, whose id equals id in every word whose mask bit
    /// is set; null if none.
    CWindowManagerListener* FindWindow(tagWindowId id, unsigned mask);

    bool SendMessage(CWindowManagerListener* target, tagWindowMessage message,
                     CWindowManagerListener* sender);
    bool SendMessage(tagWindowId id, tagWindowMessage message, CWindowManagerListener* sender,
                     unsigned mask);
    bool SendMessageToAllWindow(tagWindowMessage message, CWindowManagerListener* sender);
    // The tree forms broadcast to every listener; their ids, root and mask are not used.
    bool SendMessageToWindowTree(tagWindowId root, tagWindowId id, unsigned mask,
                                 tagWindowMessage message, CWindowManagerListener* sender);
    bool SendMessageToWindowTree(tagWindowId root, unsigned mask, tagWindowMessage message,
                                 CWindowManagerListener* sender);
    bool SendMessageToWindowTree(CWindowManagerListener* root, tagWindowMessage message,
                                 CWindowManagerListener* sender);

    /// Delivers everything queued, including what handlers post meanwhile (the timer's work).
    void ExecuteSendMessage();

    /// The number a new top window takes as word 0 of its id; each call takes the next one.
    uint32_t GetNextWindowNumber();
    uint32_t GetWindowCounter() const { return m_uWindowCounter; }
    uint32_t GetSerial() const { return m_uSerial.load(); }
    int GetQueueLength();

    static const char* GetWindowKindName(uint32_t kind);
    static const char* GetLayerKindName(uint32_t kind);

private:
    struct tagListenerNode {
        tagWindowId m_sId;
        CWindowManagerListener* m_pListener;
        CWindowManagerListener* m_pParent;
    };
    struct tagMessageQueueItem {
        bool m_bValid;
        uint32_t m_uSerial;
        CWindowManagerListener* m_pTarget;
        CWindowManagerListener* m_pSender;
        tagWindowMessage m_sMessage;
    };
    struct Impl;

    const tagListenerNode* FindNode(tagWindowId id, unsigned mask) const;
    bool IsRegistered(CWindowManagerListener* listener);
    void Enqueue(CWindowManagerListener* target, tagWindowMessage message,
                 CWindowManagerListener* sender);

    int m_iInterval = kTimerIntervalMs;
    std::atomic<uint32_t> m_uSerial{0}; // read by senders on any thread
    CIxoSemaphore* m_pNodeSemaphore = nullptr;
    CIxoSemaphore* m_pQueueSemaphore = nullptr;
    CIxoSemaphore* m_pTargetSemaphore = nullptr;
    CWindowManagerListener* m_pRemovedListener = nullptr;
    std::atomic<bool> m_bCreated{false};
    uint32_t m_uWindowCounter = 0;
    std::vector<tagListenerNode> m_asNode;
    std::deque<tagMessageQueueItem> m_asQueue;
    std::unique_ptr<Impl> m_pImpl;
};
