/*
 * Looks a field up by name in the component's class record and reads or writes the component
 * through that record. Both readers start from the field's text form, and Number turns that text
 * back into a number. Set compiles the JSON value into an applier and runs it on the live
 * component. The lookup is repeated on every call, so no field record is kept here between calls.
 */
#include "toolkit/NamedField.h"

#include "platform/engine/ClassInfo.h"
#include "platform/engine/DataError.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/World.h"

#include <spdlog/spdlog.h>

#include <cstdlib>

namespace holdout {

namespace {

const engine::FieldInfo* Find(const engine::Component& component, std::string_view field) {
    const engine::ClassInfo* info = component.classInfo();
    return info != nullptr ? info->field(field) : nullptr;
}

}  // namespace

std::optional<std::string> NamedField::Text(const engine::Component& component, std::string_view field) {
    const engine::FieldInfo* f = Find(component, field);
    if (f == nullptr) return std::nullopt;
    return f->text(component);
}

std::optional<double> NamedField::Number(const engine::Component& component, std::string_view field) {
    const engine::FieldInfo* f = Find(component, field);
    if (f == nullptr) return std::nullopt;
    // Any text other than exactly "True" counts as 0.
    if (f->kind == "bool") return f->text(component) == "True" ? 1.0 : 0.0;
    if (f->kind != "integer" && f->kind != "float") return std::nullopt;
    const std::string text = f->text(component);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text has to be a number: "12a" stops strtod at the "a" and gives nullopt, as does
    // empty text.
    if (end == text.c_str() || *end != '\0') return std::nullopt;
    return value;
}

bool NamedField::Set(engine::Component& component, std::string_view field, const nlohmann::json& value) {
    const engine::FieldInfo* f = Find(component, field);
    if (f == nullptr) return false;
    engine::World& world = component.world();
    engine::LoadContext ctx(component.className() + "." + std::string(field), world.registry(), &world.templates(),
                            &world.assets());
    try {
        engine::ComponentApplier apply = f->compile(value, ctx);
        apply(component, engine::ApplyContext{&component.gameObject(), nullptr});
    } catch (const engine::DataError& e) {
        // Only a DataError becomes false; other exceptions reach the caller.
        spdlog::error("{}", e.what());
        return false;
    }
    return true;
}

}  // namespace holdout
