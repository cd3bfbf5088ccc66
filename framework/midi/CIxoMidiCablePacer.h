#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>

/// Spreads MIDI events over audio periods at the pace of a MIDI cable (31,250 baud, 3,125 bytes
/// a second): each event starts at the first frame at which the cable has finished the one
/// before it, so events go as fast as the cable carries them and never faster.
///
/// Plain arithmetic with no allocation or lock, for a real-time process callback: per period
/// call BeginPeriod, then NextOffset and Commit for each event in order, then EndPeriod.
/// Time is counted in ticks of 1 / (sample rate x bytes a second) seconds, so that a frame is
/// (bytes a second) ticks and a byte sample-rate ticks, both whole numbers.
/// Threads: one thread at a time (the process callback).
class CIxoMidiCablePacer {
public:
    static constexpr uint32_t kCableBytesPerSecond = 3125;

    /// A faster cable than MIDI's (never a slower one): the tests' servers run many transfers.
    void SetBytesPerSecond(uint32_t rate) {
        m_rate = rate > kCableBytesPerSecond ? rate : kCableBytesPerSecond;
        m_now = m_free = 0;
    }
    /// The cable's rate from the environment variable Q7EDITOR_MIDI_CABLE_RATE (bytes a second;
    /// MIDI's own when unset or slower).
    static uint32_t RateFromEnvironment() {
        const char* text = std::getenv("Q7EDITOR_MIDI_CABLE_RATE");
        const long rate = text ? std::strtol(text, nullptr, 10) : 0;
        return rate > long(kCableBytesPerSecond) && rate < 100000000L ? uint32_t(rate)
                                                                      : kCableBytesPerSecond;
    }

    void BeginPeriod(uint32_t frames, uint32_t sampleRate) {
        if (sampleRate != m_sampleRate) {
            // Ticks of another rate do not compare; the cable counts as idle.
            m_sampleRate = sampleRate;
            m_now = m_free = 0;
        }
        m_frames = frames;
    }

    /// The frame of this period at which the next event may start, or -1 when the cable is
    /// busy until after the period (the event then waits for a later one).
    int64_t NextOffset() const {
        const uint64_t start = m_free > m_now ? m_free : m_now;
        const uint64_t offset = (start - m_now + m_rate - 1) / m_rate;
        return offset < m_frames ? static_cast<int64_t>(offset) : -1;
    }

    /// An event of bytes went at offset (from NextOffset): the cable is busy while it travels.
    void Commit(int64_t offset, size_t bytes) {
        m_free = m_now + static_cast<uint64_t>(offset) * m_rate +
                 static_cast<uint64_t>(bytes) * m_sampleRate;
    }

    void EndPeriod() { m_now += static_cast<uint64_t>(m_frames) * m_rate; }

    /// Seconds the cable takes for bytes.
    static constexpr double CableSeconds(size_t bytes) {
        return static_cast<double>(bytes) / static_cast<double>(kCableBytesPerSecond);
    }

private:
    uint64_t m_now = 0;  // the start of the current period
    uint64_t m_free = 0; // when the cable has finished the last event
    uint32_t m_frames = 0;
    uint32_t m_sampleRate = 0;
    uint32_t m_rate = kCableBytesPerSecond;
};
