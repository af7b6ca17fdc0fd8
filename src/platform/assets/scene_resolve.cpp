// Pass 2: references to objects and components, and event bindings, once the whole tree exists.
#include <algorithm>

#include "platform/assets/scene_builder.h"
#include "platform/core/content_gaps.h"

namespace pm::loader {

namespace {

// How many candidates the message about an ambiguous name spells out; any further ones become
// "...".
constexpr std::size_t kListedMatches = 5;

// Splits at slashes and refuses empty segments: "A/B" gives A and B, while "", "/A", "A/" and
// "A//B" fail. The segments are views into the caller's string, which must outlive them.
bool splitPath(std::string_view path, std::vector<std::string_view>& out) {
    out.clear();
    while (true) {
        auto slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        if (seg.empty()) return false;
        out.push_back(seg);
        if (slash == std::string_view::npos) return true;
        path = path.substr(slash + 1);
    }
}

// True for "." and for anything starting with "./"; a name such as ".x" is not local, nor is a
// value that is not a string.
bool isLocal(const json& ref) {
    if (!ref.is_string()) return false;
    const auto& s = ref.get_ref<const std::string&>();
    return s == "." || s.rfind("./", 0) == 0;
}

}  // namespace

// The placement note is added only when the outcome depends on where the prefab was placed. A
// mistake inside the prefab file itself thus reads the same from every scene.
void Builder::report(const Pending& p, const std::string& pointer, std::string message, bool dependsOnScene) {
    if (dependsOnScene && p.layer->placement) message += " (" + *p.layer->placement + ")";
    problems_.add(*p.layer->file, pointer, message);
}

std::string Builder::pathOf(const GameObject& obj) const {
    std::string path = obj.name;
    for (const GameObject* o = obj.parent(); o; o = o->parent()) path = o->name + "/" + path;
    return path;
}

// Returns the single object that `ref` names, or null. The search starts from the prefab root for
// "./" paths, from an index of all names for a bare name, or from the top-level objects for a
// longer path, then goes down one segment at a time. All matches are followed together and must
// have narrowed to one at the end.
GameObject* Builder::lookUp(const json& ref, const Pending& p, const std::string& pointer) {
    if (!ref.is_string()) {
        report(p, pointer, "expected the name or path of an object, got " + describe(ref), false);
        return nullptr;
    }
    const std::string& s = ref.get_ref<const std::string&>();
    bool local = isLocal(ref);
    // This null comes without a report, so callers may not take null to mean that a problem was
    // recorded; they just leave the reference unlinked.
    if (!local && !outer_) return nullptr;  // checking a prefab alone: the scene decides
    std::vector<std::string_view> segs;
    // Cuts off the "./": "./Cap" leaves "Cap". For "." only one character can be cut, and the
    // empty rest means the prefab root itself, which is why an empty rest is not sent to
    // splitPath.
    std::string_view rest = local ? std::string_view(s).substr(std::min<std::size_t>(2, s.size())) : s;
    if (!(local && rest.empty()) && !splitPath(rest, segs)) {
        report(p, pointer, s.empty() ? "empty reference" : "malformed path '" + s + "'", false);
        return nullptr;
    }

    std::vector<GameObject*> found;
    std::size_t from = 0;
    if (local) {
        GameObject* root = p.layer->localRoot ? *p.layer->localRoot : nullptr;
        if (!root) {
            report(p, pointer, "'" + s + "': paths starting with './' work only inside a prefab file", false);
            return nullptr;
        }
        found.push_back(root);
    } else if (segs.size() == 1) {
        // A bare name: unique in the whole scope.
        if (!indexed_) {
            // The name index is built at the first bare name and then serves the remaining
            // references of this resolve call.
            indexed_ = true;
            // Pushing in reverse makes the stack pop in tree order: tops A and B, with C under A,
            // are indexed as A, C, B. Ambiguity messages list their candidates in that order.
            std::vector<GameObject*> stack(tops_.rbegin(), tops_.rend());
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                byName_[o->name].push_back(o);
                for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
                    stack.push_back(it->get());
            }
        }
        auto it = byName_.find(s);
        if (it == byName_.end()) {
            std::string message = "no object named '" + s + "' in " + scopeName_;
            std::vector<std::string> names;
            names.reserve(byName_.size());
            for (auto& [n, objs] : byName_) names.push_back(n);
            if (std::string hint = closestMatch(s, names); !hint.empty())
                message += " (did you mean '" + hint + "'?)";
            report(p, pointer, message, true);
            return nullptr;
        }
        // The name is used up, so clearing `segs` skips the walk below, while the check for more
        // than one match still applies.
        found = it->second;
        segs.clear();
    } else {
        // A path from the top of the scope.
        if (topsByName_.empty())
            for (GameObject* t : tops_) topsByName_[t->name].push_back(t);
        // Several top-level objects may share the name, and all of them are followed. "Truck/Cap"
        // is fine with two Trucks as long as only one has a Cap.
        if (auto it = topsByName_.find(std::string(segs[0])); it != topsByName_.end()) found = it->second;
        // The first segment has already chosen the top-level objects, so the walk starts at the
        // second.
        from = 1;
        if (found.empty()) {
            report(p, pointer,
                   "no object at '" + s + "' in " + scopeName_ + " (no top-level object '" +
                       std::string(segs[0]) + "')",
                   true);
            return nullptr;
        }
    }
    for (std::size_t k = from; k < segs.size(); ++k) {
        std::vector<GameObject*> next;
        for (GameObject* o : found)
            for (auto& c : o->children())
                if (c->name == segs[k]) next.push_back(c.get());
        if (next.empty()) {
            std::string parent = local ? "'./" : "'";
            // Rebuilds the part of the path that did match: when "A/B/C" fails at C, the message
            // says that 'A/B' has no child 'C'.
            for (std::size_t j = 0; j < k; ++j) (parent += j ? "/" : "") += segs[j];
            parent += "'";
            // Nothing has matched yet at the first local segment, so there is no path to quote and
            // the root is named in words.
            if (local && k == 0) parent = "the prefab root";
            report(p, pointer,
                   "no object at '" + s + "' (" + parent + " has no child '" + std::string(segs[k]) + "')",
                   !local);
            return nullptr;
        }
        found = std::move(next);
    }
    if (found.size() > 1) {
        std::string message = "'" + s + "' names " + std::to_string(found.size()) + " objects: ";
        for (std::size_t i = 0; i < found.size() && i < kListedMatches; ++i)
            message += (i ? ", '" : "'") + pathOf(*found[i]) + "'";
        if (found.size() > kListedMatches) message += ", ...";
        message += "; write a path that names one";
        report(p, pointer, message, !local);
        return nullptr;
    }
    return found.front();
}

// Works through the references queued while settings were read, so the whole tree must exist
// before the call. The name indexes are emptied first because they hold pointers found under the
// previous `tops`. With `outer` false, only references local to a prefab are followed.
void Builder::resolve(const std::vector<GameObject*>& tops, const std::string& scopeName, bool outer) {
    tops_ = tops;
    scopeName_ = scopeName;
    outer_ = outer;
    indexed_ = false;
    byName_.clear();
    topsByName_.clear();
    // Reading `ref` as a string cannot fail here: this runs only after lookUp returned an object,
    // which it does for strings alone.
    auto missing = [&](const Pending& p, const std::string& at, const json& ref) {
        report(p, at, "object '" + ref.get<std::string>() + "' has no " + registry_.nameOf(*p.type),
               !isLocal(ref));
    };
    for (std::size_t n = 0; n < pending_.size(); ++n) {
        const Pending& p = pending_[n];
        const json& v = *p.value;
        const auto& list = elements(v);
        switch (p.kind) {
            case Pending::Kind::Object:
                // When the lookup fails, the component's field keeps the value it had.
                if (GameObject* o = lookUp(v, p, p.pointer)) *p.object = o;
                break;
            case Pending::Kind::Objects:
                // Each entry of the file gets a slot, so indexes match the JSON: ["A", null, "B"]
                // gives three slots with null in the middle. An entry that fails to resolve is
                // null as well.
                p.objects->assign(list.size(), nullptr);
                for (std::size_t i = 0; i < list.size(); ++i)
                    if (!list[i].is_null()) (*p.objects)[i] = lookUp(list[i], p, pointerJoin(p.pointer, i));
                break;
            case Pending::Kind::Component:
                // The setter returns false when the object was found but lacks the wanted
                // component.
                if (GameObject* o = lookUp(v, p, p.pointer); o && !p.setOne(*o)) missing(p, p.pointer, v);
                break;
            case Pending::Kind::Components:
                // The list gets its full size first because setAt writes by index; null entries
                // keep what resize put there.
                p.resize(list.size());
                for (std::size_t i = 0; i < list.size(); ++i) {
                    if (list[i].is_null()) continue;
                    std::string at = pointerJoin(p.pointer, i);
                    if (GameObject* o = lookUp(list[i], p, at); o && !p.setAt(i, *o)) missing(p, at, list[i]);
                }
                break;
            case Pending::Kind::Event:
                bindEvent(p);
                break;
        }
    }
    // A component may trust its required references only in a scene that is whole.
    if (outer && problems_.empty()) checkContent();
}

// Lets each built component inspect the linked scene. What a component reports goes to the gaps,
// which do not fail the load, whereas an exception goes to the problems, which do.
void Builder::checkContent() {
    // Reports as "file: /objects/3/components/0/key: message", the way settings problems read.
    class Report final : public ContentGaps {
      public:
        Report(Builder& b, const Built& c) : b_(b), c_(c) {}
        void problem(std::string_view key, std::string message) override {
            // Without a key the message points at the component itself, not at one of its
            // settings.
            add(key.empty() ? c_.layer->pointer : pointerJoin(c_.layer->pointer, key), std::move(message));
        }
        void problem(std::string_view key, std::size_t index, std::string message) override {
            add(pointerJoin(pointerJoin(c_.layer->pointer, key), index), std::move(message));
        }

      private:
        void add(const std::string& pointer, std::string message) {
            if (c_.layer->placement) message += " (" + *c_.layer->placement + ")";
            b_.gaps_.add(*c_.layer->file, pointer, message);
        }
        Builder& b_;
        const Built& c_;
    };
    for (const Built& c : components_) {
        Report report(*this, c);
        try {
            c.component->checkContent(report);
        } catch (const std::exception& e) {
            problems_.add(*c.layer->file, c.layer->pointer,
                          c.type + " failed while checking the scene: " + e.what());
        }
    }
    // Emptied only after the loop, as each Report refers to an element of this list. A later
    // resolve will not ask the same components again.
    components_.clear();
}

// Objects built by this load recorded their methods while their settings were read; others (a
// scene's objects, for a prefab placed at run time) are asked now.
const MethodTable& Builder::methodsOf(GameObject& obj) {
    auto [it, fresh] = methods_.try_emplace(&obj);
    // An object built by this load is never wired a second time, even if its table turns out
    // empty. Any other object is wired on the first request and its table is reused by later
    // calls.
    if (fresh && !built_.count(&obj)) {
        for (auto& c : obj.components()) {
            MethodCollector collect(it->second);
            try {
                // Methods registered before a throw stay in the table. When two components offer
                // the same name, the earlier component's method is kept.
                c->wire(collect);
            } catch (...) {
                // Its settings pass already reported the failure.
            }
        }
    }
    return it->second;
}

// Accepts one call object or a list of them. Each call is checked by itself, so a bad one is
// reported and the others are still bound.
void Builder::bindEvent(const Pending& p) {
    const SourceFile& file = *p.layer->file;
    auto bindOne = [&](const json& call, const std::string& at) {
        if (!call.is_object()) {
            report(p, at, "expected a call {\"target\": ..., \"method\": ...}, got " + describe(call), false);
            return;
        }
        checkKeys(call, file, at, {"target", "method", "arg", "comment"}, "an event call");
        const json* target = member(call, "target");
        const json* method = member(call, "method");
        const json* arg = member(call, "arg");
        bool ok = true;
        // The checks go on after a failure, so a call that lacks its target and also has a bad arg
        // gets both reports before the return below.
        if (!target) ok = false, report(p, at, "missing \"target\"", false);
        if (!method)
            ok = false, report(p, at, "missing \"method\"", false);
        else if (!method->is_string())
            ok = false,
            report(p, pointerJoin(at, "method"), "expected a method name, got " + describe(*method), false);
        int argValue = 0;
        // "arg": null counts as no argument, so it selects the plain form of the method.
        bool hasArg = arg && !arg->is_null();
        if (hasArg && !toInt(*arg, argValue))
            ok = false,
            report(p, pointerJoin(at, "arg"), "expected a whole number, got " + describe(*arg), false);
        if (!ok) return;
        GameObject* o = lookUp(*target, p, pointerJoin(at, "target"));
        // Nothing to report here: lookUp either did so already or left an outside reference for
        // the scene to decide.
        if (!o) return;
        const std::string& name = method->get_ref<const std::string&>();
        std::string who = "'";
        (who += target->get_ref<const std::string&>()) += "'";
        bool dependsOnScene = !isLocal(*target);
        const MethodTable& table = methodsOf(*o);
        const MethodTable::Entry* e = table.find(name);
        // A name can have a plain form, an int form or both, and the presence of "arg" decides
        // which is needed. "arg": 5 on a method with only a plain form is refused, and so is a
        // missing arg on one with only an int form.
        if (!e) {
            std::string message = who + " has no method '" + name + "'";
            std::vector<std::string> names;
            for (auto& m : table.entries) names.push_back(m.name);
            if (std::string hint = closestMatch(name, names); !hint.empty())
                message += " (did you mean '" + hint + "'?)";
            message += table.entries.empty() ? "; it offers none" : "; it offers: " + table.list();
            report(p, pointerJoin(at, "method"), message, dependsOnScene);
        } else if (hasArg && !e->withInt) {
            report(p, pointerJoin(at, "arg"), "method '" + name + "' of " + who + " takes no arg",
                   dependsOnScene);
        } else if (!hasArg && !e->plain) {
            report(p, at, "method '" + name + "' of " + who + " needs an int \"arg\"", dependsOnScene);
        } else if (hasArg) {
            // The bound call holds its own copies of the function and the number, so it does not
            // depend on the table.
            p.event->add([fn = e->withInt, argValue] { fn(argValue); });
        } else {
            p.event->add(e->plain);
        }
    };
    const json& v = *p.value;
    if (v.is_object())
        bindOne(v, p.pointer);
    else
        for (std::size_t i = 0; i < elements(v).size(); ++i)
            bindOne(elements(v)[i], pointerJoin(p.pointer, i));
}

}  // namespace pm::loader
