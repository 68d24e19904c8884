#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldTraits.h"

#include <deque>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace engine {

template <class T>
class ClassBuilder;

/// Component classes by name and by C++ type: the one table that data loading, reading fields by
/// name, button commands and delayed calls all use. Each class describes itself next to its code,
/// in a `static void Register(Registry&)`; one function of the program calls them all.
class Registry {
public:
    /// Throws std::logic_error when a class of that name is registered already: two classes
    /// under one name is a programmer's error that data loading could not tell apart.
    template <class T>
    ClassBuilder<T> Add(std::string name);

    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* Find(std::type_index type) const;
    const std::deque<ClassInfo>& classes() const { return classes_; }

private:
    std::deque<ClassInfo> classes_;  // stable addresses
    std::map<std::string, ClassInfo*, std::less<>> byName_;
    std::unordered_map<std::type_index, ClassInfo*> byType_;
};

/// Fills one class's entry: `r.Add<HeroScr>("HeroScr").field("MaxHp", &HeroScr::MaxHp).method("Die", &HeroScr::Die);`
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class M, class C>
    ClassBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldTraits<M>::kind;
        f.compile = [member](const nlohmann::json& j, LoadContext& ctx) -> ComponentApplier {
            Applier<M> inner = FieldTraits<M>::Compile(j, ctx);
            return [member, inner](Component& c, const ApplyContext& a) { inner(static_cast<T&>(c).*member, a); };
        };
        f.text = [member](const Component& c) { return FieldTraits<M>::Text(static_cast<const T&>(c).*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class C>
    ClassBuilder& method(std::string name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods.push_back({std::move(name), MethodInfo::Takes::Nothing,
                                 [fn](Component& c, const CallArgument&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class C>
    ClassBuilder& method(std::string name, void (C::*fn)(const std::string&)) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods.push_back({std::move(name), MethodInfo::Takes::String,
                                 [fn](Component& c, const CallArgument& arg) {
                                     const std::string* s = std::get_if<std::string>(&arg);
                                     (static_cast<T&>(c).*fn)(s != nullptr ? *s : std::string());
                                 }});
        return *this;
    }

    template <class C>
    ClassBuilder& method(std::string name, void (C::*fn)(GameObject*)) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods.push_back({std::move(name), MethodInfo::Takes::Object,
                                 [fn](Component& c, const CallArgument& arg) {
                                     GameObject* const* o = std::get_if<GameObject*>(&arg);
                                     (static_cast<T&>(c).*fn)(o != nullptr ? *o : nullptr);
                                 }});
        return *this;
    }

    ClassBuilder& order(int executionOrder) {
        info_.executionOrder = executionOrder;
        return *this;
    }

    /// A reused instance of this class is reset by assigning it a newly made one, so its vectors
    /// and strings keep their room (a particle buffer, a list of pictures). Only for classes whose
    /// state is plain values: nothing shared through a pointer that a copy would share, no
    /// destructor of their own, nothing a member registers when it is made.
    ClassBuilder& keepsRoomOnReuse() {
        static_assert(std::is_copy_assignable_v<T> && std::is_default_constructible_v<T>,
                      "a class that keeps its room on reuse is assigned a new instance");
        info_.renew = [](Component* old) -> Component* {
            T& kept = static_cast<T&>(*old);
            try {
                const T fresh;
                kept = fresh;
            } catch (...) {
                delete old;
                throw;
            }
            return &kept;
        };
        return *this;
    }

private:
    ClassInfo& info_;
};

template <class T>
ClassBuilder<T> Registry::Add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    if (byName_.contains(name)) throw std::logic_error("component class '" + name + "' is registered twice");
    classes_.emplace_back();
    ClassInfo& info = classes_.back();
    info.name = std::move(name);
    info.type = std::type_index(typeid(T));
    if constexpr (std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info.renew = [](Component* old) -> Component* {
            // `old` was made by `create` (std::make_unique<T>): end it and build a new one in its memory.
            T* storage = static_cast<T*>(old);
            std::destroy_at(storage);
            try {
                return std::construct_at(storage);
            } catch (...) {
                if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
                    ::operator delete(static_cast<void*>(storage), std::align_val_t(alignof(T)));
                } else {
                    ::operator delete(static_cast<void*>(storage));
                }
                throw;
            }
        };
    }
    info.hooks = HookMask<T>();
    byName_[info.name] = &info;
    byType_[info.type] = &info;
    return ClassBuilder<T>(info);
}

}  // namespace engine
