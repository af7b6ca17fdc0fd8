/*
 * Reads JSON content files and words what is wrong with them. readJsonFile takes the text from
 * readRegularFile and hands it to parseJsonText; either one returns a failure as a finished line
 * under the file's display path. Problems collects such lines in the order they are found and
 * drops repeats. The other helpers build JSON pointers, convert numbers with range checks and
 * suggest the likely meaning of a misspelt word.
 */
#include "platform/assets/json_source.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

#include "platform/assets/asset_paths.h"
#include "platform/assets/json_error.h"
#include "platform/assets/regular_file.h"

namespace pm::loader {

namespace {

// Larger content files are not something a person wrote by hand; refuse them before parsing.
constexpr std::size_t kMaxFileBytes = 16u << 20;

// Trailing slashes go because displayPath expects the separator right after the root, and because
// the filename of "x/assets/" is empty. A root of "/" stays as it is.
std::string rootDir() {
    std::string root = AssetPaths::root();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

// The display prefix of the asset root: its last folder name ("assets").
std::string rootDisplay() {
    // A root of "/" has no folder name, so the root itself is shown.
    std::filesystem::path p(rootDir());
    std::string name = p.filename().string();
    return name.empty() ? rootDir() : name;
}

}  // namespace

void Problems::add(const SourceFile& file, std::string_view pointer, std::string_view message) {
    std::string line = file.display;
    line += ": ";
    line += pointer.empty() ? std::string_view("/") : pointer;
    line += ": ";
    line += message;
    addLine(std::move(line));
}

void Problems::addLine(std::string line) {
    line = oneLine(std::move(line));  // names and keys from a file may hold line breaks
    // Repeats are compared after escaping. The set takes a copy, which leaves the line free to be
    // moved into the list.
    if (seen_.insert(line).second) lines_.push_back(std::move(line));
}

std::string Problems::joined() const {
    std::string out;
    for (auto& l : lines_) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}

std::string displayPath(const std::string& path) {
    std::string root = rootDir();
    // The slash must follow the root directly: with root "/g/assets", "/g/assets2/a.json" only
    // shares a prefix and is returned unchanged.
    if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/')
        return rootDisplay() + path.substr(root.size());
    return path;
}

std::string withDisplayPaths(std::string message) {
    std::string root = rootDir() + "/";
    std::string shown = rootDisplay() + "/";
    // The search goes on behind the inserted text. With a relative root "assets" both strings are
    // "assets/", and searching again from the same place would find the same match forever.
    for (std::size_t at = message.find(root); at != std::string::npos;
         at = message.find(root, at + shown.size()))
        message.replace(at, root.size(), shown);
    return message;
}

bool readJsonFile(const std::string& path, SourceFile& out, std::string& problem) {
    // Set before anything can fail, since the messages below and those of parseJsonText start with
    // it.
    out.display = displayPath(path);
    const RegularFile in = readRegularFile(path, kMaxFileBytes);
    if (in.status == RegularFile::Status::Missing) {
        problem = out.display + ": file not found";
        return false;
    }
    if (!in.ok()) {
        problem = out.display + ": file " + in.problem(kMaxFileBytes);
        return false;
    }
    return parseJsonText(in.text, out, problem);
}

bool parseJsonText(std::string_view text, SourceFile& out, std::string& problem) {
    try {
        out.doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // Any failure of the parser (a syntax error, a number too large for a double, bad UTF-8), at
        // the line and column of the byte where parsing stopped.
        const JsonSyntaxError located = locateJsonError(text);
        const std::size_t byte = located ? located.byte : 1;
        // Turns the 1-based byte into an offset and holds it within the text, as an error at the
        // end of input may lie past the last character.
        std::size_t at = std::min<std::size_t>(byte - 1, text.size());
        std::size_t line = 1 + static_cast<std::size_t>(std::count(
                                   text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        // For "{\n  x" with the error at byte 5, the offset is 4, one line break lies before it
        // and so the line is 2; that break is at offset 1, which gives column 3. The search starts
        // one before the offset, so a line break that is itself the bad byte belongs to the line
        // it ends.
        std::size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
        std::size_t column = lineStart == std::string::npos || at == 0 ? at + 1 : at - lineStart;
        problem =
            oneLine(out.display + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                    ": malformed JSON: " + (located ? located.message : jsonExceptionText(e.what())));
        return false;
    }
    return true;
}

std::string pointerJoin(std::string_view pointer, std::string_view token) {
    std::string out(pointer);
    out += '/';
    // Each character is looked at once, so the "~" that an escape adds is not escaped again:
    // "a~b/c" becomes "a~0b~1c".
    for (char c : token) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string pointerJoin(std::string_view pointer, std::size_t index) {
    std::string out(pointer);
    out += '/';
    out += std::to_string(index);
    return out;
}

std::string describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "a string";
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: {
            std::ostringstream s;
            // Whole numbers go through double as well and print with the stream's six digits:
            // 1234567 shows as 1.23457e+06.
            s << "the number " << value.get<double>();
            return s.str();
        }
        default:
            return "an unsupported value";
    }
}

bool toFloat(const json& value, float& out) {
    if (!value.is_number()) return false;
    double d = value.get<double>();
    // Checked before the cast, because converting a double beyond float's range is undefined. On
    // failure `out` keeps its old value.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool toInt(const json& value, int& out) {
    constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Must come before the signed case: is_number_integer is also true for unsigned values, and
    // one above the int64 range would be misread there.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > std::uint64_t(hi)) return false;
        out = static_cast<int>(value.get<std::uint64_t>());
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < lo || v > hi) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // 3.0 passes and 3.5 does not. Both int limits are exact as doubles, so a value that
        // passes can be cast.
        if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

namespace {
// Edits between two words, a swap of neighbours counting as one ("lable" is one edit from "label").
std::size_t editDistance(std::string_view a, std::string_view b) {
    // Letter case is ignored, so "Scale" is no edits away from "scale".
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    // d[i][j] is the number of edits between the first i characters of `a` and the first j of `b`;
    // row and column 0 are the cost against an empty word.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The cheapest of dropping a character, adding one, and replacing one, which is free
            // when the two match.
            d[i][j] = std::min(
                {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}
}  // namespace

std::string closestMatch(std::string_view word, const std::vector<std::string>& candidates) {
    // Together with the same limit on candidates this keeps the edit table at 65 by 65 at most.
    if (word.size() > 64) return {};
    // Short words may differ less, or nearly anything would match: "nme" is allowed one edit,
    // enough to reach "name".
    std::size_t allowed = word.size() <= 3 ? 1 : word.size() <= 5 ? 2 : 3;
    // Starting one past the allowance lets the strict comparison accept a distance equal to it;
    // among equal distances the first candidate stays.
    std::size_t best = allowed + 1;
    std::string match;
    for (auto& c : candidates) {
        if (c.size() > 64 || c == word) continue;
        std::size_t d = editDistance(word, c);
        if (d < best) best = d, match = c;
    }
    return match;
}

}  // namespace pm::loader
