// The content check beyond the scene loader: scenes the build order needs, sprites as the renderer
// will draw them, the font text is drawn with.
#include "platform/assets/content_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/loader_test_support.h"
#include "platform/assets/svg_check.h"
#include "support/log_capture.h"

namespace pm::testing {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (auto& l : lines) all += l + "\n";
    return all;
}

class ContentCheckTest : public AssetRootTest {
  protected:
    void SetUp() override {
        AssetRootTest::SetUp();
        useTempRoot();
        write("sprites/dot.svg", kDotSvg);
        write("scenes/Splash.json",
              R"({"objects": [{"name": "A", "components": [{"type": "Look", "sprite": "dot"}]}]})");
    }
};

TEST_F(ContentCheckTest, EveryBuiltSceneOfTheBuildOrderMustExist) {
    ContentCheckOptions options;
    options.buildOrder = {"Splash", "Menu", "Station"};
    options.notBuiltYet = {"Station", "Splash"};  // a listed scene that exists is checked like the rest
    EXPECT_EQ(checkAllContent(options),
              std::vector<std::string>{
                  "assets/scenes/Menu.json: no such scene file (the build order names 'Menu')"});

    write("scenes/Menu.json", R"({"objects": []})");
    EXPECT_EQ(checkAllContent(options), std::vector<std::string>{});
    EXPECT_EQ(checkAllContent({{"Station"}, {}, {}}),
              std::vector<std::string>{
                  "assets/scenes/Station.json: no such scene file (the build order names 'Station')"});
}

TEST_F(ContentCheckTest, TheTextFontMustOpen) {
    // Not in this root: found where the build put Debian's font.
    EXPECT_EQ(checkAllContent({{}, {}, {AssetPaths::kTextFont}}), std::vector<std::string>{});
    write("fonts/Broken.ttf", "not a font at all");
    auto problems = checkAllContent({{}, {}, {"Broken.ttf"}});
    ASSERT_EQ(problems.size(), 1u) << joined(problems);
    EXPECT_EQ(problems[0].rfind("assets/fonts/Broken.ttf: cannot open the font", 0), 0u) << problems[0];
}

// Each damaged sprite is one line naming its file, whether or not a scene uses it.
TEST_F(ContentCheckTest, EveryDamagedSpriteIsNamed) {
    const std::string good = kDotSvg;
    struct Case {
        const char* file;
        std::string text, expected;
    };
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() - 10),
         "assets/sprites/truncated.svg: not well-formed XML (line 1"},
        {"garbage",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50">)" + std::string("\x01\xfe<<&&"),
         "assets/sprites/garbage.svg: not well-formed XML"},
        {"unclosed",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50"><g><circle r="3"/></svg>)",
         "assets/sprites/unclosed.svg: not well-formed XML (line 1, column 84: mismatched tag)"},
        {"html", "<!-- <svg width=\"9\" height=\"9\"> --><html><body/></html>",
         "assets/sprites/html.svg: the root element is <html>, not <svg>"},
        {"sizeless", R"(<svg xmlns="http://www.w3.org/2000/svg"><circle r="3"/></svg>)",
         "sizeless.svg: svg width/height: missing or not positive"},
        {"long", "<svg width=\"" + std::string(60000, '1') + "\" height=\"1\"/>",
         "long.svg: svg width: longer than 256 characters"},
        {"huge", good + "<!--" + std::string(5u << 20, ' ') + "-->", "huge.svg: sprite file too large"},
    };
    for (const Case& c : cases) write(std::string("sprites/") + c.file + ".svg", c.text);
    LogCapture log;
    auto problems = checkAllContent();
    EXPECT_EQ(problems.size(), cases.size()) << joined(problems);
    for (const Case& c : cases)
        EXPECT_NE(joined(problems).find(c.expected), std::string::npos) << c.expected << "\n"
                                                                        << joined(problems);
}

// In play nothing checks the whole folder: a sprite whose XML is broken says so once, as it loads.
TEST_F(ContentCheckTest, ASpriteWithBrokenXmlIsReportedOnceAsItLoads) {
    const std::string good = kDotSvg;
    write("sprites/half.svg", good.substr(0, good.size() - 8));
    LogCapture log;
    std::string error;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AssetCache::get<Sprite>("half", error)) << error;
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("assets/sprites/half.svg: not well-formed XML", 0), 0u) << log.lines[0];
    EXPECT_TRUE(AssetCache::get<Sprite>("dot", error));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(SvgDamage, WellFormedSvgIsFine) {
    EXPECT_FALSE(svgDamage(kDotSvg));
    EXPECT_FALSE(svgDamage(
        "<?xml version=\"1.0\"?>\n<!-- art -->\n<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"/>"));
    // An entity that doubles and doubles must not blow up in the reader.
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaa\">";
    for (char c = 'b'; c <= 'k'; ++c) {
        std::string tens;
        for (int i = 0; i < 10; ++i) tens += std::string("&") + static_cast<char>(c - 1) + ";";
        laughs += std::string("<!ENTITY ") + c + " \"" + tens + "\">";
    }
    EXPECT_TRUE(svgDamage(laughs + "]><svg>&k;</svg>"));
}

}  // namespace
}  // namespace pm::testing
