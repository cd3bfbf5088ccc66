#pragma once
#include "CIxoMidiListener.h"
#include "CLogManager.h"
#include "SGlobal.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CBank;
class CBankList;
class CFormantRec;
class CFormantRecList;
class CGlobal;
class CIxoMidi;
class CIxoSemaphore;
class CProgram;
class CProgramList;
class CProgressDialog;

/// The editor's one path to the synthesizer: device inquiry, dump requests, dumps with their
/// acknowledgements, parameter changes and All Notes Off, one transfer at a time.
///
/// Threads: every public operation runs on the main thread; a transfer blocks there on the
/// reply signal with a time-out. The listener callbacks run on the MIDI object's receive and
/// sender threads. m_replyLock guards the request state (current operation, awaited reply,
/// result, inquiry results, the reply bytes, the log the replies' notes go to); the receive
/// thread only validates and copies a
/// reply's payload under it and raises the reply signal, and the main thread converts the
/// bytes into programs, global data and motions after its wait, so that a reply handled
/// after a time-out never reaches a library item. The channel and the connected device are
/// atomics. The transfer lock admits one transfer at a time; "ProgressSemaphore" is taken after
/// it and released before it. The MIDI monitor window is read only while holding
/// "MidiMonitorSemaphore", on either thread.
///
/// Shutdown (Destroy, also from the destructor) goes in this order: the manager is detached from
/// the MIDI object (which waits for a running callback to return) and the input is closed, so
/// that no receive callback can run any more; only then are the semaphores deleted. The MIDI
/// object must outlive the manager.
class CMidiManager : public CIxoMidiListener {
public:
    // Current operation: which reply the receive thread looks for.
    enum : int {
        kOpNone = 0,
        kOpDeviceInquiry = 1,
        kOpWriteProgram = 2,
        kOpWriteGlobal = 3,
        kOpWriteFormantRec = 4,
        kOpReceiveProgram = 5,
        kOpReceiveGlobal = 6,
        kOpReceiveFormantRec = 7,
        kOpReceiveCurrentFormantRec = 10,
        kOpWriteCurrentFormantRec = 11,
    };
    enum : int { kAwaitNone = 0, kAwaitAcknowledge = 1, kAwaitDump = 3 };
    enum : int { kResultNone = 0, kResultError = 1, kResultOk = 3 };
    enum : int { kDeviceQ7 = 0, kDeviceSibling = 1 };

    static constexpr unsigned kDefaultReplyMs = 8000;
    static constexpr unsigned kDefaultFormantReplyMs = 18000;
    static constexpr unsigned kTransferLockMs = 50;
    static constexpr unsigned kProgressLockMs = 8000;

    /// Converts between a program and the synthesizer's 456-byte record.
    using ToY7300 = std::function<void(CProgram& program, uint8_t* record)>;
    using FromY7300 = std::function<void(CProgram& program, const uint8_t* record)>;

    CMidiManager();
    virtual ~CMidiManager();
    CMidiManager(const CMidiManager&) = delete;
    CMidiManager& operator=(const CMidiManager&) = delete;

    bool Create();
    void Destroy();

    bool MidiInOpenByName(const char* name);
    bool MidiOutOpenByName(const char* name);
    void MidiInClose();
    void MidiOutClose();
    bool IsMidiEnabled() const;

    bool DeviceInquiry();
    bool ReceiveProgram(CProgram* program, int number);
    bool ReceiveProgramFromCurrent(tagCurrentProgramInfo info, CProgram* program);
    bool ReceiveAllProgram(CBank* bank);
    bool ReceiveGlobal(CGlobal* global);
    bool ReceiveFormantRecFromCurrent(CFormantRec* motion);
    bool ReceiveAllFormantRec(CBank* bank, bool showAlert);
    bool ReceiveAllData(CBankList* library);
    bool SendProgram(CProgram* program, int number);
    bool SendProgramToCurrent(tagCurrentProgramInfo info, CProgram* program);
    bool SendAllProgram(CBank* bank);
    bool SendGlobal(CGlobal* global);
    bool WriteAllFormantRec(CBank* bank, bool showAlert);
    bool WriteAllData(CBankList* library);
    bool TransmitFormantRecToCurrent(tagCurrentProgramInfo info, CFormantRec* motion);

    void SendParameterChange(int row, int index, int value);
    void AllNoteOff();
    void SendModeChange(int mode);
    /// Cancel: the running multi-item transfer stops before its next item.
    void TerminateProcess();
    static int CalcDumpMessageSize(int n);

    void OnIxoMidiInReceive(CIxoMidi* midi, int length, unsigned char* data) override;
    void OnIxoMidiInReceiving(CIxoMidi* midi, int length, unsigned char* data) override;
    void OnIxoMidiOutSysExSendComplete(CIxoMidi* midi, int length) override;

    /// The last failure text, read by the callers after an operation returned false.
    char m_sLastError[256];

    // For the tests and the shell.
    int GetChannel() const { return m_iChannel; }
    int GetConnectedDevice() const { return m_iConnectedDevice; }
    int GetFamily() const;
    CProgressDialog* GetProgressDialog() const { return m_pProgressDialog; }
    /// Items the last transfer received or wrote completely, in order, before it ended: after
    /// a failure the ones that stay in the bank (or on the synthesizer). A single-item transfer
    /// counts 1 when it succeeded. Main thread.
    int GetItemsDone() const { return m_iItemsDone; }
    /// Reply time-outs: programs and global data, formant motions, the device inquiry.
    void SetReplyTimeouts(unsigned ms, unsigned formantMs, unsigned inquiryMs = kDefaultReplyMs);
    /// The program conversions; an empty one restores the program's own.
    void SetProgramConversion(ToY7300 to, FromY7300 from);

private:
    // The bank-wide transfers, rows of sm_aBankTransfers.
    enum : int {
        kReceiveAllPrograms,
        kReceiveAllMotions,
        kReceiveAllData,
        kWriteAllPrograms,
        kWriteAllMotions,
        kWriteAllData,
        kBankTransferCount
    };
    struct tagBankTransfer;
    static const tagBankTransfer sm_aBankTransfers[];

    struct tagTransferPlan;
    enum class Rule { Q7Only, SiblingWhenEnabled, NeverSibling };

    bool RunTransfer(const tagTransferPlan& plan, const std::function<const char*()>& items);
    void Fail(const char* title, const char* reason);
    void Log(const char* text);
    bool DeviceAllowed(Rule rule) const;
    bool OpenByName(bool input, const char* name);
    bool Sibling() const { return m_iConnectedDevice == kDeviceSibling; }

    // One item: the request or dump goes out, the reply is awaited. nullptr on success, else
    // the reason.
    const char* ReceiveItem(int operation, int number, std::vector<uint8_t> request, unsigned ms);
    const char* WriteItem(int operation, std::vector<uint8_t> message, unsigned ms);
    const char* Await(unsigned ms);
    // number: the program or motion asked for, -1 the edit buffer (or none).
    void Prepare(int operation, int awaited, int number = -1);
    void Send(const std::vector<uint8_t>& message);
    void ShowMidiMonitorMessage(const unsigned char* data, int length);
    void ShowInMonitor(bool incoming, const unsigned char* data, int length);

    const char* ReceiveProgramItem(CProgram* target, int number, bool loop);
    const char* ReceiveGlobalItem(CGlobal* target);
    const char* ReceiveFormantItem(CFormantRec* target, int number);
    const char* WriteProgramItem(CProgram* program, int number);
    const char* WriteGlobalItem(CGlobal* global);
    const char* WriteFormantItem(CFormantRec* motion, int number);
    const char* PartItem(int bankType, bool write, CBank* bank, int n);
    bool RunBanks(int which, CBank* bank, CBankList* library, bool showAlert);
    const char* FormantFollowUp(const tagCurrentProgramInfo& info, CProgram* program);

    void OpenProgressWindow(const char* title);
    void CloseProgressWindow();
    void SetProgress(int progress);
    void SetMaxProgress(int maximum);
    void SetComment(const char* text);

    void HandleReply(const unsigned char* data, int length);
    // With m_replyLock held; a reply it refuses on purpose leaves a line for the log in note.
    void TakeReply(const unsigned char* data, int length, char* note, size_t size);

    CIxoMidi* m_pMidi;
    CIxoSemaphore* m_pReplySemaphore = nullptr;
    CIxoSemaphore* m_pExclusiveSemaphore = nullptr;
    CProgressDialog* m_pProgressDialog = nullptr;
    bool m_bRunning = false;
    bool m_bPortsOpen = false;
    bool m_bCreated = false;
    int m_iItemsDone = 0;
    const char* m_pszFailTitle = "";

    mutable std::mutex m_replyLock;
    int m_iCurrentOperation = kOpNone;
    int m_iAwaited = kAwaitNone;
    int m_iResult = kResultNone;
    // The number the MIDI object gives the request of the running item: a reply counts only
    // once that request has gone out, so a straggling or duplicated earlier reply, however
    // late, cannot answer it.
    unsigned long long m_uRequestTicket = 0;
    // The number the running request asks for: a numbered dump of another answers nothing.
    int m_iRequestNumber = -1;
    std::vector<uint8_t> m_abyReply; // unpacked payload of the reply taken
    // The log of the running request, handed over by the main thread when it starts: the
    // receive thread writes its notes through it, never through the global record.
    CLogWriter m_replyLog;
    int m_iReplyFrames = 0;
    int m_iVersion1 = 0, m_iVersion2 = 0, m_iFamily = 0, m_iMember = 0;

    std::atomic<int> m_iChannel{0};
    std::atomic<int> m_iConnectedDevice{kDeviceQ7};
    char m_szInDevice[256];
    char m_szOutDevice[256];

    std::unique_ptr<CProgram> m_pReceiveProgram;
    std::unique_ptr<CGlobal> m_pReceiveGlobal;
    std::unique_ptr<CFormantRec> m_pReceiveFormantRec;

    unsigned m_uReplyMs = kDefaultReplyMs;
    unsigned m_uInquiryMs = kDefaultReplyMs;
    unsigned m_uFormantReplyMs = kDefaultFormantReplyMs;
    ToY7300 m_toY7300;
    FromY7300 m_fromY7300;
};
