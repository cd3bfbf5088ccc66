#pragma once
#include <cstdint>

class CIxoSemaphore;

// Small helpers shared by the sound data, the shell and the editors. No state of their own,
// except the log sink that the shell installs.

/// value raised to min, then lowered to max (so max wins when min > max).
int ClipInt(int value, int min, int max);
int MaxInt(int a, int b);
int MinInt(int a, int b);
/// min <= value < end.
bool ContainInt(int value, int min, int end);

/// Fixed-width field of len characters to a terminated string without trailing spaces or NULs;
/// dst holds len + 1 bytes. Text behind an embedded NUL is dropped.
void ExtractString(char* dst, const char* src, int len);
/// The same in place; text holds len + 1 bytes.
void ExtractString(char* text, int len);
/// src (up to its NUL or len characters) padded with spaces to exactly len; no terminator.
void FillSpaceString(char* dst, const char* src, int len);

/// "C-1" for note 0, "C4" for 60, "G9" for 127; text holds at least 5 bytes.
void UtilityNoteNumberToStr(char* text, int note);
/// "A1" for index 0 .. "P8" for 127, cut to size bytes with the terminator.
void GetProgramNumberString(int index, char* text, int size);

/// Formats (at most 1023 characters) and hands the text to the log sink; dropped while none
/// is set. Safe from any thread as long as the sink is.
void LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Installs (or, with null, removes) the function that receives LogPrintf's texts.
void SetLogPrintfSink(void (*sink)(const char* text));

/// Stores value under the semaphore. When the semaphore cannot be had in time the store is
/// skipped: the holder must not see the value change under it.
void SafetySetIntValue(CIxoSemaphore* semaphore, int& reference, int value);
/// Reads the integer under the semaphore. When the semaphore cannot be had in time the value
/// is read atomically without it.
int SafetyGetIntValue(CIxoSemaphore* semaphore, int& reference);

/// The local time of day, seconds truncated.
void GetSystemLocalTime(int& hour, int& minute, int& second);

/// Between host order and the little-endian order of the files (no-ops on this host).
int32_t ConvertEndian(int32_t value);
/// Widens with the sign.
int ConvertEndian2ByteToLittleEndian(int16_t value);
