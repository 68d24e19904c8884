#pragma once

#include "platform/engine/Template.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace engine {

class Component;
class GameObject;
class LoadContext;

/// The argument of an operation called by name: nothing, a string, or a scene object.
using CallArgument = std::variant<std::monostate, std::string, GameObject*>;

/// One data field of a component class: its name as the data and the game use it.
struct FieldInfo {
    std::string name;
    std::string kind;
    /// Reads a value from data into something that writes it into a component (fails the load when wrong).
    std::function<ComponentApplier(const nlohmann::json&, LoadContext&)> compile;
    /// The field's current value as the interface shows it.
    std::function<std::string(const Component&)> text;
};

/// One operation callable by name: by buttons, by delayed calls, by other components.
struct MethodInfo {
    enum class Takes { Nothing, String, Object };
    std::string name;
    Takes takes = Takes::Nothing;
    /// Calls it; a string operation given an object gets "", an object operation given a string gets nullptr.
    std::function<void(Component&, const CallArgument&)> call;
};

/// What the registry knows of one component class.
struct ClassInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> create;
    /// Turns an instance made by `create` (its hooks ended, detached from its object) into one as
    /// `create` makes it, in the same memory, and returns it: a fresh one built in its place, or the
    /// same one assigned a fresh one's state when the class keeps its room on reuse. When building
    /// throws, the memory is freed and the exception passes on.
    std::function<Component*(Component*)> renew;
    std::uint32_t hooks = 0;
    /// Lower runs earlier in each phase; the general controller uses a negative order to run first.
    int executionOrder = 0;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(std::string_view fieldName) const {
        for (const auto& f : fields) {
            if (f.name == fieldName) return &f;
        }
        return nullptr;
    }
    const MethodInfo* method(std::string_view methodName) const {
        for (const auto& m : methods) {
            if (m.name == methodName) return &m;
        }
        return nullptr;
    }
};

}  // namespace engine
