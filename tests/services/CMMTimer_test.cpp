#include "CMMTimer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "CIxoWindowLayer.h"

#include "CIxoSemaphore.h"
#include "SGlobal.h"

namespace {

class Counter : public CMMTimerListener {
public:
    void OnMMTimer(CMMTimer*) override {
        ++m_iCalls;
        if (m_fnHook)
            m_fnHook();
    }
    int m_iCalls = 0;
    std::function<void()> m_fnHook;
};

// Pumps events a bounded number of times (no clock involved).
void Pump(int rounds = 20) {
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents();
}

TEST(MMTimerTest, FiresAtOnceAndNotWhileStopped) {
    CMMTimer timer;
    Counter a;
    a.m_bEnabled = true;
    timer.AddListener(&a);
    // A long interval: only the immediate first tick can happen while we pump.
    ASSERT_TRUE(timer.Start(60 * 60 * 1000));
    Pump();
    EXPECT_EQ(a.m_iCalls, 1);
    EXPECT_EQ(timer.GetInterval(), 60 * 60 * 1000);
    EXPECT_FALSE(timer.Start(30)); // already running
    EXPECT_EQ(timer.GetInterval(), 30);

    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    Pump();
    EXPECT_EQ(a.m_iCalls, 1);
    EXPECT_EQ(timer.GetListenerCount(), 1); // listeners survive a stop
    ASSERT_TRUE(timer.Start(60 * 60 * 1000));
    Pump();
    EXPECT_EQ(a.m_iCalls, 2);
}

TEST(MMTimerTest, SleepsAfterTicksThatDrawNothingAndWakesOnInputOrWakeButNotAfterStop) {
    CMMTimer timer;
    Counter a;
    a.m_bEnabled = true;
    // The first 50 ticks draw (the layers' copy serial moves), then nothing does.
    a.m_fnHook = [&] {
        if (a.m_iCalls <= 50)
            ++CIxoWindowLayer::sm_uCopySerial;
    };
    timer.AddListener(&a);
    ASSERT_TRUE(timer.Start(0)); // every turn of the loop, no clock involved
    Pump(400);
    EXPECT_EQ(a.m_iCalls, 50 + CMMTimer::kIdleTicks);
    EXPECT_TRUE(timer.IsRunning()); // asleep is not stopped
    EXPECT_FALSE(timer.Start(0));

    // A key event anywhere in the application wakes it for another idle stretch.
    QObject receiver;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&receiver, &key);
    Pump(400);
    EXPECT_EQ(a.m_iCalls, 50 + 2 * CMMTimer::kIdleTicks);

    // Wake from another thread (a message, a MIDI line) is delivered by the loop.
    std::thread([&] { timer.Wake(); }).join();
    Pump(400);
    EXPECT_EQ(a.m_iCalls, 50 + 3 * CMMTimer::kIdleTicks);

    // A stopped timer stays stopped whatever happens.
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    timer.Wake();
    QCoreApplication::sendEvent(&receiver, &key);
    Pump(100);
    EXPECT_EQ(a.m_iCalls, 50 + 3 * CMMTimer::kIdleTicks);
}

TEST(MMTimerTest, ListenersInOrderDisabledSkippedRemovedNeverCalled) {
    CMMTimer timer;
    std::string order;
    Counter a, b, c;
    a.m_fnHook = [&] { order += "a"; };
    b.m_fnHook = [&] { order += "b"; };
    c.m_fnHook = [&] { order += "c"; };
    a.m_bEnabled = c.m_bEnabled = true;
    timer.AddListener(&a);
    timer.AddListener(&b); // stays disabled
    timer.AddListener(&c);
    timer.AddListener(&a); // twice: called twice
    timer.Execute();
    EXPECT_EQ(order, "aca");

    timer.DeleteListener(&a);
    EXPECT_FALSE(a.m_bEnabled);
    EXPECT_EQ(timer.GetListenerCount(), 3);
    a.m_bEnabled = true; // its second entry is still there
    timer.DeleteListener(&c);
    timer.DeleteListener(&c); // unknown now: nothing changes
    order.clear();
    timer.Execute();
    EXPECT_EQ(order, "a");
    EXPECT_FALSE(c.m_bEnabled);
}

TEST(MMTimerTest, HoldsMessageSemaphoreAroundEachCall) {
    CIxoSemaphore message(0, 1, "MessageSemaphore");
    g_sGlobal.m_pMessageSemaphore = &message;
    CMMTimer timer;
    Counter a;
    a.m_bEnabled = true;
    bool heldDuringCall = false;
    a.m_fnHook = [&] { heldDuringCall = message.WaitWithNoMessage(0) != 0; };
    timer.AddListener(&a);
    timer.Execute();
    EXPECT_TRUE(heldDuringCall);
    EXPECT_EQ(message.WaitWithNoMessage(0), 0); // released after the tick
    message.Signal();
    g_sGlobal.m_pMessageSemaphore = nullptr;
}

TEST(MMTimerTest, NestedTickInsideAListenerIsSkipped) {
    CMMTimer timer;
    Counter a;
    a.m_bEnabled = true;
    a.m_fnHook = [&] {
        if (a.m_iCalls == 1)
            timer.Execute(); // as a modal loop inside the listener would
    };
    timer.AddListener(&a);
    timer.Execute();
    EXPECT_EQ(a.m_iCalls, 1);
    timer.Execute();
    EXPECT_EQ(a.m_iCalls, 2);
}

} // namespace
