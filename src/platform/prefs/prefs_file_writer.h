// How prefs.json reaches the disk: one small function, so that a platform with its own storage (a
// browser's) can put its own in its place.
#pragma once

#include <filesystem>
#include <string>

namespace pm {

// Replaces `file` with `text` so that readers see the old content or the new, never a mix: a
// temporary file beside it (opened O_EXCL | O_NOFOLLOW, so a link planted there is never written
// through), fsync, rename, fsync of the folder. A missing folder is made 0700. Returns an empty string,
// or what failed, with its path and true reason.
std::string writePrefsFile(const std::filesystem::path& file, const std::string& text);

using PrefsFileWriter = std::string (*)(const std::filesystem::path& file, const std::string& text);
// The writer every store uses from now on (nullptr: writePrefsFile). Set it before the first save.
void setPrefsFileWriter(PrefsFileWriter writer);
PrefsFileWriter prefsFileWriter();

}  // namespace pm
