// The automated player through the real game binary: the scene flow, the sounds and the advertising
// calls a child's play produces, read back from the trace.
#include <gtest/gtest.h>

#include <map>

#include "e2e/game_run.h"
#include "shell/scene_table.h"

namespace pm::e2e {
namespace {

using Strings = std::vector<std::string>;

std::string str(const Record& r, const char* key) {
    return r.value(key, std::string());
}

// Index of the first record matching, or -1.
long indexOf(const std::vector<Record>& records, const std::function<bool(const Record&)>& match) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (match(records[i])) return static_cast<long>(i);
    return -1;
}

auto adCall(std::string call) {
    return [call](const Record& r) { return str(r, "kind") == "ad" && str(r, "call") == call; };
}

bool isSound(const Record& r, std::string_view clipPrefix, std::string_view mode) {
    return str(r, "kind") == "sound" && str(r, "clip").rfind(clipPrefix, 0) == 0 && str(r, "mode") == mode;
}

// The autoplay driver's verdict: its line with "finished".
Record verdict(const GameRun& run) {
    for (const auto& r : run.autoplay())
        if (r.contains("finished")) return r;
    return Record();
}

// The stations the autoplay said it solved, in order.
Strings solvedStations(const GameRun& run) {
    Strings out;
    for (const auto& r : run.autoplay())
        if (r.contains("solved")) out.push_back(str(r, "solved"));
    return out;
}

// The road a play-through takes today: the stations built so far, in factory order from scene
// number 1, each followed by the loading screen, up to the first station not built yet (one past the
// last station when the whole factory is built). It follows from the scene table and the scene files,
// so adding a station lengthens it without an edit here.
struct Road {
    Strings scenes;
    Strings stations;  // the stations on it, each to be solved once
    int firstNotBuilt = 1;
};
Road expectedRoad() {
    Road road;
    road.scenes = {kSplashScene, *sceneNameForNumber(0), kLoadingScene};
    road.firstNotBuilt = firstStationNotBuiltAfter(0);
    for (int n = 1; n < road.firstNotBuilt; ++n) {
        road.scenes.push_back(*sceneNameForNumber(n));
        road.stations.push_back(*sceneNameForNumber(n));
        if (n < kLastStationNumber) road.scenes.push_back(kLoadingScene);
    }
    return road;
}

TEST(Autoplay, FromTheSplashThroughEveryBuiltStation) {
    Road road = expectedRoad();
    ASSERT_GE(road.firstNotBuilt, 2) << "station 1 is not built";
    auto budget = std::chrono::seconds(60 + 40 * road.firstNotBuilt);
    GameRun run = runGame({"--autoplay"}, {.timeout = budget});
    ASSERT_TRUE(run.exitedNormally()) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_TRUE(run.malformedTraceLines.empty()) << run.malformedTraceLines.front();

    ASSERT_EQ(run.scenes(), road.scenes) << run.describe();
    Record done = verdict(run);
    ASSERT_TRUE(done.is_object()) << run.describe();
    EXPECT_EQ(done.value("finished", false), true);
    // It stopped at the end of the game or because the next station is not built, not because a
    // scene got stuck.
    EXPECT_NE(str(done, "outcome").find(autoplayOutcomeAfter(0)), std::string::npos) << str(done, "outcome");
    if (road.firstNotBuilt <= kLastStationNumber) {
        EXPECT_NE(str(done, "outcome").find("not built"), std::string::npos) << str(done, "outcome");
    }

    // Every station solved once, in factory order, and the verdict counts exactly those: a solver that
    // went on tapping "next" would solve its station again and inflate the count.
    EXPECT_EQ(solvedStations(run), road.stations) << run.describe();
    EXPECT_EQ(done.value("stations", -1), static_cast<int>(road.stations.size())) << done.dump();

    auto visits = run.visits();
    const SceneVisit& menu = visits[1];
    const SceneVisit& toStation = visits[2];
    const SceneVisit& station = visits[3];
    const SceneVisit& toNext = visits[4];

    // The splash opens the menu by itself after 2.5 s of game time, never through the loading screen.
    EXPECT_NEAR(menu.frame, 150, 4);
    EXPECT_NEAR(menu.records.front().value("t", 0.0), 2.5, 0.07);

    // Advertising starts only once the terms are accepted, and the acceptance is stored.
    long privacy = indexOf(run.trace, [](const Record& r) {
        return str(r, "kind") == "pref" && str(r, "key") == "Privacy" && r.value("value", 0) == 1;
    });
    ASSERT_GE(privacy, 0) << "no Privacy = 1 written";
    long firstAd = indexOf(run.trace, [](const Record& r) { return str(r, "kind") == "ad"; });
    EXPECT_GT(firstAd, privacy) << "advertising before the privacy terms were accepted";
    EXPECT_GE(indexOf(menu.records, [](const Record& r) { return str(r, "key") == "Privacy"; }), 0)
        << "the terms are not accepted in the menu";

    long init = indexOf(menu.records, adCall("InitializeAds"));
    EXPECT_GE(init, 0) << "InitializeAds not called in the menu";
    // Accepting the terms starts advertising but asks for no banner: the menu's next start does.
    EXPECT_LT(indexOf(menu.records, adCall("showBanner")), 0) << "a banner on the very first visit";

    // No interstitial on the way into the first station.
    EXPECT_EQ(countOf(adCallsIn(toStation.records), "ShowInterstitial"), 0);

    // Station 1: the banner goes at once, the truck's engine loops, and play makes its one-shots.
    ASSERT_EQ(station.name, "2.WastePlasticCollectionScene");
    long hide = indexOf(station.records, adCall("HideBanner"));
    ASSERT_GE(hide, 0) << "no HideBanner in station 1";
    EXPECT_LE(station.records[static_cast<std::size_t>(hide)].value("frame", 0L), station.frame + 2)
        << "HideBanner not at the station's start";
    auto hasSound = [&](std::string_view clip, std::string_view mode) {
        return indexOf(station.records, [&](const Record& r) { return isSound(r, clip, mode); }) >= 0;
    };
    EXPECT_TRUE(hasSound("truck", "loop")) << "the truck sound is not started as a loop";
    for (const char* clip : {"click", "hit", "cheer_"}) EXPECT_TRUE(hasSound(clip, "oneshot")) << clip;

    // The next button leads to the loading screen for scene number 2, which asks for exactly one
    // interstitial on the way.
    EXPECT_EQ(toNext.name, "LoadingScene");
    EXPECT_EQ(containing(run.logLines(), "on the way to scene 2").size(), 1u);
    EXPECT_EQ(countOf(adCallsIn(toNext.records), "ShowInterstitial"), 1);
}

TEST(Autoplay, DeliveryToTheShopPlaysToTheEndOfTheGame) {
    const std::string shop = *sceneNameForNumber(kLastStationNumber);
    ASSERT_TRUE(sceneBuilt(shop)) << "the last station is not built yet";
    GameRun run = runGame({"--scene", shop, "--autoplay"}, {.timeout = std::chrono::seconds(150)});
    ASSERT_TRUE(run.exitedNormally()) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    auto visits = run.visits();
    ASSERT_FALSE(visits.empty()) << run.describe();
    const SceneVisit& station = visits.front();
    ASSERT_EQ(station.name, shop);

    // The banner shows from the start; the interstitial waits for the truck to arrive.
    long banner = indexOf(station.records, adCall("showBanner"));
    ASSERT_GE(banner, 0) << "no showBanner in the delivery";
    EXPECT_LE(station.records[static_cast<std::size_t>(banner)].value("frame", 0L), station.frame + 2);
    long interstitial = indexOf(station.records, adCall("ShowInterstitial"));
    ASSERT_GE(interstitial, 0) << "no ShowInterstitial at the arrival";
    EXPECT_GT(station.records[static_cast<std::size_t>(interstitial)].value("t", 0.0),
              station.records[static_cast<std::size_t>(banner)].value("t", 0.0) + 1.0)
        << "the interstitial came with the start, not with the arrival";
    EXPECT_EQ(countOf(adCallsIn(station.records), "ShowInterstitial"), 1);

    Record done = verdict(run);
    ASSERT_TRUE(done.is_object()) << run.describe();
    EXPECT_EQ(done.value("finished", false), true);
    EXPECT_NE(str(done, "outcome").find("played to the end"), std::string::npos) << str(done, "outcome");
    EXPECT_EQ(solvedStations(run), Strings{shop});
    EXPECT_EQ(done.value("stations", -1), 1) << done.dump();
}

TEST(Autoplay, FromTheSplashTheLooksPickedAtTheDressUpArePackedAndLoaded) {
    for (const char* scene : {"10.DollDressupScene", "11.PackingDollScene", "12.LoadingDollToTruckScene"})
        ASSERT_TRUE(sceneBuilt(scene)) << scene << " is not built yet";
    Road road = expectedRoad();
    ASSERT_GT(road.firstNotBuilt, kLastStationNumber) << "a station before the shop is not built yet";
    GameRun run = runGame({"--autoplay"}, {.timeout = std::chrono::seconds(60 + 40 * 14)});
    ASSERT_TRUE(run.exitedNormally()) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    ASSERT_EQ(run.scenes(), road.scenes) << run.describe();

    // What the dolls wear when the dress-up is done, and what packing and loading show them in.
    std::map<std::string, Record> shown;
    for (const auto& r : run.autoplay())
        if (r.contains("shows")) shown[str(r, "shows")] = r["dolls"];
    ASSERT_EQ(shown.size(), 3u) << run.describe();
    const Record& picked = shown["10.DollDressupScene"];
    ASSERT_EQ(picked.size(), 3u) << picked.dump();
    EXPECT_EQ(shown["11.PackingDollScene"], picked);
    EXPECT_EQ(shown["12.LoadingDollToTruckScene"], picked);
    // Three different looks, each with a dress and a hairstyle.
    for (const auto& doll : picked)
        EXPECT_TRUE(!doll[0].get<std::string>().empty() && !doll[1].get<std::string>().empty());
    EXPECT_NE(picked[0], picked[1]);
    EXPECT_NE(picked[1], picked[2]);
    EXPECT_NE(picked[0], picked[2]);

    Record done = verdict(run);
    ASSERT_TRUE(done.is_object()) << run.describe();
    EXPECT_EQ(done.value("finished", false), true);
    EXPECT_NE(str(done, "outcome").find("played to the end"), std::string::npos) << str(done, "outcome");
}

}  // namespace
}  // namespace pm::e2e
