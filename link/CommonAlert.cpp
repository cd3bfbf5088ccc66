/*
 * Connects alerts, logging and the transfer test to the objects found through the global record.
 * The two install functions hand callbacks to the code that logs or reads data files, so they have
 * to run before the first text or question is due.
 */
#include "CommonAlert.h"

#include <cstdarg>
#include <cstdio>

#include "CAlert.h"
#include "CIxoSemaphore.h"
#include "CLogManager.h"
#include "CommonUtil.h"
#include "DataFileBlocks.h"
#include "IxoUtil.h"
#include "IxoUtilMac.h"
#include "SGlobal.h"

namespace {

constexpr unsigned long kProgressTestMs = 50;
constexpr int kFormatSize = 1024;
constexpr int kNewerVersionStyle = CAlert::kIconCaution | CAlert::kStyleYesNoCancel; // 141
static_assert(kNewerVersionStyle == 141);

void LogToManager(const char* text) {
    // Looked up on each call, so a log manager set or cleared after the sink was installed is
    // taken into account.
    if (CLogManager* log = g_sGlobal.m_pLogManager)
        log->AddLog(text);
}

} // namespace

int MessageAlert(const char* text, const char* title) {
    // Through CAlert, so that every alert of the program shares one path (and one test hook).
    CAlert alert;
    alert.Alert(text, title, CAlert::kIconCaution | CAlert::kStyleOk);
    return 0;
}

int MessageAlertFormated(const char* title, const char* format, ...) {
    char text[kFormatSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return MessageAlert(text, title);
}

bool CheckProgressSemaphore() {
    CIxoSemaphore* progress = g_sGlobal.m_pProgressSemaphore;
    if (progress == nullptr)
        return true;
    if (progress->WaitWithNoMessage(kProgressTestMs) != CIxoSemaphore::kWaitTaken)
        return false;
    // Taken just as a test: without this Signal the next transfer would find the semaphore
    // occupied. The answer describes this moment and may be outdated right after.
    progress->Signal();
    return true;
}

int GetKeyModifiers() {
    return IxoGetCurrentKeyModifiers() &
           (kIxoModifierShift | kIxoModifierCommand | kIxoModifierOption);
}

void InstallLogPrintfSink() {
    SetLogPrintfSink(&LogToManager);
}

void InstallNewerVersionQuestion() {
    SetNewerVersionQuestion([](const char* text, const char* title) {
        CAlert alert;
        // CAlert's answers are translated into the data files' own; whatever is neither Yes nor No
        // becomes Cancel.
        switch (alert.Alert(text, title, kNewerVersionStyle)) {
        case CAlert::kAnswerYes:
            return kAnswerYes;
        case CAlert::kAnswerNo:
            return kAnswerNo;
        default:
            return kAnswerCancel;
        }
    });
}
