// The application's services to game code: quitting, opening a link (the store page) and whether the
// machine is online. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/app/url_opener.h"

namespace pm {

class Application {
  public:
    // Asks the main loop to end after this frame (traced as "quit" the first time).
    static void quit();
    static bool quitRequested();
    // Forgets a quit request (a new run in the same process, as tests make).
    static void clearQuit();

    // Opens an https: or market: link through the installed opener, falling back for market: links
    // to the web store page set below. False when refused or when nothing could be started.
    static bool openUrl(std::string_view url);
    // The publisher's web store page, "...?id={package}"; empty means none.
    static void setStoreWebTemplate(std::string pageTemplate);
    // Replaces the opener (headless runs install UrlOpener::offline(), tests their own).
    static void setUrlOpener(UrlOpener opener);

    // True when some non-loopback interface is up with a routable IPv4 or IPv6 address.
    static bool isNetworkReachable();
    // Pins the answer (headless runs stay the same on every machine); nullopt asks the machine again.
    static void setNetworkReachableOverride(std::optional<bool> reachable);
};

}  // namespace pm
