/*
 * Reads particle effects from JSON into emitters, and samples the ranges and life curves those
 * emitters hold. Text and named files both go through read, which takes either one emitter or a
 * list and hands each to readEmitter. The small readers each check a value and throw a Problem
 * with its path and a message, so reading stops at the first bad setting. Settings left out keep
 * the defaults of ParticleEmitter. Duration is read before bursts, because burst times are checked
 * against it.
 */
#include "platform/render/particle_data.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/assets/asset_paths.h"
#include "platform/assets/json_asset.h"
#include "platform/core/asset_cache.h"
#include "platform/core/random.h"

namespace pm {

float FloatRange::pick(Random& random) const {
    // Equal ends return without drawing from the generator, so a fixed setting doesn't shift the
    // random sequence for later picks.
    return min == max ? min : random.range(min, max);
}

// Finds the first key at or after t and interpolates from the key before it; outside the keys the
// nearest end value holds. With keys (0, 1) and (1, 0), t = 0.25 gives 1 + (0 - 1) * 0.25 = 0.75.
// The search relies on keys in time order, which lifeKeys enforces.
float LifeCurve::at(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        auto [t1, v1] = keys[i];
        // Two keys at the same time make a jump: with (0, 1), (0.5, 1), (0.5, 0), (1, 0), t = 0.5
        // still reads 1, while t = 0.6 falls in the last segment and reads 0.
        if (t <= t1) {
            auto [t0, v0] = keys[i - 1];
            return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
        }
    }
    return keys.back().second;
}

// Same search as LifeCurve::at, blending colours instead of numbers. White is the neutral result,
// since drawing multiplies this colour onto the particle's own.
Color LifeGradient::at(float t) const {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, c1] = keys[i];
        if (t <= t1) {
            const auto& [t0, c0] = keys[i - 1];
            return t1 > t0 ? Color::lerp(c0, c1, (t - t0) / (t1 - t0)) : c1;
        }
    }
    return keys.back().second;
}

namespace {

using Json = nlohmann::json;
using Bad = json_asset::Problem;
using json_asset::index;
using json_asset::join;

// Every key of an object must be one we know, so that a misspelt setting is reported, not ignored.
void onlyKeys(const Json& j, const std::string& path, std::initializer_list<std::string_view> known) {
    // Iterator keys exist only for JSON objects, so callers check the type before calling this.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            throw Bad{join(path, it.key()), "unknown setting"};
}

using json_asset::number;

// What one effect may ask for: far beyond any effect of the game (a few hundred particles), and small
// enough that every frame's emission stays a short loop.
constexpr int kMaxCount = 10000;
// Bounds how many cycles one frame can run: a looping emitter at this duration goes through about
// 16 cycles in a 0.016 s frame.
constexpr float kMinDuration = 0.001f;
// Must be changed together with kMinDuration. It is spelled out because std::to_string would print
// 0.001000.
constexpr const char* kMinDurationText = "0.001";

float nonNegative(const Json& j, const std::string& path) {
    float v = number(j, path);
    if (v < 0) throw Bad{path, "must not be negative"};
    return v;
}

bool flag(const Json& j, const std::string& path) {
    if (!j.is_boolean()) throw Bad{path, "expected true or false"};
    return j.get<bool>();
}

Color color(const Json& j, const std::string& path) {
    Color c;
    // The type test comes first because get<std::string> throws the library's own exception on
    // other types, which would lose the path and message given here.
    if (!j.is_string() || !parseHexColor(j.get<std::string>(), c))
        throw Bad{path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""};
    return c;
}

// A number, or [min, max].
FloatRange range(const Json& j, const std::string& path) {
    if (j.is_number()) {
        const float v = number(j, path);
        // A single number becomes both ends, so 2 reads as {2, 2} and pick returns exactly 2.
        return {v, v};
    }
    if (!j.is_array() || j.size() != 2) throw Bad{path, "expected a number or [min, max]"};
    FloatRange r{number(j[0], index(path, 0)), number(j[1], index(path, 1))};
    // Equal ends are accepted; [3, 1] is refused rather than swapped.
    if (r.max < r.min) throw Bad{path, "max is below min"};
    return r;
}

FloatRange nonNegativeRange(const Json& j, const std::string& path) {
    FloatRange r = range(j, path);
    // Checking min is enough, as range has already made sure max isn't below it.
    if (r.min < 0) throw Bad{path, "must not be negative"};
    return r;
}

Vec2 vec2(const Json& j, const std::string& path) {
    if (!j.is_array() || j.size() != 2) throw Bad{path, "expected [x, y]"};
    return {number(j[0], index(path, 0)), number(j[1], index(path, 1))};
}

// [[t, value], ...] with t in 0..1 and never going back.
template <class Value, class Read>
std::vector<std::pair<float, Value>> lifeKeys(const Json& j, const std::string& path, Read read) {
    // An empty list is an error here; a curve without keys comes from leaving the setting out.
    if (!j.is_array() || j.empty()) throw Bad{path, "expected a list of [t, value] keys"};
    std::vector<std::pair<float, Value>> keys;
    for (std::size_t i = 0; i < j.size(); ++i) {
        std::string at = index(path, i);
        if (!j[i].is_array() || j[i].size() != 2) throw Bad{at, "expected [t, value]"};
        float t = number(j[i][0], index(at, 0));
        if (t < 0 || t > 1) throw Bad{index(at, 0), "t must be within 0..1"};
        // Equal times pass, which is how a file writes a sudden change; only a step backwards is
        // refused.
        if (!keys.empty() && t < keys.back().first) throw Bad{index(at, 0), "keys must be in time order"};
        // The caller's reader checks the value, so sizes and colours share this loop and report
        // the path of the exact element.
        keys.emplace_back(t, read(j[i][1], index(at, 1)));
    }
    return keys;
}

ParticleEmitter::Shape shape(const Json& j, const std::string& path) {
    if (!j.is_object()) throw Bad{path, "expected an object"};
    onlyKeys(j, path,
             {"type", "radius", "edge", "radial", "even", "angle", "direction", "spread", "size", "length",
              "offset"});
    ParticleEmitter::Shape s;
    std::string type = "point";
    if (j.contains("type")) {
        if (!j["type"].is_string()) throw Bad{join(path, "type"), "expected a shape name"};
        type = j["type"].get<std::string>();
    }
    // The default spread of 360 suits a point, which emits every way. Other shapes start at 0 so
    // that their particles keep the shape's direction. This has to happen before "spread" is read
    // below, or it would wipe out the file's value.
    if (type != "point") s.spread = 0;
    if (type == "point") {
        s.type = ParticleEmitter::ShapeType::Point;
    } else if (type == "circle") {
        s.type = ParticleEmitter::ShapeType::Circle;
    } else if (type == "cone") {
        s.type = ParticleEmitter::ShapeType::Cone;
    } else if (type == "box") {
        s.type = ParticleEmitter::ShapeType::Box;
    } else if (type == "line") {
        s.type = ParticleEmitter::ShapeType::Line;
    } else {
        throw Bad{join(path, "type"), "unknown shape '" + type + "' (point, circle, cone, box, line)"};
    }
    if (j.contains("radius")) s.radius = nonNegative(j["radius"], join(path, "radius"));
    if (j.contains("edge")) s.edge = flag(j["edge"], join(path, "edge"));
    if (j.contains("radial")) s.radial = flag(j["radial"], join(path, "radial"));
    if (j.contains("even")) s.even = flag(j["even"], join(path, "even"));
    if (j.contains("angle")) {
        s.angle = number(j["angle"], join(path, "angle"));
        // The angle is measured to either side of the direction, so 180 already covers the full
        // circle.
        if (s.angle < 0 || s.angle > 180) throw Bad{join(path, "angle"), "must be within 0..180"};
    }
    if (j.contains("direction")) s.direction = number(j["direction"], join(path, "direction"));
    if (j.contains("spread")) {
        s.spread = number(j["spread"], join(path, "spread"));
        if (s.spread < 0 || s.spread > 360) throw Bad{join(path, "spread"), "must be within 0..360"};
    }
    if (j.contains("size")) {
        s.size = vec2(j["size"], join(path, "size"));
        if (s.size.x < 0 || s.size.y < 0) throw Bad{join(path, "size"), "must not be negative"};
    }
    if (j.contains("length")) s.length = nonNegative(j["length"], join(path, "length"));
    if (j.contains("offset")) s.offset = vec2(j["offset"], join(path, "offset"));
    return s;
}

// Fills the emitter in place, with base as the path prefix for errors. The caller passes a fresh
// emitter, since bursts are appended to whatever the list already holds. A throw leaves it partly
// filled.
void readEmitter(const Json& j, const std::string& base, ParticleEmitter& s) {
    // A file holding a single emitter has an empty base, so the root is shown as "/" in the
    // message.
    if (!j.is_object()) throw Bad{base.empty() ? "/" : base, "expected an object"};
    onlyKeys(j, base, {"duration",        "looping",       "rate",       "bursts",       "maxParticles",
                       "shape",           "startLifetime", "startSpeed", "startSize",    "startRotation",
                       "rotationSpeed",   "flutter",       "startColor", "tintable",     "gravity",
                       "acceleration",    "drag",          "space",      "sizeOverLife", "colorOverLife",
                       "alignToVelocity", "stretch",       "sprite"});
    if (j.contains("duration")) {
        s.duration = number(j["duration"], join(base, "duration"));
        // Zero and negative values get their own message; the next check catches positive ones
        // that are too short, such as 0.0005.
        if (s.duration <= 0) throw Bad{join(base, "duration"), "must be above 0"};
        // A looping cycle shorter than this would be restarted without end within one frame.
        if (s.duration < kMinDuration)
            throw Bad{join(base, "duration"), "must be at least " + std::string(kMinDurationText) + " s"};
    }
    if (j.contains("looping")) s.looping = flag(j["looping"], join(base, "looping"));
    if (j.contains("rate")) {
        s.rate = nonNegative(j["rate"], join(base, "rate"));
        // Emission loops over every particle due in a frame, even those dropped because
        // maxParticles is reached, so the rate needs its own limit.
        if (s.rate > kMaxCount)
            throw Bad{join(base, "rate"), "must be at most " + std::to_string(kMaxCount) + " a second"};
    }
    if (j.contains("bursts")) {
        const Json& b = j["bursts"];
        if (!b.is_array()) throw Bad{join(base, "bursts"), "expected a list of {\"time\", \"count\"}"};
        for (std::size_t i = 0; i < b.size(); ++i) {
            std::string at = index(join(base, "bursts"), i);
            if (!b[i].is_object()) throw Bad{at, "expected {\"time\", \"count\"}"};
            onlyKeys(b[i], at, {"time", "count", "position"});
            if (!b[i].contains("time")) throw Bad{join(at, "time"), "missing"};
            if (!b[i].contains("count")) throw Bad{join(at, "count"), "missing"};
            ParticleEmitter::Burst burst;
            burst.time = nonNegative(b[i]["time"], join(at, "time"));
            // Emission takes bursts from the start of a stretch up to, but not including, its end,
            // and a stretch never passes the duration. With a duration of 1, a burst at 1 would
            // never fire, while one at 0.99 does. If the file gives no duration, the default of 1
            // applies here.
            if (burst.time >= s.duration)
                throw Bad{join(at, "time"), "must be before the end of the duration"};
            burst.count =
                json_asset::whole(b[i]["count"], join(at, "count"), 0, "expected a whole number, 0 or more");
            if (burst.count > kMaxCount)
                throw Bad{join(at, "count"), "must be at most " + std::to_string(kMaxCount)};
            if (b[i].contains("position")) burst.position = vec2(b[i]["position"], join(at, "position"));
            s.bursts.push_back(burst);
        }
    }
    if (j.contains("maxParticles")) {
        // Once this many particles of the emitter are alive, new ones are dropped until some
        // expire.
        s.maxParticles = json_asset::whole(j["maxParticles"], join(base, "maxParticles"), 1,
                                           "expected a whole number above 0");
        if (s.maxParticles > kMaxCount)
            throw Bad{join(base, "maxParticles"), "must be at most " + std::to_string(kMaxCount)};
    }
    if (j.contains("shape")) s.shape = shape(j["shape"], join(base, "shape"));
    if (j.contains("startLifetime")) {
        s.lifetime = range(j["startLifetime"], join(base, "startLifetime"));
        // Drawing divides a particle's age by its lifetime, so zero must not get through. The
        // lower end is enough to check.
        if (s.lifetime.min <= 0) throw Bad{join(base, "startLifetime"), "must be above 0"};
    }
    // Negative speeds are allowed and send a particle opposite to its direction.
    if (j.contains("startSpeed")) s.speed = range(j["startSpeed"], join(base, "startSpeed"));
    if (j.contains("startSize")) s.size = nonNegativeRange(j["startSize"], join(base, "startSize"));
    if (j.contains("startRotation")) s.rotation = range(j["startRotation"], join(base, "startRotation"));
    if (j.contains("rotationSpeed")) s.rotationSpeed = range(j["rotationSpeed"], join(base, "rotationSpeed"));
    if (j.contains("flutter")) s.flutter = nonNegativeRange(j["flutter"], join(base, "flutter"));
    if (j.contains("startColor")) {
        const Json& c = j["startColor"];
        // The default list already holds white; without clearing it, a file asking for red alone
        // would get a mix of white and red.
        s.startColors.clear();
        if (c.is_array()) {
            // Spawning takes a colour from this list by index without testing for an empty one, so
            // at least one must be present.
            if (c.empty()) throw Bad{join(base, "startColor"), "expected a colour or a list of colours"};
            for (std::size_t i = 0; i < c.size(); ++i)
                s.startColors.push_back(color(c[i], index(join(base, "startColor"), i)));
        } else {
            s.startColors.push_back(color(c, join(base, "startColor")));
        }
    }
    if (j.contains("tintable")) s.tintable = flag(j["tintable"], join(base, "tintable"));
    if (j.contains("gravity")) s.gravity = number(j["gravity"], join(base, "gravity"));
    if (j.contains("acceleration")) s.acceleration = vec2(j["acceleration"], join(base, "acceleration"));
    if (j.contains("drag")) s.drag = nonNegative(j["drag"], join(base, "drag"));
    if (j.contains("space")) {
        const Json& sp = j["space"];
        // Comparing the JSON value directly also covers wrong types: a number equals neither
        // string and ends in the error below.
        if (sp == "world")
            s.space = ParticleEmitter::Space::World;
        else if (sp == "local")
            s.space = ParticleEmitter::Space::Local;
        else
            throw Bad{join(base, "space"), "expected \"world\" or \"local\""};
    }
    // A curve may rise above 1, which enlarges the particle beyond its start size; only negative
    // factors are refused.
    if (j.contains("sizeOverLife"))
        s.sizeOverLife.keys = lifeKeys<float>(j["sizeOverLife"], join(base, "sizeOverLife"), nonNegative);
    if (j.contains("colorOverLife"))
        s.colorOverLife.keys = lifeKeys<Color>(j["colorOverLife"], join(base, "colorOverLife"), color);
    if (j.contains("alignToVelocity"))
        s.alignToVelocity = flag(j["alignToVelocity"], join(base, "alignToVelocity"));
    if (j.contains("stretch")) s.stretch = nonNegative(j["stretch"], join(base, "stretch"));

    // The sprite is looked up even when the file names none, so an emitter also fails to read if
    // this default can't be found.
    std::string spriteName = "particle_circle";
    if (j.contains("sprite")) {
        if (!j["sprite"].is_string()) throw Bad{join(base, "sprite"), "expected a sprite name"};
        spriteName = j["sprite"].get<std::string>();
    }
    std::string spriteError;
    s.sprite = AssetCache::get<Sprite>(spriteName, spriteError);
    if (!s.sprite) throw Bad{join(base, "sprite"), spriteError};
}

// A file is one emitter, or {"emitters": [...]} for several that play together.
void read(const Json& j, ParticleData& effectData) {
    if (j.is_object() && j.contains("emitters")) {
        // Settings can't be shared beside the list: a "duration" next to "emitters" is reported as
        // unknown and belongs inside each emitter.
        onlyKeys(j, "", {"emitters"});
        const Json& list = j["emitters"];
        if (!list.is_array() || list.empty()) throw Bad{"/emitters", "expected a list of emitters"};
        for (std::size_t i = 0; i < list.size(); ++i) {
            // A new emitter for each element keeps bursts and other settings from carrying over to
            // the next one.
            ParticleEmitter e;
            readEmitter(list[i], index("/emitters", i), e);
            effectData.emitters.push_back(std::move(e));
        }
        return;
    }
    ParticleEmitter e;
    // A root that isn't an object also lands here, and readEmitter reports it.
    readEmitter(j, "", e);
    effectData.emitters.push_back(std::move(e));
}

}  // namespace

namespace {

std::shared_ptr<ParticleData> parse(std::string_view text, const std::string& file, std::string& error) {
    return json_asset::parse<ParticleData>(text, file, error,
                                           [](const Json& j, ParticleData& a) { read(j, a); });
}

}  // namespace

std::shared_ptr<const ParticleData> ParticleData::fromText(std::string_view text, const std::string& file,
                                                           std::string& error) {
    // The result becomes a pointer to const, so holders can share one effect without altering it.
    return parse(text, file, error);
}

std::shared_ptr<const ParticleData> ParticleData::load(const std::string& name, std::string& error) {
    // Uses the same read as fromText, so a file and a text follow identical rules.
    return json_asset::load<ParticleData>(AssetPaths::effect(name), name, "effect file", error,
                                          [](const Json& j, ParticleData& a) { read(j, a); });
}

}  // namespace pm
