#pragma once

/// Maps an editor parameter address (row, index) and value to the synthesizer's parameter id,
/// sub id and value. Pure, no state, safe on any thread.
class CY7300ParameterChangeConverter {
public:
    virtual ~CY7300ParameterChangeConverter() = default;

    /// On true row, index and value hold the synthesizer's id, sub id and value; false when
    /// the edit has no counterpart on the synthesizer (the arguments are then unspecified).
    bool ConvertY7460ToY7300(int& row, int& index, int& value) const;
};
