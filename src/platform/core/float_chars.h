// std::from_chars for float and double. The browser build's C++ library declares these deleted, so
// there they are read with strtof/strtod under the same rules: no leading blanks, no plus sign, no hex
// form, decimal digits with an optional exponent, "inf" and "nan".
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace pm {

template <class T>
std::from_chars_result floatFromChars(const char* first, const char* last, T& value) {
#if defined(__EMSCRIPTEN__)
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    const bool hex = last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' ||
        *first == '\f' || *first == '\v' || *first == '+')
        return {first, std::errc::invalid_argument};
    // strtod needs a terminated copy; the hex form stops after its leading 0, as from_chars does.
    const std::string text(first, hex ? digits + 1 : last);
    char* end = nullptr;
    errno = 0;
    const T parsed =
        std::is_same_v<T, float> ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
#else
    return std::from_chars(first, last, value);
#endif
}

}  // namespace pm
