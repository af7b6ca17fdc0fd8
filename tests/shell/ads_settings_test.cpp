// The publisher settings as the content check and a scene load see them: every setting spelt out, and
// each problem one line naming the file from the asset folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/component_types.h"
#include "platform/assets/loader_test_support.h"

namespace pm::testing {
namespace {

// Runs checkAllContent() over a temporary asset root that holds one prefab, whose single component
// takes its settings from the "ads" file. What that file contains therefore decides what is
// reported. SetUp keeps an order: the base fixture, the component types, the temporary root, and
// then the prefab written into it. The test swaps the settings file case by case and compares the
// reported line.
class AdsSettingsTest : public AssetRootTest {
  protected:
    void SetUp() override {
        AssetRootTest::SetUp();
        registerAllComponents(ComponentRegistry::instance());
        useTempRoot();
        write("prefabs/AdsManager.json",
              R"({"name": "AdsManager", "components": [{"type": "MobAdsNetwork", "settings": "ads"}]})");
    }
};

TEST_F(AdsSettingsTest, EachBadSettingsFileIsOneLineNamingTheFileAndTheSetting) {
    const std::string good = R"({
  "bannerId": "b", "rewardedVideoId": "r", "interstitialIds": ["i"],
  "packageName": "com.example.game", "storeWebTemplate": "https://s.example/{package}"})";
    // Two places are chained in the expected line: the prefab with the JSON path of its first
    // component's settings, then the settings file itself.
    const std::string at = "assets/prefabs/AdsManager.json: /components/0/settings: assets/config/ads.json: ";
    struct Case {
        const char* what;
        std::string text, expected;  // the expected line, after `at`
    };
    // In the overflow case column 18 is the last character of 1e309, which fills columns 14 to 18.
    // The truncated case cuts the good text inside its second line, so its column is left open.
    const std::vector<Case> cases = {
        {"no file", "", "publisher settings not found"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"number overflow", R"({"bannerId": 1e309})",
         "line 1, column 18: malformed JSON: number overflow parsing '1e309'"},
        {"truncated", good.substr(0, 40), "line 2, column"},
        {"missing banner", R"({"rewardedVideoId": "r", "interstitialIds": [], "packageName": "p",
                               "storeWebTemplate": ""})",
         "/bannerId: missing"},
        {"missing interstitials",
         R"({"bannerId": "b", "rewardedVideoId": "r", "packageName": "p", "storeWebTemplate": ""})",
         "/interstitialIds: missing"},
        {"wrong type", R"({"bannerId": 7, "rewardedVideoId": "r", "interstitialIds": [], "packageName": "p",
                           "storeWebTemplate": ""})",
         "/bannerId: must be a string"},
        {"wrong element", R"({"bannerId": "b", "rewardedVideoId": "r", "interstitialIds": ["a", 2],
                              "packageName": "p", "storeWebTemplate": ""})",
         "/interstitialIds/1: must be a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(AssetPaths::config("ads"));
        if (!c.text.empty()) write("config/ads.json", c.text);
        forget();
        const auto problems = checkAllContent();
        ASSERT_EQ(problems.size(), 1u);
        // rfind from position 0 can match only at the very start, so this is a prefix test and the
        // rest of the line is free.
        EXPECT_EQ(problems[0].rfind(at + c.expected, 0), 0u) << problems[0];
        EXPECT_EQ(problems[0].find(AssetPaths::root()), std::string::npos)
            << "no absolute path: " << problems[0];
    }
    write("config/ads.json", good);
    forget();
    EXPECT_EQ(checkAllContent(), std::vector<std::string>{});
}

}  // namespace
}  // namespace pm::testing
