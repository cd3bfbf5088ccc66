#pragma once

// The shared helpers that reach the user interface: alerts, the transfer test and the
// modifier keys. Main thread only.

/// Modal caution alert with one OK button: title is the bold main message, text the
/// explanation. Counted as an open dialog while it is up. Returns 0 once dismissed.
int MessageAlert(const char* text, const char* title);
/// Note the order: title first. Formats the explanation (at most 1023 characters).
int MessageAlertFormated(const char* title, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

/// True when no synthesizer transfer is running: "ProgressSemaphore" could be taken within
/// 50 ms (and was given back at once). True when the semaphore does not exist.
bool CheckProgressSemaphore();

/// The modifier keys held now: 1 Shift, 2 Command, 4 Option; all others are ignored.
int GetKeyModifiers();

/// Makes LogPrintf's texts reach g_sGlobal.m_pLogManager (dropped while it is null). The sink
/// reads the global record, so LogPrintf is for the main thread; other threads log through a
/// CLogWriter they were handed.
void InstallLogPrintfSink();

/// Makes the data files ask their newer-version question in a caution alert with Yes, No and
/// Cancel (style 141); only Yes reads on. Start-up calls it beside InstallLogPrintfSink.
void InstallNewerVersionQuestion();
