/*
 * Keeps the quit flag, link opener, store page template and network override in one process-wide
 * state, which the static methods read and change without locking.
 */
#include "platform/app/application.h"

#include "platform/app/reachability.h"
#include "platform/app/trace.h"

namespace pm {

namespace {
struct ApplicationState {
    bool quit = false;
    UrlOpener opener;
    std::string storeWebTemplate;
    std::optional<bool> reachable;
};
ApplicationState& state() {
    static ApplicationState s;
    return s;
}
}  // namespace

void Application::quit() {
    // Repeated requests stop here, so "quit" is traced once until clearQuit.
    if (state().quit) return;
    state().quit = true;
    Trace::write("quit");
}

bool Application::quitRequested() {
    return state().quit;
}

void Application::clearQuit() {
    state().quit = false;
}

bool Application::openUrl(std::string_view url) {
    return state().opener.open(url, state().storeWebTemplate);
}

void Application::setStoreWebTemplate(std::string pageTemplate) {
    state().storeWebTemplate = std::move(pageTemplate);
}

void Application::setUrlOpener(UrlOpener opener) {
    state().opener = std::move(opener);
}

bool Application::isNetworkReachable() {
    // Tests whether an override is set, not its value: a pinned false is returned too, without
    // asking the machine.
    if (state().reachable) return *state().reachable;
    return machineHasNetwork();
}

void Application::setNetworkReachableOverride(std::optional<bool> reachable) {
    state().reachable = reachable;
}

}  // namespace pm
