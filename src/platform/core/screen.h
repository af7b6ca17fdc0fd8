// The size of what is drawn on, in pixels (the window's drawable area, or the offscreen target).
#pragma once

namespace pm {

struct Screen {
    static int width();
    static int height();
    static void setSize(int w, int h);
};

}  // namespace pm
