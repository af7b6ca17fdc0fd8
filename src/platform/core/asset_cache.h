// One cache of loaded assets, keyed by type and name, so that every sprite, clip or animation is read
// from disk once per run.
//
// In play, a sprite or clip that cannot be loaded must not cost the child the whole scene: with stand-ins
// on, a type that offers `static std::shared_ptr<const A> standIn(const std::string& name, const
// std::string& error)` gets one (it draws nothing, or plays silence, and logs the error once) in place
// of the failure. The content check leaves them off, so every broken file is listed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace pm {

class AssetCache {
  public:
    // Loads through A::load(name, error) on the first request; a failure is not cached.
    template <class A>
    static std::shared_ptr<const A> get(const std::string& name, std::string& error) {
        auto key = std::make_pair(std::type_index(typeid(A)), name);
        auto& cache = entries();
        if (auto it = cache.find(key); it != cache.end())
            return std::static_pointer_cast<const A>(it->second);
        std::shared_ptr<const A> loaded = A::load(name, error);
        if constexpr (requires { A::standIn(name, error); }) {
            if (!loaded && standInsFlag()) {
                loaded = A::standIn(name, error);
                if (loaded) error.clear();
            }
        }
        if (loaded) cache[key] = loaded;
        return loaded;
    }
    static void clear() { entries().clear(); }
    static void setStandIns(bool on) { standInsFlag() = on; }
    static bool standIns() { return standInsFlag(); }

  private:
    static bool& standInsFlag() {
        static bool on = false;
        return on;
    }
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>>& entries() {
        static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> e;
        return e;
    }
};

}  // namespace pm
