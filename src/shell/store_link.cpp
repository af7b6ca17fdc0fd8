#include "shell/store_link.h"

#include "platform/app/application.h"
#include "platform/app/url_opener.h"
#include "platform/core/log.h"

namespace pm {

bool openStoreLink(const std::string& packageName, const std::string& webTemplate) {
    // The name goes into a link that another program opens: only a real store identifier may.
    if (!isValidPackageName(packageName)) {
        logLine("Not opening the store page: the package name '" + printable(packageName) +
                "' is not a store identifier (letters, digits, underscores and dots)");
        return false;
    }
    Application::setStoreWebTemplate(webTemplate);
    return Application::openUrl("market://details?id=" + packageName);
}

}  // namespace pm
