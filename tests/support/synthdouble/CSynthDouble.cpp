/*
 * Plays the synthesizer's side of a MIDI exchange from records held in memory. Packets arrive on
 * the peer's thread in OnPacket, which joins them into messages; OnMessage logs each system
 * exclusive message, runs the hook, stores a dump or builds one, and Reply and Emit send the
 * answer. Test settings can make answers wrong, late, doubled, held or absent. One non-recursive
 * mutex covers the records, logs and settings: the public members that touch them and OnPacket
 * take it, while the private helpers expect it to be held.
 */
#include "CSynthDouble.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <unistd.h>

namespace {

constexpr uint8_t kMaker = 0x42;

// The double packs and unpacks on its own, so that the editor's packing is checked, not used.
CSynthDouble::Bytes Pack(const CSynthDouble::Bytes& in) {
    CSynthDouble::Bytes out;
    for (size_t g = 0; g < in.size(); g += 7) {
        const size_t n = std::min<size_t>(7, in.size() - g);
        uint8_t high = 0;
        for (size_t k = 0; k < n; ++k)
            high |= static_cast<uint8_t>(((in[g + k] >> 7) & 1) << k);
        out.push_back(high);
        for (size_t k = 0; k < n; ++k)
            out.push_back(in[g + k] & 0x7F);
    }
    return out;
}

// The reverse of Pack: 01 00 01 gives 80 01. A short last group is accepted, and a lone byte of
// top bits adds nothing.
CSynthDouble::Bytes Unpack(const uint8_t* p, size_t available) {
    CSynthDouble::Bytes out;
    size_t i = 0;
    while (i < available) {
        const uint8_t high = p[i++];
        for (int k = 0; k < 7 && i < available; ++k)
            out.push_back(static_cast<uint8_t>(p[i++] | ((high >> k) & 1) << 7));
    }
    return out;
}

// Low seven bits first: 300 is sent as 2C 02, and -1 as 7F 7F.
void Put14(CSynthDouble::Bytes& b, int value) {
    b.push_back(static_cast<uint8_t>(value & 0x7F));
    b.push_back(static_cast<uint8_t>((value >> 7) & 0x7F));
}

// Bit 13 is the sign, so 7F 7F reads as -1 and the range is -8192 to 8191.
int Get14(const uint8_t* p) {
    const int v = p[0] | p[1] << 7;
    return v & 0x2000 ? v - 0x4000 : v;
}

// A negative number means the edit buffer, which callers keep one past the numbered records, at
// 128 or 16. Other numbers aren't checked.
int Slot(int number, int editBuffer) {
    return number < 0 ? editBuffer : number;
}

// Whether a request or dump (its command byte at 4) is about subject number.
bool Names(const CSynthDouble::Bytes& m, CSynthDouble::Subject subject, int number) {
    using Subject = CSynthDouble::Subject;
    // A request and a dump of the same record both match. The edit buffer commands carry no number
    // and match a negative one, and the length tests make sure the number bytes are there before
    // they are read.
    switch (m[4]) {
    case 0x10:
    case 0x40:
        return subject == Subject::Program && number < 0;
    case 0x1C:
    case 0x4C:
        return subject == Subject::Program && m.size() > 7 && (Get14(&m[5]) & 0x7F) == number;
    case 0x0E:
    case 0x51:
        return subject == Subject::Global;
    case 0x13:
    case 0x43:
        return subject == Subject::FormantMotion && number < 0;
    case 0x18:
        return subject == Subject::FormantMotion && m.size() > 7 && (Get14(&m[5]) & 0x0F) == number;
    case 0x48:
        // This dump carries its number in one byte, while the request above uses two.
        return subject == Subject::FormantMotion && m.size() > 6 && (m[5] & 0x0F) == number;
    default:
        return false;
    }
}

} // namespace

// The process id keeps test processes that run at the same time from asking for the same client
// name.
std::string EditorTestClientName() {
    return "R7OdezoDarezo-" + std::to_string(static_cast<long>(getpid()));
}

CSynthDouble::CSynthDouble() {
    // A fixed pattern that differs between neighbouring programs and often sets the top bit, which
    // packing has to carry: byte 2 of program 1 is 7 + 26 = 33.
    for (size_t n = 0; n < m_programs.size(); ++n) {
        m_programs[n].assign(kProgramBytes, 0);
        for (int i = 0; i < kProgramBytes; ++i)
            m_programs[n][i] = static_cast<uint8_t>((n * 7 + i * 13) & 0xFF);
    }
    m_global.assign(kGlobalBytes, 0);
    for (int i = 0; i < kGlobalBytes; ++i)
        m_global[i] = static_cast<uint8_t>(0xC0 + i);
    // Motion n has n + 1 frames of 16 bytes, each byte n + 1, so motion 2 is 48 bytes of 3.
    for (size_t n = 0; n < m_motions.size(); ++n) {
        m_frames[n] = static_cast<int>(n) + 1;
        m_motions[n].assign(static_cast<size_t>(m_frames[n]) * 16, static_cast<uint8_t>(n + 1));
    }
}

CSynthDouble::~CSynthDouble() {
    Close();
}

bool CSynthDouble::Open(const char* clientName) {
    const std::string name =
        clientName ? clientName : "q7double-" + std::to_string(static_cast<long>(getpid()));
    if (!m_peer.Open(name.c_str()))
        return false;
    // Set after the peer has opened; a packet heard before this is in the peer's own record but
    // not in the logs here.
    m_peer.SetHandler([this](const CJackMidiPeer::Packet& p) { OnPacket(p); });
    return true;
}

// Doesn't take m_lock: closing the peer joins its reader thread, which may be waiting for that
// lock in OnPacket.
void CSynthDouble::Close() {
    m_peer.SetHandler(nullptr);
    m_peer.Close();
}

// Built from the name the peer reports, which can differ from the one asked for.
std::string CSynthDouble::DestinationName() const {
    return m_peer.ClientName() + " - in";
}
std::string CSynthDouble::SourceName() const {
    return m_peer.ClientName() + " - out";
}

// The record is kept at whatever length it has, and later dumps send that length.
void CSynthDouble::SetProgram(int number, const Bytes& record) {
    std::lock_guard<std::mutex> g(m_lock);
    m_programs[Slot(number, 128)] = record;
}
CSynthDouble::Bytes CSynthDouble::Program(int number) const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_programs[Slot(number, 128)];
}
void CSynthDouble::SetGlobal(const Bytes& record) {
    std::lock_guard<std::mutex> g(m_lock);
    m_global = record;
}
CSynthDouble::Bytes CSynthDouble::Global() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_global;
}
// Frame count and levels are stored as given; for a consistent record the caller supplies 16 bytes
// a frame.
void CSynthDouble::SetFormantMotion(int number, int frames, const Bytes& levels) {
    std::lock_guard<std::mutex> g(m_lock);
    m_frames[Slot(number, 16)] = frames;
    m_motions[Slot(number, 16)] = levels;
}
CSynthDouble::Bytes CSynthDouble::FormantMotion(int number) const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_motions[Slot(number, 16)];
}
int CSynthDouble::FormantFrames(int number) const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_frames[Slot(number, 16)];
}

std::vector<CSynthDouble::Bytes> CSynthDouble::Messages() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_messages;
}
// Empties the peer's packet record too, so PacketFrames starts afresh. The item count goes on, and
// item numbers given to the setters still refer to the running total.
void CSynthDouble::ClearMessages() {
    std::lock_guard<std::mutex> g(m_lock);
    m_messages.clear();
    m_short.clear();
    m_peer.ClearReceived();
}
uint32_t CSynthDouble::FrameTime() const {
    return m_peer.FrameTime();
}
std::vector<uint32_t> CSynthDouble::PacketFrames() const {
    return m_peer.ReceivedFrames();
}
uint32_t CSynthDouble::SampleRate() const {
    return m_peer.SampleRate();
}
// Counts finished system exclusive messages since the last ClearMessages, including those that got
// no answer. The lock is held for a whole packet, so on return the counted message has also been
// acted on.
bool CSynthDouble::WaitForMessages(size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> g(m_lock);
    return m_heard.wait_for(g, std::chrono::milliseconds(timeoutMs),
                            [&] { return m_messages.size() >= count; });
}
int CSynthDouble::Items() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_items;
}
std::vector<CSynthDouble::Bytes> CSynthDouble::ShortMessages() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_short;
}

// Each setter takes the lock, so a new value comes into force between packets and not halfway
// through an answer.
#define Q7_SWITCH(name, field, type)                                                               \
    void CSynthDouble::name(type v) {                                                              \
        std::lock_guard<std::mutex> g(m_lock);                                                     \
        field = v;                                                                                 \
    }
Q7_SWITCH(SetFamily, m_family, int)
Q7_SWITCH(SetChannel, m_channel, int)
Q7_SWITCH(SetDuplicateReplies, m_duplicate, bool)
Q7_SWITCH(SetErrorOnItem, m_errorItem, int)
Q7_SWITCH(SetSilentFromItem, m_silentFrom, int)
Q7_SWITCH(SetSilent, m_silent, bool)
Q7_SWITCH(SetDumpLengthDelta, m_lengthDelta, int)
Q7_SWITCH(SetHoldReplies, m_hold, bool)
Q7_SWITCH(SetLateDuplicates, m_lateDuplicate, bool)
#undef Q7_SWITCH

void CSynthDouble::SetErrorOn(Subject subject, int number) {
    std::lock_guard<std::mutex> g(m_lock);
    m_errorArmed = true;
    m_errorSubject = subject;
    // The global record has no number, so whatever was passed is replaced by the value for none.
    m_errorNumber = subject == Subject::Global ? -1 : number;
}

void CSynthDouble::ClearErrorOn() {
    std::lock_guard<std::mutex> g(m_lock);
    m_errorArmed = false;
}

void CSynthDouble::SetWirePace(bool on) {
    m_peer.SetWirePace(on);
}

// The hook runs on the peer's thread with m_lock held; calling a member that takes the lock from
// inside it would deadlock.
void CSynthDouble::SetOnMessage(std::function<void(const Bytes&, int)> hook) {
    std::lock_guard<std::mutex> g(m_lock);
    m_onMessage = std::move(hook);
}

// Changes the frame count written into motion dumps but not the data sent, so the two can
// disagree.
void CSynthDouble::SetAnnouncedFrames(int frames, bool on) {
    std::lock_guard<std::mutex> g(m_lock);
    m_announcedFrames = frames;
    m_announce = on;
}

void CSynthDouble::SetSplit(size_t packetBytes, bool realTimeBetween) {
    std::lock_guard<std::mutex> g(m_lock);
    // Emit advances by this amount, so zero would keep it looping for ever.
    m_packetBytes = std::clamp<size_t>(packetBytes, 1, 256);
    m_realTimeBetween = realTimeBetween;
}

// Sends in the order the answers were held. The hold setting itself stays, so later answers are
// held again.
void CSynthDouble::ReleaseHeld() {
    std::lock_guard<std::mutex> g(m_lock);
    for (const Bytes& m : m_held)
        Emit(m);
    m_held.clear();
}

// The assembly state lasts between calls, so one message may be spread over several packets and
// one packet may hold several messages.
void CSynthDouble::OnPacket(const Bytes& packet) {
    std::lock_guard<std::mutex> g(m_lock);
    for (uint8_t b : packet) {
        if (b >= 0xF8)
            continue; // real time never interrupts a message
        // A new start drops a message that was left unfinished.
        if (b == 0xF0) {
            m_assembling.assign(1, b);
            m_inSysEx = true;
        } else if (m_inSysEx) {
            m_assembling.push_back(b);
            if (b == 0xF7) {
                m_inSysEx = false;
                OnMessage(m_assembling);
            }
        } else if (b & 0x80) {
            // A status byte opens an entry and data bytes extend the last one, so 90 3C 64 40 7F
            // is logged as one entry of five bytes. Data before the first status byte is ignored.
            m_short.push_back({b});
        } else if (!m_short.empty()) {
            m_short.back().push_back(b);
        }
    }
}

// The low half of the third byte is the channel: channel 5 gives 35.
CSynthDouble::Bytes CSynthDouble::Header(uint8_t command) const {
    return {0xF0, kMaker, static_cast<uint8_t>(0x30 | m_channel),
            static_cast<uint8_t>(m_family == 0x72 ? 0x72 : 0x7D), command};
}

CSynthDouble::Bytes CSynthDouble::Ack(uint8_t command) const {
    Bytes m = Header(command);
    m.push_back(0xF7);
    return m;
}

// Builds a whole dump: header, number fields where the command has them, packed record and end
// byte. The field lengths have to match the offsets StoreDump reads from.
CSynthDouble::Bytes CSynthDouble::DumpFor(uint8_t command, int number) const {
    Bytes m = Header(command);
    Bytes payload;
    int frames = 0;
    switch (command) {
    case 0x40:
        payload = m_programs[128];
        break;
    case 0x4C:
        Put14(m, number);
        payload = m_programs[number & 0x7F];
        break;
    case 0x51:
        payload = m_global;
        break;
    default: { // 0x43, 0x48
        const int slot = command == 0x43 ? 16 : (number & 0x0F);
        // Number, two bytes of frame count and a zero follow the five header bytes, so motion data
        // starts at offset 9.
        m.push_back(command == 0x43 ? 0 : static_cast<uint8_t>(number & 0x7F));
        frames = m_frames[slot];
        Put14(m, m_announce ? m_announcedFrames : frames);
        m.push_back(0);
        payload = m_motions[slot];
        break;
    }
    }
    Bytes packed = Pack(payload);
    // The change is made to the packed data and before the end byte, so a wrong length still
    // arrives as a complete message. Cutting stops at an empty body.
    if (m_lengthDelta < 0)
        packed.resize(packed.size() - std::min<size_t>(packed.size(), size_t(-m_lengthDelta)));
    else
        packed.resize(packed.size() + size_t(m_lengthDelta), 0);
    m.insert(m.end(), packed.begin(), packed.end());
    m.push_back(0xF7);
    return m;
}

void CSynthDouble::StoreDump(const Bytes& m) {
    const uint8_t command = m[4];
    const size_t end = m.size() - 1; // F7
    // Yields an empty record when the message ends before the data would start.
    auto payload = [&](size_t at) { return at < end ? Unpack(&m[at], end - at) : Bytes{}; };
    switch (command) {
    case 0x40:
        m_programs[128] = payload(5);
        break;
    case 0x4C:
        if (m.size() > 7)
            m_programs[Get14(&m[5]) & 0x7F] = payload(7);
        break;
    case 0x51:
        m_global = payload(5);
        break;
    case 0x43:
    case 0x48:
        if (m.size() > 9) {
            const int slot = command == 0x43 ? 16 : (m[5] & 0x0F);
            m_frames[slot] = Get14(&m[6]);
            Bytes levels = payload(9);
            // Cut or padded with zeros to 16 bytes a frame: 3 frames make 48 bytes. A negative
            // count leaves no levels.
            levels.resize(static_cast<size_t>(std::max(0, m_frames[slot])) * 16);
            m_motions[slot] = levels;
        }
        break;
    default:
        break;
    }
}

// Logging and the hook come before any decision about answering, so both see messages the double
// then ignores. The caller holds m_lock.
void CSynthDouble::OnMessage(const Bytes& m) {
    m_messages.push_back(m);
    m_heard.notify_all();
    const bool counted =
        m.size() >= 6 && m[1] == kMaker && (m[2] & 0x0F) == m_channel && m[4] != 0x41;
    if (m_onMessage)
        m_onMessage(m, counted ? m_items : -1);
    // In this mode items aren't counted and dumps aren't stored.
    if (m_silent)
        return;
    static const Bytes kInquiry = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    if (m == kInquiry) {
        Bytes reply = {0xF0, 0x7E, static_cast<uint8_t>(m_channel), 0x06, 0x02, kMaker};
        Put14(reply, m_family);
        Put14(reply, 0x0001);
        Put14(reply, 0x0002);
        Put14(reply, 0x0003);
        reply.push_back(0xF7);
        const bool hold = m_hold;
        m_hold = false; // the inquiry is answered at once; holding is for the items
        // Passed as no item, so it isn't saved for late repetition; doubling still applies to it.
        Reply(reply, false);
        m_hold = hold;
        return;
    }
    if (m.size() < 6 || m[1] != kMaker || (m[2] & 0x0F) != m_channel || (m[2] & 0xF0) != 0x30 ||
        (m[3] != 0x7D && m[3] != 0x72))
        return;
    const uint8_t command = m[4];
    // Parameter changes are logged but take no item number, so they don't shift the settings that
    // name an item.
    if (command == 0x41)
        return; // parameter change: no reply
    const int item = m_items++;
    if (!m_late.empty()) {
        // The last item's answer once more, now that the next request is out.
        Emit(m_late);
        // Cleared before this item's answer is made, since Reply may fill it again. The repeat
        // goes out ahead of the new answer and isn't subject to holding.
        m_late.clear();
    }
    // A negative setting turns this off; with 2, items 0 and 1 are answered and later ones are
    // not.
    const bool silent = m_silentFrom >= 0 && item >= m_silentFrom;
    bool error = item == m_errorItem;
    if (m_errorArmed && Names(m, m_errorSubject, m_errorNumber)) {
        // Works once: a retry of the same request is answered normally. It is used up even if
        // silence hides the error.
        m_errorArmed = false;
        error = true;
    }
    switch (command) {
    case 0x10:
    case 0x1C:
    case 0x0E:
    case 0x13:
    case 0x18: {
        if (silent)
            return;
        if (error) {
            Reply(Ack(0x24));
            return;
        }
        const int number = command == 0x1C || command == 0x18 ? Get14(&m[5]) : -1;
        const uint8_t dump = command == 0x10   ? 0x40
                             : command == 0x1C ? 0x4C
                             : command == 0x0E ? 0x51
                             : command == 0x13 ? 0x43
                                               : 0x48;
        Reply(DumpFor(dump, number));
        return;
    }
    case 0x40:
    case 0x4C:
    case 0x51:
    case 0x43:
    case 0x48:
        // A refused dump leaves the old record in place. A silent item is still stored and lacks
        // just its acknowledgement, as if the answer had been lost.
        if (!error)
            StoreDump(m);
        if (silent)
            return;
        Reply(Ack(error ? 0x24 : 0x23));
        return;
    default:
        return;
    }
}

// The late copy is saved once, however many copies are sent now, and held answers queue up until
// ReleaseHeld.
void CSynthDouble::Reply(Bytes message, bool item) {
    if (item && m_lateDuplicate)
        m_late = message;
    const int copies = m_duplicate ? 2 : 1;
    for (int i = 0; i < copies; ++i) {
        if (m_hold)
            m_held.push_back(message);
        else
            Emit(message);
    }
}

// Goes out at once, untouched by holding, doubling or silence, but still split by Emit.
void CSynthDouble::Send(const Bytes& message) {
    std::lock_guard<std::mutex> lock(m_lock);
    Emit(message);
}

// Cuts the message into pieces of m_packetBytes: 600 bytes at 256 go out as 256, 256 and 88.
void CSynthDouble::Emit(const Bytes& message) {
    for (size_t at = 0; at < message.size(); at += m_packetBytes) {
        const size_t n = std::min(m_packetBytes, message.size() - at);
        m_peer.Send(Bytes(message.begin() + static_cast<long>(at),
                          message.begin() + static_cast<long>(at + n)));
        // Active sensing and clock bytes go between pieces but not after the last, so they fall
        // inside the message, where MIDI allows real-time bytes.
        if (m_realTimeBetween && at + n < message.size()) {
            m_peer.Send({0xFE});
            m_peer.Send({0xF8});
        }
    }
}
