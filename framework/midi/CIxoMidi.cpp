/*
 * Connects the program to one MIDI backend and moves data between them on three threads. Incoming
 * packets pass from the backend through the assembly to the owner's hooks and then the listener.
 * System-exclusive messages are queued by the caller and handed over by a sender thread, while
 * short messages go to the backend directly on the caller's thread. Create must succeed before a
 * port can open, and a port must be open before anything is sent. Separate locks guard the
 * listener, the send queue and the reports.
 */
#include "CIxoMidi.h"

#include "CIxoMidiBackend.h"
#include "CIxoMidiListener.h"
#include "CIxoSysExAssembly.h"
#include "CIxoSysExPacking.h"
#include "IxoUtil.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Stands between the backend, which calls it as its Sink, and the assembly, which calls it as its
// listener. The backend is given a plain pointer to this object, so the client has to be closed
// before the object goes away.
struct CIxoMidi::Impl : CIxoMidiBackend::Sink, CIxoSysExAssemblyListener {
    explicit Impl(CIxoMidi* owner) : m_pOwner(owner), m_assembly(this) {}

    CIxoMidi* m_pOwner;
    std::unique_ptr<CIxoMidiBackend> m_pBackend;
    CIxoSysExAssembly m_assembly; // receive thread only
    // Set on the main thread and acted on by the receive thread at its next packet, because the
    // assembly may be touched only there.
    std::atomic<bool> m_resetAssembly{false};
    // Both port flags are plain values for the owning thread. A true flag implies that m_pBackend
    // exists, since Destroy clears them together with it.
    bool m_outOpen = false;
    bool m_inOpen = false;

    // The listener is read and called under m_listenerLock, so that replacing it waits for a
    // running callback and callbacks from the two threads never overlap.
    std::mutex m_listenerLock;
    CIxoMidiListener* m_pListener = nullptr;

    // Sender thread: system-exclusive messages in order, each a private copy.
    std::mutex m_queueLock;
    std::condition_variable m_queueSignal;
    // Each entry holds a message's ticket and its bytes; guarded by m_queueLock, like the ticket
    // counter.
    std::deque<std::pair<uint64_t, std::vector<unsigned char>>> m_queue;
    // Not reset by Destroy, so a later client of the same object goes on counting and no number is
    // given twice.
    uint64_t m_lastTicket = 0;
    bool m_stopSender = false;
    std::thread m_sender;

    // The exchange tests and clears the request in one step, so one made at the same moment is not
    // lost. The reset comes before the packet is processed, so leftovers cannot join the new
    // bytes.
    void OnBackendPacket(const uint8_t* data, size_t length) override {
        if (m_resetAssembly.exchange(false))
            m_assembly.Reset();
        // The assembly takes an int; the cap keeps a huge length from turning negative.
        m_assembly.ProcessPacket(static_cast<int>(std::min<size_t>(length, 0x7FFFFFFF)), data);
    }
    void OnBackendSetupChanged() override {
        std::lock_guard<std::mutex> lock(m_listenerLock);
        if (m_pListener)
            m_pListener->OnIxoMidiNotification(m_pOwner, 0, 0);
    }
    void OnBackendReconnected(bool input, const std::string& name) override {
        Report(std::string(input ? "MIDI input port reconnected:  "
                                 : "MIDI output port reconnected:  ") +
               name);
    }
    void OnBackendMessage(const std::string& text) override {
        {
            // While Create tries a system, its complaints explain a refusal: Create words them.
            std::lock_guard<std::mutex> lock(m_reportLock);
            if (m_opening) {
                m_openMessages.push_back(text);
                return;
            }
        }
        // Report takes m_reportLock itself and the mutex is not recursive, so the block above has
        // to end first.
        Report(text);
    }

    // Reports: guarded by m_reportLock, which is held while the sink runs.
    static constexpr size_t kKeptReports = 16;
    std::mutex m_reportLock;
    ReportSink m_reportSink;
    std::deque<std::string> m_keptReports;
    bool m_opening = false;
    std::vector<std::string> m_openMessages;

    // With no sink the newest sixteen texts are kept: a seventeenth pushes out the oldest. The
    // sink runs under the lock, so a sink that called SetReportSink would block on itself.
    void Report(const std::string& text) {
        std::lock_guard<std::mutex> lock(m_reportLock);
        if (m_reportSink) {
            m_reportSink(text.c_str());
            return;
        }
        if (m_keptReports.size() == kKeptReports)
            m_keptReports.pop_front();
        m_keptReports.push_back(text);
    }
    // From here to EndOpening, what the backend says through OnBackendMessage is collected instead
    // of reported. The list is cleared because a former candidate may have left something in it.
    void BeginOpening() {
        std::lock_guard<std::mutex> lock(m_reportLock);
        m_opening = true;
        m_openMessages.clear();
    }
    std::vector<std::string> EndOpening() {
        std::lock_guard<std::mutex> lock(m_reportLock);
        m_opening = false;
        return std::move(m_openMessages);
    }
    // The listener interface takes writable pointers; listeners are told not to write through
    // them, so the const can be cast away here.
    void OnAssemblyChunk(int length, const unsigned char* data) override {
        auto* bytes = const_cast<unsigned char*>(data);
        std::lock_guard<std::mutex> lock(m_listenerLock);
        m_pOwner->OnMidiInReceiving(length, bytes);
        if (m_pListener)
            m_pListener->OnIxoMidiInReceiving(m_pOwner, length, bytes);
    }
    void OnAssemblyMessage(int length, const unsigned char* data) override {
        auto* bytes = const_cast<unsigned char*>(data);
        std::lock_guard<std::mutex> lock(m_listenerLock);
        m_pOwner->OnMidiInRecv(length, bytes);
        if (m_pListener)
            m_pListener->OnIxoMidiInReceive(m_pOwner, length, bytes);
    }

    // Call it only once m_pBackend is set, because SenderLoop uses it unchecked. The flag needs no
    // lock here, as no sender is running yet.
    void StartSender() {
        m_stopSender = false;
        m_sender = std::thread([this] { SenderLoop(); });
    }
    // Drops what is still queued, but waits for a message already in the sender's hands, its
    // completion callback included. The caller must therefore not hold m_listenerLock, which that
    // callback needs.
    void StopSender() {
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            // Changed under the lock so that the sender cannot miss it between testing its
            // condition and going to sleep.
            m_stopSender = true;
            m_queue.clear();
        }
        m_queueSignal.notify_all();
        if (m_sender.joinable())
            m_sender.join();
    }
    void SenderLoop() {
        for (;;) {
            std::vector<unsigned char> message;
            uint64_t ticket = 0;
            {
                std::unique_lock<std::mutex> lock(m_queueLock);
                // The condition covers messages queued before the wait began as well as wake-ups
                // without cause.
                m_queueSignal.wait(lock, [&] { return m_stopSender || !m_queue.empty(); });
                if (m_stopSender)
                    return;
                ticket = m_queue.front().first;
                // Moved out so that the queue is unlocked during the send, and Out can add
                // messages meanwhile.
                message = std::move(m_queue.front().second);
                m_queue.pop_front();
            }
            // A message the MIDI system refused gets no completion.
            if (!m_pBackend->SendSysEx(message.data(), message.size(), ticket)) {
                IxoDebugPrintf("Failed to send MIDI System Exclusive.");
                continue;
            }
            // Completion means that the backend accepted the message, not that its bytes have
            // left; SysExHasGoneOut answers that.
            const int length = static_cast<int>(message.size());
            std::lock_guard<std::mutex> lock(m_listenerLock);
            m_pOwner->OnMidiOutSysExSendComplete(length);
            if (m_pListener)
                m_pListener->OnIxoMidiOutSysExSendComplete(m_pOwner, length);
        }
    }

    // The endpoints our input (input true) or output port can open, by "device - endpoint".
    std::vector<std::string> EndpointNames(bool input) const {
        if (!m_pBackend)
            return {};
        return input ? m_pBackend->Sources() : m_pBackend->Destinations();
    }

    // Why a port does not open, for the debug output.
    struct tagOpenTexts {
        const char* alreadyOpen;
        const char* notFound;
        const char* refused;
    };

    bool OpenPort(bool input, int index) {
        static constexpr tagOpenTexts kOutput{"MIDI OUT already opened.",
                                              "Not found MIDI Out device.",
                                              "Faild to MIDIOutputPortCreate()."};
        static constexpr tagOpenTexts kInput{"MIDI IN already opened.", "Not found MIDI IN device.",
                                             "Faild to MIDIPortConnectSource()."};
        const tagOpenTexts& texts = input ? kInput : kOutput;
        // A reference, so that the assignment at the end sets the flag of the port that was
        // chosen.
        bool& open = input ? m_inOpen : m_outOpen;
        if (open) {
            IxoDebugPrintf("%s", texts.alreadyOpen);
            return false;
        }
        // This also catches the case of no client, whose list is empty, before m_pBackend is used
        // below.
        if (index < 0 || index >= static_cast<int>(EndpointNames(input).size())) {
            IxoDebugPrintf("%s", texts.notFound);
            return false;
        }
        // Whatever a former source left half-sent must not prefix the new source's first message.
        if (input)
            m_resetAssembly = true;
        // The reset is requested before this call because packets may start to arrive as soon as
        // the input opens.
        if (!(input ? m_pBackend->OpenInput(index) : m_pBackend->OpenOutput(index))) {
            IxoDebugPrintf("%s", texts.refused);
            return false;
        }
        open = true;
        return true;
    }

    // Cuts the name to fit with its closing zero: "Piano - Out" in a buffer of 5 becomes "Pian". A
    // null buffer or a size below 1 is left alone.
    static void CopyName(const std::vector<std::string>& names, int index, char* buffer, int size) {
        if (!buffer || size <= 0)
            return;
        const std::string name =
            index >= 0 && index < static_cast<int>(names.size()) ? names[index] : " - ";
        const size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, name.data(), n);
        buffer[n] = 0;
    }
};

CIxoMidi::CIxoMidi() : m_pImpl(std::make_unique<Impl>(this)) {}

// The two close calls do nothing for ports that are not open, so they need no client. Destroy
// called from here is this class's own, even if a subclass overrides it.
CIxoMidi::~CIxoMidi() {
    MidiOutClose();
    MidiInClose();
    if (m_pImpl->m_pBackend)
        Destroy();
}

// Tries the candidates in order and keeps the first whose client opens; the others are discarded
// on return.
bool CIxoMidi::Create(const char* clientName) {
    if (m_pImpl->m_pBackend) {
        IxoDebugPrintf("Client is already created.");
        return false;
    }
    const char* choice = std::getenv("Q7EDITOR_MIDI");
    const std::string wanted = choice ? choice : "";
    std::vector<std::unique_ptr<CIxoMidiBackend>> candidates;
    // Only the exact words "jack" and "alsa" exclude a system. Unset or with any other value, both
    // are tried, ALSA first.
    if (wanted != "jack")
        candidates.push_back(CIxoMidiBackend::MakeAlsa());
    if (wanted != "alsa")
        candidates.push_back(CIxoMidiBackend::MakeJack());
    const char* name = clientName ? clientName : "";
    std::string refusedAlsa; // why the sequencer would not open, when it would not
    for (auto& backend : candidates) {
        m_pImpl->BeginOpening();
        const bool opened = backend->OpenClient(name, m_pImpl.get());
        // Collecting has to end whether or not the client opened, or later messages would be
        // stored and not reported.
        const std::vector<std::string> messages = m_pImpl->EndOpening();
        if (!opened) {
            // Only the first complaint is kept for the notice below. If JACK was chosen by hand,
            // ALSA is not tried, this stays empty and no notice appears.
            if (std::string(backend->Name()) == "alsa")
                refusedAlsa = messages.empty() ? "no sequencer" : messages.front();
            continue;
        }
        for (const std::string& message : messages)
            m_pImpl->Report(message);
        // Without any system the program says so itself; with JACK in the sequencer's place
        // the user learns why, in the library's own words.
        if (!refusedAlsa.empty())
            m_pImpl->Report("ALSA sequencer unavailable (" + refusedAlsa + "): MIDI through JACK.");
        // The backend must be in place before the sender starts, since the sender uses it without
        // a check.
        m_pImpl->m_pBackend = std::move(backend);
        m_pImpl->m_resetAssembly = true;
        m_pImpl->StartSender();
        return true;
    }
    IxoDebugPrintf("Failed to call MIDIClientCreate().");
    return false;
}

// The kept reports are handed over oldest first under the lock, so a new report from another
// thread cannot get ahead of them. Clearing the sink leaves them in store.
void CIxoMidi::SetReportSink(ReportSink sink) {
    std::lock_guard<std::mutex> lock(m_pImpl->m_reportLock);
    m_pImpl->m_reportSink = std::move(sink);
    if (!m_pImpl->m_reportSink)
        return;
    for (const std::string& text : m_pImpl->m_keptReports)
        m_pImpl->m_reportSink(text.c_str());
    m_pImpl->m_keptReports.clear();
}

bool CIxoMidi::Destroy() {
    if (!m_pImpl->m_pBackend) {
        IxoDebugPrintf("Client is not created yet.");
        return false;
    }
    // The sender must have ended before the client closes, because it may be in the middle of a
    // call to the backend.
    m_pImpl->StopSender();
    m_pImpl->m_pBackend->CloseClient();
    m_pImpl->m_pBackend.reset();
    // With both flags down, a later close call returns early instead of reaching for the backend
    // that is gone.
    m_pImpl->m_outOpen = m_pImpl->m_inOpen = false;
    return true;
}

void CIxoMidi::OnMidiInRecv(int, unsigned char*) {}
void CIxoMidi::OnMidiInReceiving(int, unsigned char*) {}
void CIxoMidi::OnMidiOutSysExSendComplete(int) {}

void CIxoMidi::SetListener(CIxoMidiListener* listener) {
    std::lock_guard<std::mutex> lock(m_pImpl->m_listenerLock);
    m_pImpl->m_pListener = listener;
}

void CIxoMidi::RemoveListener(CIxoMidiListener* listener) {
    std::lock_guard<std::mutex> lock(m_pImpl->m_listenerLock);
    // The comparison keeps a departing listener from removing one that has since replaced it.
    if (m_pImpl->m_pListener == listener)
        m_pImpl->m_pListener = nullptr;
}

int CIxoMidi::GetNumMidiInDevices() {
    return static_cast<int>(m_pImpl->EndpointNames(true).size());
}

int CIxoMidi::GetNumMidiOutDevices() {
    return static_cast<int>(m_pImpl->EndpointNames(false).size());
}

bool CIxoMidi::GetMidiInDeviceName(int index, char* buffer, int size) {
    Impl::CopyName(m_pImpl->EndpointNames(true), index, buffer, size);
    return true;
}

bool CIxoMidi::GetMidiOutDeviceName(int index, char* buffer, int size) {
    Impl::CopyName(m_pImpl->EndpointNames(false), index, buffer, size);
    return true;
}

bool CIxoMidi::MidiOutOpen(int index) {
    return m_pImpl->OpenPort(false, index);
}

bool CIxoMidi::MidiInOpen(int index) {
    return m_pImpl->OpenPort(true, index);
}

void CIxoMidi::MidiOutClose() {
    // An open output implies a client, so the backend needs no check of its own below.
    if (!m_pImpl->m_outOpen)
        return;
    {
        // Messages not yet handed to the system go nowhere once the port is gone.
        std::lock_guard<std::mutex> lock(m_pImpl->m_queueLock);
        m_pImpl->m_queue.clear();
    }
    m_pImpl->m_pBackend->CloseOutput();
    m_pImpl->m_outOpen = false;
}

void CIxoMidi::MidiInClose() {
    if (!m_pImpl->m_inOpen)
        return;
    m_pImpl->m_pBackend->CloseInput();
    m_pImpl->m_inOpen = false;
}

bool CIxoMidi::MidiInIsOpen() {
    return m_pImpl->m_inOpen;
}
bool CIxoMidi::MidiOutIsOpen() {
    return m_pImpl->m_outOpen;
}

void CIxoMidi::Out(int length, const unsigned char* data) {
    if (!m_pImpl->m_outOpen || !data || length <= 0)
        return;
    {
        std::lock_guard<std::mutex> lock(m_pImpl->m_queueLock);
        // Number and place in the queue are taken under one lock, so tickets rise in sending
        // order. A call refused above uses up no number.
        m_pImpl->m_queue.emplace_back(++m_pImpl->m_lastTicket,
                                      std::vector<unsigned char>(data, data + length));
    }
    m_pImpl->m_queueSignal.notify_one();
}

unsigned long long CIxoMidi::GetLastSysExTicket() const {
    std::lock_guard<std::mutex> lock(m_pImpl->m_queueLock);
    return m_pImpl->m_lastTicket;
}

bool CIxoMidi::SysExHasGoneOut(unsigned long long ticket) const {
    // Ticket 0 means that nothing was given to Out yet, so it does not count as gone.
    return ticket > 0 && m_pImpl->m_pBackend && m_pImpl->m_pBackend->HasGoneOut(ticket);
}

void CIxoMidi::Out(int channel, int status, int data1, int data2) {
    if (!m_pImpl->m_outOpen)
        return;
    // The low four bits of status are dropped, so a system message takes them from channel: status
    // F0 with channel 8 makes F8, just as 90 with channel 2 makes 92.
    unsigned char bytes[3] = {static_cast<unsigned char>((status & 0xF0) | (channel & 0x0F)),
                              static_cast<unsigned char>(data1), static_cast<unsigned char>(data2)};
    size_t length = 3;
    switch (bytes[0] & 0xF0) {
    case 0xC0:
    case 0xD0:
        length = 2;
        break;
    case 0xF0:
        // System common and real time: the lengths MIDI gives them; F0, F7 and the undefined
        // statuses are not short messages.
        switch (bytes[0]) {
        case 0xF1:
        case 0xF3:
            length = 2;
            break;
        case 0xF2:
            length = 3;
            break;
        case 0xF6:
        case 0xF8:
        case 0xFA:
        case 0xFB:
        case 0xFC:
        case 0xFE:
        case 0xFF:
            length = 1;
            break;
        default:
            return;
        }
        break;
    default:
        break;
    }
    // This bypasses the queue, so a short message can overtake system-exclusive messages still
    // waiting there.
    if (!m_pImpl->m_pBackend->SendShort(bytes, length))
        IxoDebugPrintf("Faild to send MIDI Short Message.");
}

void CIxoMidi::MemoryToMidi(unsigned char* dst, const unsigned char* src, int n) {
    CIxoSysExPacking::MemoryToMidi(dst, src, n);
}

bool CIxoMidi::MidiToMemory(unsigned char* dst, const unsigned char* src, int srcLength, int n) {
    // Tested before the cast, which would turn a negative length into a huge one.
    return srcLength >= 0 &&
           CIxoSysExPacking::MidiToMemory(dst, src, static_cast<size_t>(srcLength), n);
}

const char* CIxoMidi::GetSystemName() const {
    return m_pImpl->m_pBackend ? m_pImpl->m_pBackend->Name() : "";
}
