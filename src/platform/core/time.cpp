/*
 * Keeps a non-owning pointer to the current clocks, null until set.
 */
#include "platform/core/time.h"

namespace pm {

namespace {
const Time* g_current = nullptr;
}

const Time* Time::current() {
    return g_current;
}

void Time::setCurrent(const Time* t) {
    g_current = t;
}

}  // namespace pm
