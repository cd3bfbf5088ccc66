#pragma once

// The settings of the global page in display order, with labels, ranges and value texts; the
// global editing pages build their controls from this table.
struct tagGlobalParameter {
    int kind; // 0 heading, 1 setting
    char label[24];
    int min;
    int max;
    int bias;
    int valueType;
    int flags; // low byte 1: pick from a pop-up list; second byte 1: column and row are grid units
    int column;
    int row;
    int valueX; // -1: the value stands beside the label
    int valueY;
    int valueWidth; // characters; 0: no value field
    int type;       // (type, index) of the setting, -1 for headings
    int index;
    int reserved;
};

constexpr int kGlobalParameterCount = 26;

const tagGlobalParameter* GetGlobalParameterPtr(int i);
const char* GetGlobalParameterLabelPtr(int i);
// The text of value for entry i, at most size bytes with the terminator; false for an entry
// outside the table, a heading, or a value that has no text.
bool GetGlobalParameterValueLabel(char* text, int i, int value, int size);
