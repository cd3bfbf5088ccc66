#pragma once

/// The MIDI monitor's two text lines: the last message received and the last one sent, as
/// hexadecimal bytes. The monitor window derives from it and shows the lines on its timer.
///
/// Threads: the MIDI receive thread writes the incoming line, the main thread the outgoing
/// line; writers and the window's reader all hold "MidiMonitorSemaphore"
/// (g_sGlobal.m_pMidiMonitorSemaphore) and touch the object only while
/// g_sGlobal.m_pMidiMonitorWindow points to it.
class CMidiMonitorText {
public:
    static constexpr int kTextSize = 80;
    static constexpr int kMaxShownBytes = 26;

    CMidiMonitorText();
    virtual ~CMidiMonitorText() = default;

    /// "%02X " per byte of the first 26 bytes; data is read during the call only.
    virtual void SetMidiInMessage(int length, const unsigned char* data);
    virtual void SetMidiOutMessage(int length, const unsigned char* data);

    const char* GetMidiInText() const { return m_szInText; }
    const char* GetMidiOutText() const { return m_szOutText; }

    /// Formats up to the first 26 bytes into text (kTextSize bytes).
    static void FormatMessage(char* text, int length, const unsigned char* data);

private:
    char m_szInText[kTextSize];
    char m_szOutText[kTextSize];
};
