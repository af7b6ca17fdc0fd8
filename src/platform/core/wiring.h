// How a component declares what a scene file may set on it: settings, references to other objects
// and components of the scene, assets by name, and the methods that a button may call.
//
//     void WastePlasticCollectionScene::wire(Wiring& w) {
//         w.objects("arrayOfBottlesToDrag", arrayOfBottlesToDrag);
//         w.object("truck", truck);
//         w.asset("truckSound", truckSound);
//         w.component("hitPS", hitPS);
//         w.method("RunTheTruck", [this] { RunTheTruck(); });
//     }
//
// The loader runs wire() with a Wiring that reads the component's settings from the scene file; a
// key that the file does not give keeps the member's current value. References are resolved once
// the whole scene exists. Every problem is reported with the file and the path inside it.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace pm {

class Wiring {
  public:
    virtual ~Wiring() = default;

    // Plain settings.
    virtual void number(std::string_view key, float& v) = 0;
    virtual void number(std::string_view key, int& v) = 0;
    virtual void flag(std::string_view key, bool& v) = 0;
    virtual void text(std::string_view key, std::string& v) = 0;
    virtual void texts(std::string_view key, std::vector<std::string>& v) = 0;
    virtual void vec2(std::string_view key, Vec2& v) = 0;
    virtual void vec3(std::string_view key, Vec3& v) = 0;
    virtual void color(std::string_view key, Color& v) = 0;
    virtual void points(std::string_view key, std::vector<Vec2>& v) = 0;
    // Reports a problem with a setting that the component checks itself (an unknown sorting layer).
    virtual void error(std::string_view key, std::string message) = 0;
    // True when the scene file gives this key.
    virtual bool has(std::string_view key) = 0;
    // How many entries a list setting holds (0 when absent or not a list), read before its references
    // are resolved: for limits a component checks while its settings are read.
    virtual std::size_t listSize(std::string_view key) = 0;

    // Keys the component cannot work without: a scene that leaves one out is a load-time problem
    // naming the file and the key (so --check finds it), and the component may trust them after.
    void require(std::initializer_list<std::string_view> keys) {
        for (std::string_view key : keys)
            if (!has(key)) error(key, "must be wired: the component cannot work without it");
    }

    // References to scene objects, by path ("Truck/Body/FrontLayer") or by a name unique in the scene.
    virtual void object(std::string_view key, GameObject*& v) = 0;
    virtual void objects(std::string_view key, std::vector<GameObject*>& v) = 0;

    // A component of type T on the referenced object.
    template <class T>
    void component(std::string_view key, T*& v) {
        componentRef(key, typeid(T), [&v](GameObject& o) {
            v = o.getComponent<T>();
            return v != nullptr;
        });
    }
    template <class T>
    void components(std::string_view key, std::vector<T*>& v) {
        componentList(
            key, typeid(T), [&v](std::size_t n) { v.assign(n, nullptr); },
            [&v](std::size_t i, GameObject& o) {
                v[i] = o.getComponent<T>();
                return v[i] != nullptr;
            });
    }

    // An asset by name. A must offer `static std::shared_ptr<const A> load(const std::string& name,
    // std::string& error)`, called through the asset store's cache.
    template <class A>
    void asset(std::string_view key, std::shared_ptr<const A>& v) {
        assetRef(key, [&v](const std::string& name, std::string& error) {
            v = loadCachedAsset<A>(name, error);
            return v != nullptr;
        });
    }
    template <class A>
    void assets(std::string_view key, std::vector<std::shared_ptr<const A>>& v) {
        assetList(
            key, [&v](std::size_t n) { v.assign(n, nullptr); },
            [&v](std::size_t i, const std::string& name, std::string& error) {
                v[i] = loadCachedAsset<A>(name, error);
                return v[i] != nullptr;
            });
    }

    // Methods that a scene may bind to an event, by the game's own names.
    virtual void method(std::string_view name, std::function<void()> fn) = 0;
    virtual void method(std::string_view name, std::function<void(int)> fn) = 0;
    // An event that a scene fills with calls: [{"target": "Controller", "method": "okBtn"}, ...].
    virtual void event(std::string_view key, Event& e) = 0;

  protected:
    using ComponentSetter = std::function<bool(GameObject&)>;
    virtual void componentRef(std::string_view key, const std::type_info& type, ComponentSetter set) = 0;
    virtual void componentList(std::string_view key, const std::type_info& type,
                               std::function<void(std::size_t)> resize,
                               std::function<bool(std::size_t, GameObject&)> set) = 0;
    using AssetSetter = std::function<bool(const std::string&, std::string&)>;
    virtual void assetRef(std::string_view key, AssetSetter set) = 0;
    virtual void assetList(std::string_view key, std::function<void(std::size_t)> resize,
                           std::function<bool(std::size_t, const std::string&, std::string&)> set) = 0;

  private:
    template <class A>
    static std::shared_ptr<const A> loadCachedAsset(const std::string& name, std::string& error);
};

}  // namespace pm

#include "platform/core/asset_cache.h"

namespace pm {
template <class A>
std::shared_ptr<const A> Wiring::loadCachedAsset(const std::string& name, std::string& error) {
    return AssetCache::get<A>(name, error);
}
}  // namespace pm
