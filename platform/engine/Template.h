#pragma once

#include "platform/engine/ApplyContext.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct ClassInfo;

/// Writes one loaded field value into a freshly made component.
using ComponentApplier = std::function<void(Component&, const ApplyContext&)>;

struct ComponentDesc {
    const ClassInfo* cls = nullptr;
    bool enabled = true;
    std::vector<ComponentApplier> fields;  ///< applied in order; later ones win
};

/// One object of a loaded tree, ready to be built any number of times.
struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
};

/// An object tree loaded from data that the game instantiates by name ("Zombie1", "Bullet" ...).
class Template {
public:
    explicit Template(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const ObjectDesc& root() const { return root_; }
    bool ready() const { return ready_; }

private:
    friend class TemplateLibrary;
    std::string name_;
    ObjectDesc root_;
    bool ready_ = false;
};

/// A template named by a field. A template that names itself, or one that names it in turn, is
/// held weakly (`back`): held strongly, such a ring of templates would keep itself alive after
/// its library is gone. The library holds every template it loaded, so the weak ones live as long.
struct TemplateRef {
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const Template> t) : value(std::move(t)) {}
    static TemplateRef Back(const std::shared_ptr<const Template>& t) {
        TemplateRef r;
        r.back = t;
        return r;
    }

    std::shared_ptr<const Template> value;
    std::weak_ptr<const Template> back;
    const Template* get() const { return value ? value.get() : back.lock().get(); }
    explicit operator bool() const { return get() != nullptr; }
};

}  // namespace engine
