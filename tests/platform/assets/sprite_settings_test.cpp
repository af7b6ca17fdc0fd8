/*
 * Checks how sprites.json turns into sprite settings, and what is said about entries that are
 * wrong. The first test goes through Sprite::load with a temporary asset root, the second loads
 * two sprites of the game itself, and the last hands text straight to parseSpriteSettings. The
 * asset root is shared by the whole process, so the first test restores it before asserting
 * anything, and the second depends on that.
 */
#include "platform/assets/sprite_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/asset_paths.h"
#include "platform/assets/sprite.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(SpriteSettings, SpritesJsonSetsPivotScaleFlatnessAndDensityAndIgnoresWrongTypes) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("playmill-sprite-settings-" + std::to_string(getpid()));
    fs::create_directories(root / "sprites");
    const std::string square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"/>)";
    for (const char* name : {"hand", "sheet", "plain"})
        write(root / "sprites" / (std::string(name) + ".svg"), square);
    // The entry "plain" is wrong in all four settings: a string for a flag, a negative scale, a
    // pivot with one number, and a density above 1.
    write(root / "sprites" / "sprites.json", R"({
        "hand": {"pivot": [0.5, 1], "pixelsPerUnit": 50},
        "sheet": {"flat": true, "density": 0.75},
        "plain": {"flat": "yes", "pixelsPerUnit": -3, "pivot": [1], "density": 2}
    })");
    std::string real = AssetPaths::root(), error;
    AssetPaths::setRoot(root.string());
    SpriteRef hand = Sprite::load("hand", error), sheet = Sprite::load("sheet", error),
              plain = Sprite::load("plain", error);
    // Restored and deleted before the first ASSERT, which would return from the test and leave
    // both behind.
    AssetPaths::setRoot(real);
    fs::remove_all(root);
    ASSERT_TRUE(hand && sheet && plain) << error;

    EXPECT_EQ(hand->pivot.y, 1);
    // 64 pixels at 50 to the unit make 1.28 units.
    EXPECT_EQ(hand->sizeUnits().x, 64 / 50.0f);
    EXPECT_FALSE(hand->flat);
    EXPECT_TRUE(sheet->flat);
    // Settings of the wrong kind keep the defaults.
    EXPECT_FALSE(plain->flat);
    EXPECT_EQ(plain->pixelsPerUnit, 100);
    EXPECT_EQ(plain->pivot.x, 0.5f);
    EXPECT_EQ(sheet->density, 0.75f);
    EXPECT_EQ(plain->density, 1);
}

TEST(SpriteSettings, TheGameFlatColoursAreMarkedFlat) {
    // The screen fader and the dimmers cover the whole screen: as sharp rasters they cost megabytes.
    for (const char* name : {"white", "dim"}) {
        std::string error;
        SpriteRef s = Sprite::load(name, error);
        ASSERT_TRUE(s) << error;
        EXPECT_TRUE(s->flat) << name;
    }
}

// Every kind of damage to sprites.json is a line naming the file and the entry; the entry's good
// settings still count.
TEST(SpriteSettings, EveryDamageIsReportedAndTheRestStillCounts) {
    struct Case {
        const char* text;
        const char* problem;  // empty: none
    };
    // An expected text may be any part of the problem. In the second row the input is 9 characters
    // long, so its end is reported as column 10. In the last, "a/b" appears as a~1b, the JSON
    // Pointer escape for a slash.
    const std::vector<Case> cases = {
        {R"({"hand": {"pivot": [0.5, 1], "pixelsPerUnit": 50, "flat": false}})", ""},
        {R"({"hand": )", "s.json: line 1, column 10: malformed JSON"},
        {R"([1, 2])", "s.json: must be an object of sprite names, got an array"},
        {R"({"hand": 3})", "s.json: /hand: must be an object of settings, got the number 3"},
        {R"({"hand": {"pixelsPerUnit": -3}})",
         "s.json: /hand/pixelsPerUnit: must be a number from 1 to 10000, got -3"},
        {R"({"hand": {"pixelsPerUnit": 1e30}})", "/hand/pixelsPerUnit: must be a number from 1 to 10000"},
        {R"({"hand": {"pixelsPerUnit": "50"}})",
         "/hand/pixelsPerUnit: must be a number from 1 to 10000, got \"50\""},
        {R"({"hand": {"pivot": [1]}})", "s.json: /hand/pivot: must be [x, y], each from 0 to 1, got [1]"},
        {R"({"hand": {"pivot": [0.5, 9]}})", "/hand/pivot: must be [x, y], each from 0 to 1, got [0.5,9]"},
        {R"({"hand": {"flat": "yes"}})", "s.json: /hand/flat: must be true or false, got a string"},
        {R"({"hand": {"Flat": true}})",
         "s.json: /hand/Flat: unknown setting (known: pivot, pixelsPerUnit, flat, density)"},
        {R"({"hand": {"density": 0.25}})", "s.json: /hand/density: must be a number from 0.5 to 1, got 0.25"},
        {R"({"hand": {"density": "low"}})", "/hand/density: must be a number from 0.5 to 1, got \"low\""},
        {R"({"a/b": {"Flat": true}})", "s.json: /a~1b/Flat: unknown setting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SpriteSettings s = parseSpriteSettings(c.text, "s.json");
        if (!*c.problem) {
            // The message is evaluated only on failure, when the list has a first element to show.
            EXPECT_TRUE(s.problems.empty()) << s.problems[0];
            continue;
        }
        ASSERT_EQ(s.problems.size(), 1u);
        EXPECT_NE(s.problems[0].find(c.problem), std::string::npos) << s.problems[0];
    }
    // The pivot is out of range and the scale is good, so there is one problem, the 50 is kept,
    // and the pivot stays unset rather than holding the bad value.
    const SpriteSettings mixed =
        parseSpriteSettings(R"({"hand": {"pivot": [2, 2], "pixelsPerUnit": 50}})", "s.json");
    ASSERT_EQ(mixed.problems.size(), 1u);
    EXPECT_EQ(mixed.byName.at("hand").pixelsPerUnit, 50);
    EXPECT_FALSE(mixed.byName.at("hand").pivot);
}

}  // namespace
}  // namespace pm
