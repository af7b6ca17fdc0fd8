// The advertising SDK that the game's advertising facade talks to. Everything here is called, and
// every event is delivered, on the main thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pm {

class DrawContext;
class Input;

struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

enum class BannerPosition { Top, Bottom };

// Events are plain callbacks: assigning one subscribes, clearing it unsubscribes.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string&)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
    void clear() { *this = {}; }
};

struct RewardedEvents {
    std::function<void()> loaded;
    std::function<void(const std::string&)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string&)> failedToShow;
    std::function<void()> userEarnedReward;
    std::function<void()> closed;
    void clear() { *this = {}; }
};

class BannerAd {
  public:
    virtual ~BannerAd() = default;
    AdEvents events;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    AdEvents events;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    RewardedEvents events;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class AdsSdk {
  public:
    virtual ~AdsSdk() = default;
    // The consent flag of the mediation partner; set before initialisation.
    virtual void setMediationConsent(bool consent) = 0;
    virtual void initialize(std::function<void()> onComplete) = 0;
    // Pauses the game while an advertisement is shown (honoured only where the platform does).
    virtual void setPauseInBackground(bool on) = 0;
    virtual std::unique_ptr<BannerAd> createBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;

    // Once per frame: delivers due events, and lets a full-screen advertisement take the pointer.
    // Returns true while an advertisement covers the game (the game then sees no input).
    virtual bool update(double realNow, Input& input) = 0;
    // Draws the creatives over everything else.
    virtual void draw(DrawContext& ctx) = 0;

    // The SDK the game uses (the simulated one unless another is installed).
    static AdsSdk& current();
    static void install(std::unique_ptr<AdsSdk> sdk);
};

}  // namespace pm
