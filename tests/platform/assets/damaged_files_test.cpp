// The real game against damaged files of every kind: a copy of the shipped assets (or of a saved
// preference folder) with one file broken, run through `--check` and a short headless play. Each
// damage must give one clear line naming the file, and neither run may crash, hang or lose the
// preferences saved before it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/game_run.h"
#include "support/file_bytes.h"

namespace pm::e2e {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before a game run opens the file. Binary mode keeps damage such as control bytes exactly as
// given.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}
// Replaces the first match of `pattern` in the file.
void edit(const fs::path& p, const std::string& pattern, const std::string& replacement) {
    // The pattern is an ECMAScript regular expression, so brackets and braces meant literally need
    // a backslash. In the replacement only '$' is special, and a backslash passes through as it
    // stands.
    const std::string text = testing::fileBytes(p);
    const std::string changed =
        std::regex_replace(text, std::regex(pattern), replacement, std::regex_constants::format_first_only);
    // When the shipped asset changes and the pattern no longer matches, the file would stay whole
    // and the row would test nothing, so this fails by name. ASSERT_NE returns from the function,
    // which is why edit() must be void.
    ASSERT_NE(changed, text) << "nothing matched " << pattern << " in " << p;
    writeText(p, changed);
}

// What the players had saved before the run; the run may add to it, never take from it.
const nlohmann::json kSaved = {{"Privacy", 1}, {"ConsentSet", 1}, {"MouldFilled2", 1}};

// One row of the table below, filled by position, so a new field belongs at the end. The test
// calls apply once, after SetUp has made the copies and before either run. A row that ends in
// another scene has to spell out prefsDamaged first to get to reaches.
struct Damage {
    const char* name;
    // Breaks one file of the asset copy or of the preference folder.
    std::function<void(const fs::path& assets, const fs::path& prefs)> apply;
    // May be just part of the printed line, as in the rows that leave out the file or the object's
    // index. When it is empty, the check run only has to exit normally and its exit code is not
    // looked at.
    std::string checkLine;  // the line --check prints; empty when --check reads no such file
    std::string playLine;   // a line the play logs; empty when the play does not reach the file
    bool prefsDamaged = false;
    // Where the play gets to: a broken sprite or clip costs only itself, a scene that cannot load shows
    // the failure screen with the way home.
    std::string reaches = "1.MainScene";
};

// GoogleTest prints a parameter through this operator when a test fails; without it the struct
// would show up as raw bytes.
std::ostream& operator<<(std::ostream& out, const Damage& d) {
    return out << d.name;
}

// A well-formed opening tag with an ordinary size, left unclosed. Rows append their damage after
// it, so the size is readable and what follows is at fault.
const std::string kSvgHead = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)";

const std::vector<Damage> kDamages = {
    {"LongSvgWidth",
     [](const fs::path& a, const fs::path&) {
         // 50 * 1024 gives a value of 51200 digits, far over the 256 characters that the expected
         // line allows.
         edit(a / "sprites/btn_play.svg", R"(width="[0-9.]+")",
              "width=\"" + std::string(50 * 1024, '9') + "\"");
     },
     "assets/sprites/btn_play.svg: svg width: longer than 256 characters",
     "assets/sprites/btn_play.svg: svg width: longer than 256 characters"},
    {"TruncatedSvg",
     [](const fs::path& a, const fs::path&) {
         // Keeps the first two thirds, so 900 bytes would become 600. The root element never gets
         // its closing tag, which makes the XML ill-formed.
         const std::string text = testing::fileBytes(a / "sprites/btn_play.svg");
         writeText(a / "sprites/btn_play.svg", text.substr(0, text.size() * 2 / 3));
     },
     "assets/sprites/btn_play.svg: not well-formed XML", "assets/sprites/btn_play.svg: not well-formed XML"},
    {"GarbageAfterSvgTag",
     [](const fs::path& a, const fs::path&) {
         // Neither the control byte nor 0xFE may stand in UTF-8 XML, and the bare '<<' and '&&'
         // break the syntax as well.
         writeText(a / "sprites/panel.svg", kSvgHead + "\x01\xfe<<&&@@");
     },
     "assets/sprites/panel.svg: not well-formed XML", "assets/sprites/panel.svg: not well-formed XML"},
    {"HugeSvg",
     [](const fs::path& a, const fs::path&) {
         // 8u << 20 is 8388608 spaces inside a comment. The document is well-formed and declares a
         // small size, so only the limit on file size can refuse it.
         writeText(a / "sprites/panel.svg", kSvgHead + "<!--" + std::string(8u << 20, ' ') + "--></svg>");
     },
     "assets/sprites/panel.svg: sprite file too large", "assets/sprites/panel.svg: sprite file too large"},
    {"OverflowInAnimation",
     [](const fs::path& a, const fs::path&) {
         // The largest double is about 1.8e308, so 1e309 is correct JSON syntax that no double can
         // hold. The parser reports an overflow, and the line must still point to the setting.
         edit(a / "animations/logo.json", R"("length": [0-9.]+)", R"("length": 1e309)");
     },
     "assets/animations/logo.json: not valid JSON at /states/Intro/length (number overflow parsing '1e309')",
     "assets/animations/logo.json: not valid JSON at /states/Intro/length", false, "SceneLoadFailed"},
    {"OverflowInEffect",
     [](const fs::path& a, const fs::path&) {
         // Only the first match is replaced, and the expected line says emitter 0, so that
         // emitter's duration has to be the first one in the file.
         edit(a / "effects/hit.json", R"("duration": [0-9.]+)", R"("duration": -1e999)");
     },
     "assets/effects/hit.json: not valid JSON at /emitters/0/duration (number overflow parsing '-1e999')",
     "assets/effects/hit.json: not valid JSON at /emitters/0/duration", false, "SceneLoadFailed"},
    {"SceneOfTheBuildOrderMissing",
     [](const fs::path& a, const fs::path&) { fs::remove(a / "scenes/1.MainScene.json"); },
     "assets/scenes/1.MainScene.json: no such scene file (the build order names '1.MainScene')",
     "cannot load scene '1.MainScene': assets/scenes/1.MainScene.json: no such scene file", false,
     "SceneLoadFailed"},
    // A gap only the station's own content check sees: the scene still loads, and --check names it.
    {"ScrewOfAPartRenamed",
     [](const fs::path& a, const fs::path&) {
         // The expected path holds indices: moving objects within this scene, or putting another
         // "Screw" ahead of the left arm's, means updating the line. The play stops in the first
         // scene, so it has no line to expect.
         edit(a / "scenes/8.ScrewFittingScene.json", R"("name": "Screw")", R"("name": "Screw2")");
     },
     "assets/scenes/8.ScrewFittingScene.json: /objects/12/components/0/arrayOfItems/0: 'LeftArm': joint "
     "place "
     "'Shoulder' has no 'Screw'",
     ""},
    {"PrefabMissing", [](const fs::path& a, const fs::path&) { fs::remove(a / "prefabs/AdsManager.json"); },
     "no prefab named 'AdsManager'", "no prefab named 'AdsManager'", false, "SceneLoadFailed"},
    {"SettingMissing",
     [](const fs::path& a, const fs::path&) {
         // The pattern takes the trailing comma too, so what is left is still valid JSON and the
         // complaint is about the missing key, not the syntax. This needs packageName not to be
         // the last key of its object.
         edit(a / "config/ads.json", R"("packageName": "[^"]*",)", "");
     },
     "assets/config/ads.json: /packageName: missing", "assets/config/ads.json: /packageName: missing", false,
     "SceneLoadFailed"},
    {"OverflowInSettings",
     [](const fs::path& a, const fs::path&) { edit(a / "config/ads.json", R"(\{)", R"({"extra": 1e309,)"); },
     "assets/config/ads.json: line 1, column 15: malformed JSON: number overflow parsing '1e309'",
     "assets/config/ads.json: line 1, column 15: malformed JSON", false, "SceneLoadFailed"},
    {"SettingsMissing", [](const fs::path& a, const fs::path&) { fs::remove(a / "config/ads.json"); },
     "assets/config/ads.json: publisher settings not found",
     "cannot load scene '1.MainScene': assets/prefabs/AdsManager.json: /components/0/settings: "
     "assets/config/ads.json: publisher settings not found",
     false, "SceneLoadFailed"},
    {"TruncatedClip",
     [](const fs::path& a, const fs::path&) {
         // The first third keeps the start of the stream, so the file still looks like Ogg. The
         // page flagged as the end of the stream is the last one, and it is cut off.
         const std::string bytes = testing::fileBytes(a / "sounds/click.ogg");
         writeText(a / "sounds/click.ogg", bytes.substr(0, bytes.size() / 3));
     },
     "assets/sounds/click.ogg: damaged Ogg file",
     "assets/sounds/click.ogg: damaged Ogg file (cut short: no end of stream); playing silence in its place"},
    {"ClipIsAFolder",
     [](const fs::path& a, const fs::path&) {
         // The file has to go first, because a folder cannot be created under a name that a
         // regular file holds.
         fs::remove(a / "sounds/click.ogg");
         fs::create_directories(a / "sounds/click.ogg");
     },
     "assets/sounds/click.ogg: sound file is a folder, not a file",
     "assets/sounds/click.ogg: sound file is a folder, not a file; playing silence in its place"},
    {"ClipMissing", [](const fs::path& a, const fs::path&) { fs::remove(a / "sounds/click.ogg"); },
     "assets/sounds/click.ogg: sound file not found",
     "assets/sounds/click.ogg: sound file not found; playing silence in its place"},
    {"SpriteMissing", [](const fs::path& a, const fs::path&) { fs::remove(a / "sprites/btn_play.svg"); },
     "assets/sprites/btn_play.svg: sprite file not found",
     "assets/sprites/btn_play.svg: sprite file not found; drawing nothing in its place"},
    {"HugeDeclaredSvgSize",
     [](const fs::path& a, const fs::path&) {
         // Only the declared size grows; the file stays small. At four bytes a pixel, 100000 x
         // 100000 would take 40 GB, so it must be refused before anything is drawn.
         edit(a / "sprites/menu_bg.svg", R"(width="[0-9.]+" height="[0-9.]+")",
              R"(width="100000" height="100000")");
     },
     "assets/sprites/menu_bg.svg: svg size 100000 x 100000 px: larger than 8192 px a side",
     "assets/sprites/menu_bg.svg: svg size 100000 x 100000 px: larger than 8192 px a side; drawing nothing"},
    // sprites.json is optional, and its damage costs only the sprite's settings.
    {"SpriteSettingsNotJson",
     [](const fs::path& a, const fs::path&) { writeText(a / "sprites/sprites.json", "{\"dim\": "); },
     "assets/sprites/sprites.json: line 1, column 9: malformed JSON",
     "assets/sprites/sprites.json: line 1, column 9: malformed JSON"},
    {"SpriteSettingOutOfRange",
     [](const fs::path& a, const fs::path&) {
         // Zero is just under the lowest value allowed. A sprite's size in units is its pixels
         // divided by this number, so zero could give no usable size.
         writeText(a / "sprites/sprites.json", R"({"dim": {"flat": true, "pixelsPerUnit": 0}})");
     },
     "assets/sprites/sprites.json: /dim/pixelsPerUnit: must be a number from 1 to 10000, got 0",
     "assets/sprites/sprites.json: /dim/pixelsPerUnit: must be a number from 1 to 10000, got 0; the sprite "
     "keeps its defaults"},
    {"SpriteSettingsForNoSprite",
     [](const fs::path& a, const fs::path&) {
         // The settings themselves are good, but the name is misspelt, so they would silently
         // apply to nothing.
         writeText(a / "sprites/sprites.json", R"({"dimm": {"flat": true}})");
     },
     "assets/sprites/sprites.json: /dimm: no sprite named 'dimm' (assets/sprites/dimm.svg)", ""},
    {"PackageNameNotAStoreIdentifier",
     [](const fs::path& a, const fs::path&) {
         // In a raw string \n stays two characters, which JSON then reads as a newline. The
         // message must show that byte as \x0a, or the report would break into two lines.
         edit(a / "config/ads.json", R"("packageName": "[^"]*")", R"("packageName": "com.toy\nfactory")");
     },
     "assets/config/ads.json: /packageName: 'com.toy\\x0afactory' is not a store identifier",
     "assets/config/ads.json: /packageName: 'com.toy\\x0afactory' is not a store identifier", false,
     "SceneLoadFailed"},
    // Numbers that read well but would leave a station unplayable.
    {"NextButtonNumberOutsideTheTable",
     [](const fs::path& a, const fs::path&) {
         // 99 is a valid integer, so parsing and type checks accept it; only comparing it with the
         // scene table, 0 to 13, finds the mistake.
         edit(a / "scenes/2.WastePlasticCollectionScene.json", R"("sceneNumber": 2)", R"("sceneNumber": 99)");
     },
     "assets/scenes/2.WastePlasticCollectionScene.json: "
     "/objects/12/children/1/set/GoToNextSceneScript/sceneNumber: "
     "must be a number of the scene table, 0 to 13, got 99",
     ""},
    {"PositionFarAway",
     [](const fs::path& a, const fs::path&) {
         // 1e9 parses without overflow, so only the limit of 1000 catches it. The expected text
         // leaves out the object's path, so it holds when objects are reordered.
         edit(a / "scenes/2.WastePlasticCollectionScene.json", R"("position": \[-6.1, -0.62\])",
              R"("position": [1e9, -0.62])");
     },
     "/position: position out of range: each number must be within 1000 either way", ""},
    {"ScaleHuge",
     [](const fs::path& a, const fs::path&) {
         edit(a / "scenes/2.WastePlasticCollectionScene.json", R"("scale": 0.9)", R"("scale": 1e20)");
     },
     "/scale: scale out of range: each number must be within 100 either way", ""},
    {"UiSizeNegative",
     [](const fs::path& a, const fs::path&) {
         // This scene opens the game, so the play meets the damage too and ends on the failure
         // screen, unlike the rows that break scene 2.
         edit(a / "scenes/1.MainScene.json", R"("size": \[300, 300\])", R"("size": [-1, 300])");
     },
     "assets/scenes/1.MainScene.json: /objects/3/children/0/components/0/size: must not be negative where "
     "the "
     "anchors meet",
     "must not be negative where the anchors meet", false, "SceneLoadFailed"},
    {"ComponentOffsetHuge",
     [](const fs::path& a, const fs::path&) {
         edit(a / "scenes/1.MainScene.json", R"("offset": \[0, -92\])", R"("offset": [0, 1e20])");
     },
     "/objects/3/children/0/components/0/offset: out of range: each number must be within 100000 either way",
     "out of range: each number must be within 100000 either way", false, "SceneLoadFailed"},
    {"FontUnreadable",
     [](const fs::path& a, const fs::path&) {
         // Does nothing when the folder exists. Were it absent, the stream in writeText could not
         // open and no damage would be done.
         fs::create_directories(a / "fonts");
         writeText(a / "fonts/Comfortaa-Bold.ttf", "not a font");
     },
     "assets/fonts/Comfortaa-Bold.ttf: cannot open the font", ""},
    {"PrefsIsAFifo",
     [](const fs::path&, const fs::path& p) { ASSERT_EQ(::mkfifo((p / "prefs.json").c_str(), 0600), 0); }, "",
     "prefs.json is unreadable (not a regular file)", true},
    {"PrefsIsALinkToAnEndlessDevice",
     [](const fs::path&, const fs::path& p) { fs::create_symlink("/dev/zero", p / "prefs.json"); }, "",
     "prefs.json is unreadable (not a regular file)", true},
    {"PrefsIsHuge",
     [](const fs::path&, const fs::path& p) { writeText(p / "prefs.json", std::string(8u << 20, '[')); }, "",
     "prefs.json is unreadable (too large", true},
    {"PrefsIsDeepBrackets",
     [](const fs::path&, const fs::path& p) { writeText(p / "prefs.json", std::string(900000, '[')); }, "",
     "prefs.json is unreadable (not a JSON object)", true},
};

// Gives each row its own copy of the assets and its own preference folder, so one row's damage
// cannot reach the next or the source assets.
class DamagedFiles : public ::testing::TestWithParam<Damage> {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable buffer. work_ is set only once
        // that has succeeded; until then it is empty and TearDown has nothing to delete.
        std::string pattern = (fs::temp_directory_path() / "playmill-damaged-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        work_ = pattern;
        assets_ = work_ / "assets";
        prefs_ = work_ / "prefs";
        fs::copy(PLAYMILL_ASSET_DIR, assets_, fs::copy_options::recursive);
        fs::create_directories(prefs_);
        writeText(prefs_ / "prefs.json", kSaved.dump());
        // The caller's value is kept before it is overwritten, so TearDown can put it back.
        if (const char* old = std::getenv("PLAYMILL_ASSETS")) oldAssets_ = old;
        ::setenv("PLAYMILL_ASSETS", assets_.c_str(), 1);
    }
    void TearDown() override {
        // With no earlier value the variable is removed, so that it does not go on naming a folder
        // that is about to be deleted.
        if (oldAssets_.empty())
            ::unsetenv("PLAYMILL_ASSETS");
        else
            ::setenv("PLAYMILL_ASSETS", oldAssets_.c_str(), 1);
        // The error_code form does not throw, so a failed clean-up does not fail the test.
        // remove_all deletes a symbolic link itself, not the device it points to.
        std::error_code ec;
        fs::remove_all(work_, ec);
    }
    fs::path work_, assets_, prefs_;
    std::string oldAssets_;
};

TEST_P(DamagedFiles, OneClearLineNoCrashNoHangNoLostPreferences) {
    const Damage& d = GetParam();
    // mkfifo and create_symlink both fail when the name is taken, so the good file makes way
    // first.
    if (d.prefsDamaged) fs::remove(prefs_ / "prefs.json");
    d.apply(assets_, prefs_);

    RunOptions options;
    options.prefsDir = prefs_.string();
    // Reading a FIFO with no writer blocks, and /dev/zero has no end, so a game that opened either
    // carelessly would hang. The limit turns that into a failure.
    options.timeout = std::chrono::seconds(60);

    // The check goes first and shares its folders with the play. It must leave a damaged
    // prefs.json where it is, since the play is expected to report it.
    const GameRun check = runGame({"--check"}, options);
    ASSERT_TRUE(check.exitedNormally()) << check.describe();
    if (!d.checkLine.empty()) {
        EXPECT_EQ(check.exitCode, 1) << check.stdoutText;
        EXPECT_FALSE(containing({check.stdoutText}, d.checkLine).empty())
            << "expected: " << d.checkLine << "\n"
            << check.stdoutText;
    }

    const GameRun play = runGame({"--frames", "240"}, options);
    ASSERT_TRUE(play.exitedNormally()) << play.describe();
    EXPECT_EQ(play.exitCode, 0) << play.describe();
    // back() on an empty list is undefined, so this has to stop the test first.
    ASSERT_FALSE(play.scenes().empty()) << play.describe();
    EXPECT_EQ(play.scenes().back(), d.reaches) << play.describe();
    if (!d.playLine.empty()) {
        const auto lines = containing(play.logLines(), d.playLine);
        // Exactly one: a problem met again on later frames or clicks must not fill the log.
        EXPECT_EQ(lines.size(), 1u) << "expected once: " << d.playLine << "\n" << play.describe();
    }

    if (d.prefsDamaged) {
        // The damaged file went aside, untouched, and the run started from defaults.
        EXPECT_TRUE(fs::exists(fs::symlink_status(prefs_ / "prefs.json.corrupt")));
    } else {
        // The last argument turns exceptions off, so broken text gives a discarded value that is
        // not an object, and the next line fails showing the text.
        const nlohmann::json after =
            nlohmann::json::parse(testing::fileBytes(prefs_ / "prefs.json"), nullptr, false);
        ASSERT_TRUE(after.is_object()) << testing::fileBytes(prefs_ / "prefs.json");
        // A lost key reads as -1, which no saved value equals. Keys the run added are not looked
        // at.
        for (const auto& [key, value] : kSaved.items()) EXPECT_EQ(after.value(key, -1), value) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFiles, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& kind) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique.
                             return std::string(kind.param.name);
                         });

}  // namespace
}  // namespace pm::e2e
