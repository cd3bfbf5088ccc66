#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// One MIDI system (ALSA sequencer or JACK) as CIxoMidi uses it.
///
/// Threads: every member but the sink's callbacks is called on the thread that owns the
/// CIxoMidi (the main thread), except SendShort and SendSysEx, which may also be called from the
/// MIDI object's sender thread; the backend serialises the sends so that a short message never
/// lands between the chunks of a system-exclusive message. The sink is called only from a thread
/// of the backend's own (never JACK's real-time thread), one call at a time; OnBackendMessage
/// may also come from any thread that calls into the backend, OpenClient's included.
///
/// A port opened by index stays bound to its endpoint's name: when the endpoint goes and an
/// endpoint of that name appears later, the backend connects the port to it again by itself.
class CIxoMidiBackend {
public:
    class Sink {
    public:
        /// One packet of incoming bytes (one sequencer or JACK event).
        virtual void OnBackendPacket(const uint8_t* data, size_t length) = 0;
        /// A device or port came or went.
        virtual void OnBackendSetupChanged() = 0;
        /// An open port whose endpoint went away is connected again to an endpoint of the same
        /// "device - endpoint" name (input: a source; else a destination).
        virtual void OnBackendReconnected(bool input, const std::string& name) = 0;
        /// One message of the MIDI system's library, as one line (it never reaches stderr).
        virtual void OnBackendMessage(const std::string& text) = 0;

    protected:
        ~Sink() = default;
    };

    /// Largest piece of a system-exclusive message handed to the MIDI system at once.
    static constexpr size_t kSysExChunk = 256;

    virtual ~CIxoMidiBackend() = default;
    virtual const char* Name() const = 0;

    /// Makes the client and starts its receive thread; false when the system refuses.
    virtual bool OpenClient(const char* clientName, Sink* sink) = 0;
    /// Stops the receive thread and removes the client (closing both ports first).
    virtual void CloseClient() = 0;

    /// "device - endpoint" names, in the system's order.
    virtual std::vector<std::string> Sources() = 0;
    virtual std::vector<std::string> Destinations() = 0;

    virtual bool OpenOutput(int index) = 0;
    virtual void CloseOutput() = 0;
    virtual bool OpenInput(int index) = 0;
    virtual void CloseInput() = 0;

    /// One channel or system message of 1 to 3 bytes, queued behind what went before.
    virtual bool SendShort(const uint8_t* data, size_t length) = 0;
    /// One whole system-exclusive message in chunks of at most kSysExChunk bytes, in order;
    /// queues them for the MIDI system without waiting for them to leave (only a full queue
    /// is waited out) and returns once the last chunk is queued, false at the first refusal.
    /// ticket numbers the message (increasing from 1).
    virtual bool SendSysEx(const uint8_t* data, size_t length, uint64_t ticket) = 0;
    /// True once the MIDI system has taken every byte of message ticket. Safe on any thread;
    /// on JACK it follows the server's own progress, so it is already true when an answer to
    /// the message can first arrive.
    virtual bool HasGoneOut(uint64_t ticket) = 0;

    static std::unique_ptr<CIxoMidiBackend> MakeAlsa();
    static std::unique_ptr<CIxoMidiBackend> MakeJack();
};
