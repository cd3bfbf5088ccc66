#pragma once

class CIxoMidi;

/// Receiver of everything a CIxoMidi hears: messages, raw chunks, send completions, setup changes.
///
/// Threads: OnIxoMidiInReceive, OnIxoMidiInReceiving and OnIxoMidiNotification run on the MIDI
/// object's own receive thread; OnIxoMidiOutSysExSendComplete runs on its sender thread. The
/// MIDI object never runs two of these callbacks at once, and once SetListener has replaced a
/// listener no callback to the old one is still running. The data pointers are valid only
/// during the call.
class CIxoMidiListener {
public:
    /// One complete incoming message.
    virtual void OnIxoMidiInReceive(CIxoMidi* midi, int length, unsigned char* data) {
        (void)midi, (void)length, (void)data;
    }
    /// One raw incoming chunk, before assembly.
    virtual void OnIxoMidiInReceiving(CIxoMidi* midi, int length, unsigned char* data) {
        (void)midi, (void)length, (void)data;
    }
    /// An asynchronous system-exclusive send has gone out.
    virtual void OnIxoMidiOutSysExSendComplete(CIxoMidi* midi, int length) {
        (void)midi, (void)length;
    }
    /// The MIDI setup changed (a device came or went); a and b are always 0.
    virtual void OnIxoMidiNotification(CIxoMidi* midi, int a, int b) {
        (void)midi, (void)a, (void)b;
    }

protected:
    ~CIxoMidiListener() = default;
};
