// Internal to the scene loader: a parsed JSON file with the name it is reported under, and the list
// of problems that loading collects ("FILE: /json/pointer: message", one per line).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace pm::loader {

using nlohmann::json;

struct SourceFile {
    std::string display;  // "assets/prefabs/Bottle.json": relative to the asset root's parent
    json doc;
};

class Problems {
  public:
    void add(const SourceFile& file, std::string_view pointer, std::string_view message);
    void addLine(std::string line);
    bool empty() const { return lines_.empty(); }
    std::size_t size() const { return lines_.size(); }
    const std::vector<std::string>& lines() const { return lines_; }
    std::string joined() const;

  private:
    std::vector<std::string> lines_;
    std::unordered_set<std::string> seen_;  // a prefab used twice must not say the same thing twice
};

// How a path of the asset root is reported: "assets/scenes/Main.json".
std::string displayPath(const std::string& path);
// Replaces the asset root's absolute path in a message (an asset loader's error) by its display form.
std::string withDisplayPaths(std::string message);

// Reads and parses a file. On failure fills `problem` with the whole line (file, line and column for
// malformed JSON) and returns false.
bool readJsonFile(const std::string& path, SourceFile& out, std::string& problem);
// The same for text already in memory, reported under `out.display`.
bool parseJsonText(std::string_view text, SourceFile& out, std::string& problem);

// Appends one reference token to a JSON pointer ("Cap/Sprite" becomes "Cap~1Sprite").
std::string pointerJoin(std::string_view pointer, std::string_view token);
std::string pointerJoin(std::string_view pointer, std::size_t index);
// "a string", "an array", "a whole number", ... for "expected X, got Y" messages.
std::string describe(const json& value);

// A member of an object (null when absent or not an object) and the elements of an array (none when
// not an array). Used instead of nlohmann's iterators, whose safety the optimiser cannot see.
inline const json* member(const json& object, std::string_view key) {
    const auto* o = object.get_ptr<const json::object_t*>();
    if (!o) return nullptr;
    auto it = o->find(key);
    return it == o->end() ? nullptr : &it->second;
}
inline const json::array_t& elements(const json& array) {
    static const json::array_t none;
    const auto* a = array.get_ptr<const json::array_t*>();
    return a ? *a : none;
}

// A JSON number as a float; false for anything else, or a number beyond a float's range.
bool toFloat(const json& value, float& out);

// A JSON whole number (3 or 3.0) that fits an int; false for anything else.
bool toInt(const json& value, int& out);

// The closest of `candidates` to `word` when it is a plausible typo, else empty.
std::string closestMatch(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace pm::loader
