// The browser keeps files only in memory; a folder mounted here is also kept in the browser's own
// storage (IndexedDB), so the preferences outlive a reload. Outside the browser both calls do nothing.
#pragma once

#include <filesystem>

namespace pm::BrowserStorage {

// Mounts `folder` on the browser's storage and returns once what was stored there is back in it.
// Call before anything reads the folder.
void mount(const std::filesystem::path& folder);

// Hands what the mounted folders hold now to the browser's storage, without waiting for it. Call
// after each save.
void persist();

}  // namespace pm::BrowserStorage
