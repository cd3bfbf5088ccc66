/*
 * Checks the alerts, the semaphore test and the log sink that work through global state. A
 * responder given to CAlert answers in place of a user and records the request, while pointers in
 * g_sGlobal are aimed at local objects. Each test puts back the null pointer, responder or sink
 * before its locals go away, so that later tests don't reach dead objects.
 */
#include "CommonAlert.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "CAlert.h"
#include "CIxoSemaphore.h"
#include "CLogManager.h"
#include "CommonUtil.h"
#include "DataFileBlocks.h"
#include "SGlobal.h"

namespace {

TEST(CommonAlertTest, MessageAlertIsACautionOkAlertCountedAsADialog) {
    CAlert::Request asked;
    // Starts at a value no count has, so a responder that never ran fails the check for 1 below.
    int countWhileShown = -1;
    CAlert::SetResponder([&](const CAlert::Request& request) {
        asked = request;
        countWhileShown = g_sGlobal.m_iDialogCount;
        return 0;
    });
    g_sGlobal.m_iDialogCount = 0;
    EXPECT_EQ(MessageAlertFormated("Receive Program Failed", "%s : %d", "Timeout", 7), 0);
    CAlert::SetResponder(nullptr);
    EXPECT_EQ(asked.heading, "Receive Program Failed");
    EXPECT_EQ(asked.text, "Timeout : 7");
    EXPECT_EQ(asked.icon, CAlert::Icon::Caution);
    EXPECT_EQ(asked.buttons, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(countWhileShown, 1);
    EXPECT_EQ(g_sGlobal.m_iDialogCount, 0);
}

TEST(CommonAlertTest, CheckProgressSemaphoreFollowsTheTransfer) {
    EXPECT_TRUE(CheckProgressSemaphore()); // no semaphore yet
    CIxoSemaphore progress(0, 1, "ProgressSemaphore");
    g_sGlobal.m_pProgressSemaphore = &progress;
    EXPECT_TRUE(CheckProgressSemaphore());
    EXPECT_TRUE(CheckProgressSemaphore());       // it gave the semaphore back
    ASSERT_EQ(progress.WaitWithNoMessage(0), 0); // a transfer holds it
    // A second thread and then the holding thread itself both get false, so holding the semaphore
    // gives its owner no re-entry.
    std::thread other([] { EXPECT_FALSE(CheckProgressSemaphore()); });
    other.join();
    EXPECT_FALSE(CheckProgressSemaphore());
    progress.Signal();
    EXPECT_TRUE(CheckProgressSemaphore());
    g_sGlobal.m_pProgressSemaphore = nullptr;
}

TEST(CommonAlertTest, LogPrintfReachesTheLogManagerOnlyWhileItExists) {
    InstallLogPrintfSink();
    LogPrintf("dropped %d", 1); // no log manager: nothing happens
    {
        CLogManager log;
        g_sGlobal.m_pLogManager = &log;
        LogPrintf("Load Library : %s", "Bad file");
        char line[256];
        ASSERT_TRUE(log.GetLog(line, sizeof line));
        // The first 8 characters of the line are skipped and left unchecked; the comparison starts
        // after them.
        EXPECT_STREQ(line + 8, "  Load Library : Bad file");
        EXPECT_FALSE(log.GetLog(line, sizeof line, 1));
        // Must come before the closing brace destroys the log, or the next LogPrintf would find a
        // pointer to a dead object.
        g_sGlobal.m_pLogManager = nullptr;
    }
    LogPrintf("dropped %d", 2);
    SetLogPrintfSink(nullptr);
}

TEST(CommonAlertTest, TheNewerVersionQuestionIsACautionYesNoCancelAlert) {
    InstallNewerVersionQuestion();
    const struct {
        // Buttons are numbered from 0 in the order Yes, No, Cancel; -1, which matches no button,
        // must count as Cancel.
        int pressed, answer;
    } cases[] = {{0, kAnswerYes}, {1, kAnswerNo}, {2, kAnswerCancel}, {-1, kAnswerCancel}};
    for (auto& c : cases) {
        CAlert::Request asked;
        CAlert::SetResponder([&](const CAlert::Request& request) {
            asked = request;
            return c.pressed;
        });
        EXPECT_EQ(AskNewerVersion("This file is saved by newer version RE Rudavi.\nContinue ?",
                                  "Open Global"),
                  c.answer)
            << c.pressed;
        EXPECT_EQ(asked.heading, "Open Global");
        EXPECT_EQ(asked.text, "This file is saved by newer version RE Rudavi.\nContinue ?");
        EXPECT_EQ(asked.icon, CAlert::Icon::Caution);
        EXPECT_EQ(asked.buttons, (std::vector<std::string>{"Yes", "No", "Cancel"}));
    }
    CAlert::SetResponder(nullptr);
    SetNewerVersionQuestion(nullptr);
}

} // namespace
