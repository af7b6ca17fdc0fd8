/*
 * Holds one banner, one interstitial and one rewarded ad, and keeps the last two replenished
 * through their own events. wire reads the publisher settings, awake decides which facade stays,
 * and InitializeAds starts the SDK once the terms are accepted. The completion callback then
 * requests the kinds of ad that are switched on. From there the show methods act on whatever is
 * held at that moment, while closing or failing events request the next ad. Interstitials rotate
 * through InterstitialIds by way of interstitialCounter.
 */
#include "shell/mob_ads_network.h"

#include <nlohmann/json.hpp>

#include "platform/app/engine.h"
#include "platform/app/trace.h"
#include "platform/app/url_opener.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/json_source.h"
#include "platform/core/log.h"
#include "platform/core/wiring.h"
#include "platform/prefs/prefs.h"
#include "shell/store_link.h"

namespace pm {

namespace {
// A function-local static is built on first use, so the handle exists whenever the first facade
// asks for it. Being weak, it reads as null once that facade is gone.
Weak<MobAdsNetwork>& instanceHandle() {
    static Weak<MobAdsNetwork> handle;
    return handle;
}
void traceCall(const char* call) {
    Trace::write("ad", {{"call", call}});
}
}  // namespace

// Members missing from this list start at their default initialisers, so a copy is uninitialised,
// holds no ads and has its counter at -1. A new setting has to be added here, or copies will lose
// it.
MobAdsNetwork::MobAdsNetwork(const MobAdsNetwork& o)
    : Cloneable(o),
      BannerID(o.BannerID),
      RewardedVideoId(o.RewardedVideoId),
      PackageName(o.PackageName),
      InterstitialIds(o.InterstitialIds),
      StoreWebTemplate(o.StoreWebTemplate),
      bannerUsed(o.bannerUsed),
      intersitialUsed(o.intersitialUsed),
      rewardedAdUsed(o.rewardedAdUsed),
      settingsFile_(o.settingsFile_) {}

MobAdsNetwork* MobAdsNetwork::instance() {
    return instanceHandle().get();
}

bool MobAdsNetwork::loadSettings(const std::string& name, std::string& error) {
    // Read as scene files are: the path shown from the asset folder, malformed JSON (a number beyond a
    // double included) with its line and column.
    loader::SourceFile file;
    if (!loader::readJsonFile(AssetPaths::config(name), file, error)) {
        // Matches the loader's whole message, so changing its wording there would bring the
        // general text back here. Other errors pass through untouched.
        if (error == file.display + ": file not found")
            error = file.display + ": publisher settings not found";
        return false;
    }
    return readSettings(file, error);
}

// Takes the same checks as loadSettings but touches no file: display only gives the error messages
// their path.
bool MobAdsNetwork::loadSettingsText(const std::string& name, std::string_view text, std::string& error) {
    loader::SourceFile file;
    file.display = loader::displayPath(AssetPaths::config(name));
    return loader::parseJsonText(text, file, error) && readSettings(file, error);
}

// Stops at the first problem and puts it in error. Fields are assigned as they are read, so a
// false result can leave the earlier ones already replaced.
bool MobAdsNetwork::readSettings(const loader::SourceFile& file, std::string& error) {
    const nlohmann::json& j = file.doc;
    if (!j.is_object()) {
        error = file.display + ": not a JSON object";
        return false;
    }
    // Every setting is spelt out, so a file that lost one is caught by --check, not by a player.
    auto str = [&](const char* key, std::string& out) {
        const nlohmann::json* v = loader::member(j, key);
        // The comma operator sets error and then yields false as the result; the returns below use
        // the same form.
        if (!v) return error = file.display + ": /" + key + ": missing", false;
        if (!v->is_string()) return error = file.display + ": /" + key + ": must be a string", false;
        out = v->get<std::string>();
        return true;
    };
    if (!str("bannerId", BannerID) || !str("rewardedVideoId", RewardedVideoId) ||
        !str("packageName", PackageName) || !str("storeWebTemplate", StoreWebTemplate))
        return false;
    // Checked as the store link checks it, so --check finds a name the rate button would refuse. An
    // empty one is allowed: the menu reports it, and the link opens the bare store page.
    if (!PackageName.empty() && !isValidPackageName(PackageName))
        return error = file.display + ": /packageName: '" + printable(PackageName) +
                       "' is not a store identifier (letters, digits, underscores and dots)",
               false;
    const nlohmann::json* ids = loader::member(j, "interstitialIds");
    if (!ids) return error = file.display + ": /interstitialIds: missing", false;
    if (!ids->is_array())
        return error = file.display + ": /interstitialIds: must be a list of strings", false;
    // Cleared first, so reading settings a second time replaces the list instead of appending to
    // it. An empty list is accepted and simply means no interstitials.
    InterstitialIds.clear();
    const auto& list = loader::elements(*ids);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string())
            return error = file.display + ": /interstitialIds/" + std::to_string(i) + ": must be a string",
                   false;
        InterstitialIds.push_back(list[i].get<std::string>());
    }
    return true;
}

void MobAdsNetwork::wire(Wiring& w) {
    w.text("settings", settingsFile_);
    std::string error;
    // Read as soon as the name is wired, so a bad file is reported against this object's settings
    // entry during wiring.
    if (!loadSettings(settingsFile_, error)) w.error("settings", error);
    w.flag("bannerUsed", bannerUsed);
    w.flag("intersitialUsed", intersitialUsed);
    w.flag("rewardedAdUsed", rewardedAdUsed);
    w.method("InitializeAds", [this] { InitializeAds(); });
    w.method("showBanner", [this] { showBanner(); });
    w.method("HideBanner", [this] { HideBanner(); });
    w.method("ShowInterstitial", [this] { ShowInterstitial(); });
    w.method("RateUs", [this] { RateUs(); });
}

void MobAdsNetwork::awake() {
    // The handle still names the first facade if one is alive, so a later copy removes its whole
    // game object and must return before it can claim the handle or join the keep-alive set.
    if (instance()) {
        destroyImmediate(&gameObject());
        return;
    }
    instanceHandle() = this;
    keepAlive(&gameObject());
}

void MobAdsNetwork::start() {
    // Only the surviving facade reports its settings, and only while advertising has not been
    // initialised.
    if (instance() != this || initialized) return;
    if (PackageName.empty())
        logLine("Enter a valid package name in inspector view!");
    else
        logLine("Package Name IS :" + printable(PackageName));
    if (InterstitialIds.empty()) reportNoInterstitials();
}

void MobAdsNetwork::reportNoInterstitials() {
    // Both start and RequestInterstitial can come here; the flag keeps the message to one per
    // facade.
    if (reportedNoInterstitials_) return;
    reportedNoInterstitials_ = true;
    logLine("No interstitial identifiers are configured: interstitials stay off");
}

void MobAdsNetwork::onDestroy() {
    // Advertisements die with the facade; their pending events die with them.
    bannerView_.reset();
    interstitial_.reset();
    rewardedAd_.reset();
}

// Shared by the three kinds of ad. The npa extra, which asks for non-personalised ads, is left out
// only when ConsentSet is exactly 1, so consent is read afresh for each request.
AdRequest MobAdsNetwork::createAdRequest() const {
    AdRequest r;
    r.keywords.push_back("game");
    // Built in place: GCC 12's -Wrestrict misreads assigning a literal to the map's new string.
    if (prefs::getInt("ConsentSet") != 1) r.extras.emplace("npa", "1");
    return r;
}

void MobAdsNetwork::InitializeAds() {
    traceCall("InitializeAds");
    if (initialized) return;
    // Advertising never starts before the privacy terms are accepted, whoever asks.
    if (prefs::getInt("Privacy") != 1) {
        logLine("Advertising waits until the privacy terms are accepted");
        return;
    }
    // The hasKey test makes a missing choice count as no consent, whatever getInt gives for an
    // absent key. The result is handed to the SDK before initialize, so mediation has it from the
    // start.
    bool consent = prefs::hasKey("ConsentSet") && prefs::getInt("ConsentSet") == 1;
    AdsSdk& sdk = AdsSdk::current();
    sdk.setMediationConsent(consent);
    // The callback may come after the facade has been destroyed; the weak handle then gives null
    // and nothing runs.
    Weak<MobAdsNetwork> self(this);
    sdk.initialize([self] {
        if (MobAdsNetwork* facade = self.get()) facade->onInitializationComplete();
    });
}

// The first ads are requested here and not in InitializeAds, because the SDK has to be ready for
// them. Each request depends on its own flag, so a kind that is switched off is never created here
// and its show method finds nothing to show.
void MobAdsNetwork::onInitializationComplete() {
    initialized = true;
    Trace::write("ad", {{"event", "initialized"}});
    if (intersitialUsed) RequestInterstitial(0);
    if (bannerUsed) RequestBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    interstitialCounter = 0;
    AdsSdk::current().setPauseInBackground(true);
}

void MobAdsNetwork::RequestBanner() {
    // The old banner is destroyed before its replacement is created, so two never share the top of
    // the screen.
    if (bannerView_) bannerView_->destroy();
    bannerView_ = AdsSdk::current().createBanner(BannerID, BannerPosition::Top);
    AdEvents& e = bannerView_->events;
    e.loaded = [] { logLine("HandleAdLoaded event received"); };
    e.failedToLoad = [](const std::string& m) {
        logLine("HandleFailedToReceiveAd event received with message: " + m);
    };
    e.opening = [] { logLine("HandleAdOpened event received"); };
    e.closed = [] { logLine("HandleAdClosed event received"); };
    e.leavingApplication = [] { logLine("HandleAdLeftApplication event received"); };
    bannerView_->load(createAdRequest());
}

void MobAdsNetwork::RequestInterstitial(int index) {
    if (InterstitialIds.empty()) {
        // Nothing to load: say so once instead of cycling through an empty list for ever.
        reportNoInterstitials();
        return;
    }
    // An index outside the list moves the rotation on instead of failing. The empty list was dealt
    // with above, so LoadNextInterstitial has a valid entry to come back with.
    if (index < 0 || static_cast<std::size_t>(index) >= InterstitialIds.size()) {
        LoadNextInterstitial();
        return;
    }
    if (interstitial_) interstitial_->destroy();
    interstitial_ = AdsSdk::current().createInterstitial(InterstitialIds[static_cast<std::size_t>(index)]);
    // Handlers are attached before load, so an event raised during loading finds them in place.
    subscribeInterstitial();
    interstitial_->load(createAdRequest());
}

// Advances the rotation and wraps at the end. With three identifiers a counter of 1 becomes 2 and
// requests the last one; the next call makes it 3, which is out of range, so it returns to 0. An
// empty list goes to RequestInterstitial only for its one-time message.
void MobAdsNetwork::LoadNextInterstitial() {
    if (InterstitialIds.empty()) return RequestInterstitial(0);
    ++interstitialCounter;
    if (interstitialCounter >= 0 && static_cast<std::size_t>(interstitialCounter) < InterstitialIds.size()) {
        RequestInterstitial(interstitialCounter);
    } else {
        interstitialCounter = 0;
        RequestInterstitial(0);
    }
}

// Failing to load and being closed both lead to LoadNextInterstitial, so the rotation moves on
// after either. The other events are only logged.
void MobAdsNetwork::subscribeInterstitial() {
    AdEvents& e = interstitial_->events;
    e.loaded = [] { logLine("HandleInterstitialLoaded event received"); };
    e.failedToLoad = [this](const std::string& m) {
        logLine("HandleInterstitialFailedToLoad event received with message: " + m);
        interstitial_->events.clear();
        LoadNextInterstitial();
    };
    e.opening = [] { logLine("HandleInterstitialOpened event received"); };
    e.closed = [this] {
        logLine("HandleInterstitialClosed event received");
        interstitial_->events.clear();
        LoadNextInterstitial();
    };
    e.leavingApplication = [] { logLine("HandleInterstitialLeftApplication event received"); };
}

// There is a single rewarded identifier, so a replacement is always requested with the same one.
void MobAdsNetwork::CreateAndLoadRewardedAd() {
    rewardedAd_ = AdsSdk::current().createRewarded(RewardedVideoId);
    subscribeRewarded();
    rewardedAd_->load(createAdRequest());
}

void MobAdsNetwork::subscribeRewarded() {
    RewardedEvents& e = rewardedAd_->events;
    e.loaded = [] { logLine("RewardedAdLoaded event received"); };
    e.failedToLoad = [this](const std::string& m) {
        rewardedAd_->events.clear();
        CreateAndLoadRewardedAd();
        logLine("RewardedAdFailedToLoad event received with message: " + m);
    };
    e.opening = [] { logLine("RewardedAdOpening event received"); };
    e.failedToShow = [this](const std::string& m) {
        rewardedAd_->events.clear();
        // Runs a copy, because the callback may call ShowRewardedAd again and replace failAction_
        // while it is still running.
        if (auto fail = failAction_) fail();
        CreateAndLoadRewardedAd();
        logLine("RewardedAdFailedToShow event received with message: " + m);
    };
    // The reward is granted here and not in closed, so an ad closed without earning it calls
    // neither callback.
    e.userEarnedReward = [this] {
        if (auto success = successAction_) success();
    };
    e.closed = [this] {
        rewardedAd_->events.clear();
        CreateAndLoadRewardedAd();
        logLine("RewardedAdClosed event received");
    };
}

void MobAdsNetwork::showBanner() {
    traceCall("showBanner");
    if (bannerView_) bannerView_->show();
}

void MobAdsNetwork::HideBanner() {
    traceCall("HideBanner");
    if (bannerView_) bannerView_->hide();
}

void MobAdsNetwork::ShowInterstitial() {
    traceCall("ShowInterstitial");
    // An ad that is not loaded yet is skipped, not queued: it will not appear later on its own.
    // The trace above records the call either way.
    if (interstitial_ && interstitial_->isLoaded()) interstitial_->show();
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
    traceCall("ShowRewardedAd");
    // With no rewarded ad held, fail runs at once and the callbacks stored by an earlier call stay
    // as they were.
    if (!rewardedAd_) {
        if (fail) fail();
        return;
    }
    // Stored before show, since the ad's events read these members when they arrive.
    successAction_ = std::move(success);
    failAction_ = std::move(fail);
    if (rewardedAd_->isLoaded()) {
        rewardedAd_->show();
    } else {
        if (auto failNow = failAction_) failNow();
        logLine("Rewarded ad is not ready yet");
    }
}

void MobAdsNetwork::RateUs() {
    traceCall("RateUs");
    openStoreLink(PackageName, StoreWebTemplate);
}

}  // namespace pm
