/*
 * Turns a failed JSON parse into a position and a readable message. locateJsonError runs the
 * parser over the text again with PathTracker as its event handler. The tracker keeps a stack of
 * the containers open at the moment, and when the parser reports an error it writes that stack out
 * as a JSON pointer. The two text helpers stand apart: one strips the library's prefixes, the
 * other escapes control bytes.
 */
#include "platform/assets/json_error.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace pm {

namespace {

using Json = nlohmann::json;

// Builds nothing: keeps only the path to the value being read, and the first error.
class PathTracker : public nlohmann::json_sax<Json> {
  public:
    JsonSyntaxError error;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override {
        // hasKey is false until a key arrives, so an error straight after "{" points at the object
        // itself.
        levels_.push_back({false, 0, {}, false});
        return true;
    }
    bool key(string_t& k) override {
        levels_.back().key = k;
        levels_.back().hasKey = true;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override {
        levels_.push_back({true, 0, {}, false});
        return true;
    }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) override {
        // Byte 0 would read as "no error" in JsonSyntaxError, so it is raised to 1.
        error.byte = byte == 0 ? 1 : byte;
        error.pointer = pointer();
        error.message = jsonExceptionText(e.what());
        // Returning false stops the parser, so the first error is the one kept.
        return false;
    }

  private:
    struct Level {
        bool array;
        std::size_t index;
        std::string key;
        bool hasKey;
    };
    // A finished value moves an array on to its next element, and an object past its key.
    bool value() {
        // A value at the top level has no container around it to move on.
        if (levels_.empty()) return true;
        Level& l = levels_.back();
        if (l.array)
            ++l.index;
        else
            l.hasKey = false;
        return true;
    }
    bool close() {
        // A closed container is itself a finished value of its parent. In [[1, 2], x the inner "]"
        // moves the outer index from 0 to 1, and the error at x is reported at /1.
        levels_.pop_back();
        return value();
    }
    std::string pointer() const {
        std::string out;
        for (const Level& l : levels_) {
            if (l.array) {
                out.append("/").append(std::to_string(l.index));
            } else if (l.hasKey) {
                out += '/';
                for (char c : l.key) {
                    if (c == '~')
                        out.append("~0");
                    else if (c == '/')
                        out.append("~1");
                    else
                        out.push_back(c);
                }
            }
        }
        return out;
    }

    std::vector<Level> levels_;
};

}  // namespace

JsonSyntaxError locateJsonError(std::string_view text) {
    PathTracker tracker;
    Json::sax_parse(text.begin(), text.end(), &tracker);
    return tracker.error;
}

std::string jsonExceptionText(const char* what) {
    std::string text = what;
    if (text.rfind("[json.exception.", 0) == 0) {
        const auto close = text.find("] ");
        if (close != std::string::npos) text.erase(0, close + 2);
    }
    // "parse error at line 1, column 5: syntax error ..." repeats the position the caller reports.
    if (text.rfind("parse error", 0) == 0) {
        const auto colon = text.find(": ");
        if (colon != std::string::npos) text.erase(0, colon + 2);
    }
    return text;
}

std::string oneLine(std::string text) {
    std::string out;
    for (const char c : text) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up could be negative,
        // pass the test for less than 0x20 and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace pm
