#pragma once
#include <functional>
#include <memory>

class CIxoMidiListener;

/// The program's MIDI client: one output to a chosen destination, one input from a chosen
/// source, asynchronous system-exclusive sends, and the assembly of what comes in.
///
/// The MIDI system is the ALSA sequencer when it opens, else JACK; the environment variable
/// Q7EDITOR_MIDI (alsa or jack) chooses one by hand.
///
/// Threads: every member is called on the owning (main) thread, except SysExHasGoneOut, which
/// any thread may call. The object runs two threads of its own while a client exists: the receive
/// thread, which assembles incoming packets and calls OnMidiInReceiving, OnMidiInRecv and the
/// listener's receive and notification callbacks; and the sender thread, which hands each
/// system-exclusive message, from a private copy, to the MIDI system's queue (which lets it
/// out at the cable's pace, see SysExHasGoneOut) and then calls OnMidiOutSysExSendComplete and
/// the listener's completion. Listener calls never overlap, and SetListener waits for a
/// running one to return. Ports must not be opened or closed from two threads at once.
class CIxoMidi {
public:
    CIxoMidi();
    virtual ~CIxoMidi();
    CIxoMidi(const CIxoMidi&) = delete;
    CIxoMidi& operator=(const CIxoMidi&) = delete;

    /// Makes the client; false when one exists or the MIDI system refuses.
    virtual bool Create(const char* clientName);
    /// Removes the client (closing both ports); false when there is none.
    virtual bool Destroy();
    /// Hooks for subclasses, called before the listener's callbacks (on the threads above).
    virtual void OnMidiInRecv(int length, unsigned char* data);
    virtual void OnMidiInReceiving(int length, unsigned char* data);
    virtual void OnMidiOutSysExSendComplete(int length);

    void SetListener(CIxoMidiListener* listener);
    /// Clears the listener when it is listener (and only then), after a running callback of
    /// it has returned: afterwards it is called no more.
    void RemoveListener(CIxoMidiListener* listener);

    int GetNumMidiInDevices();
    int GetNumMidiOutDevices();
    /// "device - endpoint" of source (destination) index, cut to size bytes with its zero;
    /// " - " for an index out of range. Always true.
    bool GetMidiInDeviceName(int index, char* buffer, int size);
    bool GetMidiOutDeviceName(int index, char* buffer, int size);

    bool MidiOutOpen(int index);
    bool MidiInOpen(int index);
    void MidiOutClose();
    void MidiInClose();
    bool MidiInIsOpen();
    bool MidiOutIsOpen();

    /// Sends one complete system-exclusive message asynchronously (copied at once); nothing
    /// while the output is closed.
    void Out(int length, const unsigned char* data);
    /// The number the last message given to Out(length, data) got (0 before any): messages
    /// are numbered from 1 in the order they were given. Owning thread only.
    unsigned long long GetLastSysExTicket() const;
    /// True once the MIDI system has taken every byte of message ticket (any thread): a reply
    /// that arrives before that cannot be an answer to it.
    bool SysExHasGoneOut(unsigned long long ticket) const;
    /// Sends one short message at once: (status AND F0) OR (channel AND 0F), then the data
    /// bytes the status takes; nothing while the output is closed.
    void Out(int channel, int status, int data1, int data2);

    /// 7-in-8 packing of n bytes into P(n) bytes, and back (false when src is too short).
    static void MemoryToMidi(unsigned char* dst, const unsigned char* src, int n);
    static bool MidiToMemory(unsigned char* dst, const unsigned char* src, int srcLength, int n);

    /// Where the MIDI layer's own reports go, one line each, for the status log: a port
    /// connected again to its returned endpoint, the MIDI system's own messages, and at Create
    /// the ALSA sequencer's absence when JACK is used instead. Reports made while no sink is
    /// set are kept (the last few) and handed to the next sink at once. The sink runs on
    /// whichever thread reports (the receive thread too), one report at a time, and must not
    /// call back into this object. Any thread; null clears it.
    using ReportSink = std::function<void(const char* text)>;
    void SetReportSink(ReportSink sink);

    /// "alsa" or "jack" while a client exists, else "".
    const char* GetSystemName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
