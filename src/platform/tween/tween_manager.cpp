#include "platform/tween/tween_manager.h"

namespace pm {

namespace {
TweenManager* g_current = nullptr;
}

TweenManager::TweenManager() : previous_(g_current) { g_current = this; }
TweenManager::~TweenManager() { g_current = previous_; }
TweenManager* TweenManager::current() { return g_current; }
void TweenManager::advance(float) {}
void TweenManager::clear() {}

}  // namespace pm
