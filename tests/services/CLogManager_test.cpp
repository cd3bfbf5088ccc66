#include "CLogManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "CWindowManager.h"
#include "SGlobal.h"

namespace {

void FixedClock(int& hour, int& minute, int& second) {
    hour = 9;
    minute = 5;
    second = 7;
}

class LogManagerTest : public ::testing::Test {
protected:
    void SetUp() override { CLogManager::SetClock(&FixedClock); }
    void TearDown() override {
        m_log.SetBus(nullptr);
        CLogManager::SetClock(nullptr);
    }
    std::string Line(int age) {
        char buffer[256];
        if (!m_log.GetLog(buffer, sizeof buffer, age))
            return "<none>";
        return buffer;
    }
    CLogManager m_log;
};

TEST_F(LogManagerTest, FormatAndCut) {
    m_log.AddLog("MIDI input port:  Synth - Port 1");
    EXPECT_EQ(Line(0), "09:05:07  MIDI input port:  Synth - Port 1");
    char newest[256];
    ASSERT_TRUE(m_log.GetLog(newest, sizeof newest));
    EXPECT_STREQ(newest, "09:05:07  MIDI input port:  Synth - Port 1");

    const std::string longText(300, 'x');
    m_log.AddLog(longText.c_str());
    const std::string cut = Line(0);
    EXPECT_EQ(cut.size(), 127u);
    EXPECT_EQ(cut, "09:05:07  " + std::string(117, 'x'));

    char small[6];
    ASSERT_TRUE(m_log.GetLog(small, sizeof small, 1));
    EXPECT_STREQ(small, "09:05");
}

TEST_F(LogManagerTest, EmptyLogAndRingWrap) {
    for (int age = 0; age < CLogManager::kLineCount; ++age)
        EXPECT_EQ(Line(age), "<none>") << age;
    EXPECT_EQ(Line(-1), "<none>");
    EXPECT_EQ(Line(50), "<none>");

    for (int i = 1; i <= 51; ++i)
        m_log.AddLog(("line " + std::to_string(i)).c_str());
    EXPECT_EQ(Line(0), "09:05:07  line 51");
    EXPECT_EQ(Line(49), "09:05:07  line 2");
    EXPECT_EQ(Line(48), "09:05:07  line 3");

    m_log.ClearLog();
    EXPECT_EQ(Line(0), "<none>");
}

TEST_F(LogManagerTest, TwoThreadsAtOnceKeepWholeLines) {
    constexpr int kPerThread = 25;
    auto writer = [this](char tag) {
        for (int i = 0; i < kPerThread; ++i)
            m_log.AddLog((std::string(1, tag) + std::to_string(i) + std::string(90, tag)).c_str());
    };
    std::thread first(writer, 'a');
    std::thread second(writer, 'b');
    first.join();
    second.join();
    std::set<std::string> seen;
    for (int age = 0; age < CLogManager::kLineCount; ++age) {
        const std::string line = Line(age);
        ASSERT_EQ(line.substr(0, 10), "09:05:07  ") << line;
        const char tag = line[10];
        ASSERT_TRUE(tag == 'a' || tag == 'b') << line;
        const size_t digits = line.find(tag, 11) - 11;
        EXPECT_EQ(line.substr(11 + digits), std::string(90, tag)) << line;
        seen.insert(line.substr(10, 1 + digits));
    }
    EXPECT_EQ(seen.size(), 50u); // every line of both threads kept exactly once
}

class StatusLogLayer : public CWindowManagerListener {
public:
    void OnMessageReceived(CWindowManager*, tagWindowMessage message,
                           CWindowManagerListener* sender) override {
        m_iReceived += message.m_iId == WINMSG_ADD_LOG ? 1 : 0;
        m_pSender = sender;
    }
    int m_iReceived = 0;
    CWindowManagerListener* m_pSender = nullptr;
};

TEST_F(LogManagerTest, AnnouncesToStatusLogLayerThroughTheBus) {
    EXPECT_FALSE(m_log.AddLog("no bus"));
    CWindowManager bus;
    ASSERT_TRUE(bus.Create());
    g_sGlobal.m_pWindowManager = &bus;
    g_sGlobal.m_bMessageEnabled = true;
    EXPECT_FALSE(m_log.AddLog("the global bus is not the log's"));
    g_sGlobal.m_pWindowManager = nullptr;
    m_log.SetBus(&bus);
    EXPECT_FALSE(m_log.AddLog("no window"));
    EXPECT_EQ(Line(0), "09:05:07  no window"); // kept either way

    StatusLogLayer layer;
    bus.AddWindow(nullptr, &layer, SetWindowId(3, 0, 0, 0, WINKIND_STATUS_LOG, LAYERKIND_LAYER));
    std::thread midi([this] { EXPECT_TRUE(m_log.AddLog("from another thread")); });
    midi.join();
    EXPECT_TRUE(m_log.AddLog("main"));
    EXPECT_EQ(layer.m_iReceived, 0); // only the main thread's delivery calls the layer
    bus.ExecuteSendMessage();
    EXPECT_EQ(layer.m_iReceived, 2);
    EXPECT_EQ(layer.m_pSender, &m_log);
}

// The exit lets the log go of the bus and then destroys it while the MIDI receive thread may
// still be logging: from then on that thread must never reach the bus (under the sanitizers a
// touch of the freed bus or an unguarded read of its pointer is reported).
TEST_F(LogManagerTest, ABusLetGoWhileAnotherThreadLogsIsNeverReachedAgain) {
    auto bus = std::make_unique<CWindowManager>();
    ASSERT_TRUE(bus->Create());
    g_sGlobal.m_bMessageEnabled = true;
    StatusLogLayer layer;
    bus->AddWindow(nullptr, &layer, SetWindowId(3, 0, 0, 0, WINKIND_STATUS_LOG, LAYERKIND_LAYER));
    m_log.SetBus(bus.get());

    std::atomic<int> tries{0};
    std::atomic<int> announced{0};
    std::atomic<int> announcedLate{0};
    std::atomic<bool> letGo{false};
    std::atomic<bool> stop{false};
    std::thread midi([&] {
        while (!stop) {
            const bool late = letGo; // this line starts after SetBus(nullptr) returned
            if (m_log.AddLog("from the receive thread"))
                ++(late ? announcedLate : announced);
            ++tries;
        }
    });
    while (announced < 20)
        std::this_thread::yield();
    m_log.SetBus(nullptr);
    letGo = true;
    bus->Destroy();
    bus.reset();
    const int triesAfter = tries + 200;
    while (tries < triesAfter)
        std::this_thread::yield();
    stop = true;
    midi.join();
    EXPECT_EQ(announcedLate.load(), 0) << "a line announced to a bus the log had let go";
    EXPECT_EQ(layer.m_iReceived, 0);
}

// Another thread writes through a handle while the log is deleted: the deletion waits for the
// write in progress, and no write after it reaches the freed log (the sanitizers report a touch
// of it). The clock, read first thing in AddLog, holds the writer inside the log.
std::atomic<bool> g_holdClock{false};
std::atomic<bool> g_inClock{false};
void HeldClock(int& hour, int& minute, int& second) {
    g_inClock = true;
    while (g_holdClock)
        std::this_thread::yield();
    g_inClock = false;
    FixedClock(hour, minute, second);
}

TEST(LogWriterTest, ALogDeletedWhileAnotherThreadWritesIsNeverReachedAfterwards) {
    CLogManager::SetClock(&HeldClock);
    auto log = std::make_unique<CLogManager>();
    const CLogWriter writer = log->Writer();
    EXPECT_FALSE(CLogWriter().Add("nowhere"));

    g_holdClock = true;
    std::atomic<int> reachedLate{0};
    std::atomic<bool> deleted{false};
    std::atomic<bool> stop{false};
    std::thread midi([&] {
        writer.Add("held inside the log");
        while (!stop) {
            const bool late = deleted; // this write starts after the deletion returned
            if (writer.Add("from the receive thread") && late)
                ++reachedLate;
        }
    });
    while (!g_inClock)
        std::this_thread::yield();
    std::atomic<bool> deleting{false};
    std::thread exitThread([&] {
        deleting = true;
        log.reset();
        deleted = true;
    });
    while (!deleting)
        std::this_thread::yield();
    for (int i = 0; i < 1000; ++i)
        std::this_thread::yield();
    EXPECT_FALSE(deleted) << "the log went while a write was inside it";
    g_holdClock = false;
    exitThread.join();
    // The deletion returned once the write had left the log; the writer's own thread may
    // not have gone on from there yet, so the clock (passed inside the log) tells.
    EXPECT_FALSE(g_inClock) << "the log went before the write inside it was over";
    for (int i = 0; i < 200; ++i)
        EXPECT_FALSE(writer.Add("after the deletion"));
    stop = true;
    midi.join();
    EXPECT_EQ(reachedLate.load(), 0);
    CLogManager::SetClock(nullptr);
}

} // namespace
