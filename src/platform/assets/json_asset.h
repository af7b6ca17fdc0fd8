// What the data assets read from JSON (animations, particle effects) share: a problem found at a
// JSON pointer inside the file, thrown by the reader and reported as one line naming file and path,
// and the reading of the file itself. No exception of nlohmann's and no number beyond what the game
// can hold leaves here: each is a problem like any other.
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/assets/json_error.h"
#include "platform/assets/regular_file.h"

namespace pm::json_asset {

using Json = nlohmann::json;

struct Problem {
    std::string path, message;
};

// A data file is kilobytes; one past this is not ours.
inline constexpr std::size_t kMaxFileBytes = 4u << 20;

// JSON pointers as the scene loader reports them; "~" and "/" in keys are escaped.
inline std::string join(const std::string& path, std::string_view key) {
    std::string token;
    for (char c : key) token += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return path + "/" + token;
}
inline std::string index(const std::string& path, std::size_t i) {
    return path + "/" + std::to_string(i);
}

// A number that fits a float (1e300 does not), or a Problem at `path`.
inline float number(const Json& j, const std::string& path) {
    if (!j.is_number()) throw Problem{path, "expected a number"};
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        throw Problem{path, "number out of range"};
    return static_cast<float>(d);
}

// A whole number from `min` up that fits an int, or a Problem at `path` saying `expected`.
inline int whole(const Json& j, const std::string& path, int min, const char* expected) {
    if (j.is_number_unsigned() && j.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())) {
        const int v = static_cast<int>(j.get<std::uint64_t>());
        if (v >= min) return v;
    } else if (j.is_number_integer() && !j.is_number_unsigned()) {
        const auto v = j.get<std::int64_t>();
        if (v >= min && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    }
    throw Problem{path, expected};
}

// Parses `text` and hands it to `read(json, asset)`, which throws Problem; null and one error line
// ("FILE: /path: message", or "FILE: not valid JSON at /path (...)") on any problem.
template <class A, class Read>
std::shared_ptr<A> parse(std::string_view text, const std::string& file, std::string& error, Read read) {
    Json j;
    try {
        j = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Every parse failure (a syntax error, a number too large for a double) with where it is.
        const JsonSyntaxError at = locateJsonError(text);
        const std::string pointer = at && !at.pointer.empty() ? at.pointer : "/";
        error = oneLine(file + ": not valid JSON at " + pointer + " (" +
                        (at ? at.message : jsonExceptionText(e.what())) + ")");
        return nullptr;
    }
    auto asset = std::make_shared<A>();
    asset->file = file;
    try {
        read(j, *asset);
    } catch (const Problem& p) {
        // Keys in the path and names in the message come from the file: kept to one line.
        error = oneLine(file + ": " + (p.path.empty() ? "/" : p.path) + ": " + p.message);
        return nullptr;
    } catch (const Json::exception& e) {
        // A reader that forgot a check: still one line, never an escaped exception.
        error = oneLine(file + ": /: unexpected value (" + jsonExceptionText(e.what()) + ")");
        return nullptr;
    }
    return asset;
}

// The same for a file on disk; `what` names the kind in the not-found line ("effect file not found").
template <class A, class Read>
std::shared_ptr<A> load(const std::string& path, const std::string& name, const char* what,
                        std::string& error, Read read) {
    const RegularFile in = readRegularFile(path, kMaxFileBytes);
    if (in.status == RegularFile::Status::Missing) {
        error = path + ": " + what + " not found";
        return nullptr;
    }
    if (!in.ok()) {
        error = path + ": " + what + " " + in.problem(kMaxFileBytes);
        return nullptr;
    }
    auto asset = parse<A>(in.text, path, error, read);
    if (asset) asset->name = name;
    return asset;
}

}  // namespace pm::json_asset
