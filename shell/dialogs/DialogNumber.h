#pragma once

// Reading a number typed into a value dialog: white space, at most one sign, then a digit
// (so "", "  " and ".5" are no number); the number runs from there to the first character
// that does not fit it ("1.5s" reads 1.5). Digits are read the same in every locale.

/// The item text a value dialog reads, at most this many bytes with its terminator.
constexpr int kDialogNumberTextSize = 256;

/// A decimal number with fraction and exponent. One too large for a double reads as
/// plus or minus infinity, one too small as 0. False when the text starts no number.
bool ReadDialogDecimal(const char* text, double* value);

/// A whole number. One beyond long long reads as its largest or smallest value, so that a
/// range check refuses it and a clamp ends at the right limit. False when the text starts no
/// number.
bool ReadDialogInteger(const char* text, long long* value);
