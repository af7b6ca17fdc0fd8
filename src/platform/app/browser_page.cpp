#include "platform/app/browser_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/app/application.h"
#include "platform/app/url_opener.h"
#include "platform/prefs/browser_storage.h"
#include "platform/prefs/prefs.h"

// clang-format off
EM_JS(int, playmill_open_tab, (const char* url), {
    return window.open(UTF8ToString(url), '_blank', 'noopener') ? 1 : 0;
});

EM_JS(void, playmill_show_ended, (), {
    if (Module.onGameEnded) Module.onGameEnded();
});
// clang-format on
#endif

namespace pm::BrowserPage {

void prepare() {
#ifdef __EMSCRIPTEN__
    BrowserStorage::mount(Prefs::defaultFolder());
    // The opener's checks stay in force; only the last step differs. A page has no store app, so a
    // store link becomes the web store page.
    Application::setUrlOpener(UrlOpener(
        [](const std::vector<std::string>& argv) {
            return argv.size() == 2 && playmill_open_tab(argv[1].c_str());
        },
        [](const std::vector<std::string>&) { return std::optional<std::string>(); }));
#endif
}

void showEnded() {
#ifdef __EMSCRIPTEN__
    playmill_show_ended();
#endif
}

}  // namespace pm::BrowserPage
