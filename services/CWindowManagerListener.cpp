/*
 * Builds and reads the plain values sent over the bus, and gives both listener callbacks empty
 * bodies, so a listener overrides only those it needs.
 */
#include "CWindowManagerListener.h"

// Numbers the fields as the WINID_MASK_ bits do; an index outside 0 to 5 reads as 0.
uint32_t tagWindowId::Word(int i) const {
    switch (i) {
    case 0:
        return m_uLibrary;
    case 1:
        return m_uBank;
    case 2:
        return m_uProgram;
    case 3:
        return m_uSub;
    case 4:
        return m_uWindowKind;
    case 5:
        return m_uLayerKind;
    default:
        return 0;
    }
}

tagWindowId SetWindowId(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f) {
    return tagWindowId{a, b, c, d, e, f};
}

tagWindowMessage SetWindowMessage(int32_t id, int32_t p1, int32_t p2, int32_t p3, int32_t p4) {
    return tagWindowMessage{id, p1, p2, p3, p4};
}

void CWindowManagerListener::OnMessageReceived(CWindowManager*, tagWindowMessage,
                                               CWindowManagerListener*) {}

void CWindowManagerListener::OnMessage(int, int, int) {}
