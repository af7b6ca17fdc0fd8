// Pass 1, prefab instances: the prefab's tree with the instance's name, pose, overrides, extra
// components and extra children.
#include <algorithm>
#include <filesystem>

#include "platform/assets/asset_paths.h"
#include "platform/assets/scene_builder.h"

namespace pm::loader {

namespace {

// Deeper nesting is a mistake (or a cycle through many files), never a design.
constexpr std::size_t kMaxPrefabNesting = 16;

const std::initializer_list<std::string_view> kInstanceKeys = {
    "prefab", "name", "active", "position", "rotation", "scale", "set", "components", "children", "comment"};
const std::initializer_list<std::string_view> kObjectOverrideKeys = {"active", "position", "rotation",
                                                                     "scale", "comment"};

// An empty parent adds no slash: "" and "Cap" give "Cap", "Body" and "Cap" give "Body/Cap".
std::string join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

std::vector<std::string> prefabNames() {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(AssetPaths::root() + "/prefabs", ec))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    return out;
}

}  // namespace

// The root's own name wins, then the name found by following the prefab it places, then the
// prefab's file name. If RedTruck has no name and places Truck, whose root is named Lorry, the
// answer is Lorry. `guard` drops by one per step and ends a cycle of such prefabs, which
// prefabStack_ cannot catch here because nothing has been pushed for them yet.
std::string Builder::rootNameOf(const SourceFile& file, const std::string& prefabName, int guard) {
    const json& root = file.doc;
    if (!root.is_object()) return prefabName;
    if (const json* n = member(root, "name"); n && n->is_string()) return n->get<std::string>();
    const json* p = member(root, "prefab");
    if (!p || !p->is_string() || guard <= 0) return prefabName;
    std::string ignored;
    auto inner = prefabs_(p->get<std::string>(), ignored);
    return inner ? rootNameOf(*inner, p->get<std::string>(), guard - 1) : p->get<std::string>();
}

// The same overrides go into the result and into `declared`. The caller mixes the result with
// overrides from further out, and uses `declared` to find its own that matched nothing.
std::vector<const Builder::Override*> Builder::readOverrides(const json& set, const FileCtx& ctx,
                                                             const std::string& ptr,
                                                             std::vector<const Override*>& declared) {
    std::vector<const Override*> out;
    const SourceFile& file = *ctx.file;
    if (!set.is_object()) {
        problems_.add(file, ptr, "expected {\"Child/Path/ComponentType\": {settings}}, got " + describe(set));
        return out;
    }
    for (auto& [key, value] : set.items()) {
        std::string at = pointerJoin(ptr, key);
        if (!value.is_object()) {
            problems_.add(file, at, "expected the settings to change, as an object, got " + describe(value));
            continue;
        }
        // "Body/Wheel/AudioSource" splits into the path "Body/Wheel" and the type "AudioSource"; a
        // key without a slash addresses the prefab's root.
        auto slash = key.rfind('/');
        std::string path = slash == std::string::npos ? std::string() : key.substr(0, slash);
        std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
        // "AudioSource[1]": the second AudioSource on that object.
        std::size_t index = 0;
        if (auto open = type.find('['); open != std::string::npos) {
            // For a bare "Type[" the length wraps round to a huge value, which substr cuts to an
            // empty string, and the test below refuses that. The limit of three digits keeps stoul
            // from overflowing.
            std::string digits = type.substr(open + 1, type.size() - open - 2);
            bool ok = type.back() == ']' && !digits.empty() && digits.size() <= 3 &&
                      std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; });
            if (!ok) {
                problems_.add(file, at, "expected 'Type' or 'Type[n]' after the last '/'");
                continue;
            }
            index = std::stoul(digits);
            type.resize(open);
        }
        // An empty path is right only when the key has no slash; "/AudioSource" also leaves it
        // empty and is refused.
        bool emptySegment = path.find("//") != std::string::npos || (!path.empty() && path.front() == '/') ||
                            (slash != std::string::npos && path.empty());
        if (emptySegment) {
            problems_.add(file, at, "malformed object path '" + path + "'");
            continue;
        }
        if (type == "GameObject") {
            checkKeys(value, file, at, kObjectOverrideKeys, "an object override");
        } else if (!registry_.contains(type)) {
            std::string message = "unknown component type '" + type + "'";
            if (std::string hint = closestMatch(type, registry_.names()); !hint.empty())
                message += " (did you mean '" + hint + "'?)";
            problems_.add(file, at, message);
            continue;
        }
        // Layers and overrides live in deques because appending to a deque leaves pointers to its
        // elements valid. `localRoot` is the slot of the file that wrote the override, not of the
        // prefab it changes, and may still hold null here.
        Layer& layer = layers_.emplace_back();
        layer.settings = &value;
        layer.file = &file;
        layer.pointer = at;
        layer.localRoot = ctx.root;
        layer.placement = ctx.placement;
        Override& o = overrides_.emplace_back();
        o.path = std::move(path);
        o.type = std::move(type);
        o.index = index;
        o.layer = &layer;
        o.used = &usedFlags_.emplace_back(false);
        out.push_back(&o);
        declared.push_back(&o);
    }
    return out;
}

std::unique_ptr<GameObject> Builder::buildInstance(const json& node, const FileCtx& ctx,
                                                   const std::string& ptr, const std::string* parentRel,
                                                   int depth, const Instance* wrap) {
    checkKeys(node, *ctx.file, ptr, kInstanceKeys, "a prefab instance");
    const json* ref = member(node, "prefab");
    std::string refAt = pointerJoin(ptr, "prefab");
    // A broken instance still leaves an object of its name, so references to it do not pile up errors.
    auto placeholder = [&](std::string name) {
        if (member(node, "name")) readName(node, *ctx.file, ptr, name);
        auto obj = std::make_unique<GameObject>(name);
        built_.insert(obj.get());
        // With no parent, this object is the root of the file in `ctx`, and layers already hold
        // the address of that slot.
        if (!parentRel) *ctx.root = obj.get();
        return obj;
    };
    if (!ref || !ref->is_string()) {
        problems_.add(*ctx.file, refAt,
                      "expected a prefab name, got " + (ref ? describe(*ref) : std::string("nothing")));
        return placeholder("GameObject");
    }
    const std::string& prefab = ref->get_ref<const std::string&>();
    // The stack holds the prefabs now being built, outermost first, so with A and B on it a
    // further A is reported as "A > B > A".
    if (std::find(prefabStack_.begin(), prefabStack_.end(), prefab) != prefabStack_.end()) {
        std::string chain;
        for (auto& p : prefabStack_) chain += p + " > ";
        problems_.add(*ctx.file, refAt, "prefab '" + prefab + "' contains itself (" + chain + prefab + ")");
        return placeholder(prefab);
    }
    if (prefabStack_.size() >= kMaxPrefabNesting) {
        problems_.add(*ctx.file, refAt, "prefabs nested too deep");
        return placeholder(prefab);
    }
    std::string problem;
    auto file = prefabs_(prefab, problem);
    if (!file) {
        if (!problem.empty()) {
            problems_.addLine(problem);
            problems_.add(*ctx.file, refAt, "prefab '" + prefab + "' cannot be loaded");
        } else {
            std::string message = "no prefab named '" + prefab + "'";
            if (std::string hint = closestMatch(prefab, prefabNames()); !hint.empty())
                message += " (did you mean '" + hint + "'?)";
            problems_.add(*ctx.file, refAt, message);
        }
        return placeholder(prefab);
    }
    // Layers and instances point into the parsed JSON, so the file must outlive this call.
    heldFiles_.push_back(file);

    // The name is needed before the build, since overrides from further out reach this instance by
    // a path that includes it.
    std::string name = rootNameOf(*file, prefab, static_cast<int>(kMaxPrefabNesting));
    if (const json* n = member(node, "name"); n && n->is_string()) name = n->get<std::string>();
    Instance inst;
    inst.node = &node;
    inst.ctx = &ctx;
    inst.pointer = ptr;
    inst.rel = parentRel ? join(*parentRel, name) : std::string();
    inst.outer = wrap;

    FileCtx pctx;
    pctx.file = file.get();
    pctx.prefabName = prefab;
    // The slot exists before the root does, so its address can be handed out now and filled during
    // the build.
    pctx.root = &rootSlots_.emplace_back(nullptr);
    pctx.placement = &placements_.emplace_back("prefab '" + prefab + "' placed at " + ctx.file->display +
                                               ": " + (ptr.empty() ? "/" : ptr) +
                                               (ctx.placement ? ", " + *ctx.placement : std::string()));
    // This instance's own overrides, then the ones from further out that reach into it (stronger).
    std::vector<const Override*> declared;
    if (const json* s = member(node, "set"))
        pctx.overrides = readOverrides(*s, ctx, pointerJoin(ptr, "set"), declared);
    // With an empty `rel` the instance is itself the root of its file, so both share one root and
    // paths pass unchanged. Otherwise the prefix is cut: for "Body/Cap", the path "Body/Cap/Light"
    // becomes "Light" and "Body/Cap" becomes "", while "Body/Capsule" does not match.
    for (const Override* o : ctx.overrides) {
        if (inst.rel.empty()) {
            pctx.overrides.push_back(o);
        } else if (o->path == inst.rel || o->path.rfind(inst.rel + "/", 0) == 0) {
            // The copy keeps the original's `used` pointer, so a match deep inside also counts for
            // the instance that declared the override.
            Override& inner = overrides_.emplace_back(*o);
            inner.path =
                o->path.size() == inst.rel.size() ? std::string() : o->path.substr(inst.rel.size() + 1);
            pctx.overrides.push_back(&inner);
        }
    }

    prefabStack_.push_back(prefab);
    auto root = buildNode(file->doc, pctx, "", nullptr, depth, &inst);
    prefabStack_.pop_back();
    if (!root) return tooMany_ ? nullptr : placeholder(name);

    // Runs after the build, when the flags are final. Only this instance's own overrides are
    // looked at, as those from outside are checked by the instance that declared them.
    for (const Override* o : declared) {
        if (*o->used) continue;
        GameObject* target = o->path.empty() ? root.get() : root->findPath(o->path);
        std::string message;
        if (target) {
            ((message += "'") += o->path.empty() ? root->name : o->path) += "' in prefab '";
            ((message += prefab) += "' has no ") += o->type;
            if (o->index) ((message += "[") += std::to_string(o->index)) += "]";
        } else {
            message = "prefab '" + prefab + "' has no object '" + o->path + "'";
        }
        problems_.add(*o->layer->file, o->layer->pointer, message);
    }
    // For a variant the inner prefab's slot and this file's slot end up holding the same object.
    if (!parentRel) *ctx.root = root.get();
    return root;
}

}  // namespace pm::loader
