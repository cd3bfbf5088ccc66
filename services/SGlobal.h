#pragma once
#include <cstdint>

class CIxoBmp;
class CIxoMidi;
class CIxoClipboard;
class CIxoMenuBar;
class CIxoSemaphore;
class CMdiFrameWindow;
class CMMTimer;
class CCustomMenu;
class CMidiManager;
class CFileManager;
class CWindowManager;
class CLogManager;
class CMidiMonitorText;
class CStatusLogWindow;
class CVersionInfoWindow;
class CProgram;
class CFormantRec;
class CBankList;

/// Which library item is in the synthesizer's edit buffer.
struct tagCurrentProgramInfo {
    bool m_bValid;
    int m_iWindowNumber; // word 0 of the library window's id
    int m_iIndex;        // program or formant-motion index, -1 none
    CBankList* m_pBankList;
};

/// The one application-wide record: all zero at load, filled at start-up, emptied at exit.
///
/// Threads: read and written on the main thread, except m_pMidiMonitorWindow, which the MIDI
/// receive thread reads while holding m_pMidiMonitorSemaphore, and the semaphores themselves.
struct SGlobal {
    static constexpr int kBitmapCount = 96;
    static constexpr int kLogoBitmap = 79; // "LogoQ7Editor"
    static constexpr int kMenuBarCount = 2;
    static constexpr int kClipboardTypeCount = 14;
    static constexpr int kDeviceNameSize = 256;

    CIxoBmp* m_apBmp[kBitmapCount];
    CIxoMidi* m_pMidi;
    CMdiFrameWindow* m_pMainFrame;
    CIxoClipboard* m_pClipboard;
    CIxoMenuBar* m_apMenuBar[kMenuBarCount]; // [0] "EmptyMenuBar", [1] "MainMenuBar"
    CMMTimer* m_pMMTimer;
    CCustomMenu* m_pCustomMenu;

    // The seven application semaphores, each first-in-first-out with an initial count of 1.
    CIxoSemaphore* m_pSemaphore;            // "Semaphore"
    CIxoSemaphore* m_pTimerSemaphore;       // "TimerSemaphore"
    CIxoSemaphore* m_pProgressSemaphore;    // "ProgressSemaphore"
    CIxoSemaphore* m_pMidiMonitorSemaphore; // "MidiMonitorSemaphore"
    CIxoSemaphore* m_pMessageSemaphore;     // "MessageSemaphore"
    CIxoSemaphore* m_pValueLayerSemaphore;  // "ValueLayerSemaphore"
    CIxoSemaphore* m_pAutoDumpSemaphore;    // "AutoDumpSemaphore"

    CMidiManager* m_pMidiManager;
    CFileManager* m_pFileManager;
    CWindowManager* m_pWindowManager;
    // Null before start-up made it and after exit removed it. Read on the main thread only:
    // another thread writes through the CLogWriter it was handed (CLogManager::Writer).
    CLogManager* m_pLogManager;

    // Open tool windows, null while closed. The monitor window sets itself here (it derives
    // from CMidiMonitorText) and clears the pointer under m_pMidiMonitorSemaphore.
    CMidiMonitorText* m_pMidiMonitorWindow;
    CStatusLogWindow* m_pStatusLogWindow;
    CVersionInfoWindow* m_pVersionInfoWindow;

    uint32_t m_aiClipboardType[kClipboardTypeCount];

    tagCurrentProgramInfo m_sCurrentProgramInfo;
    CProgram* m_pCurrentProgram;
    tagCurrentProgramInfo m_sSpareProgramInfo;
    CProgram* m_pSpareProgram;
    tagCurrentProgramInfo m_sCurrentFormantRecInfo;
    CFormantRec* m_pCurrentFormantRec;

    bool m_bDumpOnActivate;
    bool m_bModeChangeOnActivate;
    bool m_bMessageEnabled;
    bool m_bModifiedNotify;
    int m_iDialogCount;

    // Preference values.
    bool m_bShowValueLayer;
    bool m_bAutoDumpEnabled;
    int m_iAutoDumpDelay;
    int m_iIncDecDelay;
    bool m_bParameterChangeReceive;
    int m_iProgramListShowInfo;
    int m_iProgramListShowInfo4Lines;
    int m_iProgramListShowInfo2Lines;
    int m_iProgramListMode;
    int m_iProgramListCategoryHold;
    char m_sMidiInDevice[kDeviceNameSize];
    char m_sMidiOutDevice[kDeviceNameSize];
    bool m_bEnableDumpToBrenix;
    bool m_bShowTipsLayer;
    int m_iKnobMode;
    int m_iMidiMonitorWindowShow;
    int m_iMidiMonitorWindowX;
    int m_iMidiMonitorWindowY;
    int m_iStatusLogWindowShow;
    int m_iStatusLogWindowX;
    int m_iStatusLogWindowY;
};

extern SGlobal g_sGlobal;

/// The edit buffer no longer holds what slot of library holds (slot -1: any of its motions):
/// forgets the current formant motion when it names it, so the next sender sends it again.
void ForgetCurrentFormantRec(const CBankList* library, int slot);
