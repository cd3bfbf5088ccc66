/*
 * Turns typed text into a double or a long long. Both readers let StartOfNumber strip white space
 * and sign, have from_chars read the magnitude, and apply the sign last. The output is written on
 * success only, so a caller's default survives a false return.
 */
#include "DialogNumber.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace {

// Skips white space and one sign; the digits start at *start. False unless a digit follows.
bool StartOfNumber(const char* text, const char** start, bool* negative) {
    if (text == nullptr)
        return false;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    *negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    *start = p;
    // Insisting on a digit also keeps out "inf" and "nan", which from_chars would accept.
    return *p >= '0' && *p <= '9';
}

} // namespace

bool ReadDialogDecimal(const char* text, double* value) {
    const char* p = nullptr;
    bool negative = false;
    if (!StartOfNumber(text, &p, &negative))
        return false;
    double v = 0.0;
    const char* end = p + std::strlen(p);
    const auto [stop, error] = std::from_chars(p, end, v, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Only an exponent takes a 256-byte text out of range: its sign tells which way.
        const char* e = p;
        while (e < stop && *e != 'e' && *e != 'E')
            ++e;
        // "1e-999" has a minus after its e and becomes 0; "1e999" has none and becomes infinity.
        const bool tiny = e + 1 < stop && e[1] == '-';
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        return false;
    }
    *value = negative ? -v : v;
    return true;
}

bool ReadDialogInteger(const char* text, long long* value) {
    const char* p = nullptr;
    bool negative = false;
    if (!StartOfNumber(text, &p, &negative))
        return false;
    unsigned long long v = 0;
    const char* end = p + std::strlen(p);
    const auto [stop, error] = std::from_chars(p, end, v, 10);
    (void)stop;
    // Held to the largest long long so that the negation below cannot overflow.
    constexpr unsigned long long kMax = std::numeric_limits<long long>::max();
    if (error == std::errc::result_out_of_range || v > kMax)
        v = kMax;
    else if (error != std::errc())
        return false;
    *value = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    return true;
}
