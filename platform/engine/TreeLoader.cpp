/*
 * Turns JSON text into ObjectDesc trees in two stages. The walk over the objects fills in names,
 * placement and children and copies placed templates in, while component lists and overrides are
 * queued in pending_ under the index path of their object. The queue is then run three times, to
 * declare components, compile their fields and compile overrides, so references are resolved
 * against a finished tree. Queue entries point into json_, which has to stay unchanged until the
 * last pass. The queue is not emptied afterwards, so each text needs a new loader, as in
 * TemplateLibrary::Get.
 */
#include "platform/engine/TreeLoader.h"

#include "platform/engine/DataError.h"
#include "platform/engine/FieldTraits.h"
#include "platform/engine/LayerTable.h"
#include "platform/engine/Registry.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/JsonText.h"

namespace engine {

namespace {

// Makes a key fit for one step of a JSON pointer, where '/' separates steps: "Gun/Flash" becomes
// "Gun~1Flash". Working character by character keeps the '~' of an inserted "~1" from being
// escaped again.
std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// A key that is not listed here is an error, so a misspelt one is reported rather than ignored. A
// new key needs an entry here as well as its handling in ReadObject.
const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                   "components", "children", "template", "overrides"};

}  // namespace

// templates may be null; ReadObject then refuses objects that place a template.
TreeLoader::TreeLoader(std::string file, const Registry& registry, TemplateLibrary* templates, Assets* assets,
                       const LayerTable& layers)
    : file_(std::move(file)), registry_(registry), templates_(templates), assets_(assets), layers_(layers) {}

void TreeLoader::Fail(const std::string& place, const std::string& what) const { throw DataError(file_, place, what); }

nlohmann::json TreeLoader::Parse(const std::string& text) {
    return JsonText::ParseData(text, file_);
}

ObjectDesc TreeLoader::LoadTemplate(const std::string& text) {
    return JsonText::ReadData(file_, [&] { return ReadTemplate(text); });
}

ObjectDesc TreeLoader::ReadTemplate(const std::string& text) {
    scene_ = false;
    json_ = Parse(text);
    roots_.assign(1, ObjectDesc{});
    ReadObject(json_, "", roots_[0], {});
    // Every component is declared before any field is read, so a reference may name a component
    // of any object of the file, earlier or later, above or below.
    for (auto& p : pending_) DeclareComponents(p);
    for (const auto& p : pending_) CompileComponents(p);
    // Overrides come last because appliers run in order and later ones win, so they beat the
    // values compiled into the placed template.
    for (const auto& p : pending_) CompileOverrides(p);
    return std::move(roots_[0]);
}

std::vector<ObjectDesc> TreeLoader::LoadScene(const std::string& text) {
    return JsonText::ReadData(file_, [&] { return ReadScene(text); });
}

std::vector<ObjectDesc> TreeLoader::ReadScene(const std::string& text) {
    scene_ = true;
    json_ = Parse(text);
    if (!json_.is_object()) Fail("", "a scene is an object with a list \"objects\"");
    for (auto it = json_.begin(); it != json_.end(); ++it) {
        if (it.key() != "objects") Fail("/" + Escape(it.key()), "unknown key '" + it.key() + "'");
    }
    if (!json_.contains("objects") || !json_["objects"].is_array()) Fail("/objects", "expected a list of objects");
    const auto& objects = json_["objects"];
    // Positions in the list are stored in a NodePath as 16-bit numbers; the cap keeps them from
    // wrapping.
    if (objects.size() > 65535) Fail("/objects", "too many objects");
    roots_.assign(objects.size(), ObjectDesc{});
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ReadObject(objects[i], "/objects/" + std::to_string(i), roots_[i], {static_cast<std::uint16_t>(i)});
    }
    // Every component is declared before any field is read, so a reference may name a component
    // of any object of the file, earlier or later, above or below.
    for (auto& p : pending_) DeclareComponents(p);
    for (const auto& p : pending_) CompileComponents(p);
    for (const auto& p : pending_) CompileOverrides(p);
    return std::move(roots_);
}

// Follows child indices down from the top. In a scene the first index picks the root object, while
// the single root of a template has the empty path. So {1, 0} is the first child of the second
// root in a scene, but the first child of the root's second child in a template.
ObjectDesc& TreeLoader::Node(const NodePath& path) {
    ObjectDesc* at;
    std::size_t i = 0;
    if (scene_) {
        at = &roots_[path[0]];
        i = 1;
    } else {
        at = &roots_[0];
    }
    for (; i < path.size(); ++i) at = &at->children[path[i]];
    return *at;
}

void TreeLoader::ReadObject(const nlohmann::json& j, const std::string& place, ObjectDesc& out, NodePath path) {
    if (!j.is_object()) Fail(place, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : kObjectKeys) known = known || it.key() == k;
        if (!known) Fail(place + "/" + Escape(it.key()), "unknown key '" + it.key() + "'");
    }

    auto step = [&](const char* key) { return place + "/" + key; };
    // Reads a list of numbers under a key that the caller has already found to be present. A wrong
    // element is reported by its own index, such as "/position/1".
    auto floats = [&](const char* key, std::size_t min, std::size_t max) {
        const auto& v = j[key];
        if (!v.is_array() || v.size() < min || v.size() > max) Fail(step(key), "expected a list of 2 or 3 numbers");
        std::vector<float> f;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) Fail(step(key) + "/" + std::to_string(i), "expected a number");
            f.push_back(v[i].get<float>());
        }
        return f;
    };

    if (j.contains("template")) {
        if (!j["template"].is_string()) Fail(step("template"), "expected a template name");
        const std::string name = j["template"].get<std::string>();
        if (templates_ == nullptr) Fail(step("template"), "templates cannot be placed here");
        std::shared_ptr<const Template> t;
        try {
            t = templates_->Get(name);
        } catch (const DataError& e) {
            // The library reports a missing template against the absent file, so it is raised
            // again at the key here that asked for it. Other errors pass through with their own
            // file and place.
            if (e.problem().rfind("missing template", 0) == 0 && e.file() != file_) Fail(step("template"), e.problem());
            throw;
        }
        // The library hands out a template before its root is filled. Meeting one here means that
        // A places A, or that A places B which places A, and copying it would give an empty
        // object.
        if (!t->ready()) Fail(step("template"), "template '" + name + "' contains itself");
        // The copy is the base: the keys read below replace only what the file states, and the
        // template's components and children stay. The shared template itself is not touched.
        out = t->root();
    } else if (j.contains("overrides")) {
        Fail(step("overrides"), "overrides belong to a placed template");
    }

    if (j.contains("name")) {
        if (!j["name"].is_string()) Fail(step("name"), "expected a string");
        out.name = j["name"].get<std::string>();
    } else if (!j.contains("template")) {
        Fail(place, "an object needs a \"name\"");
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) Fail(step("tag"), "expected a string");
        out.tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
        if (!j["layer"].is_string()) Fail(step("layer"), "expected a layer name");
        auto index = layers_.Index(j["layer"].get<std::string>());
        if (!index) Fail(step("layer"), "unknown layer '" + j["layer"].get<std::string>() + "'");
        out.layer = *index;
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) Fail(step("active"), "expected true or false");
        out.active = j["active"].get<bool>();
    }
    if (j.contains("position")) {
        auto f = floats("position", 2, 3);
        // With two numbers z is set to 0, even where the placed template had another z; scale does
        // the same with 1.
        out.position = {f[0], f[1], f.size() > 2 ? f[2] : 0.0f};
    }
    if (j.contains("rotation")) {
        if (!j["rotation"].is_number()) Fail(step("rotation"), "expected degrees");
        out.rotation = Quaternion::EulerZ(j["rotation"].get<float>());
    }
    if (j.contains("scale")) {
        auto f = floats("scale", 2, 3);
        out.scale = {f[0], f[1], f.size() > 2 ? f[2] : 1.0f};
    }

    // Components wait in the queue because their fields may refer to objects that the walk has not
    // reached yet.
    Pending pending{path, nullptr, nullptr, place};
    if (j.contains("components")) {
        if (!j["components"].is_array()) Fail(step("components"), "expected a list of components");
        pending.components = &j["components"];
    }
    if (j.contains("overrides")) {
        if (!j["overrides"].is_object()) Fail(step("overrides"), "expected an object of \"Class\" or \"Path:Class\" keys");
        pending.overrides = &j["overrides"];
    }
    if (pending.components != nullptr || pending.overrides != nullptr) pending_.push_back(pending);

    if (j.contains("children")) {
        const auto& children = j["children"];
        if (!children.is_array()) Fail(step("children"), "expected a list of objects");
        // The file's children go after those of the placed template. If the template brought two,
        // the first child listed here gets index 2, and its path must say so for Node to find it.
        const std::size_t first = out.children.size();
        if (first + children.size() > 65535) Fail(step("children"), "too many children");
        out.children.resize(first + children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            NodePath childPath = path;
            childPath.push_back(static_cast<std::uint16_t>(first + i));
            ReadObject(children[i], step("children") + "/" + std::to_string(i), out.children[first + i], childPath);
        }
    }
}

// Finds an object by its path of names from the top of the file and describes the way there from
// `from`: a number of steps up, then child indices down. Among siblings with the same name the
// first is taken. A name that is not found gives nullopt.
std::optional<LoadContext::Target> TreeLoader::Resolve(const NodePath& from, std::string_view reference) {
    // Find the target's node path from the top of the file.
    NodePath target;
    const ObjectDesc* at = nullptr;
    std::string_view rest = reference;
    if (!scene_) {
        at = &roots_[0];
        // In a template both "." and the empty reference leave the target path empty, which is the
        // root.
        if (rest == ".") rest = {};
    }
    bool first = true;
    while (!rest.empty() || first) {
        first = false;
        if (rest.empty()) break;
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // In a scene `at` is still null on the first pass, so the first name is looked up among
        // the roots.
        const std::vector<ObjectDesc>& candidates = at == nullptr ? roots_ : at->children;
        const ObjectDesc* next = nullptr;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (candidates[i].name == part) {
                next = &candidates[i];
                target.push_back(static_cast<std::uint16_t>(i));
                break;
            }
        }
        if (next == nullptr) return std::nullopt;
        at = next;
    }
    if (at == nullptr) return std::nullopt;  // an empty scene reference

    // Counts the leading indices both paths share, which is the depth of their nearest common
    // ancestor. From {0, 2, 1} to {0, 3} one index is shared, so the way is up 2 and down {3}.
    std::size_t common = 0;
    while (common < from.size() && common < target.size() && from[common] == target[common]) ++common;
    LoadContext::Target t;
    t.desc = at;
    // Two scene roots have no common ancestor. The way up stops at the object's own root, and the
    // down path keeps its first index to pick the other root: from {0, 2} to {1, 4} it is up 1,
    // then {1, 4}.
    if (scene_ && common == 0) {
        t.path.up = static_cast<std::uint16_t>(from.size() - 1);
        t.path.acrossRoots = true;
        t.path.down = target;
    } else {
        t.path.up = static_cast<std::uint16_t>(from.size() - common);
        t.path.down.assign(target.begin() + static_cast<std::ptrdiff_t>(common), target.end());
    }
    return t;
}

void TreeLoader::CompileFields(ComponentDesc& desc, const nlohmann::json& fields, const std::string& place,
                               const NodePath& node, bool skipType) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        if (skipType && key == "type") continue;
        if (key == "enabled") {
            if (!it.value().is_boolean()) Fail(place + "/enabled", "expected true or false");
            // This flag is set on the description at once and is not a field applier, so an
            // override simply replaces it.
            desc.enabled = it.value().get<bool>();
            continue;
        }
        const FieldInfo* field = desc.cls->field(key);
        if (field == nullptr) Fail(place + "/" + Escape(key), "unknown field '" + key + "' of " + desc.cls->name);
        // The context's own path starts at this component, so errors point into the file.
        LoadContext fieldCtx(file_, registry_, templates_, assets_);
        // The path is captured by value, but the resolver also uses this loader and its tree, so
        // it must not be called after the loader is gone.
        fieldCtx.setObjectResolver([this, node](std::string_view ref) { return Resolve(node, ref); });
        try {
            desc.fields.push_back(field->compile(it.value(), fieldCtx));
        } catch (const DataError& e) {
            // An error from another file, such as a template that the field names, already has its
            // right place. One from this file gets the component's place in front: "/2" in field
            // "points" of "/components/0" becomes "/components/0/points/2".
            if (e.file() != file_) throw;
            throw DataError(file_, place + "/" + Escape(key) + e.place(), e.problem());
        }
    }
}

// Settles only the class of the component. Its fields are left for CompileFields, once every
// object's components are known.
ComponentDesc TreeLoader::DeclareComponent(const nlohmann::json& j, const std::string& place) {
    if (!j.is_object()) Fail(place, "expected a component object");
    if (!j.contains("type") || !j["type"].is_string()) Fail(place + "/type", "a component needs a \"type\"");
    const std::string type = j["type"].get<std::string>();
    ComponentDesc desc;
    desc.cls = registry_.Find(type);
    if (desc.cls == nullptr) Fail(place + "/type", "unknown component '" + type + "'");
    if (!desc.cls->create) Fail(place + "/type", "component '" + type + "' cannot be created from data");
    return desc;
}

void TreeLoader::DeclareComponents(Pending& p) {
    if (p.components == nullptr) return;
    auto& comps = Node(p.node).components;
    p.firstComponent = comps.size();  // after the placed template's own
    for (std::size_t i = 0; i < p.components->size(); ++i) {
        comps.push_back(DeclareComponent((*p.components)[i], p.place + "/components/" + std::to_string(i)));
    }
}

void TreeLoader::CompileComponents(const Pending& p) {
    if (p.components == nullptr) return;
    for (std::size_t i = 0; i < p.components->size(); ++i) {
        // Steps past the components copied from the placed template: with firstComponent 2, item 0
        // of the file's list is component 2 of the node. Nothing may insert or remove components
        // between the declaring pass and this one.
        ComponentDesc& desc = Node(p.node).components[p.firstComponent + i];
        CompileFields(desc, (*p.components)[i], p.place + "/components/" + std::to_string(i), p.node, true);
    }
}

void TreeLoader::CompileOverrides(const Pending& p) {
    if (p.overrides == nullptr) return;
    for (auto it = p.overrides->begin(); it != p.overrides->end(); ++it) {
        const std::string& key = it.key();
        const std::string place = p.place + "/overrides/" + Escape(key);
        std::string childPath, className = key;
        // Splits at the last colon: "Gun/Flash:Light" gives the child path "Gun/Flash" and the
        // class "Light". Without a colon the whole key is the class, and the target is the placed
        // object itself.
        if (auto colon = key.rfind(':'); colon != std::string::npos) {
            childPath = key.substr(0, colon);
            className = key.substr(colon + 1);
        }
        // This copy grows into the path of the overridden object, so relative paths compiled from
        // the override's values start at that object and not at the one that holds the override.
        NodePath node = p.node;
        const ObjectDesc* at = &Node(node);
        std::string_view rest = childPath;
        while (!rest.empty()) {
            const auto slash = rest.find('/');
            const std::string_view part = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            const ObjectDesc* next = nullptr;
            for (std::size_t i = 0; i < at->children.size(); ++i) {
                if (at->children[i].name == part) {
                    next = &at->children[i];
                    node.push_back(static_cast<std::uint16_t>(i));
                    break;
                }
            }
            if (next == nullptr) Fail(place, "no child '" + std::string(part) + "' in the placed template");
            at = next;
        }
        if (!it.value().is_object()) Fail(place, "expected an object of field values");
        ObjectDesc& target = Node(node);
        ComponentDesc* comp = nullptr;
        // The first component of the class is taken. The template's own come before those the file
        // adds, so they are matched first, and a second one of the same class cannot be reached by
        // an override.
        for (auto& c : target.components) {
            if (c.cls != nullptr && c.cls->name == className) {
                comp = &c;
                break;
            }
        }
        if (comp == nullptr) Fail(place, "the placed template has no component '" + className + "' there");
        // The new appliers go behind the ones already on the component, so fields that are not
        // named here keep their template values. With skipType false, a "type" key is looked up as
        // an ordinary field.
        CompileFields(*comp, it.value(), place, node, false);
    }
}

}  // namespace engine
