/*
 * Moves programs, global data and formant motions between the library and a MIDI device as SysEx
 * messages, waiting for one reply per item. A transfer describes itself in a plan and hands it
 * with a lambda to RunTransfer, which takes the locks, opens the progress window and identifies
 * the device before the lambda runs. An item then goes through Prepare, Send and Await: the
 * request state is set under m_replyLock, and m_pReplySemaphore ends the wait. The semaphores
 * exist only between Create and Destroy, so transfers outside that span are refused. Failures
 * travel upwards as text pointers, where null means success.
 */
#include "CMidiManager.h"

#include "CBank.h"
#include "CBankList.h"
#include "CDialogFlag.h"
#include "CFormantRec.h"
#include "CFormantRecList.h"
#include "CGlobal.h"
#include "CIxoMidi.h"
#include "CIxoSemaphore.h"
#include "CIxoSysExPacking.h"
#include "CLogManager.h"
#include "CMMTimer.h"
#include "CMidiExclusive.h"
#include "CMidiMonitorText.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CProgressDialog.h"
#include "CY7300ParameterChangeConverter.h"
#include "CommonAlert.h"
#include "IxoUtilMac.h"
#include "ParamFuncProg.h"
#include "ProgramConvert.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using X = CMidiExclusive;
// The default converters copy a typed record to and from a buffer of kProgramBytes with sizeof the
// type, so a difference in size would overrun one of the two.
static_assert(sizeof(Y7300_COMB_PARAM) == X::kProgramBytes);

constexpr const char* kNotSpecified = "MIDI device is not specified.";
constexpr const char* kIllegalNumber = "Illegal target number...";
constexpr const char* kInquiryError = "Device inquiry error.";
// Longest single wait of the inquiry while a progress window is up; it sets how often the window
// is painted.
constexpr unsigned kInquirySliceMs = 30;
constexpr const char* kNotQ7 = "Connected device is not Q7.";
constexpr const char* kTimeout = "Timeout";
constexpr const char* kErrorMessage = "Receive error message.";
constexpr const char* kNoBank = "Failed to get bank.";

constexpr int kFormantCount = 16;

// Cuts text that is too long and still terminates it; a null source gives an empty string.
void CopyText(char* dst, size_t size, const char* src) {
    std::snprintf(dst, size, "%s", src ? src : "");
}

// The list name is the first 8 characters of the program name in the record.
void SetListNameFromRecord(CProgram& program) {
    // The raw copy brings no terminator with it, so index 8 gets one, and the list name field
    // needs room for nine characters.
    std::memcpy(program.m_sData.m_szListName, program.GetParam(), 8);
    program.m_sData.m_szListName[8] = 0;
}

} // namespace

// What sets one transfer apart for RunTransfer. A non-null successText also makes it a multi-item
// transfer, which counts its own finished items and can end by a cancel.
struct CMidiManager::tagTransferPlan {
    const char* title;
    Rule rule;
    // End value of the progress bar, in items.
    int maximum = 1;
    // Whether the global progress semaphore is held as well as the exclusive one; bank-wide
    // receives go without it.
    bool progressLock = true;
    const char* successText = nullptr; // multi-item transfers: alert and log; null for one item
    const char* cancelText = nullptr;
    bool showAlert = false;
    const char* earlyReason = nullptr;   // refuses the transfer before the inquiry
    const char* inquiryReason = nullptr; // reason for a failed inquiry (default kInquiryError)
};

// The three receive buffers live as long as the manager. A reply is decoded into one of them
// first, so a failed receive leaves the caller's object as it was.
CMidiManager::CMidiManager()
    : m_pMidi(g_sGlobal.m_pMidi), m_pReceiveProgram(std::make_unique<CProgram>()),
      m_pReceiveGlobal(std::make_unique<CGlobal>()),
      m_pReceiveFormantRec(std::make_unique<CFormantRec>()) {
    m_sLastError[0] = 0;
    m_szInDevice[0] = m_szOutDevice[0] = 0;
    // Two nulls install the default converters, so the program items can call them without a test.
    SetProgramConversion(nullptr, nullptr);
}

// Destroy returns at once if Create never ran or Destroy was already called, so an earlier
// explicit call does no harm.
CMidiManager::~CMidiManager() {
    Destroy();
}

// A second call is refused with a text in m_sLastError, since new semaphores would replace the
// ones in use and leak them. After Destroy, Create works again.
bool CMidiManager::Create() {
    if (m_bCreated) {
        std::snprintf(m_sLastError, sizeof m_sLastError, "CMidiManager::Create : %s",
                      "CMidiManager is already created.");
        return false;
    }
    m_pReplySemaphore = new CIxoSemaphore(0, 0, "Midi::Semaphore");
    m_pExclusiveSemaphore = new CIxoSemaphore(0, 1, "Midi::ExclusiveSmephore");
    m_bCreated = true;
    return true;
}

void CMidiManager::Destroy() {
    if (!m_bCreated)
        return;
    CloseProgressWindow();
    // No callback may be running or come once the semaphores go: the listener is detached
    // first (which waits for a running one) and the input closed.
    if (m_pMidi) {
        m_pMidi->RemoveListener(this);
        MidiInClose();
    }
    // The pointer is taken out under m_replyLock and deleted after it is released, so code that
    // looks at it under that lock finds either a live semaphore or null.
    CIxoSemaphore* reply = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_replyLock);
        reply = m_pReplySemaphore;
        m_pReplySemaphore = nullptr;
    }
    delete reply;
    delete m_pExclusiveSemaphore;
    m_pExclusiveSemaphore = nullptr;
    m_bCreated = false;
}

// Ports --------------------------------------------------------------------------------------

bool CMidiManager::OpenByName(bool input, const char* name) {
    // The old port of this direction closes first, whatever follows. A failed open or an unknown
    // name therefore leaves the direction closed instead of falling back to the former device.
    if (input)
        MidiInClose();
    else
        MidiOutClose();
    // An empty name asks for no device, and closing has already done that, so it counts as
    // success.
    if (!name || !*name)
        return true;
    if (!m_pMidi)
        return false;
    const int count = input ? m_pMidi->GetNumMidiInDevices() : m_pMidi->GetNumMidiOutDevices();
    for (int i = 0; i < count; ++i) {
        char buffer[256];
        if (input)
            m_pMidi->GetMidiInDeviceName(i, buffer, sizeof buffer);
        else
            m_pMidi->GetMidiOutDeviceName(i, buffer, sizeof buffer);
        // Devices are matched by their exact name, not by a stored index; with two of the same
        // name the first one is tried, and if it will not open the search ends there.
        if (std::strcmp(buffer, name) != 0)
            continue;
        if (!(input ? m_pMidi->MidiInOpen(i) : m_pMidi->MidiOutOpen(i))) {
            CopyText(m_sLastError, sizeof m_sLastError,
                     input ? "Can not open midi in device." : "Can not open midi out device.");
            return false;
        }
        // The size of the input array bounds the copy for both directions, so the input and output
        // name arrays must keep equal lengths. The same holds for the two global ones below.
        CopyText(input ? m_szInDevice : m_szOutDevice, sizeof m_szInDevice, name);
        CopyText(input ? g_sGlobal.m_sMidiInDevice : g_sGlobal.m_sMidiOutDevice,
                 sizeof g_sGlobal.m_sMidiInDevice, name);
        // Transfers need both directions, so the flag goes up when the second port opens,
        // whichever that is. The device counts as a Q7 until an inquiry identifies it.
        if (input ? m_pMidi->MidiOutIsOpen() : m_pMidi->MidiInIsOpen()) {
            m_iConnectedDevice = kDeviceQ7;
            m_bPortsOpen = true;
        }
        return true;
    }
    // Reached when no device has the name; m_sLastError keeps its former text in this case.
    return false;
}

bool CMidiManager::MidiInOpenByName(const char* name) {
    return OpenByName(true, name);
}
bool CMidiManager::MidiOutOpenByName(const char* name) {
    return OpenByName(false, name);
}

// Losing one direction is enough to disable transfers, even if the output stays open. Reopening
// the input by name restores the flag, because OpenByName looks at the other port.
void CMidiManager::MidiInClose() {
    if (m_pMidi && m_pMidi->MidiInIsOpen())
        m_pMidi->MidiInClose();
    m_szInDevice[0] = 0;
    m_bPortsOpen = false;
}

void CMidiManager::MidiOutClose() {
    if (m_pMidi && m_pMidi->MidiOutIsOpen())
        m_pMidi->MidiOutClose();
    m_szOutDevice[0] = 0;
    m_bPortsOpen = false;
}

// m_bPortsOpen rises only in OpenByName, behind its null test of m_pMidi. That is why Send and
// AllNoteOff use the pointer after this check alone.
bool CMidiManager::IsMidiEnabled() const {
    return m_bPortsOpen && m_bCreated;
}

// Takes the lock because the family comes from a reply, which may arrive while another thread asks
// for it.
int CMidiManager::GetFamily() const {
    std::lock_guard<std::mutex> lock(m_replyLock);
    return m_iFamily;
}

// Formant motions have a wait of their own, used for receiving and for writing; programs and
// global data share the first value.
void CMidiManager::SetReplyTimeouts(unsigned ms, unsigned formantMs, unsigned inquiryMs) {
    m_uReplyMs = ms;
    m_uInquiryMs = inquiryMs;
    m_uFormantReplyMs = formantMs;
}

// Each direction is replaced separately: a null argument brings back the default for that one, so
// neither member is ever left empty.
void CMidiManager::SetProgramConversion(ToY7300 to, FromY7300 from) {
    // The record travels as bytes; it is copied into and out of the typed record, never cast.
    if (!to)
        to = [](CProgram& program, uint8_t* record) {
            Y7300_COMB_PARAM typed;
            program.ConvertToY7300Structure(&typed);
            std::memcpy(record, &typed, sizeof typed);
        };
    if (!from)
        from = [](CProgram& program, const uint8_t* record) {
            Y7300_COMB_PARAM typed;
            std::memcpy(&typed, record, sizeof typed);
            program.ConvertFromY7300Structure(&typed);
        };
    m_toY7300 = std::move(to);
    m_fromY7300 = std::move(from);
}

// Gives the number of bytes that n bytes take up once packed for SysEx; the program and formant
// writers size their buffers with it.
int CMidiManager::CalcDumpMessageSize(int n) {
    return X::CalcDumpMessageSize(n);
}

// Sending ------------------------------------------------------------------------------------

void CMidiManager::ShowInMonitor(bool incoming, const unsigned char* data, int length) {
    // The window pointer is read only while holding the monitor's semaphore: the window goes
    // on the main thread while the receive thread may be here.
    CIxoSemaphore* lock = g_sGlobal.m_pMidiMonitorSemaphore;
    // Without the semaphore the line is just not shown. The MIDI traffic itself does not depend on
    // the monitor.
    if (!lock || lock->Wait() != CIxoSemaphore::kWaitTaken)
        return;
    if (CMidiMonitorText* monitor = g_sGlobal.m_pMidiMonitorWindow) {
        if (incoming)
            monitor->SetMidiInMessage(length, data);
        else
            monitor->SetMidiOutMessage(length, data);
    }
    lock->Signal();
    // The monitor shows the new line on the next tick; the timer may be asleep.
    if (g_sGlobal.m_pMMTimer)
        g_sGlobal.m_pMMTimer->Wake();
}

void CMidiManager::ShowMidiMonitorMessage(const unsigned char* data, int length) {
    ShowInMonitor(false, data, length);
}

// Drops the message silently when the ports are not both open or it is empty. A caller that awaits
// a reply then learns of it as a timeout.
void CMidiManager::Send(const std::vector<uint8_t>& message) {
    if (!IsMidiEnabled() || message.empty())
        return;
    m_pMidi->Out(static_cast<int>(message.size()), message.data());
    ShowMidiMonitorMessage(message.data(), static_cast<int>(message.size()));
}

// Sets up the reply state for one request. It must run before Send, because a fast device may
// answer before Send returns, and that answer has to find the operation and the awaited kind in
// place.
void CMidiManager::Prepare(int operation, int awaited, int number) {
    std::lock_guard<std::mutex> lock(m_replyLock);
    m_iCurrentOperation = operation;
    m_iAwaited = awaited;
    m_iRequestNumber = number;
    // The old result has to go, or Await could take the outcome of the previous item for this one.
    m_iResult = kResultNone;
    // The number after the latest SysEx ticket marks where this request begins: after ticket 41 it
    // is 42. Without a MIDI object it is 0.
    m_uRequestTicket = m_pMidi ? m_pMidi->GetLastSysExTicket() + 1 : 0;
    m_abyReply.clear();
    m_iReplyFrames = 0;
    // The writer is fetched here, before the request goes out, so the receive thread need not
    // reach for the log manager; with no manager it is an empty writer.
    m_replyLog = g_sGlobal.m_pLogManager ? g_sGlobal.m_pLogManager->Writer() : CLogWriter();
    // A reply that came after an earlier wait gave up must not end this one.
    while (m_pReplySemaphore->WaitWithNoMessage(0) == CIxoSemaphore::kWaitTaken) {
    }
}

// Ends the request that Prepare began and returns null or the reason. The wait comes before the
// lock is taken, since the thread that stores the reply needs the same lock.
const char* CMidiManager::Await(unsigned ms) {
    const int waited = m_pReplySemaphore->WaitWithNoMessage(ms);
    std::lock_guard<std::mutex> lock(m_replyLock);
    // The result is read before the operation is cleared. From then on nothing is awaited, so a
    // late reply finds no request to belong to.
    const int result = m_iResult;
    m_iCurrentOperation = kOpNone;
    m_iAwaited = kAwaitNone;
    // A taken semaphore with no result stored is treated like no answer at all.
    if (waited != CIxoSemaphore::kWaitTaken || result == kResultNone)
        return kTimeout;
    return result == kResultOk ? nullptr : kErrorMessage;
}

// On success the reply stays in m_abyReply until the next Prepare clears it, so the caller must
// copy it out, under m_replyLock, before it starts another request.
const char* CMidiManager::ReceiveItem(int operation, int number, std::vector<uint8_t> request,
                                      unsigned ms) {
    Prepare(operation, kAwaitDump, number);
    Send(request);
    return Await(ms);
}

// Same three steps as ReceiveItem, but the device only confirms, so there is no data to fetch
// afterwards.
const char* CMidiManager::WriteItem(int operation, std::vector<uint8_t> message, unsigned ms) {
    Prepare(operation, kAwaitAcknowledge);
    Send(message);
    return Await(ms);
}

// Device inquiry ---------------------------------------------------------------------------

bool CMidiManager::DeviceInquiry() {
    // Asks the device who it is and sets m_iConnectedDevice, on which the choice of record format
    // and the device rules depend. On failure that member keeps its former value and m_sLastError
    // holds the reason.
    const char* reason = nullptr;
    if (!IsMidiEnabled()) {
        reason = kNotSpecified;
    } else {
        Prepare(kOpDeviceInquiry, kAwaitDump);
        Send(std::vector<uint8_t>(X::sm_pMessage[X::kDeviceInquiryRequest],
                                  X::sm_pMessage[X::kDeviceInquiryRequest] +
                                      X::sm_mMessageInfo[X::kDeviceInquiryRequest].m_iLength));
        // Nobody may answer for seconds: with a progress window up, the wait goes in slices
        // and the window is painted between them. Input waits for the end, as it always did
        // (a second click of a double click must not be lost to the progress window).
        int waited = CIxoSemaphore::kWaitTimedOut;
        // With a window and 100 ms in total the slices are 30, 30, 30 and 10; without a window
        // there is one slice of 100. Since spent stays below the total inside the loop, the
        // unsigned subtraction cannot wrap. A total of 0 means no wait, which ends as a timeout.
        for (unsigned spent = 0; waited != CIxoSemaphore::kWaitTaken && spent < m_uInquiryMs;) {
            const unsigned slice =
                m_pProgressDialog ? std::min(kInquirySliceMs, m_uInquiryMs - spent) : m_uInquiryMs;
            waited = m_pReplySemaphore->WaitWithNoMessage(slice);
            spent += slice;
            if (waited != CIxoSemaphore::kWaitTaken && m_pProgressDialog)
                m_pProgressDialog->PaintNow();
        }
        // Does the clean-up of Await itself, because the wait was split up. The family is read
        // under the same lock, so it belongs to this answer.
        std::lock_guard<std::mutex> lock(m_replyLock);
        const bool answered = waited == CIxoSemaphore::kWaitTaken && m_iResult == kResultOk;
        m_iCurrentOperation = kOpNone;
        m_iAwaited = kAwaitNone;
        if (!answered)
            reason = kTimeout;
        else if (m_iFamily == X::kFamilyQ7)
            m_iConnectedDevice = kDeviceQ7;
        else if (m_iFamily == X::kFamilySibling)
            m_iConnectedDevice = kDeviceSibling;
        else
            reason = kNotQ7;
    }
    if (!reason)
        return true;
    // Gives for example "Device Inquiry : Timeout". RunTransfer then overwrites m_sLastError with
    // its own failure text, so both lines are found only in the log.
    std::snprintf(m_sLastError, sizeof m_sLastError, "%s : %s", "Device Inquiry", reason);
    Log(m_sLastError);
    return false;
}

// The transfer frame -------------------------------------------------------------------------

// Main thread only: the receive thread logs through m_replyLog.
void CMidiManager::Log(const char* text) {
    if (g_sGlobal.m_pLogManager)
        g_sGlobal.m_pLogManager->AddLog(text);
}

// Builds texts such as "Receive Program failed : Timeout" and keeps them in m_sLastError as well
// as in the log.
void CMidiManager::Fail(const char* title, const char* reason) {
    std::snprintf(m_sLastError, sizeof m_sLastError, "%s failed : %s", title, reason);
    Log(m_sLastError);
}

// A Q7 passes under every rule. The sibling passes only if the rule is SiblingWhenEnabled and the
// global switch is on. The answer means something only after an inquiry has identified the device.
bool CMidiManager::DeviceAllowed(Rule rule) const {
    if (!Sibling())
        return true;
    return rule == Rule::SiblingWhenEnabled && g_sGlobal.m_bEnableDumpToBrenix;
}

bool CMidiManager::RunTransfer(const tagTransferPlan& plan,
                               const std::function<const char*()>& items) {
    // m_bCreated is tested first because the semaphore pointer is null before Create. If another
    // transfer holds the lock for too long, this one returns false with no window, log line or new
    // error text.
    if (!m_bCreated ||
        m_pExclusiveSemaphore->WaitWithNoMessage(kTransferLockMs) != CIxoSemaphore::kWaitTaken)
        return false;
    CIxoSemaphore* progress = plan.progressLock ? g_sGlobal.m_pProgressSemaphore : nullptr;
    // The exclusive semaphore is always taken first and must be given back here, or later
    // transfers would time out on it.
    if (progress && progress->WaitWithNoMessage(kProgressLockMs) != CIxoSemaphore::kWaitTaken) {
        m_pExclusiveSemaphore->Signal();
        return false;
    }
    // The timer rests for the whole transfer; every path from here on reaches the restart below.
    if (g_sGlobal.m_pMMTimer)
        g_sGlobal.m_pMMTimer->Stop();
    // Kept in a member, not read from the plan, so that a follow-up step can put its own title on
    // a failure.
    m_pszFailTitle = plan.title;
    m_iItemsDone = 0;

    const char* reason = nullptr;
    bool multiItem = plan.successText != nullptr;
    // Missing ports are reported before an illegal number, and neither case opens a window or
    // sends anything.
    if (!IsMidiEnabled()) {
        reason = kNotSpecified;
    } else if (plan.earlyReason) {
        reason = plan.earlyReason;
    } else {
        // Must be set before events are processed: a Cancel clicked during the set-up clears it,
        // and setting it later would lose the click.
        m_bRunning = true;
        OpenProgressWindow(plan.title);
        SetProgress(0);
        SetMaxProgress(plan.maximum);
        ProcessMessage();
        if (!DeviceInquiry())
            reason = plan.inquiryReason ? plan.inquiryReason : kInquiryError;
        else if (!DeviceAllowed(plan.rule))
            reason = kNotQ7;
        else
            reason = items();
    }
    // A single item counts as done exactly when there is no reason; multi-item transfers have kept
    // the count up to date themselves.
    if (!multiItem)
        m_iItemsDone = reason ? 0 : 1;
    if (reason) {
        Fail(m_pszFailTitle, reason);
    } else if (multiItem) {
        // The application-modal progress window has to go before the alert appears. The second
        // close below then finds nothing to do.
        CloseProgressWindow();
        // A cleared flag means the user cancelled. That is not a failure: after a cancel at the
        // fifth program the call still returns true, with m_iItemsDone at 5.
        const char* text = m_bRunning ? plan.successText : plan.cancelText;
        if (plan.showAlert)
            MessageAlert(text, plan.title);
        Log(text);
    }
    CloseProgressWindow();
    {
        std::lock_guard<std::mutex> lock(m_replyLock);
        m_iCurrentOperation = kOpNone;
        m_iAwaited = kAwaitNone;
        m_iResult = kResultNone;
    }
    // The timer and then the two semaphores come back in the reverse order of taking, on success
    // and failure alike.
    if (g_sGlobal.m_pMMTimer)
        g_sGlobal.m_pMMTimer->Start(30);
    if (progress)
        progress->Signal();
    m_pExclusiveSemaphore->Signal();
    return reason == nullptr;
}

// Items ------------------------------------------------------------------------------------

const char* CMidiManager::ReceiveProgramItem(CProgram* target, int number, bool loop) {
    // A negative number asks for the edit buffer, whose request carries 0 instead of a program
    // number.
    std::vector<uint8_t> request =
        number < 0 ? X::Build(X::kCurrentProgramRequest, m_iChannel, 0, nullptr, 0, false)
                   : X::Build(X::kProgramRequest, m_iChannel, number, nullptr, 0, false);
    if (const char* reason = ReceiveItem(kOpReceiveProgram, number, std::move(request), m_uReplyMs))
        return reason;
    {
        // The reply is converted under the lock because m_abyReply is shared with the reply
        // handling. The receive buffer is cleared first, so nothing of the previous program
        // remains.
        std::lock_guard<std::mutex> lock(m_replyLock);
        m_pReceiveProgram->Clear();
        m_fromY7300(*m_pReceiveProgram, m_abyReply.data());
    }
    // Bank-wide transfers pass true here, the single receive passes false.
    if (loop)
        target->Assign(*m_pReceiveProgram);
    else
        target->AssignWithoutInfo(*m_pReceiveProgram);
    // Comes after the assignment, because the name is read from the record now in the target.
    SetListNameFromRecord(*target);
    // As after a load: what the receive buffer remembered came from the default program.
    target->InitializeOscCtrlValue();
    target->InitializeDelayTimeRatioValue();
    return nullptr;
}

const char* CMidiManager::ReceiveGlobalItem(CGlobal* target) {
    if (const char* reason =
            ReceiveItem(kOpReceiveGlobal, -1,
                        X::Build(X::kGlobalRequest, m_iChannel, 0, nullptr, 0, false), m_uReplyMs))
        return reason;
    {
        std::lock_guard<std::mutex> lock(m_replyLock);
        m_pReceiveGlobal->Clear();
        // Global data needs no conversion and is copied as raw bytes. It relies on a good result
        // meaning that the reply holds kGlobalBytes.
        std::memcpy(m_pReceiveGlobal->m_sData.m_aucData, m_abyReply.data(), X::kGlobalBytes);
    }
    target->Assign(*m_pReceiveGlobal);
    return nullptr;
}

const char* CMidiManager::ReceiveFormantItem(CFormantRec* target, int number) {
    std::vector<uint8_t> request =
        number < 0 ? X::Build(X::kCurrentFormantRequest, m_iChannel, 0, nullptr, 0, false)
                   : X::Build(X::kFormantRequest, m_iChannel, number, nullptr, 0, false);
    // The current motion and a stored one are separate operations, while programs use one
    // operation for both.
    const int op = number < 0 ? kOpReceiveCurrentFormantRec : kOpReceiveFormantRec;
    if (const char* reason = ReceiveItem(op, number, std::move(request), m_uFormantReplyMs))
        return reason;
    {
        std::lock_guard<std::mutex> lock(m_replyLock);
        m_pReceiveFormantRec->Clear();
        // The size is set before the bytes are copied and comes from the same frame count: 10
        // frames copy 10 times kFormantBandBytes.
        m_pReceiveFormantRec->SetDataSize(m_iReplyFrames);
        std::memcpy(m_pReceiveFormantRec->GetData(), m_abyReply.data(),
                    static_cast<size_t>(m_iReplyFrames) * X::kFormantBandBytes);
    }
    target->Assign(*m_pReceiveFormantRec);
    return nullptr;
}

const char* CMidiManager::WriteProgramItem(CProgram* program, int number) {
    std::vector<uint8_t> record;
    // The sibling takes the program's own record unchanged, cut to its size. The Q7 takes a
    // converted record, which starts as zeros so that bytes the converter leaves alone go out as
    // 0.
    if (Sibling()) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(program->GetParam());
        record.assign(bytes, bytes + X::kSiblingProgramBytes);
    } else {
        record.assign(X::kProgramBytes, 0);
        m_toY7300(*program, record.data());
    }
    std::vector<uint8_t> packed(static_cast<size_t>(CalcDumpMessageSize(int(record.size()))));
    CIxoSysExPacking::MemoryToMidi(packed.data(), record.data(), static_cast<int>(record.size()));
    const int index = number < 0 ? X::kCurrentProgramDump : X::kProgramDump;
    return WriteItem(
        kOpWriteProgram,
        X::Build(index, m_iChannel, number, packed.data(), int(packed.size()), Sibling()),
        m_uReplyMs);
}

const char* CMidiManager::WriteGlobalItem(CGlobal* global) {
    // Holds kGlobalBytes in packed form, so the size must change together with that constant.
    uint8_t packed[92];
    static_assert(sizeof packed == 92);
    CIxoSysExPacking::MemoryToMidi(packed, global->m_sData.m_aucData, X::kGlobalBytes);
    return WriteItem(kOpWriteGlobal,
                     X::Build(X::kGlobalDump, m_iChannel, 0, packed, int(sizeof packed), false),
                     m_uReplyMs);
}

const char* CMidiManager::WriteFormantItem(CFormantRec* motion, int number) {
    // Keeps the frame count between 0 and kMaxFrames. The count in the message and the length of
    // the data both come from this value, so they cannot disagree.
    const int frames = std::max(0, std::min(motion->GetDataSize(), CFormantRec::kMaxFrames));
    const int bytes = frames * X::kFormantBandBytes;
    std::vector<uint8_t> packed(static_cast<size_t>(CalcDumpMessageSize(bytes)));
    CIxoSysExPacking::MemoryToMidi(packed.data(), motion->GetData(), bytes);
    if (number < 0)
        return WriteItem(kOpWriteCurrentFormantRec,
                         X::BuildCurrentFormantMotion(m_iChannel, frames, packed.data(),
                                                      int(packed.size()), Sibling()),
                         m_uFormantReplyMs);
    return WriteItem(kOpWriteFormantRec,
                     X::BuildFormantMotion(m_iChannel, number, frames, packed.data(),
                                           int(packed.size()), Sibling()),
                     m_uFormantReplyMs);
}

// Bank-wide transfers ----------------------------------------------------------------------

namespace {

// The parts of the library a bank-wide transfer moves, always in this order.
enum : unsigned { kPartPrograms = 1, kPartGlobal = 2, kPartMotions = 4 };

// One kind of data in the library: its bit selects it in a transfer, its count drives both the
// item loop and the length of the progress bar.
struct tagLibraryPart {
    unsigned bit;
    int bankType;
    int count;
    const char* receiving;
    const char* writing;
};

constexpr tagLibraryPart kLibraryParts[] = {
    {kPartPrograms, kBankTypeProgram, kProgramCount, "Receiving all programs...",
     "Writing all programs..."},
    {kPartGlobal, kBankTypeGlobal, 1, "Receiving global data...", "Writing global data..."},
    {kPartMotions, kBankTypeFormantRec, kFormantCount, "Receiving all formant motion data...",
     "Writing all formant motion data..."},
};

// A bank holds the payload of its own type only.
bool HoldsPart(const CBank* bank, int bankType) {
    // PartItem follows the payload pointer without a test, so this check must come before it. Here
    // as there, a type that is neither program nor global is treated as formant motions.
    if (!bank)
        return false;
    switch (bankType) {
    case kBankTypeProgram:
        return bank->GetProgramList() != nullptr;
    case kBankTypeGlobal:
        return bank->GetGlobal() != nullptr;
    default:
        return bank->GetFormantRecList() != nullptr;
    }
}

} // namespace

// One bank-wide transfer as a row of data; RunBanks turns it into a plan and a loop.
struct CMidiManager::tagBankTransfer {
    const char* title;
    bool write;
    unsigned parts;
    const char* successText;
    const char* cancelText;
};

// The rows are picked by the transfer constants, so their order must match those constants. The
// assertion in RunBanks compares only the number of rows, and swapped rows would still compile.
const CMidiManager::tagBankTransfer CMidiManager::sm_aBankTransfers[] = {
    {"Receive All Programs", false, kPartPrograms, "Receive all programs succeeded.",
     "Receive all programs canceled."},
    {"Receive All Formant Motion Data", false, kPartMotions,
     "Receive all formant motion succeeded.", "Receive all formant motion canceled."},
    {"Receive All Data", false, kPartPrograms | kPartGlobal | kPartMotions,
     "Receive all data succeeded.", "Receive all data canceled."},
    {"Write All Programs", true, kPartPrograms, "Write all programs succeeded.",
     "Write all programs canceled."},
    {"Write All Formant Motion Data", true, kPartMotions, "Write all formant motion succeeded.",
     "Write all formant motion canceled."},
    {"Write All Data", true, kPartPrograms | kPartGlobal | kPartMotions,
     "Write all data succeeded.", "Write all data canceled."},
};

// Moves item n of a part between the device and the bank. The global part has a single item, so n
// plays no role there.
const char* CMidiManager::PartItem(int bankType, bool write, CBank* bank, int n) {
    switch (bankType) {
    case kBankTypeProgram: {
        CProgram* program = &bank->GetProgramList()->m_aProgram[n];
        return write ? WriteProgramItem(program, n) : ReceiveProgramItem(program, n, true);
    }
    case kBankTypeGlobal:
        return write ? WriteGlobalItem(bank->GetGlobal()) : ReceiveGlobalItem(bank->GetGlobal());
    default: {
        CFormantRec* motion = &bank->GetFormantRecList()->m_aFormantRec[n];
        return write ? WriteFormantItem(motion, n) : ReceiveFormantItem(motion, n);
    }
    }
}

// The parts come from the library by type, or all from the one bank given. Before each item
// the loop stops once cancelled; after each item the progress rises and pending events run,
// which is when the dialog's Cancel takes effect. A cancel ends the transfer after its part.
bool CMidiManager::RunBanks(int which, CBank* bank, CBankList* library, bool showAlert) {
    static_assert(std::size(sm_aBankTransfers) == kBankTransferCount);
    const tagBankTransfer& row = sm_aBankTransfers[which];
    // Adds up the items of the chosen parts; for all data that is kProgramCount + 1 + 16.
    int maximum = 0;
    for (const tagLibraryPart& part : kLibraryParts)
        if (row.parts & part.bit)
            maximum += part.count;
    // Writes may go to the sibling if the global switch allows it and hold the progress semaphore;
    // receives accept a Q7 only and do without it.
    const tagTransferPlan plan{.title = row.title,
                               .rule = row.write ? Rule::SiblingWhenEnabled : Rule::Q7Only,
                               .maximum = maximum,
                               .progressLock = row.write,
                               .successText = row.successText,
                               .cancelText = row.cancelText,
                               .showAlert = showAlert};
    return RunTransfer(plan, [&]() -> const char* {
        // The sibling keeps no global data.
        const bool skipGlobal = Sibling() && (row.parts & kPartGlobal);
        // Known only now, after the inquiry. Lowering the maximum by the one skipped item lets the
        // bar still reach its end.
        if (skipGlobal)
            SetMaxProgress(maximum - 1);
        // Counts straight into the member, so the number of finished items remains known after a
        // failure or a cancel.
        int& done = m_iItemsDone;
        for (const tagLibraryPart& part : kLibraryParts) {
            if (!(row.parts & part.bit) || (skipGlobal && part.bit == kPartGlobal))
                continue;
            // Each part is checked when its turn comes, so a missing bank can end the transfer
            // after earlier parts have already moved.
            CBank* source = library ? library->GetBank(part.bankType) : bank;
            if (!HoldsPart(source, part.bankType))
                return kNoBank;
            SetComment(row.write ? part.writing : part.receiving);
            for (int n = 0; n < part.count && m_bRunning; ++n) {
                if (const char* reason = PartItem(part.bankType, row.write, source, n))
                    return reason;
                SetProgress(++done);
                ProcessMessage();
            }
            // Null is right for a cancel: RunTransfer sees the cleared flag and picks the cancel
            // text.
            if (!m_bRunning)
                return nullptr;
        }
        return nullptr;
    });
}

bool CMidiManager::ReceiveAllProgram(CBank* bank) {
    return RunBanks(kReceiveAllPrograms, bank, nullptr, true);
}

// The caller decides about the closing alert here, while the program and all-data transfers always
// show it; the log line is written either way.
bool CMidiManager::ReceiveAllFormantRec(CBank* bank, bool showAlert) {
    return RunBanks(kReceiveAllMotions, bank, nullptr, showAlert);
}

bool CMidiManager::ReceiveAllData(CBankList* library) {
    return RunBanks(kReceiveAllData, nullptr, library, true);
}

bool CMidiManager::SendAllProgram(CBank* bank) {
    return RunBanks(kWriteAllPrograms, bank, nullptr, true);
}

bool CMidiManager::WriteAllFormantRec(CBank* bank, bool showAlert) {
    return RunBanks(kWriteAllMotions, bank, nullptr, showAlert);
}

bool CMidiManager::WriteAllData(CBankList* library) {
    return RunBanks(kWriteAllData, nullptr, library, true);
}

// Transfers ----------------------------------------------------------------------------------

bool CMidiManager::ReceiveProgram(CProgram* program, int number) {
    const tagTransferPlan plan{.title = "Receive Program", .rule = Rule::Q7Only};
    return RunTransfer(plan, [&]() -> const char* {
        // Tested inside the lambda, so a bad number is refused after the inquiry; -1 stands for
        // the edit buffer. SendProgram refuses a bad number before it.
        if (!program || number < -1 || number >= kProgramCount)
            return kIllegalNumber;
        if (const char* reason = ReceiveProgramItem(program, number, false))
            return reason;
        char line[256];
        if (number < 0) {
            std::snprintf(line, sizeof line, "%s : \"%s\"", "Receive program succeeded",
                          program->m_sData.m_szListName);
        } else {
            // Program 7 named Pad is logged as: Receive program succeeded : [007] "Pad".
            std::snprintf(line, sizeof line, "%s : [%03d] \"%s\"", "Receive program succeeded",
                          number, program->m_sData.m_szListName);
        }
        Log(line);
        return nullptr;
    });
}

bool CMidiManager::ReceiveProgramFromCurrent(tagCurrentProgramInfo info, CProgram* program) {
    // The edit buffer is recorded only once it really holds this program.
    if (!ReceiveProgram(program, -1))
        return false;
    // The program cannot be null here, because ReceiveProgram would have failed.
    g_sGlobal.m_sCurrentProgramInfo = {true, info.m_iWindowNumber, info.m_iIndex, info.m_pBankList};
    g_sGlobal.m_pCurrentProgram = program;
    return true;
}

bool CMidiManager::ReceiveGlobal(CGlobal* global) {
    const tagTransferPlan plan{.title = "Receive Global Data", .rule = Rule::Q7Only};
    return RunTransfer(plan, [&]() -> const char* {
        if (!global)
            return kNoBank;
        SetComment("Receiving global data...");
        if (const char* reason = ReceiveGlobalItem(global))
            return reason;
        Log("Receive global data succeeded.");
        return nullptr;
    });
}

bool CMidiManager::ReceiveFormantRecFromCurrent(CFormantRec* motion) {
    if (!motion)
        return false;
    const tagTransferPlan plan{.title = "Receive Formant Motion Data", .rule = Rule::Q7Only};
    return RunTransfer(plan, [&]() -> const char* {
        if (const char* reason = ReceiveFormantItem(motion, -1))
            return reason;
        Log("Receive current formant motion data succeeded.");
        return nullptr;
    });
}

bool CMidiManager::SendProgram(CProgram* program, int number) {
    // Legal numbers run from -1, the edit buffer, to kProgramCount - 1.
    const bool legal = number >= -1 && number < kProgramCount;
    // A device that does not answer is reported with the text for a missing device, not with the
    // usual inquiry error.
    const tagTransferPlan plan{.title = number == -1 ? "Transmit Program" : "Write Program",
                               .rule = Rule::SiblingWhenEnabled,
                               .earlyReason = legal ? nullptr : kIllegalNumber,
                               .inquiryReason = kNotSpecified};
    return RunTransfer(plan, [&]() -> const char* {
        if (!program)
            return kIllegalNumber;
        if (const char* reason = WriteProgramItem(program, number))
            return reason;
        SetProgress(1);
        char line[256];
        // At most eight characters of the name are printed.
        std::snprintf(line, sizeof line, "%s : \"%.8s\"",
                      number == -1 ? "Transmit program succeeded." : "Write program succeeded.",
                      program->m_sData.m_szListName);
        Log(line);
        // Only a write to the edit buffer changes which program is current; storing to a numbered
        // place leaves it alone.
        if (number == -1) {
            g_sGlobal.m_pCurrentProgram = program;
            program->InitializeOscCtrlValue();
            program->InitializeDelayTimeRatioValue();
        }
        return nullptr;
    });
}

// Sends the formant motion that a just transmitted program refers to. Null means either that it
// was sent or that there was nothing to send, so the program's transfer still succeeds.
const char* CMidiManager::FormantFollowUp(const tagCurrentProgramInfo& info, CProgram* program) {
    int vocoder = 0, modulator = 0, number = 0;
    {
        // The scope covers just the three reads, so they come from this program's record and the
        // target is released before anything else runs.
        CTargetScope target(program->GetParam());
        vocoder = get_func_prog(80, 0);
        modulator = get_func_prog(80, 5);
        number = get_func_prog(83, 24);
    }
    // Both values must be 1 for the program to need a motion.
    if (vocoder != 1 || modulator != 1)
        return nullptr;
    // A missing list or bank, or a number outside 0 to 15, is no error: the motion is left out.
    CBank* bank = info.m_pBankList ? info.m_pBankList->GetBank(kBankTypeFormantRec) : nullptr;
    if (!bank || !bank->GetFormantRecList() || number < 0 || number >= kFormantCount)
        return nullptr;
    CFormantRec* motion = &bank->GetFormantRecList()->m_aFormantRec[number];
    // Still inside the program's transfer: its locks are held and the timer stays stopped.
    m_pszFailTitle = "Transmit Formant Motion Data";
    if (!DeviceAllowed(Rule::SiblingWhenEnabled))
        return kNotQ7;
    m_bRunning = true;
    // The open window is used again with a new title and a bar that starts from 0, so the user
    // sees a second step and not a second dialog.
    if (m_pProgressDialog)
        m_pProgressDialog->SetDialogTitle(m_pszFailTitle);
    SetProgress(0);
    SetMaxProgress(1);
    ProcessMessage();
    if (const char* reason = WriteFormantItem(motion, -1))
        return reason;
    SetProgress(1);
    Log("Transmit current formant motion data succeeded.");
    // The index recorded is the motion's number, because info.m_iIndex belongs to the program.
    g_sGlobal.m_sCurrentFormantRecInfo = {true, info.m_iWindowNumber, number, info.m_pBankList};
    g_sGlobal.m_pCurrentFormantRec = motion;
    return nullptr;
}

bool CMidiManager::SendProgramToCurrent(tagCurrentProgramInfo info, CProgram* program) {
    if (!program)
        return false;
    // The same reasons as SendProgram to the edit buffer.
    const tagTransferPlan plan{.title = "Transmit Program",
                               .rule = Rule::SiblingWhenEnabled,
                               .inquiryReason = kNotSpecified};
    return RunTransfer(plan, [&]() -> const char* {
        if (const char* reason = WriteProgramItem(program, -1))
            return reason;
        SetProgress(1);
        char line[256];
        std::snprintf(line, sizeof line, "%s : \"%.8s\"", "Transmit program succeeded.",
                      program->m_sData.m_szListName);
        Log(line);
        // The edit buffer now holds this program, whatever the follow-up does.
        g_sGlobal.m_sCurrentProgramInfo = {true, info.m_iWindowNumber, info.m_iIndex,
                                           info.m_pBankList};
        g_sGlobal.m_pCurrentProgram = program;
        program->InitializeOscCtrlValue();
        program->InitializeDelayTimeRatioValue();
        // A failed follow-up fails the whole transfer, so false can also mean that the program
        // arrived and its motion did not. The error then carries the formant title.
        return FormantFollowUp(info, program);
    });
}

bool CMidiManager::SendGlobal(CGlobal* global) {
    // The sibling is refused outright here, whereas a bank-wide write skips its global part and
    // goes on.
    const tagTransferPlan plan{.title = "Write Global Data", .rule = Rule::NeverSibling};
    return RunTransfer(plan, [&]() -> const char* {
        if (!global)
            return kNoBank;
        SetComment("Writing global data...");
        if (const char* reason = WriteGlobalItem(global))
            return reason;
        SetProgress(1);
        Log("Write global data succeeded.");
        return nullptr;
    });
}

bool CMidiManager::TransmitFormantRecToCurrent(tagCurrentProgramInfo info, CFormantRec* motion) {
    if (!motion)
        return false;
    const tagTransferPlan plan{.title = "Transmit Formant Motion Data",
                               .rule = Rule::SiblingWhenEnabled};
    return RunTransfer(plan, [&]() -> const char* {
        if (const char* reason = WriteFormantItem(motion, -1))
            return reason;
        SetProgress(1);
        Log("Transmit current formant motion data succeeded.");
        // Here info describes the motion itself, so its index is used as it is.
        g_sGlobal.m_sCurrentFormantRecInfo = {true, info.m_iWindowNumber, info.m_iIndex,
                                              info.m_pBankList};
        g_sGlobal.m_pCurrentFormantRec = motion;
        return nullptr;
    });
}

// Without a reply ------------------------------------------------------------------------------

void CMidiManager::SendParameterChange(int row, int index, int value) {
    // Nothing is awaited and no semaphore is taken, so the call returns without waiting for the
    // device. A sibling, a change the converter turns down and closed ports each end it quietly.
    if (Sibling())
        return;
    CY7300ParameterChangeConverter converter;
    if (!converter.ConvertY7460ToY7300(row, index, value))
        return;
    if (!IsMidiEnabled())
        return;
    Send(X::BuildParameterChange(m_iChannel, row, index, value));
}

void CMidiManager::AllNoteOff() {
    if (!IsMidiEnabled())
        return;
    // Sends controller 123 with value 0 on all 16 channels. The monitor gets the same message as
    // bytes: for channel index 9 these are B9 7B 00.
    for (int channel = 0; channel < 16; ++channel) {
        m_pMidi->Out(channel, 0xB0, 123, 0);
        const unsigned char bytes[3] = {static_cast<unsigned char>(0xB0 | channel), 0x7B, 0x00};
        ShowMidiMonitorMessage(bytes, 3);
    }
}

void CMidiManager::SendModeChange(int) {}

// Only clears the flag. The item in progress still runs to its reply or timeout, and the loop in
// RunBanks stops before the next one.
void CMidiManager::TerminateProcess() {
    m_bRunning = false;
}

// Progress dialog ---------------------------------------------------------------------------

void CMidiManager::OpenProgressWindow(const char* title) {
    // One window at a time: a second open is ignored, so Show of the dialog flag is matched by one
    // Hide in CloseProgressWindow.
    if (m_pProgressDialog)
        return;
    CDialogFlag::Show();
    m_pProgressDialog = new CProgressDialog();
    // Application-modal, so it needs no parent to keep the frame's commands off.
    m_pProgressDialog->ShowModalWindow(nullptr, true, this);
    m_pProgressDialog->SetDialogTitle(title);
    // The device inquiry that follows blocks; the bar and Cancel must be on the screen first.
    m_pProgressDialog->PaintNow();
}

void CMidiManager::CloseProgressWindow() {
    // May be called when no window is open, as RunTransfer does after a multi-item success and on
    // early refusals. Clearing the pointer below is what makes that work.
    if (!m_pProgressDialog)
        return;
    m_pProgressDialog->Destroy();
    delete m_pProgressDialog;
    m_pProgressDialog = nullptr;
    CDialogFlag::Hide();
}

void CMidiManager::SetProgress(int progress) {
    if (m_pProgressDialog)
        m_pProgressDialog->SetProgress(progress);
}

void CMidiManager::SetMaxProgress(int maximum) {
    if (m_pProgressDialog)
        m_pProgressDialog->SetMaxProgress(maximum);
}

void CMidiManager::SetComment(const char* text) {
    if (m_pProgressDialog)
        m_pProgressDialog->SetComment(text);
}
