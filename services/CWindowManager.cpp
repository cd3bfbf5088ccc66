/*
 * Keeps a list of registered listeners and a first-in-first-out queue of messages for them, and
 * empties the queue from a main-loop timer. A post stores the target's pointer with the message
 * and wakes the timer if the queue was empty; delivery takes the items out one by one, checks that
 * the target is still registered and calls it. Removing a listener marks it, erases its node and
 * then purges its items, in that order, so that posts made meanwhile are dropped too. Create must
 * succeed before listeners can register or post, and Destroy discards what is still queued.
 */
#include "CWindowManager.h"

#include <iterator>

#include "CIxoSemaphore.h"
#include "CIxoTimer.h"
#include "CMMTimer.h"
#include "CSemaphoreLock.h"
#include "SGlobal.h"

namespace {

// Indexed by the WINKIND_ value, so the order must follow the enum: entry 19 is "Status Log", as
// WINKIND_STATUS_LOG is 19. The assert below catches a missing name, but not two swapped ones.
const char* const s_apWindowKindName[] = {
    "Null",         "Bank List",   "Program List",  "Drum List",         "Program Edit",
    "Drum Edit",    "Timbre Edit", "ModSeq Edit",   "IFX Edit",          "Detail Edit",
    "Vocoder Edit", "MFX Edit",    "Arp Edit",      "StepSeq Edit",      "ProgramDetail Edit",
    "MidiMonitor",  "Preference",  "Template List", "Template IFX Edit", "Status Log",
    "Global Edit",  "Other",
};
static_assert(std::size(s_apWindowKindName) == WINKIND_COUNT, "one name per window kind");

const char* const s_apLayerKindName[] = {
    "Window",
    "Layer",
    "Message Layer",
    "Value Layer",
    "IFx1 Param Layer",
    "IFx2 Param Layer",
    "MFx Param Layer",
    "StepSeq Layer",
    "Global Parameter Layer",
    "??? Layer",
};
static_assert(std::size(s_apLayerKindName) == LAYERKIND_COUNT, "one name per layer kind");

// Compares just the words whose mask bit is set. With mask 0x30, words 4 and 5 must agree and the
// others may differ; mask 0 matches every node, so a search with it yields the first one
// registered.
bool IdMatches(const tagWindowId& node, const tagWindowId& id, unsigned mask) {
    for (int i = 0; i < tagWindowId::kWordCount; ++i)
        if ((mask & (1u << i)) != 0 && node.Word(i) != id.Word(i))
            return false;
    return true;
}

} // namespace

struct CWindowManager::Impl {
    // The timer sleeps while the queue is empty; the post that fills it wakes it.
    explicit Impl(CWindowManager* owner)
        : timer([this, owner] {
              const bool any = owner->GetQueueLength() > 0;
              owner->ExecuteSendMessage();
              // While messages are disabled the queue stays filled, so the timer keeps running and
              // tries again at the next interval.
              if (owner->GetQueueLength() == 0)
                  timer.Sleep();
              // What the messages changed is drawn by the heartbeat's tick.
              if (any && g_sGlobal.m_pMMTimer)
                  g_sGlobal.m_pMMTimer->Wake();
          }) {}
    CIxoTimer timer;
};

CWindowManager::CWindowManager() = default;

CWindowManager::~CWindowManager() {
    Destroy();
}

// A kind past the end of the table gets the fallback text, not null: 21 is the last valid kind and
// 22 takes the fallback. GetLayerKindName does the same after 9.
const char* CWindowManager::GetWindowKindName(uint32_t kind) {
    return kind < std::size(s_apWindowKindName) ? s_apWindowKindName[kind] : "";
}

const char* CWindowManager::GetLayerKindName(uint32_t kind) {
    return kind < std::size(s_apLayerKindName) ? s_apLayerKindName[kind] : "";
}

bool CWindowManager::Create() {
    if (m_bCreated || m_pImpl)
        return false;
    // First delivery at once, then every interval.
    m_pImpl = std::make_unique<Impl>(this);
    // The start can fail, so it comes before the semaphores are made: a failure only has to drop
    // the Impl, and Create can then be tried again.
    if (!m_pImpl->timer.Start(m_iInterval)) {
        m_pImpl.reset();
        return false;
    }
    m_asNode.clear();
    m_pNodeSemaphore = new CIxoSemaphore(0, 1, "WM::NodeSemaphore");
    m_pQueueSemaphore = new CIxoSemaphore(0, 1, "WM::QueueSemaphore");
    m_pTargetSemaphore = new CIxoSemaphore(0, 1, "WM::TargetSemaphore");
    m_asQueue.clear();
    m_uSerial = 1;
    // Set last: until then AddWindow, the sends and the delivery turn back at their m_bCreated
    // test.
    m_bCreated = true;
    return true;
}

// Leaves the pointers null and the lists empty, so Create can run again; a repeated call, such as
// the destructor's, finds m_bCreated false and does nothing. Listeners are not owned and are not
// deleted.
bool CWindowManager::Destroy() {
    if (!m_bCreated)
        return false;
    // Goes first, because the timer's callback uses the queue and the semaphores taken down below.
    m_pImpl.reset();
    m_asQueue.clear();
    delete m_pTargetSemaphore;
    delete m_pQueueSemaphore;
    delete m_pNodeSemaphore;
    m_pTargetSemaphore = m_pQueueSemaphore = m_pNodeSemaphore = nullptr;
    m_asNode.clear();
    m_bCreated = false;
    return true;
}

// Neither Create nor Destroy resets the counter, so making the bus again does not restart the
// window numbers.
uint32_t CWindowManager::GetNextWindowNumber() {
    return m_uWindowCounter++;
}

int CWindowManager::GetQueueLength() {
    CSemaphoreLock lock(m_pQueueSemaphore);
    return int(m_asQueue.size());
}

bool CWindowManager::AddWindow(CWindowManagerListener* parent, CWindowManagerListener* listener,
                               tagWindowId id) {
    if (!m_bCreated)
        return false;
    {
        CSemaphoreLock target(m_pTargetSemaphore);
        // A new listener may lie at the address of the last removed one; if the field kept that
        // address, ExecuteSendMessage would drop the messages sent to the new one.
        m_pRemovedListener = nullptr;
    }
    CSemaphoreLock nodes(m_pNodeSemaphore);
    if (!nodes.IsHeld())
        return false;
    m_asNode.push_back(tagListenerNode{id, listener, parent});
    return true;
}

// True only when a node was erased; queued items for the pointer are purged either way.
bool CWindowManager::DeleteWindow(CWindowManagerListener* listener) {
    if (!m_bCreated || listener == nullptr)
        return false;
    {
        CSemaphoreLock target(m_pTargetSemaphore);
        m_pRemovedListener = listener;
    }
    bool removed = false;
    {
        CSemaphoreLock nodes(m_pNodeSemaphore);
        for (auto node = m_asNode.begin(); node != m_asNode.end(); ++node) {
            if (node->m_pListener == listener) {
                m_asNode.erase(node);
                removed = true;
                break;
            }
        }
    }
    // The purge has to follow the erase. A by-id send on another thread holds the node lock until
    // its item is queued, so by now that item is either here to be purged or was never made.
    CSemaphoreLock queue(m_pQueueSemaphore);
    for (auto item = m_asQueue.begin(); item != m_asQueue.end();) {
        if (item->m_pTarget == listener)
            item = m_asQueue.erase(item);
        else
            ++item;
    }
    return removed;
}

bool CWindowManager::DeleteWindow(tagWindowId id, unsigned mask) {
    CWindowManagerListener* listener = FindWindow(id, mask);
    return listener != nullptr && DeleteWindow(listener);
}

// Queued items hold the listener's pointer, not its id, so messages posted under the old id still
// arrive. The result is true even when the listener is not in the list.
bool CWindowManager::ChangeWindowId(CWindowManagerListener* listener, tagWindowId id) {
    CSemaphoreLock nodes(m_pNodeSemaphore);
    for (tagListenerNode& node : m_asNode)
        if (node.m_pListener == listener)
            node.m_sId = id;
    return true;
}

// Takes no lock itself: the caller holds the node lock for as long as it uses the result, which
// points into the vector and can dangle once a node is added or erased.
const CWindowManager::tagListenerNode* CWindowManager::FindNode(tagWindowId id,
                                                                unsigned mask) const {
    for (const tagListenerNode& node : m_asNode)
        if (IdMatches(node.m_sId, id, mask))
            return &node;
    return nullptr;
}

CWindowManagerListener* CWindowManager::FindWindow(tagWindowId id, unsigned mask) {
    // Under the node lock: the log manager finds the status-log layer from the MIDI thread.
    CSemaphoreLock nodes(m_pNodeSemaphore);
    if (!nodes.IsHeld())
        return nullptr;
    const tagListenerNode* node = FindNode(id, mask);
    return node != nullptr ? node->m_pListener : nullptr;
}

bool CWindowManager::IsRegistered(CWindowManagerListener* listener) {
    // The removed-listener field only covers the last listener to leave; a message sent late
    // to any other departed listener would reach a destroyed object.
    CSemaphoreLock nodes(m_pNodeSemaphore);
    if (!nodes.IsHeld())
        return false;
    for (const tagListenerNode& node : m_asNode)
        if (node.m_pListener == listener)
            return true;
    return false;
}

void CWindowManager::Enqueue(CWindowManagerListener* target, tagWindowMessage message,
                             CWindowManagerListener* sender) {
    bool wake = false;
    {
        CSemaphoreLock queue(m_pQueueSemaphore);
        if (!queue.IsHeld())
            return;
        // Only a post that finds the queue empty has to wake the timer. The call itself waits
        // until the queue lock is released.
        wake = m_asQueue.empty();
        m_asQueue.push_back(tagMessageQueueItem{true, m_uSerial.load(), target, sender, message});
    }
    if (wake && m_pImpl)
        m_pImpl->timer.Wake();
}

// Does not look the target up: an unregistered pointer is queued too and skipped at delivery, so
// true does not mean that the message was received.
bool CWindowManager::SendMessage(CWindowManagerListener* target, tagWindowMessage message,
                                 CWindowManagerListener* sender) {
    if (target == nullptr || !m_bCreated)
        return false;
    Enqueue(target, message, sender);
    return true;
}

bool CWindowManager::SendMessage(tagWindowId id, tagWindowMessage message,
                                 CWindowManagerListener* sender, unsigned mask) {
    if (!m_bCreated)
        return false;
    // Find and queue under one hold of the node lock, so that a listener removed meanwhile on
    // the main thread either is not found or has the item purged by its removal.
    CSemaphoreLock nodes(m_pNodeSemaphore);
    if (!nodes.IsHeld())
        return false;
    const tagListenerNode* node = FindNode(id, mask);
    if (node == nullptr)
        return false;
    Enqueue(node->m_pListener, message, sender);
    return true;
}

bool CWindowManager::SendMessageToAllWindow(tagWindowMessage message,
                                            CWindowManagerListener* sender) {
    if (!m_bCreated)
        return false;
    CSemaphoreLock nodes(m_pNodeSemaphore);
    if (!nodes.IsHeld())
        return false;
    // The counter moves on after the loop, so the items of one broadcast share a serial: at serial
    // 5 with three listeners, three items carry 5 and the counter goes to 6. Direct sends use the
    // current serial without advancing it.
    for (const tagListenerNode& node : m_asNode)
        Enqueue(node.m_pListener, message, sender);
    // Serial 0 stalls delivery, so the counter skips it when it wraps.
    if (++m_uSerial == 0)
        m_uSerial = 1;
    return true;
}

bool CWindowManager::SendMessageToWindowTree(tagWindowId, tagWindowId, unsigned,
                                             tagWindowMessage message,
                                             CWindowManagerListener* sender) {
    return SendMessageToAllWindow(message, sender);
}

bool CWindowManager::SendMessageToWindowTree(tagWindowId, unsigned, tagWindowMessage message,
                                             CWindowManagerListener* sender) {
    return SendMessageToAllWindow(message, sender);
}

bool CWindowManager::SendMessageToWindowTree(CWindowManagerListener*, tagWindowMessage message,
                                             CWindowManagerListener* sender) {
    return SendMessageToAllWindow(message, sender);
}

void CWindowManager::ExecuteSendMessage() {
    if (!m_bCreated)
        return;
    {
        CSemaphoreLock queue(m_pQueueSemaphore);
        if (!queue.IsHeld() || m_asQueue.empty() || m_asQueue.front().m_uSerial == 0)
            return;
    }
    // Tested once per run: a handler that switches messages off does not stop the current run.
    // What is queued when a run is refused stays for a later one.
    if (!g_sGlobal.m_bMessageEnabled)
        return;
    for (;;) {
        tagMessageQueueItem item;
        {
            CSemaphoreLock queue(m_pQueueSemaphore);
            if (!queue.IsHeld() || m_asQueue.empty())
                return;
            // Copied and removed before the call, because the handler may post or unregister and
            // so change the deque under a reference. A nested run started by the handler also
            // cannot deliver this item again.
            item = m_asQueue.front();
            m_asQueue.pop_front();
        }
        CWindowManagerListener* removed;
        {
            CSemaphoreLock target(m_pTargetSemaphore);
            removed = m_pRemovedListener;
        }
        // Checked for each item just before its call, since an earlier handler in this loop may
        // have removed the target. Until then the pointer is only compared, not followed.
        if (!item.m_bValid || item.m_pTarget == removed || !IsRegistered(item.m_pTarget))
            continue;
        item.m_pTarget->OnMessageReceived(this, item.m_sMessage, item.m_pSender);
        // A handler may have destroyed the bus (quit from a message).
        if (!m_bCreated)
            return;
    }
}
