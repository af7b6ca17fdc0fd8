/*
 * Builds an AnimationSet from JSON, samples its tracks and checks its child paths against an
 * object. Loading by name and parsing given text share one reader: read walks the states,
 * readTrack the tracks of each, and readValue interprets a key's value by the track's property.
 * The first wrong setting throws Bad with its path inside the document, which ends the walk.
 * Sampling leans on what readTrack enforces, namely at least one key per track and key times that
 * never go backwards.
 */
#include "platform/render/animation_set.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/assets/asset_paths.h"
#include "platform/assets/json_asset.h"
#include "platform/core/asset_cache.h"
#include "platform/core/game_object.h"

namespace pm {

std::size_t AnimationTrack::sample(float time, float out[4]) const {
    // Covers tracks built in code, since readTrack refuses an empty key list. `out` is left
    // unwritten and the returned 0 names no key.
    if (keys.empty()) return 0;
    // Looks for the last key that is not later than `time`. With keys at 0, 1, 1 and 2, time 1
    // stops at the second of the equal pair, so two keys at one time make an instant jump to the
    // later one.
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    const Key& a = keys[i];
    // Also handles both ends: before the first key and from the last key on, that key's value is
    // held, and keys[i + 1] below is not read past the end.
    if (stepped() || i + 1 == keys.size() || time <= a.time) {
        std::copy(a.v, a.v + 4, out);
        return i;
    }
    const Key& b = keys[i + 1];
    // The divisor is above zero, because the search stopped at b.time > time and the test above
    // left time > a.time. Keys (1, 10) and (3, 20) at time 1.5 give f = 0.25 and the value 12.5.
    float f = (time - a.time) / (b.time - a.time);
    for (int c = 0; c < 4; ++c) out[c] = a.v[c] + (b.v[c] - a.v[c]) * f;
    return i;
}

const AnimationState* AnimationSet::find(std::string_view stateName) const {
    for (const auto& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

// Gives one line per track, so a missing path used by two tracks appears twice. An empty path
// means `root` itself and is skipped.
std::vector<std::string> AnimationSet::missingPaths(const GameObject& root) const {
    std::vector<std::string> out;
    for (const auto& s : states)
        for (const auto& t : s.tracks)
            if (!t.path.empty() && !root.findPath(t.path))
                out.push_back("state '" + s.name + "': no object '" + t.path + "'");
    return out;
}

namespace {

using Json = nlohmann::json;
using Bad = json_asset::Problem;
using json_asset::index;
using json_asset::join;
using Property = AnimationTrack::Property;

using json_asset::number;

struct PropertyName {
    std::string_view name;
    Property property;
};
// Names match exactly, case included. A new property needs a row here, its name in readTrack's
// error text and a case in Animator::apply.
constexpr PropertyName kProperties[] = {
    {"position", Property::Position},    {"position.x", Property::PositionX},
    {"position.y", Property::PositionY}, {"position.z", Property::PositionZ},
    {"rotation", Property::Rotation},    {"scale", Property::Scale},
    {"scale.x", Property::ScaleX},       {"scale.y", Property::ScaleY},
    {"color", Property::Color},          {"alpha", Property::Alpha},
    {"sprite", Property::Sprite},        {"active", Property::Active},
};

// Fills just the parts of `key` that the property uses; the others keep the defaults of Key.
void readValue(const Json& j, const std::string& path, Property property, AnimationTrack::Key& key) {
    switch (property) {
        case Property::Position:
            if (!j.is_array() || j.size() < 2 || j.size() > 3)
                throw Bad{path, "expected [x, y] or [x, y, z]"};
            // Kept because Animator::apply writes z only for three values: [1, 2] leaves the
            // object's depth as it is, [1, 2, 0] sets it to 0.
            key.count = static_cast<int>(j.size());
            for (std::size_t c = 0; c < j.size(); ++c) key.v[c] = number(j[c], index(path, c));
            return;
        case Property::Scale:
            if (j.is_number()) {
                key.v[0] = key.v[1] = number(j, path);
                return;
            }
            if (!j.is_array() || j.size() != 2) throw Bad{path, "expected a number or [x, y]"};
            key.v[0] = number(j[0], index(path, 0));
            key.v[1] = number(j[1], index(path, 1));
            return;
        case Property::Color: {
            Color c;
            // The type test must come first, since get on a value that is not a string throws the
            // library's own exception instead of Bad.
            if (!j.is_string() || !parseHexColor(j.get<std::string>(), c))
                throw Bad{path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""};
            key.v[0] = c.r, key.v[1] = c.g, key.v[2] = c.b, key.v[3] = c.a;
            return;
        }
        case Property::Sprite: {
            if (!j.is_string()) throw Bad{path, "expected a sprite name"};
            std::string error;
            // Sprites are fetched while reading, so an unavailable one is an error of the file,
            // and playback merely assigns a pointer.
            key.sprite = AssetCache::get<Sprite>(j.get<std::string>(), error);
            if (!key.sprite) throw Bad{path, error};
            return;
        }
        case Property::Active:
            if (!j.is_boolean()) throw Bad{path, "expected true or false"};
            key.v[0] = j.get<bool>() ? 1.0f : 0.0f;
            return;
        // Takes the properties with a single number: one axis of position or scale, rotation and
        // alpha. A new property without a case of its own ends up here too.
        default:
            key.v[0] = number(j, path);
            return;
    }
}

AnimationTrack readTrack(const Json& j, const std::string& path, float length) {
    if (!j.is_object()) throw Bad{path, "expected {\"path\", \"property\", \"keys\"}"};
    // Unknown members are refused, so a misspelt "propertys" is named in the error instead of
    // being ignored.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "path" && it.key() != "property" && it.key() != "keys")
            throw Bad{join(path, it.key()), "unknown setting"};
    AnimationTrack t;
    if (j.contains("path")) {
        if (!j["path"].is_string())
            throw Bad{join(path, "path"), "expected a child path (\"\" for the object)"};
        t.path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string())
        throw Bad{join(path, "property"), "expected a property name"};
    std::string name = j["property"].get<std::string>();
    auto found = std::find_if(std::begin(kProperties), std::end(kProperties),
                              [&](const PropertyName& p) { return p.name == name; });
    if (found == std::end(kProperties))
        throw Bad{
            join(path, "property"),
            "unknown property '" + name +
                "' (position, position.x, position.y, position.z, rotation, scale, scale.x, scale.y, color, "
                "alpha, sprite, active)"};
    t.property = found->property;

    std::string keysAt = join(path, "keys");
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        throw Bad{keysAt, "expected a list of [time, value] keys"};
    const Json& keys = j["keys"];
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::string at = index(keysAt, i);
        if (!keys[i].is_array() || keys[i].size() != 2) throw Bad{at, "expected [time, value]"};
        AnimationTrack::Key key;
        key.time = number(keys[i][0], index(at, 0));
        // Both ends are allowed. A state of length 0 therefore accepts only keys at time 0.
        if (key.time < 0 || key.time > length) throw Bad{index(at, 0), "time must be within 0..length"};
        // Equal times pass, as sample turns them into a jump; a smaller time would break its
        // search, which expects ascending order.
        if (!t.keys.empty() && key.time < t.keys.back().time)
            throw Bad{index(at, 0), "keys must be in time order"};
        readValue(keys[i][1], index(at, 1), t.property, key);
        // Comparing with the first key is enough to keep the whole track uniform. Mixing [1, 2]
        // with [1, 2, 5] would make sample blend z from the unused 0 towards 5.
        if (t.property == Property::Position && !t.keys.empty() && key.count != t.keys.front().count)
            throw Bad{index(at, 1), "every key of a track must give the same number of values"};
        t.keys.push_back(std::move(key));
    }
    return t;
}

// Appends to `set.states` and touches no other field of the set.
void read(const Json& j, AnimationSet& set) {
    if (!j.is_object()) throw Bad{"/", "expected an object with \"states\""};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "states") throw Bad{join("", it.key()), "unknown setting"};
    if (!j.contains("states") || !j["states"].is_object() || j["states"].empty())
        throw Bad{"/states", "expected an object of named states"};
    for (auto& [stateName, sj] : j["states"].items()) {
        std::string at = join("/states", stateName);
        if (!sj.is_object()) throw Bad{at, "expected {\"length\", \"loop\", \"tracks\"}"};
        for (auto it = sj.begin(); it != sj.end(); ++it)
            if (it.key() != "length" && it.key() != "loop" && it.key() != "tracks")
                throw Bad{join(at, it.key()), "unknown setting"};
        AnimationState state;
        state.name = stateName;
        if (!sj.contains("length")) throw Bad{join(at, "length"), "missing"};
        // Must be read before the tracks, because readTrack checks key times against it; otherwise
        // they would be held to the default length of 1.
        state.length = number(sj["length"], join(at, "length"));
        // Zero is valid and describes a still pose, which Animator::apply samples at time 0.
        if (state.length < 0) throw Bad{join(at, "length"), "must not be negative"};
        if (sj.contains("loop")) {
            if (!sj["loop"].is_boolean()) throw Bad{join(at, "loop"), "expected true or false"};
            state.loop = sj["loop"].get<bool>();
        }
        // Tracks are optional: a state without them changes no object but still has a length and
        // can be played.
        if (sj.contains("tracks")) {
            const Json& tracks = sj["tracks"];
            if (!tracks.is_array()) throw Bad{join(at, "tracks"), "expected a list of tracks"};
            for (std::size_t i = 0; i < tracks.size(); ++i)
                state.tracks.push_back(readTrack(tracks[i], index(join(at, "tracks"), i), state.length));
        }
        set.states.push_back(std::move(state));
    }
}

std::shared_ptr<AnimationSet> parse(std::string_view text, const std::string& file, std::string& error) {
    return json_asset::parse<AnimationSet>(text, file, error,
                                           [](const Json& j, AnimationSet& a) { read(j, a); });
}

}  // namespace

std::shared_ptr<const AnimationSet> AnimationSet::fromText(std::string_view text, const std::string& file,
                                                           std::string& error) {
    return parse(text, file, error);
}

std::shared_ptr<const AnimationSet> AnimationSet::load(const std::string& name, std::string& error) {
    return json_asset::load<AnimationSet>(AssetPaths::animation(name), name, "animation file", error,
                                          [](const Json& j, AnimationSet& a) { read(j, a); });
}

}  // namespace pm
