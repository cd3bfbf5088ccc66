#include "CIxoSysExAssembly.h"

#include "IxoUtil.h"

namespace {
constexpr unsigned char kSysEx = 0xF0;
constexpr unsigned char kEox = 0xF7;
constexpr unsigned char kTimingClock = 0xF8;

bool IsStatus(unsigned char b) {
    return b >= 0x80;
}
bool IsRealTime(unsigned char b) {
    return b >= 0xF8;
}
} // namespace

void CIxoSysExAssembly::ProcessPacket(int length, const unsigned char* data) {
    if (length <= 0 || !data)
        return;
    int start = 0;
    for (int j = 1; j < length; ++j) {
        if (IsStatus(data[j])) {
            MacRecvProcess(j - start, data + start);
            start = j;
        }
    }
    MacRecvProcess(length - start, data + start);
}

void CIxoSysExAssembly::MacRecvProcess(int length, const unsigned char* data) {
    if (length <= 0 || !data)
        return;
    const size_t len = static_cast<size_t>(length);
    m_pListener->OnAssemblyChunk(length, data);

    const unsigned char first = data[0];
    if (first == kSysEx) {
        // A new F0 discards whatever message was still open.
        m_abyBuffer.clear();
        m_bInMessage = true;
        Append(data, len);
        DeliverIfComplete();
    } else if (first == kEox) {
        if (!m_bInMessage) {
            IxoDebugPrintf("<Data Error? Eox:%d>", kEox);
            return;
        }
        Append(data, 1); // data after F7 belongs to nothing
        DeliverIfComplete();
    } else if (!IsStatus(first)) {
        if (!m_bInMessage) {
            IxoDebugPrintf("<Data Error? Status Byte:%d>", first);
            return;
        }
        Append(data, len);
        DeliverIfComplete();
    } else if (IsRealTime(first) && m_bInMessage) {
        // A real-time byte is a message of one byte that may sit anywhere, even inside system
        // exclusive; the data after it still belong to the open message. Timing clock is
        // filtered here.
        if (first != kTimingClock)
            m_pListener->OnAssemblyMessage(1, data);
        Append(data + 1, len - 1);
        DeliverIfComplete();
    } else if (first == kTimingClock) {
        // Timing clock outside system exclusive is filtered as well, data and all.
    } else {
        // Every other message goes out at once; an open system-exclusive message stays open.
        m_pListener->OnAssemblyMessage(length, data);
    }
}

void CIxoSysExAssembly::Reset() {
    m_bInMessage = false;
    m_abyBuffer.clear();
}

void CIxoSysExAssembly::Append(const unsigned char* data, size_t n) {
    if (!m_bInMessage || n == 0)
        return;
    if (n > kMaxMessageBytes - m_abyBuffer.size()) {
        IxoDebugPrintf("<Data Error? System exclusive over %zu bytes>", kMaxMessageBytes);
        Reset();
        return;
    }
    m_abyBuffer.insert(m_abyBuffer.end(), data, data + n);
}

void CIxoSysExAssembly::DeliverIfComplete() {
    if (!m_bInMessage || m_abyBuffer.empty() || m_abyBuffer.back() != kEox)
        return;
    m_bInMessage = false;
    // The listener gets its own copy, so that nothing it does can disturb the buffer under it.
    const std::vector<unsigned char> message(m_abyBuffer);
    m_pListener->OnAssemblyMessage(static_cast<int>(message.size()), message.data());
}
