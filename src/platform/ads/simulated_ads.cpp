/*
 * Keeps one slot per advertisement, keyed by id, and a list of delayed callbacks that update
 * delivers once they are due. An advertisement object works through its id: load schedules an
 * answer that sets the slot's loaded flag, and show marks a banner visible or makes a full-screen
 * advertisement the shown one. update has to run regularly with the current time, since it moves
 * the clock, delivers answers, gives the reward and handles closing; draw paints from the same
 * state. Destroying an object forgets its slot and its waiting callbacks.
 */
#include "platform/ads/simulated_ads.h"

#include <algorithm>

#include "platform/ads/banner_band.h"
#include "platform/app/trace.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"

namespace pm {

namespace {

std::unique_ptr<AdsSdk>& installed() {
    static std::unique_ptr<AdsSdk> sdk;
    return sdk;
}

// Event handlers may destroy the advertisement that fires them (a reload after a close does), so a
// handler is copied before it is called and nothing of the advertisement is touched afterwards.
template <class F, class... Args>
void fire(const F& handler, Args&&... args) {
    // An event nobody listens to has an empty handler, and calling that would throw.
    if (!handler) return;
    F copy = handler;
    copy(std::forward<Args>(args)...);
}

nlohmann::json requestJson(const AdRequest& r) {
    return {{"keywords", r.keywords}, {"extras", r.extras}};
}

// Every kind of advertisement loads the same way: the request is recorded and answered after the
// latency. Pending answers die with the advertisement (forget drops them), so `events` stays valid.
template <class Events>
void simulateLoad(SimulatedAds& sdk, std::uint64_t id, const char* kind, const AdRequest& request, bool fail,
                  Events& events) {
    // After destroy the slot is gone, so a further load records nothing and gets no answer.
    auto* s = sdk.slot(id);
    if (!s) return;
    sdk.record({kind, s->unitId, request});
    Trace::write(
        "ad", {{"sdk", std::string(kind) + ".load"}, {"unit", s->unitId}, {"request", requestJson(request)}});
    // `fail` was settled when load was called, so changing the settings during the latency does
    // not alter this answer.
    sdk.schedule(id, sdk.settings().latency, [&sdk, id, fail, &events] {
        if (fail) {
            fire(events.failedToLoad, std::string("simulated: no fill"));
            return;
        }
        // Set before the event, so that a handler calling show at once finds the advertisement
        // loaded. A failed load leaves the flag as it was.
        if (auto* slot = sdk.slot(id)) slot->loaded = true;
        fire(events.loaded);
    });
}

bool slotLoaded(SimulatedAds& sdk, std::uint64_t id) {
    auto* s = sdk.slot(id);
    return s && s->loaded;
}

class SimBanner final : public BannerAd {
  public:
    // The SDK is held by reference and used again in the destructor, so it must outlive the
    // advertisement.
    SimBanner(SimulatedAds& sdk, std::uint64_t id) : sdk_(sdk), id_(id) {}
    ~SimBanner() override { sdk_.forget(id_); }
    void load(const AdRequest& request) override {
        simulateLoad(sdk_, id_, "banner", request, sdk_.settings().failBanners, events);
    }
    void show() override {
        // This does not wait for a load: the flag is kept, and the banner appears once `loaded` is
        // true as well.
        if (auto* s = sdk_.slot(id_)) s->visible = true;
        Trace::write("ad", {{"sdk", "banner.show"}});
    }
    void hide() override {
        if (auto* s = sdk_.slot(id_)) s->visible = false;
        Trace::write("ad", {{"sdk", "banner.hide"}});
    }
    // The destructor calls forget again later; by then nothing is left to remove, so the second
    // call has no effect.
    void destroy() override { sdk_.forget(id_); }

  private:
    SimulatedAds& sdk_;
    std::uint64_t id_;
};

class SimInterstitial final : public InterstitialAd {
  public:
    SimInterstitial(SimulatedAds& sdk, std::uint64_t id) : sdk_(sdk), id_(id) {}
    ~SimInterstitial() override { sdk_.forget(id_); }
    void load(const AdRequest& request) override {
        // Each load takes one from a failure count shared by all interstitials: with 2 configured,
        // the first two loads fail and the third succeeds.
        simulateLoad(sdk_, id_, "interstitial", request, sdk_.nextInterstitialFailure(), events);
    }
    bool isLoaded() const override { return slotLoaded(sdk_, id_); }
    void show() override {
        auto* s = sdk_.slot(id_);
        if (!s || !s->loaded) return;
        Trace::write("ad", {{"sdk", "interstitial.show"}, {"unit", s->unitId}});
        s->loaded = false;  // an interstitial is shown once
        // The callback may capture `this` because it lives in the slot, which the destructor
        // erases.
        s->onClosed = [this] { fire(events.closed); };
        sdk_.present(id_);
        // Zero delay means the next update, so `opening` does not fire from inside show.
        sdk_.schedule(id_, 0, [this] { fire(events.opening); });
    }
    void destroy() override { sdk_.forget(id_); }

  private:
    SimulatedAds& sdk_;
    std::uint64_t id_;
};

class SimRewarded final : public RewardedAd {
  public:
    SimRewarded(SimulatedAds& sdk, std::uint64_t id) : sdk_(sdk), id_(id) {}
    ~SimRewarded() override { sdk_.forget(id_); }
    void load(const AdRequest& request) override {
        simulateLoad(sdk_, id_, "rewarded", request, sdk_.nextRewardedFailure(), events);
    }
    bool isLoaded() const override { return slotLoaded(sdk_, id_); }
    void show() override {
        auto* s = sdk_.slot(id_);
        if (!s) return;
        if (!s->loaded) {
            // An interstitial ignores a show without a load; a rewarded advertisement reports it,
            // in the next update rather than inside this call.
            sdk_.schedule(id_, 0,
                          [this] { fire(events.failedToShow, std::string("simulated: not loaded")); });
            return;
        }
        Trace::write("ad", {{"sdk", "rewarded.show"}, {"unit", s->unitId}});
        s->loaded = false;
        // update fires this one when the countdown ends, and closeShown fires onClosed. They stay
        // separate because the reward is earned before the player closes the advertisement.
        s->onReward = [this] { fire(events.userEarnedReward); };
        s->onClosed = [this] { fire(events.closed); };
        sdk_.present(id_);
        sdk_.schedule(id_, 0, [this] { fire(events.opening); });
    }

  private:
    SimulatedAds& sdk_;
    std::uint64_t id_;
};

}  // namespace

AdsSdk& AdsSdk::current() {
    // With nothing installed, or after a null pointer was installed, the first call creates a
    // SimulatedAds with default settings.
    if (!installed()) installed() = std::make_unique<SimulatedAds>();
    return *installed();
}

// Replacing the SDK destroys the previous one, so references from current() and simulated
// advertisements made by it must be gone by then.
void AdsSdk::install(std::unique_ptr<AdsSdk> sdk) {
    installed() = std::move(sdk);
}

// The failure counts are copied because loads count them down, while settings_ keeps the
// configured numbers.
SimulatedAds::SimulatedAds(SimulatedAdsSettings s)
    : settings_(s), failInterstitialLoads_(s.failInterstitialLoads), failRewardedLoads_(s.failRewardedLoads) {
    settings_.closeAfter = std::clamp(settings_.closeAfter, 0.0, 5.0);
}

SimulatedAds::~SimulatedAds() = default;

void SimulatedAds::initialize(std::function<void()> onComplete) {
    ++initializeCalls_;
    Trace::write("ad", {{"sdk", "initialize"}, {"consent", consent_}});
    // Id 0 ties the callback to no advertisement, so update delivers it without looking for a
    // slot.
    schedule(0, settings_.latency, std::move(onComplete));
}

std::uint64_t SimulatedAds::enroll(Slot s) {
    // Ids start at 1 and are not reused: 0 stays free to mean "none", and an old id cannot reach a
    // newer slot.
    std::uint64_t id = nextId_++;
    slots_.emplace(id, std::move(s));
    return id;
}

SimulatedAds::Slot* SimulatedAds::slot(std::uint64_t id) {
    // Map entries do not move, so the pointer stays valid while other slots come and go, until
    // this id is forgotten.
    auto it = slots_.find(id);
    return it == slots_.end() ? nullptr : &it->second;
}

namespace {
SimulatedAds::Slot makeSlot(std::string kind, const std::string& unitId) {
    SimulatedAds::Slot s;
    s.kind = std::move(kind);
    s.unitId = unitId;
    return s;
}
}  // namespace

// The position is ignored: draw puts each banner in the band along the top.
std::unique_ptr<BannerAd> SimulatedAds::createBanner(const std::string& unitId, BannerPosition) {
    return std::make_unique<SimBanner>(*this, enroll(makeSlot("banner", unitId)));
}

std::unique_ptr<InterstitialAd> SimulatedAds::createInterstitial(const std::string& unitId) {
    return std::make_unique<SimInterstitial>(*this, enroll(makeSlot("interstitial", unitId)));
}

std::unique_ptr<RewardedAd> SimulatedAds::createRewarded(const std::string& unitId) {
    return std::make_unique<SimRewarded>(*this, enroll(makeSlot("rewarded", unitId)));
}

void SimulatedAds::schedule(std::uint64_t ad, double delay, std::function<void()> fn) {
    pending_.push_back({now_ + delay, ad, std::move(fn)});
}

void SimulatedAds::forget(std::uint64_t ad) {
    if (shown_ == ad) shown_ = 0;
    slots_.erase(ad);
    std::erase_if(pending_, [ad](const Pending& p) { return p.ad == ad; });
}

void SimulatedAds::present(std::uint64_t id) {
    shown_ = id;
    shownAt_ = now_;
    rewardGiven_ = false;
}

bool SimulatedAds::bannerVisible() const {
    return std::any_of(slots_.begin(), slots_.end(), [](auto& kv) {
        return kv.second.kind == "banner" && kv.second.loaded && kv.second.visible;
    });
}

std::string SimulatedAds::showing() const {
    // When nothing is shown, shown_ is 0, which no slot has, so the lookup fails and the result is
    // empty.
    auto it = slots_.find(shown_);
    return it == slots_.end() ? "" : it->second.kind;
}

Rect SimulatedAds::closeButton(Vec2 screen) const {
    std::string kind = showing();
    if (kind.empty()) return {};
    double wait = kind == "rewarded" ? settings_.rewardAfter : settings_.closeAfter;
    if (now_ - shownAt_ < wait) return {};
    // At 1920x1080 the side is 97.2 pixels, and the factor 1.4 leaves a gap of 0.4 sides, about 39
    // pixels, to the top and right edges. Small screens keep at least 64.
    float size = std::max(64.0f, screen.y * 0.09f);
    return {screen.x - size * 1.4f, screen.y - size * 1.4f, size, size};
}

void SimulatedAds::closeShown() {
    auto* s = slot(shown_);
    // Cleared before the callback runs, so a handler that shows another advertisement does not
    // have it wiped afterwards.
    shown_ = 0;
    if (!s) return;
    Trace::write("ad", {{"sdk", s->kind + ".closed"}, {"unit", s->unitId}});
    // Moved to a local first, because the handler may destroy the advertisement and with it the
    // slot that held this function.
    if (auto closed = std::move(s->onClosed)) closed();
}

bool SimulatedAds::update(double realNow, Input& input) {
    now_ = realNow;
    // Deliver what is due; events may schedule more (a reload after a close), which wait their turn.
    std::vector<Pending> due;
    // Due entries leave pending_ before any of them runs, since a callback may add to or erase
    // from that list. They run in the order they were scheduled.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->at <= now_) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // An earlier callback in this batch may have destroyed the advertisement; forget cannot reach
    // `due`, so the slot is checked again.
    for (auto& p : due)
        if (p.ad == 0 || slot(p.ad)) p.fn();

    std::string kind = showing();
    if (kind.empty()) return false;
    // The close button waits for the same rewardAfter and is tested further down, so the reward
    // always precedes the close. rewardGiven_ limits it to one per showing.
    if (kind == "rewarded" && !rewardGiven_ && now_ - shownAt_ >= settings_.rewardAfter) {
        rewardGiven_ = true;
        if (auto* s = slot(shown_)) fire(s->onReward);
    }
    // The close button (or the back key, once it may close) ends the advertisement; the press that
    // closes it is still swallowed so it never reaches the game underneath.
    Rect close = closeButton({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    if (close.w > 0 && ((input.rawPressed() && close.contains(input.position())) || input.rawBackPressed()))
        closeShown();
    return true;
}

void SimulatedAds::draw(DrawContext& ctx) {
    Vec2 size = ctx.screenSize();
    const Color ink{0.18f, 0.2f, 0.25f, 1};
    const Color badge{1.0f, 0.79f, 0.24f, 1};
    for (auto& [id, s] : slots_) {
        if (s.kind != "banner" || !s.loaded || !s.visible) continue;
        float h = bannerBandHeight(size);
        ctx.screenRect({0, size.y - h, size.x, h}, {0.96f, 0.96f, 0.96f, 1});
        ctx.screenRect({0, size.y - h, size.x, 3}, ink);
        // With a band 100 pixels high the badge is 120 by 60, 20 in from the left and centred
        // vertically; the text starts at 170.
        ctx.screenRect({h * 0.2f, size.y - h * 0.8f, h * 1.2f, h * 0.6f}, badge);
        ctx.screenText("AD", {h * 0.2f, size.y - h * 0.8f, h * 1.2f, h * 0.6f}, h * 0.4f, ink,
                       TextAlign::Center);
        ctx.screenText("Test advertisement", {h * 1.7f, size.y - h, size.x - h * 2, h}, h * 0.4f, ink,
                       TextAlign::Left);
    }
    std::string kind = showing();
    if (kind.empty()) return;
    // Drawn after the banners, so a full-screen advertisement covers them.
    ctx.screenRect({0, 0, size.x, size.y}, {0.12f, 0.13f, 0.16f, 0.97f});
    float unit = size.y / 10;
    ctx.screenRect({unit * 0.5f, size.y - unit * 1.5f, unit * 2, unit}, badge);
    ctx.screenText("AD", {unit * 0.5f, size.y - unit * 1.5f, unit * 2, unit}, unit * 0.6f, ink,
                   TextAlign::Center);
    Color light{0.92f, 0.93f, 0.95f, 1};
    ctx.screenText(kind == "rewarded" ? "Test rewarded advertisement" : "Test advertisement",
                   {0, size.y * 0.5f, size.x, unit}, unit * 0.7f, light, TextAlign::Center);
    ctx.screenText("This is an advertisement, not part of the game.", {0, size.y * 0.5f - unit, size.x, unit},
                   unit * 0.35f, light, TextAlign::Center);
    Rect close = closeButton(size);
    if (close.w > 0) {
        ctx.screenRect(close, light);
        ctx.screenText("X", close, close.h * 0.7f, ink, TextAlign::Center);
    } else {
        double wait = kind == "rewarded" ? settings_.rewardAfter : settings_.closeAfter;
        // Rounds the remaining time up for display: 4.2 s into a 5 s wait, 0.8 is cut to 0 and
        // shown as 1, so the count does not reach 0 before the button appears.
        int left = static_cast<int>(wait - (now_ - shownAt_)) + 1;
        ctx.screenText(std::to_string(left), {size.x - unit * 1.8f, size.y - unit * 1.6f, unit, unit},
                       unit * 0.6f, light, TextAlign::Center);
    }
}

}  // namespace pm
