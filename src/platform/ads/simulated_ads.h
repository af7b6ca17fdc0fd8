// The embedded advertising SDK: no network, clearly labelled test creatives drawn by the game, events
// delivered on the main thread after a short latency, and settings that make loads fail so that every
// retry path can be exercised.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ads/ads_sdk.h"
#include "platform/render/draw_context.h"

namespace pm {

struct SimulatedAdsSettings {
    double latency = 0.4;           // seconds of real time before a load or initialisation answers
    bool failBanners = false;       // every banner load fails
    int failInterstitialLoads = 0;  // the first N interstitial loads fail
    int failRewardedLoads = 0;      // the first N rewarded loads fail
    double closeAfter = 1.0;        // an interstitial's close button shows after this (never over 5 s)
    double rewardAfter = 5.0;       // a rewarded advertisement's countdown
};

class SimulatedAds final : public AdsSdk {
  public:
    explicit SimulatedAds(SimulatedAdsSettings settings = {});
    ~SimulatedAds() override;

    void setMediationConsent(bool consent) override { consent_ = consent; }
    void initialize(std::function<void()> onComplete) override;
    void setPauseInBackground(bool on) override { pauseInBackground_ = on; }
    std::unique_ptr<BannerAd> createBanner(const std::string& unitId, BannerPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) override;
    bool update(double realNow, Input& input) override;
    void draw(DrawContext& ctx) override;

    // What tests and the autoplay driver look at.
    struct RequestRecord {
        std::string kind;  // "banner", "interstitial", "rewarded"
        std::string unitId;
        AdRequest request;
    };
    const std::vector<RequestRecord>& requests() const { return requests_; }
    bool consent() const { return consent_; }
    bool pauseInBackground() const { return pauseInBackground_; }
    int initializeCalls() const { return initializeCalls_; }
    bool bannerVisible() const;
    // The full-screen advertisement now shown: "", "interstitial" or "rewarded".
    std::string showing() const;
    // Where the close button of the shown advertisement is, in screen pixels (y up), once it can be
    // pressed; an empty rect before.
    Rect closeButton(Vec2 screen) const;
    SimulatedAdsSettings& settings() { return settings_; }

    // Internal: the ad objects call these.
    struct Slot;
    void schedule(std::uint64_t ad, double delay, std::function<void()> fn);
    void forget(std::uint64_t ad);
    std::uint64_t enroll(Slot slot);
    Slot* slot(std::uint64_t id);
    double now() const { return now_; }
    void record(RequestRecord r) { requests_.push_back(std::move(r)); }
    bool nextInterstitialFailure() { return failInterstitialLoads_-- > 0; }
    bool nextRewardedFailure() { return failRewardedLoads_-- > 0; }
    void present(std::uint64_t id);

    struct Slot {
        std::string kind;
        std::string unitId;
        bool loaded = false;
        bool visible = false;
        std::function<void()> onClosed;
        std::function<void()> onReward;
    };

  private:
    struct Pending {
        double at;
        std::uint64_t ad;  // 0: not tied to an advertisement
        std::function<void()> fn;
    };
    void closeShown();

    SimulatedAdsSettings settings_;
    std::map<std::uint64_t, Slot> slots_;
    std::vector<Pending> pending_;
    std::vector<RequestRecord> requests_;
    std::uint64_t nextId_ = 1;
    std::uint64_t shown_ = 0;
    double shownAt_ = 0;
    bool rewardGiven_ = false;
    double now_ = 0;
    bool consent_ = false;
    bool pauseInBackground_ = false;
    int initializeCalls_ = 0;
    int failInterstitialLoads_ = 0;
    int failRewardedLoads_ = 0;
};

}  // namespace pm
