/*
 * Keeps an in-memory folder and IndexedDB in step through two syncfs directions: true fills the
 * folder at mount while the C++ caller is suspended, false writes it back in the background.
 * Failures are only logged, so the program carries on with the files in memory.
 */
#include "platform/prefs/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_ASYNC_JS(void, playmill_mount_storage, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    await new Promise(resolve => FS.syncfs(true, error => {
        if (error) console.log('storage: cannot read the saved preferences: ' + error);
        resolve();
    }));
});

// One write-back at a time; a save during one asks for another when it ends.
EM_JS(void, playmill_persist_storage, (), {
    const storage = Module.playmillStorage || (Module.playmillStorage = {busy: false, again: false});
    if (storage.busy) {
        // Saves made during a write collapse into one flag: three calls while busy cause one
        // further write, which picks up the newest files.
        storage.again = true;
        return;
    }
    const write = () => {
        storage.busy = true;
        storage.again = false;
        FS.syncfs(false, error => {
            if (error) console.log('storage: cannot keep the preferences: ' + error);
            storage.busy = false;
            if (storage.again) write();
        });
    };
    write();
});
// clang-format on
#endif

namespace pm::BrowserStorage {

void mount([[maybe_unused]] const std::filesystem::path& folder) {
#ifdef __EMSCRIPTEN__
    playmill_mount_storage(folder.c_str());
#endif
}

void persist() {
#ifdef __EMSCRIPTEN__
    playmill_persist_storage();
#endif
}

}  // namespace pm::BrowserStorage
