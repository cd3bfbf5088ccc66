/*
 * Takes the message bus through registering, posting and ticking, with listeners that write what
 * they receive into one shared journal. The send calls only queue; ExecuteSendMessage, called
 * directly or by the bus's own timer in the Qt event loop, hands the queue to the listeners in
 * posting order. Tests compare the journal as one string, so the order of deliveries counts as
 * much as their content. Delivery also depends on the global flag m_bMessageEnabled, which SetUp
 * turns on.
 */
#include "CWindowManager.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "SGlobal.h"

namespace {

struct Delivery {
    std::string who;
    int id;
    int p1;
    CWindowManagerListener* sender;
};

// Records every delivery into a shared journal; an optional hook runs inside the handler.
class Recorder : public CWindowManagerListener {
public:
    // The journal is borrowed, not owned; recorders of one test share it, which is what makes the
    // order between listeners visible.
    Recorder(std::string name, std::vector<Delivery>* journal)
        : m_sName(std::move(name)), m_pJournal(journal) {}
    void OnMessageReceived(CWindowManager*, tagWindowMessage message,
                           CWindowManagerListener* sender) override {
        // Recorded before the hook runs, so whatever the hook sets off cannot get ahead of the
        // message that caused it.
        m_pJournal->push_back({m_sName, message.m_iId, message.m_iP1, sender});
        if (m_fnHook)
            m_fnHook(message);
    }
    std::string m_sName;
    std::vector<Delivery>* m_pJournal;
    std::function<void(const tagWindowMessage&)> m_fnHook;
};

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is global and one test switches it off, so no test relies on what an earlier
        // one left behind.
        g_sGlobal.m_bMessageEnabled = true;
        ASSERT_TRUE(m_bus.Create());
    }
    // Gives "name:id:p1 " for each delivery, for example "b:3:1 "; the trailing space belongs to
    // the expected strings. Senders are left out and checked separately.
    std::string Names() const {
        std::string s;
        for (const Delivery& d : m_journal)
            s += d.who + ":" + std::to_string(d.id) + ":" + std::to_string(d.p1) + " ";
        return s;
    }
    // Outlives the recorders, which are locals of the test bodies, so events must not be pumped
    // once a test body has ended.
    CWindowManager m_bus;
    std::vector<Delivery> m_journal;
};

TEST_F(WindowManagerTest, CreateTwiceAndDestroy) {
    // SetUp has already created the bus, so this is the second Create; it is refused until Destroy
    // has run.
    EXPECT_FALSE(m_bus.Create());
    EXPECT_TRUE(m_bus.Destroy());
    EXPECT_FALSE(m_bus.Destroy());
    EXPECT_TRUE(m_bus.Create());
}

TEST_F(WindowManagerTest, NothingBeforeTickThenEverythingInPostingOrder) {
    Recorder a("a", &m_journal), b("b", &m_journal);
    m_bus.AddWindow(nullptr, &a, SetWindowId(0, 0, -1, -1, WINKIND_BANK_LIST, 0));
    m_bus.AddWindow(&a, &b, SetWindowId(0, 0, -1, -1, WINKIND_PROGRAM_LIST, 1));
    EXPECT_TRUE(m_bus.SendMessage(&b, SetWindowMessage(3, 1), &a));
    // The broadcast keeps its place between the two single posts and reaches a before b, the order
    // in which they were registered.
    EXPECT_TRUE(m_bus.SendMessageToAllWindow(SetWindowMessage(7, 2), &b));
    EXPECT_TRUE(m_bus.SendMessage(&a, SetWindowMessage(24, 3), nullptr));
    EXPECT_TRUE(m_journal.empty());
    m_bus.ExecuteSendMessage();
    EXPECT_EQ(Names(), "b:3:1 a:7:2 b:7:2 a:24:3 ");
    EXPECT_EQ(m_journal[0].sender, &a);
    EXPECT_EQ(m_journal[2].sender, &b); // the broadcaster receives its own message
    EXPECT_EQ(m_bus.GetQueueLength(), 0);
}

TEST_F(WindowManagerTest, MessagesPostedDuringTickArriveInSameTickAfterQueued) {
    Recorder a("a", &m_journal), b("b", &m_journal);
    m_bus.AddWindow(nullptr, &a, SetWindowId(0, 0, 0, 0, 1, 0));
    m_bus.AddWindow(nullptr, &b, SetWindowId(1, 0, 0, 0, 1, 0));
    // While a handles message 1, b's message 3 is still waiting. The new message 2 goes behind it,
    // so b gets 3 and then 2, both within the one ExecuteSendMessage call.
    a.m_fnHook = [&](const tagWindowMessage& m) {
        if (m.m_iId == 1)
            m_bus.SendMessage(&b, SetWindowMessage(2, 10), &a);
    };
    m_bus.SendMessage(&a, SetWindowMessage(1, 0), nullptr);
    m_bus.SendMessage(&b, SetWindowMessage(3, 0), nullptr);
    m_bus.ExecuteSendMessage();
    EXPECT_EQ(Names(), "a:1:0 b:3:0 b:2:10 ");
}

TEST_F(WindowManagerTest, RemovedListenerDropsUntilNextRegistration) {
    Recorder a("a", &m_journal), b("b", &m_journal), c("c", &m_journal);
    m_bus.AddWindow(nullptr, &a, SetWindowId(0, 0, 0, 0, 1, 0));
    m_bus.AddWindow(nullptr, &b, SetWindowId(1, 0, 0, 0, 1, 0));
    m_bus.SendMessage(&b, SetWindowMessage(1), nullptr);
    m_bus.SendMessage(&a, SetWindowMessage(2), nullptr);
    EXPECT_TRUE(m_bus.DeleteWindow(&b));
    EXPECT_FALSE(m_bus.DeleteWindow(&b));
    EXPECT_EQ(m_bus.GetQueueLength(), 1);                // b's item purged
    m_bus.SendMessage(&b, SetWindowMessage(3), nullptr); // posted after it left
    m_bus.ExecuteSendMessage();
    EXPECT_EQ(Names(), "a:2:0 ");

    // A handler removing a listener drops what was already queued for it.
    m_journal.clear();
    m_bus.AddWindow(nullptr, &b, SetWindowId(1, 0, 0, 0, 1, 0));
    // a was registered before b and so gets the broadcast first; its handler removes b while b's
    // copy is still undelivered.
    a.m_fnHook = [&](const tagWindowMessage&) { m_bus.DeleteWindow(&b); };
    m_bus.SendMessageToAllWindow(SetWindowMessage(7), nullptr);
    m_bus.ExecuteSendMessage();
    EXPECT_EQ(Names(), "a:7:0 ");
    a.m_fnHook = nullptr;

    // Registering another listener clears the removed-listener field, yet a late message to
    // any departed listener is still dropped: it would reach a destroyed window.
    m_journal.clear();
    // b was removed by the hook above and is not registered again. Message 4 is posted before c
    // comes and 5 after c has gone, and neither may arrive; only a's message 6 does.
    m_bus.SendMessage(&b, SetWindowMessage(4), nullptr);
    m_bus.AddWindow(nullptr, &c, SetWindowId(2, 0, 0, 0, 1, 0));
    m_bus.DeleteWindow(&c);
    m_bus.SendMessage(&b, SetWindowMessage(5), nullptr);
    m_bus.SendMessage(&a, SetWindowMessage(6), nullptr);
    m_bus.ExecuteSendMessage();
    EXPECT_EQ(Names(), "a:6:0 ");
}

TEST_F(WindowManagerTest, FindByMaskAndSendById) {
    Recorder lib0("lib0", &m_journal), list0("list0", &m_journal), lib1("lib1", &m_journal),
        list1("list1", &m_journal), log("log", &m_journal);
    m_bus.AddWindow(nullptr, &lib0, SetWindowId(0, 0, -1, -1, WINKIND_BANK_LIST, 0));
    m_bus.AddWindow(&lib0, &list0, SetWindowId(0, 0, -1, -1, WINKIND_PROGRAM_LIST, 1));
    m_bus.AddWindow(nullptr, &lib1, SetWindowId(1, 0, -1, -1, WINKIND_BANK_LIST, 0));
    m_bus.AddWindow(&lib1, &list1, SetWindowId(1, 0, -1, -1, WINKIND_PROGRAM_LIST, 1));
    m_bus.AddWindow(nullptr, &log, SetWindowId(7, 0, 0, 0, WINKIND_STATUS_LOG, 1));

    // Mask 48 leaves the 99 and the fives out of the comparison, so kind and layer decide. Mask 49
    // compares the first number too, which tells list1 (1) from list0 (0) although their kinds are
    // the same.
    EXPECT_EQ(m_bus.FindWindow(SetWindowId(99, 5, 5, 5, WINKIND_STATUS_LOG, 1), 48), &log);
    EXPECT_EQ(m_bus.FindWindow(SetWindowId(1, 9, 9, 9, WINKIND_PROGRAM_LIST, 1), 49), &list1);
    EXPECT_EQ(m_bus.FindWindow(SetWindowId(0, 9, 9, 9, WINKIND_PROGRAM_LIST, 1), 49), &list0);
    // Mask 0 compares nothing, so the window registered first is the answer. 0xFFC0 has none of
    // its low six bits set and gives the same result.
    EXPECT_EQ(m_bus.FindWindow(SetWindowId(5, 5, 5, 5, 5, 5), 0), &lib0);
    EXPECT_EQ(m_bus.FindWindow(SetWindowId(5, 5, 5, 5, 5, 5), 0xFFC0), &lib0); // high bits ignored
    EXPECT_EQ(m_bus.FindWindow(SetWindowId(1, 0, -1, -1, 1, 0), WINID_MASK_ALL), &lib1);
    EXPECT_EQ(m_bus.FindWindow(SetWindowId(2, 0, -1, -1, 1, 0), WINID_MASK_ALL), nullptr);

    EXPECT_TRUE(
        m_bus.SendMessage(SetWindowId(1, 0, 0, 0, 2, 1), SetWindowMessage(3, 5), nullptr, 49));
    // No window has 3 as its first number, so the call answers false and queues nothing: message 6
    // is missing from the journal below.
    EXPECT_FALSE(
        m_bus.SendMessage(SetWindowId(3, 0, 0, 0, 2, 1), SetWindowMessage(3, 6), nullptr, 49));
    EXPECT_FALSE(m_bus.SendMessage(static_cast<CWindowManagerListener*>(nullptr),
                                   SetWindowMessage(3), nullptr));
    m_bus.ExecuteSendMessage();
    EXPECT_EQ(Names(), "list1:3:5 ");

    // Only list0 fits both the kind and the first number 0; list1 stays registered and is used
    // below.
    EXPECT_TRUE(m_bus.DeleteWindow(SetWindowId(0, 0, 0, 0, WINKIND_PROGRAM_LIST, 1), 49));
    EXPECT_EQ(m_bus.FindWindow(SetWindowId(0, 0, 0, 0, WINKIND_PROGRAM_LIST, 1), 49), nullptr);
    EXPECT_FALSE(m_bus.DeleteWindow(SetWindowId(0, 0, 0, 0, WINKIND_PROGRAM_LIST, 1), 49));

    // The id is replaced in place, without registering again. No other window has 5 as its third
    // number, so the search by WINID_MASK_PROGRAM can only find list1.
    EXPECT_TRUE(m_bus.ChangeWindowId(&list1, SetWindowId(1, 1, 5, -1, WINKIND_PROGRAM_LIST, 1)));
    EXPECT_EQ(m_bus.FindWindow(SetWindowId(0, 0, 5, 0, 0, 0), WINID_MASK_PROGRAM), &list1);
}

TEST_F(WindowManagerTest, DuplicateRegistrationGetsBroadcastTwiceAndTreeFormsBroadcast) {
    Recorder a("a", &m_journal), b("b", &m_journal);
    m_bus.AddWindow(nullptr, &a, SetWindowId(0, 0, 0, 0, 1, 0));
    // A second entry for the same listener under the same id is kept, so a receives each broadcast
    // twice.
    m_bus.AddWindow(nullptr, &a, SetWindowId(0, 0, 0, 0, 1, 0));
    m_bus.AddWindow(nullptr, &b, SetWindowId(1, 0, 0, 0, 4, 0));
    const uint32_t serial = m_bus.GetSerial();
    // The tree forms do not narrow the receivers: the first id here matches no window, and still
    // both entries of a and the one of b get the message.
    m_bus.SendMessageToWindowTree(SetWindowId(9, 9, 9, 9, 9, 9), SetWindowId(1, 0, 0, 0, 4, 0),
                                  WINID_MASK_ALL, SetWindowMessage(1), nullptr);
    m_bus.SendMessageToWindowTree(SetWindowId(1, 0, 0, 0, 4, 0), WINID_MASK_ALL,
                                  SetWindowMessage(2), nullptr);
    m_bus.SendMessageToWindowTree(&b, SetWindowMessage(3), nullptr);
    // The serial counts calls, not receivers: three calls raise it by 3 though they lead to nine
    // deliveries.
    EXPECT_EQ(m_bus.GetSerial(), serial + 3);
    m_bus.ExecuteSendMessage();
    EXPECT_EQ(Names(), "a:1:0 a:1:0 b:1:0 a:2:0 a:2:0 b:2:0 a:3:0 a:3:0 b:3:0 ");
}

TEST_F(WindowManagerTest, DisabledDeliveryKeepsQueue) {
    Recorder a("a", &m_journal);
    m_bus.AddWindow(nullptr, &a, SetWindowId(0, 0, 0, 0, 1, 0));
    m_bus.SendMessage(&a, SetWindowMessage(1), nullptr);
    // The flag holds back delivery without dropping anything: the queued item waits, and the next
    // tick with the flag on delivers it once.
    g_sGlobal.m_bMessageEnabled = false;
    m_bus.ExecuteSendMessage();
    EXPECT_TRUE(m_journal.empty());
    EXPECT_EQ(m_bus.GetQueueLength(), 1);
    g_sGlobal.m_bMessageEnabled = true;
    m_bus.ExecuteSendMessage();
    EXPECT_EQ(Names(), "a:1:0 ");
}

// ExecuteSendMessage is not called here, so the message can only arrive through the bus's timer.
TEST_F(WindowManagerTest, TimerDeliversFromTheEventLoop) {
    Recorder a("a", &m_journal);
    m_bus.AddWindow(nullptr, &a, SetWindowId(0, 0, 0, 0, 1, 0));
    m_bus.SendMessage(&a, SetWindowMessage(1), nullptr);
    // The first delivery is due at once: pumping events is enough, whatever the clock says.
    for (int i = 0; i < 100 && m_journal.empty(); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Names(), "a:1:0 ");
}

TEST_F(WindowManagerTest, TimerSleepsWhileEmptyAndAPostFromAnyThreadWakesIt) {
    Recorder a("a", &m_journal);
    m_bus.AddWindow(nullptr, &a, SetWindowId(0, 0, 0, 0, 1, 0));
    // Lets the tick that is due at once pass with an empty queue. Otherwise that tick could
    // deliver the message, and the test would say nothing about waking.
    for (int i = 0; i < 100; ++i)
        QCoreApplication::processEvents(); // the first tick finds nothing and sleeps
    // The thread only posts; the handler runs in processEvents on this thread, so the journal
    // needs no lock. The join makes sure the post is complete before pumping starts.
    std::thread([&] { m_bus.SendMessage(&a, SetWindowMessage(5), nullptr); }).join();
    for (int i = 0; i < 100 && m_journal.empty(); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Names(), "a:5:0 ");
    // Asleep again, and woken again by a post from this thread.
    for (int i = 0; i < 100; ++i)
        QCoreApplication::processEvents();
    m_bus.SendMessage(&a, SetWindowMessage(6), nullptr);
    // Waits for a second entry, because the first delivery is still in the journal and a test for
    // empty would end the loop at once.
    for (int i = 0; i < 100 && m_journal.size() < 2; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Names(), "a:5:0 a:6:0 ");
}

TEST_F(WindowManagerTest, KindNamesAndWindowNumbers) {
    EXPECT_STREQ(CWindowManager::GetWindowKindName(WINKIND_STATUS_LOG), "Status Log");
    EXPECT_STREQ(CWindowManager::GetWindowKindName(WINKIND_PROGRAM_DETAIL_EDIT),
                 "ProgramDetail Edit");
    EXPECT_STREQ(CWindowManager::GetWindowKindName(WINKIND_OTHER), "Other");
    // A kind without a name gives an empty string, not null.
    EXPECT_STREQ(CWindowManager::GetWindowKindName(22), "");
    EXPECT_STREQ(CWindowManager::GetLayerKindName(LAYERKIND_GLOBAL_PARAM),
                 "Global Parameter Layer");
    EXPECT_STREQ(CWindowManager::GetLayerKindName(LAYERKIND_UNKNOWN), "??? Layer");
    // Each test has a fresh bus, so numbering starts at 0. The counter moves on after a number is
    // handed out: after 0 and 1 it stands at 2, the next one to give.
    EXPECT_EQ(m_bus.GetNextWindowNumber(), 0u);
    EXPECT_EQ(m_bus.GetNextWindowNumber(), 1u);
    EXPECT_EQ(m_bus.GetWindowCounter(), 2u);
}

} // namespace
