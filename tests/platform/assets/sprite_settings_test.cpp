/*
 * Writes small SVG sprites and a sprites.json into a temporary asset root, loads them through
 * Sprite::load, and checks which settings are applied and which fall back to defaults. The asset
 * root is shared by the whole process, so the first test puts it back after loading. The second
 * test loads by name from whatever root is then current.
 */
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

TEST(SpriteSettings, SpritesJsonSetsPivotScaleAndFlatnessAndIgnoresWrongTypes) {
    // The process id in the name keeps test processes running side by side out of each other's
    // files.
    fs::path root = fs::temp_directory_path() / ("playmill-sprite-settings-" + std::to_string(getpid()));
    fs::create_directories(root / "sprites");
    const std::string square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"/>)";
    for (const char* name : {"hand", "sheet", "plain"})
        write(root / "sprites" / (std::string(name) + ".svg"), square);
    write(root / "sprites" / "sprites.json", R"({
        "hand": {"pivot": [0.5, 1], "pixelsPerUnit": 50},
        "sheet": {"flat": true},
        "plain": {"flat": "yes", "pixelsPerUnit": -3, "pivot": [1]}
    })");
    std::string real = AssetPaths::root(), error;
    AssetPaths::setRoot(root.string());
    SpriteRef hand = Sprite::load("hand", error), sheet = Sprite::load("sheet", error),
              plain = Sprite::load("plain", error);
    // The root is restored and the folder removed before the first assertion, because a failing
    // ASSERT returns at once and would skip any cleanup below it.
    AssetPaths::setRoot(real);
    fs::remove_all(root);
    ASSERT_TRUE(hand && sheet && plain) << error;

    EXPECT_EQ(hand->pivot.y, 1);
    // The SVG is 64 wide at 50 pixels per unit, so 1.28 units; the default of 100 would give 0.64.
    EXPECT_EQ(hand->sizeUnits().x, 64 / 50.0f);
    EXPECT_FALSE(hand->flat);
    EXPECT_TRUE(sheet->flat);
    // Settings of the wrong kind keep the defaults.
    EXPECT_FALSE(plain->flat);
    EXPECT_EQ(plain->pixelsPerUnit, 100);
    EXPECT_EQ(plain->pivot.x, 0.5f);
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

}  // namespace
}  // namespace pm
