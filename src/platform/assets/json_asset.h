// What the data assets read from JSON (animations, particle effects) share: a problem found at a
// JSON pointer inside the file, thrown by the reader and reported as one line naming file and path,
// and the reading of the file itself.
#pragma once

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

namespace pm::json_asset {

using Json = nlohmann::json;

struct Problem {
    std::string path, message;
};

// JSON pointers as the scene loader reports them; "~" and "/" in keys are escaped.
inline std::string join(const std::string& path, std::string_view key) {
    std::string token;
    for (char c : key) token += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return path + "/" + token;
}
inline std::string index(const std::string& path, std::size_t i) {
    return path + "/" + std::to_string(i);
}

// Parses `text` and hands it to `read(json, asset)`, which throws Problem; null and one error line
// ("FILE: /path: message", or "FILE: not valid JSON (...)") on any problem.
template <class A, class Read>
std::shared_ptr<A> parse(std::string_view text, const std::string& file, std::string& error, Read read) {
    Json j;
    try {
        j = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        error = file + ": not valid JSON (" + e.what() + ")";
        return nullptr;
    }
    auto asset = std::make_shared<A>();
    asset->file = file;
    try {
        read(j, *asset);
    } catch (const Problem& p) {
        error = file + ": " + p.path + ": " + p.message;
        return nullptr;
    }
    return asset;
}

// The same for a file on disk; `what` names the kind in the not-found line ("effect file not found").
template <class A, class Read>
std::shared_ptr<A> load(const std::string& path, const std::string& name, const char* what,
                        std::string& error, Read read) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": " + what + " not found";
        return nullptr;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    auto asset = parse<A>(buf.str(), path, error, read);
    if (asset) asset->name = name;
    return asset;
}

}  // namespace pm::json_asset
