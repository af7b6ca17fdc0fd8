/*
 * Holds the drawable size, 1920 by 1080 until set; setSize ignores a non-positive dimension but
 * still applies the other.
 */
#include "platform/core/screen.h"

namespace pm {

namespace {
int g_width = 1920;
int g_height = 1080;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
void Screen::setSize(int w, int h) {
    if (w > 0) g_width = w;
    if (h > 0) g_height = h;
}

}  // namespace pm
