// The game's single front to the advertising SDK. The first facade of the run joins the keep-alive
// set and becomes `instance`; later copies in other scenes remove themselves. Every operation is a
// silent no-op while nothing is loaded, so the game plays the same with or without advertisements.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ads_sdk.h"
#include "platform/core/behaviour.h"

namespace pm {

namespace loader {
struct SourceFile;
}

class MobAdsNetwork final : public Cloneable<MobAdsNetwork, Behaviour> {
  public:
    // Publisher settings: read from assets/config/<settingsFile>.json (see wire()).
    std::string BannerID;
    std::string RewardedVideoId;
    std::string PackageName;
    std::vector<std::string> InterstitialIds;
    std::string StoreWebTemplate;  // the store page opened where the store app is missing
    int interstitialCounter = -1;

    bool initialized = false;
    bool bannerUsed = true;
    bool intersitialUsed = true;
    bool rewardedAdUsed = true;

    // The one facade that lives for the whole run; null when there is none (never dangling).
    static MobAdsNetwork* instance();

    void InitializeAds();
    void showBanner();
    void HideBanner();
    void ShowInterstitial();
    void RateUs();
    void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);

    // The advertisements now held (for the test panel and tests).
    BannerAd* bannerView() const { return bannerView_.get(); }
    InterstitialAd* interstitial() const { return interstitial_.get(); }
    RewardedAd* rewardedAd() const { return rewardedAd_.get(); }

    void awake() override;
    void start() override;
    void onDestroy() override;
    void wire(Wiring& w) override;

    MobAdsNetwork() = default;
    // A copy carries the settings only: advertisements and callbacks belong to the original.
    MobAdsNetwork(const MobAdsNetwork& o);

    // Reads publisher settings from a file's text, reported as assets/config/NAME.json, as the scene
    // reads ads.json (the fuzzer feeds it this way). False with the one-line reason.
    bool loadSettingsText(const std::string& name, std::string_view text, std::string& error);

  private:
    AdRequest createAdRequest() const;
    void onInitializationComplete();
    void RequestBanner();
    void RequestInterstitial(int index);
    void LoadNextInterstitial();
    void CreateAndLoadRewardedAd();
    void subscribeInterstitial();
    void subscribeRewarded();
    bool loadSettings(const std::string& name, std::string& error);
    bool readSettings(const loader::SourceFile& file, std::string& error);
    void reportNoInterstitials();

    std::string settingsFile_ = "ads";
    std::unique_ptr<BannerAd> bannerView_;
    std::unique_ptr<InterstitialAd> interstitial_;
    std::unique_ptr<RewardedAd> rewardedAd_;
    std::function<void()> successAction_;
    std::function<void()> failAction_;
    bool reportedNoInterstitials_ = false;
};

}  // namespace pm
