// Pass 1: objects, poses, components and their plain settings.
#include "platform/assets/scene_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/asset_paths.h"

namespace pm::loader {

namespace {

// Bounds that keep hostile or runaway content (a prefab of ten prefabs of ten prefabs...) from
// exhausting the stack or the memory; real scenes stay far below them.
constexpr int kMaxDepth = 64;
// The depth limit alone does not bound the count: five nested levels of ten children each already
// make 100,000 objects at the lowest level.
constexpr std::size_t kMaxObjects = 20000;

constexpr float kMaxPosition = 1000;  // scene units
constexpr float kMaxScale = 100;
// "prefab" is absent because buildNode sends a node with that key to buildInstance, so buildObject
// does not check one.
const std::initializer_list<std::string_view> kObjectKeys = {"name",  "active",     "position", "rotation",
                                                             "scale", "components", "children", "comment"};

// A prefab's root has the empty path, so its child Cap is "Cap" and Cap's child Sprite is
// "Cap/Sprite". Override paths are compared with this form.
std::string join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

// Problems and registry are kept by reference and must outlive the builder.
Builder::Builder(Problems& problems, PrefabSource prefabs, const ComponentRegistry& registry)
    : problems_(problems), prefabs_(std::move(prefabs)), registry_(registry) {}

// Builds each entry on its own, so a bad one is reported and left out while the others still join
// the scene. The layers made on the way point into `file`, which must stay alive and unchanged for
// as long as they are used.
void Builder::buildScene(const SourceFile& file, Scene& scene) {
    const json& doc = file.doc;
    if (!doc.is_object()) {
        problems_.add(file, "", "expected a scene {\"objects\": [...]}, got " + describe(doc));
        return;
    }
    checkKeys(doc, file, "", {"objects", "comment"}, "a scene");
    const json* objects = member(doc, "objects");
    if (!objects) return problems_.add(file, "", "missing \"objects\"");
    if (!objects->is_array())
        return problems_.add(file, "/objects", "expected an array of objects, got " + describe(*objects));
    FileCtx ctx;
    ctx.file = &file;
    // A deque keeps the addresses of its elements when it grows at the end, so this pointer stays
    // good as more slots are added. The same holds for layers_.
    ctx.root = &rootSlots_.emplace_back(nullptr);
    const std::string top;
    const auto& list = elements(*objects);
    // `top` is empty but not null: a null parentRel would mark the object as the root of a prefab.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (auto obj = buildNode(list[i], ctx, pointerJoin("/objects", i), &top, 1))
            scene.add(std::move(obj));
}

std::unique_ptr<GameObject> Builder::buildPrefab(const std::string& name) {
    std::string problem;
    auto file = prefabs_(name, problem);
    if (!file) {
        problems_.addLine(problem.empty() ? missingPrefab(name) : problem);
        return nullptr;
    }
    // Layers keep raw pointers into the parsed document, so the builder shares ownership of it
    // beyond this call.
    heldFiles_.push_back(file);
    FileCtx ctx;
    ctx.file = file.get();
    ctx.prefabName = name;
    ctx.root = &rootSlots_.emplace_back(nullptr);
    prefabStack_.push_back(name);
    // The null parentRel makes this node the prefab's root: it may go without a name, gets the
    // empty path and fills the root slot.
    auto root = buildNode(file->doc, ctx, "", nullptr, 1);
    prefabStack_.pop_back();
    return root;
}

std::string Builder::missingPrefab(const std::string& name) {
    return displayPath(AssetPaths::prefab(name)) + ": no such prefab file";
}

// Checks the depth before anything recurses: levels 1 to 64 pass, and a node at level 65 is
// reported and dropped with all below it. The wrap chain goes on unchanged to whichever builder
// the node needs.
std::unique_ptr<GameObject> Builder::buildNode(const json& node, const FileCtx& ctx, const std::string& ptr,
                                               const std::string* parentRel, int depth,
                                               const Instance* wrap) {
    if (depth > kMaxDepth) {
        problems_.add(*ctx.file, ptr,
                      "objects nested too deep (more than " + std::to_string(kMaxDepth) + " levels)");
        return nullptr;
    }
    if (!node.is_object()) {
        problems_.add(*ctx.file, ptr, "expected an object, got " + describe(node));
        return nullptr;
    }
    if (member(node, "prefab")) return buildInstance(node, ctx, ptr, parentRel, depth, wrap);
    return buildObject(node, ctx, ptr, parentRel, depth, wrap);
}

// Writes `out` only once the name has passed, so a caller's fallback survives a bad name;
// buildObject relies on this and ignores the result. A "/" is refused because object paths are
// joined with it.
bool Builder::readName(const json& node, const SourceFile& file, const std::string& ptr, std::string& out) {
    const json* n = member(node, "name");
    std::string at = pointerJoin(ptr, "name");
    if (!n || !n->is_string()) {
        problems_.add(file, at, "expected a name, got " + (n ? describe(*n) : std::string("nothing")));
        return false;
    }
    const auto& s = n->get_ref<const std::string&>();
    if (s.empty() || s == "." || s.find('/') != std::string::npos) {
        problems_.add(file, at,
                      "'" + s + "' cannot be an object name (names are not empty, '.' or with '/')");
        return false;
    }
    out = s;
    return true;
}

// Only reports, so the caller goes on building from the keys it knows. `node` must be an object,
// which callers here check first: for an array, items() would give the indices as keys.
void Builder::checkKeys(const json& node, const SourceFile& file, const std::string& ptr,
                        std::initializer_list<std::string_view> allowed, std::string_view what) {
    for (auto& [key, value] : node.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
        std::string message = "unknown key '" + key + "' in " + std::string(what);
        std::vector<std::string> names(allowed.begin(), allowed.end());
        if (std::string hint = closestMatch(key, names); !hint.empty())
            message += " (did you mean '" + hint + "'?)";
        problems_.add(file, pointerJoin(ptr, key), message);
    }
    if (const json* c = member(node, "comment"); c && !c->is_string())
        problems_.add(file, pointerJoin(ptr, "comment"), "expected a string, got " + describe(*c));
}

// Works in a fixed order: name, fields, components, children. At each step the node's own text
// comes first and then the instance chain from the innermost outwards, so for names and fields the
// outermost valid value wins. The name must be settled first because `rel` is made from it, and
// both override matching and the children's paths depend on `rel`.
std::unique_ptr<GameObject> Builder::buildObject(const json& node, const FileCtx& ctx, const std::string& ptr,
                                                 const std::string* parentRel, int depth,
                                                 const Instance* inst) {
    // Object 20,000 is still built and the next is refused. tooMany_ keeps the problem to one line
    // and also ends the loops in buildChildren.
    if (++objectCount_ > kMaxObjects) {
        if (!tooMany_)
            problems_.add(*ctx.file, ptr, "too many objects (more than " + std::to_string(kMaxObjects) + ")");
        tooMany_ = true;
        return nullptr;
    }
    checkKeys(node, *ctx.file, ptr, kObjectKeys, "an object");
    // A nameless prefab root quietly takes the prefab's name; any other nameless object gets this
    // placeholder and a problem.
    std::string name = parentRel ? "GameObject" : ctx.prefabName;
    if (member(node, "name"))
        readName(node, *ctx.file, ptr, name);
    else if (parentRel)
        problems_.add(*ctx.file, ptr, "missing \"name\"");
    // Each valid name replaces the one before: a root called Bottle, placed by a variant as Wine
    // and by the scene as Left, ends up as Left.
    for (const Instance* i = inst; i; i = i->outer)
        if (member(*i->node, "name")) readName(*i->node, *i->ctx->file, i->pointer, name);

    auto obj = std::make_unique<GameObject>(name);
    built_.insert(obj.get());
    if (!parentRel) *ctx.root = obj.get();
    std::string rel = parentRel ? join(*parentRel, name) : std::string();

    applyFields(*obj, node, *ctx.file, ptr);
    for (const Instance* i = inst; i; i = i->outer) applyFields(*obj, *i->node, *i->ctx->file, i->pointer);
    // Overrides come after all instance fields and weakest first, so the strongest is written
    // last. The loop does not stop at a match, and siblings of the same name share a path, so one
    // override can reach several objects.
    for (const Override* o : ctx.overrides) {
        if (o->type != "GameObject" || o->path != rel) continue;
        *o->used = true;
        applyFields(*obj, *o->layer->settings, *o->layer->file, o->layer->pointer);
    }

    // Components: the object's own, then those that its instances add.
    std::map<std::string, std::size_t> counts;
    if (const json* c = member(node, "components"))
        buildComponents(*obj, *c, ctx, pointerJoin(ptr, "components"), ctx, rel, counts);
    // The text belongs to the instance's file, but overrides are still matched in ctx, by the path
    // inside this prefab. `counts` carries on: a type listed twice by the prefab and once by the
    // instance gets indices 0, 1 and 2.
    for (const Instance* i = inst; i; i = i->outer)
        if (const json* c = member(*i->node, "components"))
            buildComponents(*obj, *c, *i->ctx, pointerJoin(i->pointer, "components"), ctx, rel, counts);

    // Children likewise: the prefab's, then the instances' extra ones.
    if (const json* c = member(node, "children"))
        buildChildren(*obj, *c, ctx, pointerJoin(ptr, "children"), rel, depth);
    // Extra children are addressed in the file that lists them, hence i->rel and the instance's
    // context. A Cap added by the scene to its instance Left has the path "Left/Cap", not "Cap".
    for (const Instance* i = inst; i; i = i->outer)
        if (const json* c = member(*i->node, "children"))
            buildChildren(*obj, *c, *i->ctx, pointerJoin(i->pointer, "children"), i->rel, depth);
    return obj;
}

// Writes only the fields that `node` has, so what earlier layers set stays in place. buildObject
// calls it once per layer, from weakest to strongest.
void Builder::applyFields(GameObject& obj, const json& node, const SourceFile& file, const std::string& ptr) {
    auto numbers = [&](const json& v, const std::string& at, Vec3& out) {
        if (!v.is_array() || v.size() < 2 || v.size() > 3) {
            problems_.add(file, at, "expected [x, y] or [x, y, z], got " + describe(v));
            return false;
        }
        // Works on a copy so that a bad element leaves the old vector whole. With z at 2, [3, 4]
        // gives (3, 4, 2).
        Vec3 r = out;  // two numbers keep z
        float* dst[3] = {&r.x, &r.y, &r.z};
        const auto& e = elements(v);
        for (std::size_t i = 0; i < e.size(); ++i) {
            if (!toFloat(e[i], *dst[i])) {
                problems_.add(file, pointerJoin(at, i), "expected a number, got " + describe(e[i]));
                return false;
            }
        }
        out = r;
        return true;
    };
    // A scene spans tens of units and nothing is drawn a hundred times its size: beyond that a number
    // is a typo that would put a thing out of reach or past what the renderer can draw.
    auto within = [&](const Vec3& v, float limit, const std::string& at, const char* what) {
        // The comparison is negated so that a NaN would be reported too. The limit itself is
        // allowed, and a value beyond it is reported but not clamped.
        for (float c : {v.x, v.y, v.z})
            if (!(std::abs(c) <= limit)) {
                problems_.add(file, at,
                              std::string(what) + " out of range: each number must be within " +
                                  std::to_string(static_cast<int>(limit)) + " either way");
                return;
            }
    };
    Transform& t = obj.transform();
    if (const json* a = member(node, "active")) {
        if (a->is_boolean())
            obj.setActive(a->get<bool>());
        else
            problems_.add(file, pointerJoin(ptr, "active"), "expected true or false, got " + describe(*a));
    }
    if (const json* p = member(node, "position"))
        if (numbers(*p, pointerJoin(ptr, "position"), t.localPosition))
            within(t.localPosition, kMaxPosition, pointerJoin(ptr, "position"), "position");
    if (const json* r = member(node, "rotation")) {
        // A single number turns about z, the only axis that turns a sprite.
        float z;
        // toFloat also fails for a number too big for a float, so 1e300 has to be told apart from
        // an array before `numbers` gets it, or the message would ask for [x, y].
        if (toFloat(*r, z))
            t.localEulerAngles = {0, 0, z};
        else if (r->is_number())
            problems_.add(file, pointerJoin(ptr, "rotation"), "number out of range");
        else
            numbers(*r, pointerJoin(ptr, "rotation"), t.localEulerAngles);
    }
    if (const json* s = member(node, "scale")) {
        float k;
        if (toFloat(*s, k))
            t.localScale = Vec3::one() * k;
        else if (s->is_number())
            problems_.add(file, pointerJoin(ptr, "scale"), "number out of range");
        else
            numbers(*s, pointerJoin(ptr, "scale"), t.localScale);
        within(t.localScale, kMaxScale, pointerJoin(ptr, "scale"), "scale");
    }
}

// `textCtx` is the file the list is written in, used for problem lines, root slot and placement;
// `matchCtx` is the file whose overrides may apply. They differ when an instance adds components
// to a prefab's root. A bad entry is reported and skipped, and the rest are still made.
void Builder::buildComponents(GameObject& obj, const json& list, const FileCtx& textCtx,
                              const std::string& ptr, const FileCtx& matchCtx, const std::string& rel,
                              std::map<std::string, std::size_t>& counts) {
    const SourceFile& file = *textCtx.file;
    if (!list.is_array())
        return problems_.add(file, ptr, "expected an array of components, got " + describe(list));
    const auto& entries = elements(list);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const json& c = entries[i];
        std::string at = pointerJoin(ptr, i);
        if (!c.is_object()) {
            problems_.add(file, at, "expected a component {\"type\": ...}, got " + describe(c));
            continue;
        }
        const json* t = member(c, "type");
        if (!t || !t->is_string()) {
            problems_.add(
                file, t ? pointerJoin(at, "type") : at,
                t ? "expected a component type, got " + describe(*t) : "missing component \"type\"");
            continue;
        }
        const std::string& type = t->get_ref<const std::string&>();
        std::unique_ptr<Component> made = registry_.create(type);
        if (!made) {
            std::string message = "unknown component type '" + type + "'";
            if (type == "Transform")
                message = "the transform is not listed: give the object's position, rotation and scale";
            else if (std::string hint = closestMatch(type, registry_.names()); !hint.empty())
                message += " (did you mean '" + hint + "'?)";
            problems_.add(file, pointerJoin(at, "type"), message);
            continue;
        }
        Component& component = obj.attach(std::move(made));
        // Counts per type, so the index does not depend on components of other types listed in
        // between.
        std::size_t index = counts[type]++;

        // Lives in the deque because components_ keeps its address after this call.
        Layer& base = layers_.emplace_back();
        base.settings = &c;
        base.file = &file;
        base.pointer = at;
        base.localRoot = textCtx.root;
        base.placement = textCtx.placement;
        base.base = true;
        std::vector<const Layer*> layers{&base};
        // All three must agree: an override for the second component of a type on child Cap needs
        // that type, index 1 and path "Cap".
        for (const Override* o : matchCtx.overrides) {
            if (o->type != type || o->index != index || o->path != rel) continue;
            *o->used = true;
            layers.push_back(o->layer);
        }

        components_.push_back({&component, &base, type});
        // The method table is made on first use and shared by all components of the object.
        // References to values of an unordered_map survive rehashing, so tables added later do not
        // move it.
        SettingsWiring w(std::move(layers), type, problems_, pending_, methods_[&obj]);
        // Starts from the component's own state, so a file that does not mention "enabled" leaves
        // it as it was.
        bool enabled = component.enabled();
        std::string comment;
        w.flag("enabled", enabled);
        w.text("comment", comment);
        // A component that throws costs one problem line, not the load: it stays attached, still
        // gets its enabled state, and the next entry is built.
        try {
            component.wire(w);
        } catch (const std::exception& e) {
            problems_.add(file, at, type + " failed while reading its settings: " + e.what());
        } catch (...) {
            problems_.add(file, at, type + " failed while reading its settings");
        }
        component.setEnabled(enabled);
        // Has to come last, after the reads above and wire have asked for the keys they take.
        w.reportUnknownKeys();
    }
}

// `rel` is the parent's path in ctx's file, which for children added by an instance is not the
// path buildObject gave `obj`.
void Builder::buildChildren(GameObject& obj, const json& list, const FileCtx& ctx, const std::string& ptr,
                            const std::string& rel, int depth) {
    if (!list.is_array())
        return problems_.add(*ctx.file, ptr, "expected an array of objects, got " + describe(list));
    const auto& entries = elements(list);
    // Testing tooMany_ here lets every open level stop at once; otherwise each remaining entry
    // would still be visited just to be refused.
    for (std::size_t i = 0; i < entries.size() && !tooMany_; ++i)
        if (auto child = buildNode(entries[i], ctx, pointerJoin(ptr, i), &rel, depth + 1))
            obj.addChild(std::move(child));
}

}  // namespace pm::loader
