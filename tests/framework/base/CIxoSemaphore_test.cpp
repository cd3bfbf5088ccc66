/*
 * Checks a counting semaphore by taking and signalling it, where a wait returns 0 once it has
 * taken a count and -2 when its time runs out. The constructor's second argument is the starting
 * count. A wait without a time uses a bound that is static, so it is shared by all semaphores and
 * must be put back after a test changes it.
 */
#include "CIxoSemaphore.h"

#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono;

namespace {
// Restores the plain wait's bound after a test shortened it.
struct PlainWaitBound {
    explicit PlainWaitBound(unsigned long ms) { CIxoSemaphore::SetPlainWaitMs(ms); }
    // Restores the default constant, not the bound found at construction, so two nested guards
    // would lose the outer one's value.
    ~PlainWaitBound() { CIxoSemaphore::SetPlainWaitMs(CIxoSemaphore::kDefaultPlainWaitMs); }
};
} // namespace

TEST(CIxoSemaphore, LockTakesOnceThenTimesOutUntilSignalled) {
    CIxoSemaphore s(0, 1, "Lock");
    EXPECT_EQ(s.Wait(100), 0);
    const auto start = steady_clock::now();
    EXPECT_EQ(s.Wait(100), -2);
    // Only a lower limit is checked, since a busy machine may wake the thread late.
    EXPECT_GE(steady_clock::now() - start, milliseconds(100));
    EXPECT_TRUE(s.Signal());
    EXPECT_EQ(s.Wait(100), 0);
}

TEST(CIxoSemaphore, ZeroTimeOnlyTests) {
    CIxoSemaphore s(0, 0, "Signal");
    EXPECT_EQ(s.WaitWithNoMessage(0), -2);
    s.Signal();
    s.Signal(); // counts are not capped at one
    EXPECT_EQ(s.WaitWithNoMessage(0), 0);
    EXPECT_EQ(s.WaitWithNoMessage(0), 0);
    EXPECT_EQ(s.WaitWithNoMessage(0), -2);
}

TEST(CIxoSemaphore, SignalFromAnotherThreadEndsTheWait) {
    CIxoSemaphore s(0, 0, "Reply");
    std::thread signaller([&] {
        std::this_thread::sleep_for(milliseconds(20));
        s.Signal();
    });
    // The bound is far beyond the test's time-out: a lost signal fails the test instead.
    EXPECT_EQ(s.WaitWithNoMessage(600000), 0);
    // The thread uses s by reference, so it must end before s leaves scope.
    signaller.join();
}

TEST(CIxoSemaphore, WaitTimesOutWhenNoSignalComes) {
    CIxoSemaphore s(0, 0, "Reply");
    const auto start = steady_clock::now();
    EXPECT_EQ(s.WaitWithNoMessage(150), -2);
    EXPECT_GE(steady_clock::now() - start, milliseconds(150));
}

TEST(CIxoSemaphore, PlainWaitReportsItsTimeOutAndAdmitsNoSecondHolder) {
    PlainWaitBound bound(50);
    CIxoSemaphore s(0, 1, "Section");
    EXPECT_EQ(s.Wait(), 0);
    EXPECT_EQ(s.Wait(), -2); // still held: the caller must keep out
    s.Signal();
    EXPECT_EQ(s.Wait(), 0);
    EXPECT_EQ(CIxoSemaphore::PlainWaitMs(), 50u);
}

namespace {
template <typename Pred> void SpinUntil(Pred done) {
    while (!done())
        std::this_thread::yield();
}
} // namespace

TEST(CIxoSemaphore, WaitersAreServedInArrivalOrder) {
    // The arrival order must hold for each policy value, -1 included.
    for (long policy : {0L, 1L, 2L, -1L}) {
        CIxoSemaphore s(policy, 0, "Fifo");
        std::mutex orderLock;
        std::vector<int> order;
        auto recorded = [&] {
            std::lock_guard lock(orderLock);
            return order.size();
        };
        std::vector<std::thread> waiters;
        for (int i = 0; i < 5; ++i) {
            waiters.emplace_back([&, i] {
                EXPECT_EQ(s.WaitWithNoMessage(600000), 0);
                std::lock_guard lock(orderLock);
                order.push_back(i);
            });
            // The next thread starts only when this one is counted as waiting; otherwise the
            // scheduler would decide the arrival order.
            SpinUntil([&] { return s.GetWaitingCount() == i + 1; });
        }
        for (size_t i = 0; i < 5; ++i) {
            s.Signal();
            // Each release is recorded before the next signal. Two released threads could
            // otherwise race for orderLock and swap their entries.
            SpinUntil([&] { return recorded() == i + 1; });
        }
        for (auto& t : waiters)
            t.join();
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4})) << "policy " << policy;
        EXPECT_EQ(s.GetWaitingCount(), 0);
    }
}

TEST(CIxoSemaphore, NamesAreCutAndMayBeNull) {
    CIxoSemaphore unnamed(0, 1, nullptr);
    EXPECT_STREQ(unnamed.GetName(), "");
    const std::string longName(300, 'n');
    CIxoSemaphore named(0, 1, longName.c_str());
    EXPECT_EQ(std::string(named.GetName()), std::string(255, 'n'));
}
