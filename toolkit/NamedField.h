#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Component;
}

namespace holdout {

/// Reads and writes a component's data fields by the names its class registered: how the game
/// reaches components of subsystems it does not build on (a hero's player number, the wave
/// clock of a level) and how labels show a field.
class NamedField {
public:
    /// The field's value as the interface shows it; nullopt when the class has no such field.
    static std::optional<std::string> Text(const engine::Component& component, std::string_view field);
    /// A number, integer or bool field (true is 1) as a number; nullopt when there is no such
    /// field or it does not hold a number.
    static std::optional<double> Number(const engine::Component& component, std::string_view field);
    /// Sets the field as a scene would (the value written as in a data file); false, and nothing
    /// changes, when there is no such field or the value does not suit it.
    static bool Set(engine::Component& component, std::string_view field, const nlohmann::json& value);
};

}  // namespace holdout
