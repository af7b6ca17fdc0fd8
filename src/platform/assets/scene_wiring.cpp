/*
 * Copies a component's settings from layered JSON into its fields. Each read goes through find,
 * which notes the key and picks the value from the last layer that has it; a plain value is stored
 * only if it passes its checks, otherwise a problem is added with its file and position. Object
 * references and events cannot be linked yet, so they are queued with the address of the field or
 * a setter, and a later pass fills them in. reportUnknownKeys relies on the noted keys and so
 * belongs after all reads. The method tables collect what event calls may name.
 */
#include "platform/assets/scene_wiring.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace pm::loader {

// `layers` must hold at least one layer, lowest priority first, because errors without a position
// fall back to the first. The problem list, the queue and the method table are kept as references
// and must outlive this object.
SettingsWiring::SettingsWiring(std::vector<const Layer*> layers, std::string componentType,
                               Problems& problems, std::vector<Pending>& pending, MethodTable& methods)
    : layers_(std::move(layers)),
      type_(std::move(componentType)),
      problems_(problems),
      pending_(pending),
      methods_(methods) {}

// Searches from the last layer back, so later layers win: with speed 3 in the first and 5 in the
// second, the result is 5. A key found nowhere gives no layer and no value; an explicit null gives
// a layer but no value.
SettingsWiring::Found SettingsWiring::find(std::string_view key) {
    // Noted even when no layer has the key, so that it counts as known and can be suggested for a
    // misspelt one.
    if (std::find(asked_.begin(), asked_.end(), key) == asked_.end()) asked_.emplace_back(key);
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        const auto& settings = (*it)->settings->get_ref<const json::object_t&>();  // layers are objects
        auto f = settings.find(key);
        if (f == settings.end()) continue;
        Found found;
        found.layer = *it;
        found.pointer = pointerJoin((*it)->pointer, key);
        // The search ends at a null too, so a null in a later layer hides the value of an earlier
        // one: 3 below and null above leaves the component's default, not 3.
        found.value = f->second.is_null() ? nullptr : &f->second;  // null keeps the component's own default
        return found;
    }
    return {};
}

// A setting without a layer has no position of its own, so the message goes to the start of the
// first layer.
void SettingsWiring::fail(const Found& at, std::string_view message) {
    const Layer* layer = at.layer ? at.layer : layers_.front();
    problems_.add(*layer->file, at.layer ? at.pointer : layer->pointer, message);
}

// Needs a setting with a value, since it describes what was found; callers return earlier when the
// value is null.
void SettingsWiring::expected(const Found& at, std::string_view what) {
    fail(at, "expected " + std::string(what) + ", got " + describe(*at.value));
}

// `pointer` is separate from `at` so that a bad number inside an array is reported at its own
// index.
bool SettingsWiring::readNumber(const Found& at, const json& v, std::string_view pointer, float& out) {
    if (toFloat(v, out)) return true;
    problems_.add(*at.layer->file, pointer,
                  v.is_number() ? "number out of range" : "expected a number, got " + describe(v));
    return false;
}

namespace {
// Positions, offsets and sizes that components take: a scene is tens of units and a screen a few
// thousand pixels across; 1e9 or 1e20 is a typo that would leave a station unplayable.
constexpr float kMaxCoordinate = 100000;
constexpr const char* kCoordinateRange = "out of range: each number must be within 100000 either way";
// Written as "not within the limit" rather than "above the limit", so that NaN, for which every
// comparison is false, is refused as well.
bool saneCoordinates(std::initializer_list<float> values) {
    for (float v : values)
        if (!(std::abs(v) <= kMaxCoordinate)) return false;
    return true;
}
}  // namespace

void SettingsWiring::number(std::string_view key, float& v) {
    Found f = find(key);
    if (!f.value) return;
    float out;
    if (readNumber(f, *f.value, f.pointer, out)) v = out;
}

void SettingsWiring::number(std::string_view key, int& v) {
    Found f = find(key);
    if (!f.value) return;
    int out;
    // A number that toInt refuses is sorted by comparing it with its floor: 3000000000 equals its
    // floor, so it is whole but too big, while 2.5 does not and gets the message about whole
    // numbers.
    if (toInt(*f.value, out))
        v = out;
    else if (f.value->is_number() && f.value->get<double>() == std::floor(f.value->get<double>()))
        fail(f, "number out of range");
    else
        expected(f, "a whole number");
}

void SettingsWiring::flag(std::string_view key, bool& v) {
    Found f = find(key);
    if (!f.value) return;
    if (!f.value->is_boolean()) return expected(f, "true or false");
    v = f.value->get<bool>();
}

void SettingsWiring::text(std::string_view key, std::string& v) {
    Found f = find(key);
    if (!f.value) return;
    if (!f.value->is_string()) return expected(f, "a string");
    v = f.value->get<std::string>();
}

void SettingsWiring::texts(std::string_view key, std::vector<std::string>& v) {
    Found f = find(key);
    if (!f.value) return;
    if (!f.value->is_array()) return expected(f, "an array of strings");
    // Collected aside so that one bad entry leaves the component's list as it was. The loop still
    // runs to the end and reports each bad entry.
    std::vector<std::string> out;
    bool ok = true;
    const auto& list = elements(*f.value);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& e = list[i];
        if (e.is_string())
            out.push_back(e.get<std::string>());
        else
            ok = false,
            problems_.add(*f.layer->file, pointerJoin(f.pointer, i), "expected a string, got " + describe(e));
    }
    if (ok) v = std::move(out);
}

void SettingsWiring::vec2(std::string_view key, Vec2& v) {
    Found f = find(key);
    if (!f.value) return;
    const auto& j = elements(*f.value);
    if (!f.value->is_array() || j.size() != 2) return expected(f, "[x, y]");
    Vec2 out;
    // Stops at the first bad number, so a vector with two bad ones gets one report.
    if (!readNumber(f, j[0], pointerJoin(f.pointer, 0), out.x) ||
        !readNumber(f, j[1], pointerJoin(f.pointer, 1), out.y))
        return;
    if (!saneCoordinates({out.x, out.y})) return fail(f, kCoordinateRange);
    v = out;
}

void SettingsWiring::vec3(std::string_view key, Vec3& v) {
    Found f = find(key);
    if (!f.value) return;
    const auto& j = elements(*f.value);
    if (!f.value->is_array() || j.size() < 2 || j.size() > 3) return expected(f, "[x, y] or [x, y, z]");
    Vec3 out = v;  // two numbers keep z
    bool ok = readNumber(f, j[0], pointerJoin(f.pointer, 0), out.x);
    // readNumber stands to the left of && so that it still runs after an earlier failure and each
    // bad number is reported.
    ok = readNumber(f, j[1], pointerJoin(f.pointer, 1), out.y) && ok;
    if (j.size() == 3) ok = readNumber(f, j[2], pointerJoin(f.pointer, 2), out.z) && ok;
    if (!ok) return;
    if (!saneCoordinates({out.x, out.y, out.z})) return fail(f, kCoordinateRange);
    v = out;
}

void SettingsWiring::color(std::string_view key, Color& v) {
    Found f = find(key);
    if (!f.value) return;
    // A string must be a hex colour; an array gives the components as numbers from 0 to 1.
    if (f.value->is_string()) {
        Color c;
        if (!parseHexColor(f.value->get_ref<const std::string&>(), c))
            return fail(f, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        v = c;
        return;
    }
    const auto& j = elements(*f.value);
    if (!f.value->is_array() || j.size() < 3 || j.size() > 4)
        return expected(f, "\"#RRGGBB\" or [r, g, b] or [r, g, b, a]");
    // Alpha starts at 1, so [1, 0, 0] becomes opaque red.
    float c[4] = {1, 1, 1, 1};
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!readNumber(f, j[i], pointerJoin(f.pointer, i), c[i]))
            ok = false;
        else if (c[i] < 0 || c[i] > 1) {
            problems_.add(*f.layer->file, pointerJoin(f.pointer, i), "colour components go from 0 to 1");
            ok = false;
        }
    }
    if (ok) v = {c[0], c[1], c[2], c[3]};
}

void SettingsWiring::points(std::string_view key, std::vector<Vec2>& v) {
    Found f = find(key);
    if (!f.value) return;
    if (!f.value->is_array()) return expected(f, "an array of [x, y] points");
    // All or nothing: a bad point is reported and skipped, and the field is replaced only if every
    // point was good.
    std::vector<Vec2> out;
    bool ok = true;
    const auto& list = elements(*f.value);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& p = list[i];
        const auto& xy = elements(p);
        std::string at = pointerJoin(f.pointer, i);
        if (!p.is_array() || xy.size() != 2) {
            problems_.add(*f.layer->file, at, "expected [x, y], got " + describe(p));
            ok = false;
            continue;
        }
        Vec2 q;
        if (readNumber(f, xy[0], pointerJoin(at, 0), q.x) && readNumber(f, xy[1], pointerJoin(at, 1), q.y))
            out.push_back(q);
        else
            ok = false;
    }
    if (ok) v = std::move(out);
}

// For checks that the component makes itself. The lookup puts the message at the layer that
// supplied the value.
void SettingsWiring::error(std::string_view key, std::string message) {
    Found f = find(key);
    // The key is in no layer, so the message points to where it would stand in the first one.
    if (!f.layer) f.layer = layers_.front(), f.pointer = pointerJoin(f.layer->pointer, key);
    fail(f, withDisplayPaths(std::move(message)));  // a component's own check may name files by full path
}

// False for an explicit null as well as for a missing key. Asking also marks the key as known.
bool SettingsWiring::has(std::string_view key) {
    return find(key).value != nullptr;
}

// Gives 0 for a value that is not an array, without a report; the call that reads the list reports
// the wrong type.
std::size_t SettingsWiring::listSize(std::string_view key) {
    const json* v = find(key).value;
    return v && v->is_array() ? v->size() : 0;
}

// The caller must fill in the target at once, because the next entry added to the queue may move
// this one. The entry points into the JSON and the layer, so both must live until the references
// are resolved.
Pending& SettingsWiring::defer(Pending::Kind kind, const Found& at) {
    Pending& p = pending_.emplace_back();
    p.kind = kind;
    p.value = at.value;
    p.layer = at.layer;
    p.pointer = at.pointer;
    return p;
}

void SettingsWiring::object(std::string_view key, GameObject*& v) {
    Found f = find(key);
    if (!f.value) return;
    if (!f.value->is_string()) return expected(f, "the name or path of an object");
    // The address of the field is kept and written in the later pass, so the component must not
    // move or be freed before then.
    defer(Pending::Kind::Object, f).object = &v;
}

void SettingsWiring::objects(std::string_view key, std::vector<GameObject*>& v) {
    Found f = find(key);
    if (!f.value) return;
    if (!f.value->is_array()) return expected(f, "an array of object names or paths");
    // Only the array itself is checked here; entries that are not strings are reported one by one
    // when they are looked up.
    defer(Pending::Kind::Objects, f).objects = &v;
}

// The setter runs in the later pass and answers whether the object has the component; `type`
// serves to name that component in the message.
void SettingsWiring::componentRef(std::string_view key, const std::type_info& type, ComponentSetter set) {
    Found f = find(key);
    if (!f.value) return;
    if (!f.value->is_string()) return expected(f, "the name or path of an object");
    Pending& p = defer(Pending::Kind::Component, f);
    p.type = &type;
    p.setOne = std::move(set);
}

// Neither function is called here: the later pass first resizes the list and then sets the entries
// by index.
void SettingsWiring::componentList(std::string_view key, const std::type_info& type,
                                   std::function<void(std::size_t)> resize,
                                   std::function<bool(std::size_t, GameObject&)> set) {
    Found f = find(key);
    if (!f.value) return;
    if (!f.value->is_array()) return expected(f, "an array of object names or paths");
    Pending& p = defer(Pending::Kind::Components, f);
    p.type = &type;
    p.resize = std::move(resize);
    p.setAt = std::move(set);
}

namespace {
// Loaders are written by others; a throwing one must not take loading down.
bool loadAsset(const std::function<bool(const std::string&, std::string&)>& load, const std::string& name,
               std::string& error) {
    try {
        return load(name, error);
    } catch (const std::exception& e) {
        // Replaces anything the loader had written to `error` before it threw.
        error = e.what();
    } catch (...) {
        error = "the loader failed";
    }
    return false;
}
}  // namespace

// Assets do not depend on other objects, so they load right away instead of being queued. A loader
// may fail without giving a reason; the message then names just the asset.
void SettingsWiring::assetRef(std::string_view key, AssetSetter set) {
    Found f = find(key);
    if (!f.value) return;
    if (!f.value->is_string()) return expected(f, "an asset name");
    std::string name = f.value->get<std::string>(), error;
    if (!loadAsset(set, name, error))
        fail(f, "cannot load '" + name + "'" + (error.empty() ? "" : ": " + withDisplayPaths(error)));
}

void SettingsWiring::assetList(std::string_view key, std::function<void(std::size_t)> resize,
                               std::function<bool(std::size_t, const std::string&, std::string&)> set) {
    Found f = find(key);
    if (!f.value) return;
    if (!f.value->is_array()) return expected(f, "an array of asset names");
    const auto& j = elements(*f.value);
    // Sized before anything loads, so each asset keeps the index it has in the file even when an
    // earlier entry is bad.
    resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        std::string at = pointerJoin(f.pointer, i);
        if (!j[i].is_string()) {
            problems_.add(*f.layer->file, at, "expected an asset name, got " + describe(j[i]));
            continue;
        }
        std::string name = j[i].get<std::string>(), error;
        // Fixes the index, so that the setter with three parameters fits loadAsset, which passes
        // two.
        auto one = [&](const std::string& n, std::string& e) { return set(i, n, e); };
        if (!loadAsset(one, name, error))
            problems_.add(
                *f.layer->file, at,
                "cannot load '" + name + "'" + (error.empty() ? "" : ": " + withDisplayPaths(error)));
    }
}

void SettingsWiring::method(std::string_view name, std::function<void()> fn) {
    methods_.add(name, std::move(fn));
}
void SettingsWiring::method(std::string_view name, std::function<void(int)> fn) {
    methods_.add(name, std::move(fn));
}

void SettingsWiring::event(std::string_view key, Event& e) {
    Found f = find(key);
    if (!f.value) return;
    if (!f.value->is_array() && !f.value->is_object())
        return expected(f, "a list of {\"target\", \"method\"} calls");
    // The calls inside are not looked at yet, because their targets may not exist; bindEvent
    // checks them later.
    defer(Pending::Kind::Event, f).event = &e;
}

// Call this after the component has made all its reads, since a key that nobody asked for counts
// as unknown. Each layer is checked, so a misspelt key is reported in the file that contains it.
void SettingsWiring::reportUnknownKeys() {
    for (const Layer* layer : layers_) {
        for (auto& [key, value] : layer->settings->items()) {
            // "type" is accepted without being asked for only in a base layer; elsewhere it is
            // treated like any other key.
            if (layer->base && key == "type") continue;
            if (std::find(asked_.begin(), asked_.end(), key) != asked_.end()) continue;
            // "enabled" and "comment" are left out of the suggestions, so a component that asked
            // for nothing else is described as taking no settings.
            std::vector<std::string> known;
            for (auto& k : asked_)
                if (k != "enabled" && k != "comment") known.push_back(k);
            std::string message = "unknown setting '" + key + "' for " + type_;
            if (known.empty()) {
                message += " (it takes no settings)";
            } else {
                std::string hint = closestMatch(key, known);
                if (!hint.empty()) message += " (did you mean '" + hint + "'?)";
                message += "; it takes: ";
                for (std::size_t i = 0; i < known.size(); ++i) message += (i ? ", " : "") + known[i];
            }
            problems_.add(*layer->file, pointerJoin(layer->pointer, key), message);
        }
    }
}

// Returns null for an unknown name. The pointer leads into the table, so use it before more
// methods are added.
const MethodTable::Entry* MethodTable::find(std::string_view name) const {
    for (auto& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

// Names each form separately: a method Add with both forms is listed as "Add, Add(int)".
std::string MethodTable::list() const {
    std::string out;
    for (auto& e : entries) {
        if (e.plain) out += (out.empty() ? "" : ", ") + e.name;
        if (e.withInt) out += (out.empty() ? "" : ", ") + e.name + "(int)";
    }
    return out;
}

// Finds the entry or appends a new one, so both forms of a method share one entry and the table
// keeps the order of registration.
MethodTable::Entry& MethodTable::entry(std::string_view name) {
    for (auto& e : entries)
        if (e.name == name) return e;
    auto& e = entries.emplace_back();
    e.name = name;
    return e;
}

// The first registration wins: if two components on an object both offer Reset, events call the
// one that was wired first.
void MethodTable::add(std::string_view name, std::function<void()> fn) {
    auto& e = entry(name);
    if (!e.plain) e.plain = std::move(fn);
}

// Filled independently of the plain form, so adding one never replaces the other.
void MethodTable::add(std::string_view name, std::function<void(int)> fn) {
    auto& e = entry(name);
    if (!e.withInt) e.withInt = std::move(fn);
}

}  // namespace pm::loader
