// Where a JSON text stops being valid: the byte, the JSON pointer of the value being read there and
// what is wrong, for every kind of failure nlohmann's parser has (a syntax error, a number too large
// for a double, bad UTF-8), so that each can be reported as one line naming the file and the path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pm {

struct JsonSyntaxError {
    std::size_t byte = 0;  // 1-based, as nlohmann counts; 0 when the text is valid
    std::string pointer;   // "/states/idle/length", or "" for the top level
    std::string message;   // "number overflow parsing '1e309'", without nlohmann's prefix

    explicit operator bool() const { return byte != 0; }
};

// Parses `text` again, tracking the path, to find its first error. Call it once parsing has failed.
JsonSyntaxError locateJsonError(std::string_view text);

// An nlohmann exception's text without its "[json.exception.parse_error.101] " prefix.
std::string jsonExceptionText(const char* what);

// A problem line whose every control byte (a key's "\n" or "\u001b" from the file) is written as
// \xNN, so that it stays one line in the log and in --check's report.
std::string oneLine(std::string text);

}  // namespace pm
