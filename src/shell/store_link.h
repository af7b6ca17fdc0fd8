// Opens the game's page in the app store: "market://details?id=" + the package name, or, on a desktop
// without a handler for that scheme, the web store page built from the settings' template.
#pragma once

#include <string>

namespace pm {

// Returns false (and says why in the log) when the package name is not a store identifier; the link
// is then not opened.
bool openStoreLink(const std::string& packageName, const std::string& webTemplate);

}  // namespace pm
