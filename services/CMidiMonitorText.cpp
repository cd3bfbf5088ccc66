/*
 * Formats the start of a MIDI message as hex text, with one fixed buffer per direction that each
 * call overwrites.
 */
#include "CMidiMonitorText.h"

#include <cstdio>

CMidiMonitorText::CMidiMonitorText() : m_szInText{}, m_szOutText{} {}

void CMidiMonitorText::SetMidiInMessage(int length, const unsigned char* data) {
    FormatMessage(m_szInText, length, data);
}

void CMidiMonitorText::SetMidiOutMessage(int length, const unsigned char* data) {
    FormatMessage(m_szOutText, length, data);
}

void CMidiMonitorText::FormatMessage(char* text, int length, const unsigned char* data) {
    static_assert(kMaxShownBytes * 3 < kTextSize, "the shown bytes must fit the line");
    text[0] = '\0';
    if (data == nullptr || length <= 0)
        return;
    const int count = length < kMaxShownBytes ? length : kMaxShownBytes;
    // Each byte takes three characters and overwrites the previous terminator: 90 3C 7F ends at
    // offset 9, and 26 bytes use 78 of the 80.
    for (int i = 0; i < count; ++i)
        std::snprintf(text + i * 3, kTextSize - i * 3, "%02X ", data[i]);
}
