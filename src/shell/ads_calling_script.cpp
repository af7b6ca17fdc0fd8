/*
 * Passes the panel's commands on to the MobAdsNetwork instance and keeps two running counts of
 * rewarded results. Without an instance the commands reach no network and raise no error.
 * ShowRewardedAd supplies two callbacks that end in RewardSuccessfull and RewardFailed, which are
 * also wired as methods of their own.
 */
#include "shell/ads_calling_script.h"

#include "platform/core/wiring.h"
#include "platform/ui/text.h"
#include "shell/mob_ads_network.h"

namespace pm {

// The strings are separate from the member names, so renaming a member does not rename its key.
void AdsCallingScript::wire(Wiring& w) {
    w.component("successCount", successCount);
    w.component("failCOunt", failCOunt);
    w.method("InitializeAds", [this] { InitializeAds(); });
    w.method("ShowIntersitial", [this] { ShowIntersitial(); });
    w.method("ShowBanner", [this] { ShowBanner(); });
    w.method("HideBanner", [this] { HideBanner(); });
    w.method("ShowRewardedAd", [this] { ShowRewardedAd(); });
    w.method("RewardSuccessfull", [this] { RewardSuccessfull(); });
    w.method("RewardFailed", [this] { RewardFailed(); });
}

void AdsCallingScript::InitializeAds() {
    if (auto* ads = MobAdsNetwork::instance()) ads->InitializeAds();
    if (successCount) successCount->setText("0");
    if (failCOunt) failCOunt->setText("0");
}

void AdsCallingScript::ShowIntersitial() {
    if (auto* ads = MobAdsNetwork::instance()) ads->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
    if (auto* ads = MobAdsNetwork::instance()) ads->showBanner();
}

void AdsCallingScript::HideBanner() {
    if (auto* ads = MobAdsNetwork::instance()) ads->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
    // Each callback copies this handle instead of capturing the raw pointer, so a late answer
    // finds null and counts nothing.
    Weak<AdsCallingScript> self(this);
    auto* ads = MobAdsNetwork::instance();
    // Without an instance neither callback runs, so both counts stay as they are.
    if (!ads) return;
    // The panel may be gone by the time the advertisement answers.
    ads->ShowRewardedAd(
        [self] {
            if (auto* s = self.get()) s->RewardSuccessfull();
        },
        [self] {
            if (auto* s = self.get()) s->RewardFailed();
        });
}

void AdsCallingScript::RewardSuccessfull() {
    // The count goes up even when no label is wired to show it.
    ++success;
    if (successCount) successCount->setText(std::to_string(success));
}

void AdsCallingScript::RewardFailed() {
    ++fails;
    if (failCOunt) failCOunt->setText(std::to_string(fails));
}

}  // namespace pm
