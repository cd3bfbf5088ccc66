// The manager's side on the MIDI receive thread: the input callback, and the matching of a
// reply to the request that waits for it, under the reply lock.
#include "CMidiManager.h"

#include "CIxoMidi.h"
#include "CIxoSemaphore.h"
#include "CIxoSysExPacking.h"
#include "CLogManager.h"
#include "CMidiExclusive.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace {
using X = CMidiExclusive;
} // namespace

void CMidiManager::OnIxoMidiInReceiving(CIxoMidi*, int, unsigned char*) {}

void CMidiManager::OnIxoMidiOutSysExSendComplete(CIxoMidi*, int) {}

void CMidiManager::OnIxoMidiInReceive(CIxoMidi* midi, int length, unsigned char* data) {
    if (midi != m_pMidi || !data || length <= 0)
        return;
    // 0xF8 (timing clock) and 0xFE (active sensing) arrive in a steady stream from many
    // instruments and would crowd everything else out of the monitor.
    if (data[0] != 0xF8 && data[0] != 0xFE)
        ShowInMonitor(true, data, length);
    if (data[0] != 0xF0)
        return;
    // The channel is learned from a suitable SysEx message whether or not a request is waiting. It
    // is an atomic, so this needs no reply lock.
    int channel = 0;
    if (X::LearnChannel(data, length, channel))
        m_iChannel = channel;
    HandleReply(data, length);
}

void CMidiManager::HandleReply(const unsigned char* data, int length) {
    char note[96] = "";
    CLogWriter log;
    {
        std::lock_guard<std::mutex> lock(m_replyLock);
        TakeReply(data, length, note, sizeof note);
        // The writer is copied under the lock but used after its release, so that logging does not
        // hold up a main thread that needs the request state.
        if (note[0])
            log = m_replyLog;
    }
    if (note[0])
        log.Add(note);
}

void CMidiManager::TakeReply(const unsigned char* data, int length, char* note, size_t size) {
    if (!m_pReplySemaphore || !m_pMidi->SysExHasGoneOut(m_uRequestTicket))
        return;
    const auto isError = [&] {
        return X::CheckMessage(X::kAckError2, data, length) ||
               X::CheckMessage(X::kAckError, data, length);
    };
    // kResultNone at the end means that the message answered nothing: the request stays open and
    // the main thread goes on waiting.
    int result = kResultNone;
    switch (m_iCurrentOperation) {
    case kOpDeviceInquiry: {
        tagDeviceInquiryReply reply{};
        // Only the first reply of an inquiry counts.
        if (m_iResult != kResultNone || !X::DecodeDeviceInquiryReply(data, length, reply))
            return;
        m_iChannel = reply.m_iChannel;
        m_iVersion1 = reply.m_iVersion1;
        m_iVersion2 = reply.m_iVersion2;
        m_iFamily = reply.m_iFamily;
        m_iMember = reply.m_iMember;
        // This case leaves the current operation set, unlike the others, so the stored result is
        // what turns a second reply away.
        m_iResult = kResultOk;
        m_pReplySemaphore->Signal();
        return;
    }
    case kOpWriteProgram:
    case kOpWriteGlobal:
    case kOpWriteFormantRec:
    case kOpWriteCurrentFormantRec:
        if (m_iAwaited != kAwaitAcknowledge)
            return;
        if (X::CheckMessage(X::kAckDone, data, length))
            result = kResultOk;
        else if (isError())
            result = kResultError;
        break;
    case kOpReceiveProgram:
    case kOpReceiveGlobal:
    case kOpReceiveFormantRec:
    case kOpReceiveCurrentFormantRec: {
        if (m_iAwaited != kAwaitDump)
            return;
        // A program request accepts a numbered dump or an edit buffer dump. The other requests put
        // one index in both places, so their second pass merely repeats a test that has already
        // failed.
        int candidates[2] = {X::kProgramDump, X::kCurrentProgramDump};
        int bytes = X::kProgramBytes;
        if (m_iCurrentOperation == kOpReceiveGlobal) {
            candidates[0] = candidates[1] = X::kGlobalDump;
            bytes = X::kGlobalBytes;
        } else if (m_iCurrentOperation == kOpReceiveFormantRec) {
            candidates[0] = candidates[1] = X::kFormantDump;
        } else if (m_iCurrentOperation == kOpReceiveCurrentFormantRec) {
            candidates[0] = candidates[1] = X::kCurrentFormantDump;
        }
        for (int index : candidates) {
            if (!X::CheckMessage(index, data, length))
                continue;
            tagDumpView view{};
            // The right kind of dump with bad contents ends the request as an error at once,
            // instead of letting it run into the time-out.
            if (!X::ValidateDump(index, data, length, view)) {
                result = kResultError;
                break;
            }
            // A straggler or a repeat of an earlier item's dump, come after this request
            // went out: not the answer.
            const bool numbered = index == X::kProgramDump || index == X::kFormantDump;
            // Returns rather than breaks, so that the request stays open for the right dump: with
            // 5 asked for, a dump of 4 is noted and the wait continues.
            if (numbered && view.m_iNumber != m_iRequestNumber) {
                std::snprintf(note, size, "Ignored dump of number %d : waiting for %d.",
                              view.m_iNumber, m_iRequestNumber);
                return;
            }
            // A motion has no fixed size: its unpacked length follows from the frame count in the
            // dump, while programs and global data keep the constants chosen above.
            if (index == X::kFormantDump || index == X::kCurrentFormantDump)
                bytes = view.m_iFrames * X::kFormantBandBytes;
            std::vector<uint8_t> payload(static_cast<size_t>(bytes));
            // Unpacked into a local buffer first, so a failed conversion leaves m_abyReply as it
            // was.
            if (!CIxoSysExPacking::MidiToMemory(payload.data(), view.m_pPayload,
                                                static_cast<size_t>(view.m_iPayloadLength),
                                                bytes)) {
                result = kResultError;
                break;
            }
            m_abyReply = std::move(payload);
            m_iReplyFrames = view.m_iFrames;
            result = kResultOk;
            break;
        }
        // The synthesizer may answer a dump request with an error message; it is looked for once
        // no dump has matched.
        if (result == kResultNone && isError())
            result = kResultError;
        break;
    }
    default:
        return;
    }
    if (result == kResultNone)
        return;
    // The result is stored and the request closed before the signal is raised, so the woken thread
    // finds them complete and a repeated reply falls into the default case above.
    m_iResult = result;
    m_iCurrentOperation = kOpNone;
    m_iAwaited = kAwaitNone;
    m_pReplySemaphore->Signal();
}
