#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

/// Receives what CIxoSysExAssembly makes of the incoming bytes. Called on the thread that feeds
/// the assembly; data is valid only during the call.
class CIxoSysExAssemblyListener {
public:
    /// One raw chunk: a status byte with the data bytes after it, or data bytes that continue
    /// a message begun in an earlier packet.
    virtual void OnAssemblyChunk(int length, const unsigned char* data) = 0;
    /// One complete message: a whole system-exclusive message (F0 .. F7) or any other message.
    virtual void OnAssemblyMessage(int length, const unsigned char* data) = 0;

protected:
    ~CIxoSysExAssemblyListener() = default;
};

/// Turns the packets of one MIDI input into messages, reassembling system exclusive that
/// arrives in pieces.
///
/// Threads: one object per input, fed from one thread at a time (the MIDI receive thread); it
/// holds no lock. The open message is bounded by kMaxMessageBytes; one that grows past it is
/// dropped whole, and its remaining bytes count as stray data.
class CIxoSysExAssembly {
public:
    static constexpr size_t kMaxMessageBytes = 64 * 1024;

    explicit CIxoSysExAssembly(CIxoSysExAssemblyListener* listener) : m_pListener(listener) {}

    /// Cuts one packet's bytes into chunks at every status byte and processes each in order.
    void ProcessPacket(int length, const unsigned char* data);
    /// Processes one chunk (length >= 1; shorter is ignored).
    void MacRecvProcess(int length, const unsigned char* data);

    /// Drops any open message.
    void Reset();
    bool IsInMessage() const { return m_bInMessage; }
    int GetByteCount() const { return static_cast<int>(m_abyBuffer.size()); }

private:
    void Append(const unsigned char* data, size_t n);
    void DeliverIfComplete();

    CIxoSysExAssemblyListener* m_pListener;
    bool m_bInMessage = false;
    std::vector<unsigned char> m_abyBuffer; // the open message, F0 first
};
