/*
 * Feeds arbitrary text or bytes to the loaders and parsers of the game's data and judges how they
 * answer. A target takes one input and returns an empty string when the parser kept its promises,
 * or a sentence naming the broken one. Refusing bad input is therefore a good result, as long as
 * the refusal is properly reported. The targets are listed by name in one table, which findTarget
 * searches, while setUp prepares the component registry and quiets the log for the whole process.
 */
#include "fuzz/fuzz_targets.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "game/component_types.h"
#include "platform/app/url_opener.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/sprite_settings.h"
#include "platform/assets/svg_check.h"
#include "platform/assets/svg_size.h"
#include "platform/audio/ogg_vorbis_info.h"
#include "platform/core/asset_cache.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs_format.h"
#include "platform/render/animation_set.h"
#include "platform/render/particle_data.h"
#include "platform/render/particle_effect.h"
#include "shell/mob_ads_network.h"

namespace pm::fuzz {

namespace {

// Newline and tab count as control bytes too. The cast matters where char is signed: a UTF-8 byte
// such as 0xC3 would be negative there and pass for a value below 0x20.
bool hasControlByte(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

// A failed load says why, one line per problem, each naming a file of the asset folder; a load that
// worked says nothing.
std::string loadOutcome(bool loaded, const std::string& errors, bool manyLines) {
    // Past these two checks, errors holds text exactly when the load failed, so a successful load
    // skips the loop and returns empty.
    if (loaded && !errors.empty()) return "loaded, yet reported: " + errors;
    if (!loaded && errors.empty()) return "failed without a word";
    std::size_t start = 0;
    while (start < errors.size()) {
        // With manyLines, find gives npos on the last line and min clamps it to the size: "a\nb"
        // yields 0 to 1, then 2 to 3, and start 4 ends the loop. Without it the whole text is one
        // line, so a newline inside is reported as a control byte.
        const std::size_t end = manyLines ? std::min(errors.find('\n', start), errors.size()) : errors.size();
        const std::string line = errors.substr(start, end - start);
        if (hasControlByte(line)) return "a problem line that is not one line: " + line;
        if (manyLines && line.rfind("assets/", 0) != 0) return "a problem line naming no file: " + line;
        start = end + 1;
    }
    return {};
}

std::string scene(std::string_view input) {
    std::string errors;
    std::unique_ptr<Scene> loaded = loadSceneText("Fuzz", input, errors);
    // The tree is shut down while the scene still owns it; the pointer stays non-null, so the
    // verdict below still sees a successful load.
    if (loaded) loaded->root().shutDown();
    return loadOutcome(loaded != nullptr, errors, true);
}

std::string prefab(std::string_view input) {
    std::string errors;
    std::unique_ptr<GameObject> loaded = loadPrefabText("Fuzz", input, errors);
    if (loaded) loaded->shutDown();
    return loadOutcome(loaded != nullptr, errors, true);
}

// Whatever is read is written back as it was: a save never loses a value it loaded.
std::string prefs(std::string_view input) {
    PrefValues values;
    // A refusal ends here and is fine only if nothing was left in values.
    if (!parsePrefs(input, values).empty()) return values.empty() ? "" : "refused, yet kept values";
    PrefValues again;
    // Parsed into a fresh map and compared by value, so the saved text may be laid out differently
    // from the input.
    if (std::string problem = parsePrefs(formatPrefs(values), again); !problem.empty())
        return "its own file is refused: " + problem;
    if (again != values) return "values changed through a save";
    return {};
}

// An effect that loads is also played for a second of frames: no number it holds may stall the
// simulation or take it into undefined behaviour.
std::string effect(std::string_view input) {
    std::string error;
    auto data = ParticleData::fromText(input, "fuzz.json", error);
    // The name handed in is a bare "fuzz.json", so the check for an "assets/" prefix is left off.
    if (std::string outcome = loadOutcome(data != nullptr, error, false); !outcome.empty()) return outcome;
    if (!data) return {};
    GameObject object("FX");
    auto& fx = object.addComponent<ParticleEffect>();
    fx.effectData = data;
    fx.seed = 7;
    fx.play();
    // Sixty steps of 1/60 make the one second; only particles present after the last step are
    // examined.
    for (int frame = 0; frame < 60; ++frame) fx.advance(1 / 60.f, 1 / 60.f);
    for (std::size_t e = 0; e < data->emitters.size(); ++e)
        for (const auto& p : fx.particles(e))
            if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y))
                return "a particle left the world";
    return {};
}

std::string animation(std::string_view input) {
    std::string error;
    auto set = AnimationSet::fromText(input, "fuzz.json", error);
    return loadOutcome(set != nullptr, error, false);
}

std::string svg(std::string_view input) {
    SvgSize size;
    const std::string problem = readSvgSize(input, size);
    // Infinity passes the test for being above zero, so finiteness is asked for separately.
    if (problem.empty() &&
        !(std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 && size.height > 0))
        return "a size that is not positive and finite";
    if (!problem.empty() && (size.width != 0 || size.height != 0)) return "refused, yet gave a size";
    // Run on refused input as well. Its result is not judged: the call only has to come back.
    svgDamage(input);
    return {};
}

// Publisher settings: a refusal is one line naming the file; what is accepted holds a package name the
// store link would open (or none).
std::string ads(std::string_view input) {
    MobAdsNetwork facade;
    std::string error;
    const bool loaded = facade.loadSettingsText("ads", input, error);
    if (std::string outcome = loadOutcome(loaded, error, true); !outcome.empty()) return outcome;
    // An empty package name is accepted, as it means none was set.
    if (loaded && !facade.PackageName.empty() && !isValidPackageName(facade.PackageName))
        return "accepted a package name the store link refuses";
    return {};
}

// sprites.json: every problem one line naming the file; whatever is kept is in range.
std::string spriteSettingsTarget(std::string_view input) {
    // Settings and problems come back together, so kept entries are checked even when other lines
    // were reported.
    const SpriteSettings s = parseSpriteSettings(input, "assets/sprites/sprites.json");
    for (const std::string& line : s.problems) {
        if (hasControlByte(line)) return "a problem line that is not one line: " + line;
        if (line.rfind("assets/sprites/sprites.json: ", 0) != 0)
            return "a problem line naming no file: " + line;
    }
    for (const auto& [name, set] : s.byName) {
        // Written as a negated range so that NaN is caught: NaN >= 1 is false, which makes the
        // whole test true. Both ends, 1 and 10000, are allowed.
        if (set.pixelsPerUnit && !(*set.pixelsPerUnit >= 1 && *set.pixelsPerUnit <= 10000))
            return "kept pixelsPerUnit out of range for " + name;
        if (set.pivot && !(set.pivot->x >= 0 && set.pivot->x <= 1 && set.pivot->y >= 0 && set.pivot->y <= 1))
            return "kept a pivot out of range for " + name;
    }
    return {};
}

// Ogg files: a file that is refused says why; one that is accepted has a rate, channels and a finite length.
std::string ogg(std::string_view input) {
    OggVorbisInfo info;
    std::string why;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
    const bool ok = OggVorbisInfo::read({bytes, input.size()}, info, why);
    if (!ok)
        return why.empty() ? "refused without a word"
                           : (hasControlByte(why) ? "a reason that is not one line" : "");
    // A length of zero seconds is accepted; a rate or channel count of zero is not.
    if (!(info.sampleRate > 0 && info.channels > 0 && std::isfinite(info.seconds()) && info.seconds() >= 0))
        return "accepted a file with no sensible rate, channels or length";
    return {};
}

}  // namespace

// Built on the first call and kept until the program ends, which lets findTarget hand out pointers
// into it.
const std::vector<Target>& targets() {
    static const std::vector<Target> all = {{"scene", scene},
                                            {"prefab", prefab},
                                            {"prefs", prefs},
                                            {"effect", effect},
                                            {"animation", animation},
                                            {"svg", svg},
                                            {"ads", ads},
                                            {"sprites", spriteSettingsTarget},
                                            {"ogg", ogg}};
    return all;
}

// The name must match exactly; an unknown one gives null, which the caller has to check.
const Target* findTarget(std::string_view name) {
    for (const Target& t : targets())
        if (name == t.name) return &t;
    return nullptr;
}

// Only the first call does the work, so the component types are not registered twice.
void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    registerAllComponents(ComponentRegistry::instance());
    setLogToStderr(false);
}

}  // namespace pm::fuzz
