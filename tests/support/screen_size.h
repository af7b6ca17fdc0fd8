// The screen at another size for a while; the default 1920x1080 comes back when it goes.
#pragma once

#include "platform/core/screen.h"

namespace pm::testing {

class ScreenSize {
  public:
    ScreenSize(int w, int h) { Screen::setSize(w, h); }
    ~ScreenSize() { Screen::setSize(1920, 1080); }
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;
};

}  // namespace pm::testing
