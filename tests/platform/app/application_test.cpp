/*
 * Checks the application's process-wide switches (quit flag, link opener, network override) and
 * the rule that decides whether a machine counts as online. The switches are static and outlive a
 * test, so each test sets the state it needs and detaches whatever points at its own locals before
 * it ends. The network rule is tried on made-up interfaces first, then the listing is tried on the
 * real machine.
 */
#include "platform/app/application.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/app/reachability.h"
#include "platform/app/trace.h"

namespace pm {
namespace {

TEST(Application, QuitIsAFlagTracedOnce) {
    std::vector<nlohmann::json> trace;
    Trace::capture(&trace);
    // Another test in this process may have left the flag set.
    Application::clearQuit();
    EXPECT_FALSE(Application::quitRequested());
    Application::quit();
    Application::quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::clearQuit();
    // The capture points at the local vector, so it is removed before the ASSERT below can leave
    // the test early. The single record also shows that neither clearQuit nor the second quit
    // writes one.
    Trace::capture(nullptr);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0]["kind"], "quit");
}

TEST(Application, OpenUrlUsesTheInstalledOpenerAndStorePage) {
    std::vector<std::vector<std::string>> launched;
    // The first function stands in for launching a program and keeps its arguments; the second
    // answers the opener's query. With no store app, the id from the market link replaces
    // {package} in the web template.
    Application::setUrlOpener(UrlOpener(
        [&](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        },
        [](const std::vector<std::string>&) { return std::optional<std::string>(""); }));  // no store app
    Application::setStoreWebTemplate("https://store.example/app/{package}");

    EXPECT_TRUE(Application::openUrl("market://details?id=com.playmill.factory"));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0],
              (std::vector<std::string>{"xdg-open", "https://store.example/app/com.playmill.factory"}));

    // The installed opener holds a reference to launched, so it has to be replaced before the test
    // returns. The offline one still reports success, yet the count stays at 1 because nothing is
    // launched.
    Application::setUrlOpener(UrlOpener::offline());
    Application::setStoreWebTemplate("");
    EXPECT_TRUE(Application::openUrl("market://details?id=com.playmill.factory"));
    EXPECT_EQ(launched.size(), 1u);
}

TEST(Application, ReachabilityCanBePinned) {
    Application::setNetworkReachableOverride(false);
    EXPECT_FALSE(Application::isNetworkReachable());
    Application::setNetworkReachableOverride(true);
    EXPECT_TRUE(Application::isNetworkReachable());
    // An empty override hands the answer back to the machine. Comparing with machineHasNetwork
    // lets the test pass with or without a connection.
    Application::setNetworkReachableOverride(std::nullopt);
    EXPECT_EQ(Application::isNetworkReachable(), machineHasNetwork());
}

TEST(Reachability, OnlyALiveRoutableNonLoopbackAddressCounts) {
    using A = NetInterface::Address;
    // The flags are positional: up, running, loopback. In the table below, "up without a link" is
    // true, false, false.
    auto iface = [](bool up, bool running, bool loopback, A address) {
        NetInterface i;
        i.name = "if";
        i.up = up;
        i.running = running;
        i.loopback = loopback;
        i.address = address;
        return i;
    };
    struct Case {
        const char* name;
        std::vector<NetInterface> interfaces;
        bool reachable;
    };
    // One interface has to meet every condition by itself. In "one good among bad" the IPv4 entry
    // is down and the IPv6 one is live, which is enough for true.
    const std::vector<Case> cases = {
        {"nothing", {}, false},
        {"loopback only", {iface(true, true, true, A::IPv4), iface(true, true, true, A::IPv6)}, false},
        {"wired IPv4", {iface(true, true, true, A::IPv4), iface(true, true, false, A::IPv4)}, true},
        {"IPv6 only", {iface(true, true, false, A::IPv6)}, true},
        {"interface down", {iface(false, false, false, A::IPv4)}, false},
        {"up without a link", {iface(true, false, false, A::IPv4)}, false},
        {"link-local only",
         {iface(true, true, false, A::IPv4LinkLocal), iface(true, true, false, A::IPv6LinkLocal)},
         false},
        {"link layer entry only", {iface(true, true, false, A::None)}, false},
        {"one good among bad",
         {iface(false, false, false, A::IPv4), iface(true, true, false, A::IPv6)},
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(anyRoutableInterface(c.interfaces), c.reachable) << c.name;
}

// The machine always has a loopback interface, which must be seen and classified.
TEST(Reachability, ListsTheLoopbackInterface) {
    // Other interfaces differ from machine to machine, so only the IPv4 loopback is required.
    bool sawLoopback = false;
    for (const NetInterface& i : listNetInterfaces())
        if (i.loopback && i.address == NetInterface::Address::IPv4) sawLoopback = true;
    EXPECT_TRUE(sawLoopback);
}

}  // namespace
}  // namespace pm
