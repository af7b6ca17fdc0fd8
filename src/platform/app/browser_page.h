// What the page around the browser build provides in place of the desktop: the preference folder
// kept in the browser's storage, links opened in a new tab, the browser's own idea of being online.
#pragma once

namespace pm::BrowserPage {

// Before the session starts: mounts the preference folder on the browser's storage (waiting until
// what was saved there is back) and sends links to the browser. Does nothing outside the browser.
void prepare();

// The session is over (the exit dialog's yes): there is no window to close, so the page says goodbye.
// Nothing outside the browser.
void showEnded();

}  // namespace pm::BrowserPage
