#pragma once
#include "CGlobal.h"

// Reads and writes single global settings by (type, index), clipping into each field's range:
// type 0 common, 1 MIDI, 2 the control-change map (index 0..67), 3 pedal and switch. Writes
// change only the field's own bits. Owns nothing; make one on the stack around each access.
class CY7300GlobalData {
public:
    explicit CY7300GlobalData(tagY7300GlobalData* data) : m_pData(data) {}
    virtual ~CY7300GlobalData() = default;

    // 0 for any type or index without a field.
    int GetParameter(int type, int index) const;
    // Nothing for any type or index without a field.
    void SetParameter(int type, int index, int value);

private:
    tagY7300GlobalData* m_pData;
};
