/*
 * Turns JSON values into typed field writes in two steps. Compile checks a value while data is
 * loading, fails the load through LoadContext when it is wrong, and returns an Applier that holds
 * the converted result. The Applier can then be run on any number of fields, and uses ApplyContext
 * where a scene object has to be found. Lists and records build their appliers from those of their
 * parts, so kinds nest freely. Code after a failed check relies on Fail not returning.
 */
#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/NumberText.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

/// Writes a loaded value into a field of type M.
template <class M>
using Applier = std::function<void(M&, const ApplyContext&)>;

// Left without a general definition, so a field of an unsupported type stops the build instead of
// failing at load. The second parameter gives enable_if conditions a place.
template <class M, class = void>
struct FieldTraits;  // specialised below for every kind of field the data may set

// Declared ahead because the concept below names it; the definition follows the traits it uses.
template <class R>
class RecordBuilder;

/// A plain record (a table row) that lists its own fields: `static void Describe(RecordBuilder<R>&)`.
template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) { R::Describe(b); };

namespace detail {

// The applier owns the value and copies it out on each call, so one compiled field can fill many
// objects.
template <class M>
Applier<M> Assign(M value) {
    return [value = std::move(value)](M& field, const ApplyContext&) { field = value; };
}

inline float ReadFloat(const nlohmann::json& j, LoadContext& ctx) {
    // Whole numbers pass as well, so 1 and 1.0 both serve for a float.
    if (!j.is_number()) ctx.Fail("expected a number, found " + std::string(j.type_name()));
    return j.get<float>();
}

inline std::vector<float> ReadFloats(const nlohmann::json& j, LoadContext& ctx, std::size_t min, std::size_t max,
                                     const char* what) {
    // Checking the count first lets callers index the first `min` results freely; they test the
    // size only for the optional ones, such as alpha in [r, g, b, a].
    if (!j.is_array() || j.size() < min || j.size() > max) {
        ctx.Fail(std::string("expected ") + what);
    }
    std::vector<float> out;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Must be a named variable: it marks the element being read, and a temporary would be gone
        // before ReadFloat could fail.
        LoadContext::Step step(ctx, std::to_string(i));
        out.push_back(ReadFloat(j[i], ctx));
    }
    return out;
}

}  // namespace detail

template <>
struct FieldTraits<bool> {
    static constexpr const char* kind = "bool";
    static Applier<bool> Compile(const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false, found " + std::string(j.type_name()));
        return detail::Assign(j.get<bool>());
    }
    static std::string Text(const bool& v) { return v ? "True" : "False"; }
};

template <class I>
struct FieldTraits<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static constexpr const char* kind = "integer";
    static Applier<I> Compile(const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_number_integer()) {
            // 3.0 is written by some tools for an integer; anything with a fraction is wrong. A whole
            // number too long for 64 bits is read as a double too, and must be refused before it is
            // converted.
            if (j.is_number_float()) {
                const double d = j.get<double>();
                // 3.0 equals its truncation and goes on as 3; 3.5 does not, and falls through to
                // the "expected an integer" failure.
                if (std::trunc(d) == d) {
                    // Converting a double outside the 64-bit range is undefined, so the test comes
                    // before the cast. The upper bound uses >= because 2^63 is exact as a double
                    // while 2^63 - 1 is not and would round up to it.
                    if (d < -0x1p63 || d >= 0x1p63) ctx.Fail("integer out of range");
                    return Check(static_cast<std::int64_t>(d), ctx);
                }
            }
            ctx.Fail("expected an integer, found " + std::string(j.type_name()));
        }
        // Read as signed, a value above 2^63 - 1 would wrap: 18446744073709551615 would become -1
        // and could pass the range check of a signed field.
        if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            ctx.Fail("integer out of range");
        }
        return Check(j.get<std::int64_t>(), ctx);
    }
    static std::string Text(const I& v) { return NumberText(static_cast<std::int64_t>(v)); }

private:
    // Compares in 64 bits before narrowing, so nothing is cut off silently: for an 8-bit unsigned
    // field 255 is accepted, while 256 and -1 fail the load.
    static Applier<I> Check(std::int64_t v, LoadContext& ctx) {
        if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
            v > static_cast<std::int64_t>(std::numeric_limits<I>::max())) {
            ctx.Fail("integer " + std::to_string(v) + " out of range for this field");
        }
        return detail::Assign(static_cast<I>(v));
    }
};

template <>
struct FieldTraits<float> {
    static constexpr const char* kind = "float";
    static Applier<float> Compile(const nlohmann::json& j, LoadContext& ctx) {
        return detail::Assign(detail::ReadFloat(j, ctx));
    }
    static std::string Text(const float& v) { return NumberText(v); }
};

template <>
struct FieldTraits<std::string> {
    static constexpr const char* kind = "string";
    static Applier<std::string> Compile(const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string, found " + std::string(j.type_name()));
        return detail::Assign(j.get<std::string>());
    }
    static std::string Text(const std::string& v) { return v; }
};

template <>
struct FieldTraits<Vector2> {
    static constexpr const char* kind = "vector2";
    static Applier<Vector2> Compile(const nlohmann::json& j, LoadContext& ctx) {
        auto f = detail::ReadFloats(j, ctx, 2, 2, "[x, y]");
        return detail::Assign(Vector2{f[0], f[1]});
    }
    static std::string Text(const Vector2& v) { return "(" + NumberText(v.x) + ", " + NumberText(v.y) + ")"; }
};

template <>
struct FieldTraits<Vector3> {
    static constexpr const char* kind = "vector3";
    static Applier<Vector3> Compile(const nlohmann::json& j, LoadContext& ctx) {
        auto f = detail::ReadFloats(j, ctx, 2, 3, "[x, y] or [x, y, z]");
        // A two-element list is accepted and gets z = 0.
        return detail::Assign(Vector3{f[0], f[1], f.size() > 2 ? f[2] : 0.0f});
    }
    static std::string Text(const Vector3& v) {
        return "(" + NumberText(v.x) + ", " + NumberText(v.y) + ", " + NumberText(v.z) + ")";
    }
};

/// A rotation is written as its z angle in degrees.
template <>
struct FieldTraits<Quaternion> {
    static constexpr const char* kind = "rotation";
    static Applier<Quaternion> Compile(const nlohmann::json& j, LoadContext& ctx) {
        // The angle is converted once at load; Text goes back through eulerZ, so it shows degrees
        // again.
        return detail::Assign(Quaternion::EulerZ(detail::ReadFloat(j, ctx)));
    }
    static std::string Text(const Quaternion& q) { return NumberText(q.eulerZ()); }
};

/// "#RRGGBB" or "#RRGGBBAA", or nullopt.
std::optional<Color> ParseHexColor(std::string_view text);

/// A colour is [r, g, b] or [r, g, b, a] with components 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
    static constexpr const char* kind = "colour";
    static Applier<Color> Compile(const nlohmann::json& j, LoadContext& ctx);
    static std::string Text(const Color& c) {
        return "RGBA(" + NumberText(c.r) + ", " + NumberText(c.g) + ", " + NumberText(c.b) + ", " + NumberText(c.a) + ")";
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static constexpr const char* kind = "list";
    static Applier<std::vector<E>> Compile(const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list, found " + std::string(j.type_name()));
        std::vector<Applier<E>> items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Nested steps add up, so a fault deep inside a list of records is reported with its
            // full place.
            LoadContext::Step step(ctx, std::to_string(i));
            items.push_back(FieldTraits<E>::Compile(j[i], ctx));
        }
        return [items = std::move(items)](std::vector<E>& field, const ApplyContext& apply) {
            // Clearing first makes resize build every element anew; resize alone would keep old
            // elements with their state. The data replaces a default list instead of merging with
            // it: three default entries and one loaded entry leave one.
            field.clear();
            field.resize(items.size());
            for (std::size_t i = 0; i < items.size(); ++i) items[i](field[i], apply);
        };
    }
    static std::string Text(const std::vector<E>& v) { return "List(" + std::to_string(v.size()) + ")"; }
};

/// A reference to a scene object: its path of names ("Canvas/WaveTx"), or null.
template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr const char* kind = "object";
    static Applier<Ref<GameObject>> Compile(const nlohmann::json& j, LoadContext& ctx);
    static std::string Text(const Ref<GameObject>& r) { return r ? r->name() : "null"; }
};

/// A reference to a component: the path of the object that carries it, or null.
template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static constexpr const char* kind = "component";
    static Applier<Ref<T>> Compile(const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) return detail::Assign(Ref<T>{});
        if (!j.is_string()) ctx.Fail("expected an object path or null, found " + std::string(j.type_name()));
        auto target = ctx.FindObject(j.get<std::string>());
        if (!target) ctx.Fail("no object '" + j.get<std::string>() + "' to refer to");
        // The check is possible only when the target comes with a description. Without one the
        // load goes on, and a missing component shows up as a null field when the value is
        // applied.
        if (target->desc != nullptr && !Carries(*target->desc)) {
            ctx.Fail("object '" + j.get<std::string>() + "' has no component of the referenced kind");
        }
        return [path = target->path](Ref<T>& field, const ApplyContext& apply) {
            // Looked up on each write, since the same applier serves different objects and each
            // needs the component near its own self.
            GameObject* obj = apply.Resolve(path);
            field = obj != nullptr ? obj->GetComponent<T>() : nullptr;
        };
    }
    static std::string Text(const Ref<T>& r) { return r ? r->gameObject().name() : "null"; }

private:
    // Defined further down, after ClassInfo.h is included, because it reads members of ClassInfo.
    static bool Carries(const ObjectDesc& desc);
};

/// A template by name, or null.
template <>
struct FieldTraits<TemplateRef> {
    static constexpr const char* kind = "template";
    static Applier<TemplateRef> Compile(const nlohmann::json& j, LoadContext& ctx);
    static std::string Text(const TemplateRef& r) { return r ? r.get()->name() : "null"; }
};

/// An asset by name, or null.
template <class T>
struct FieldTraits<AssetRef<T>> {
    static constexpr const char* kind = "asset";
    static Applier<AssetRef<T>> Compile(const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) return detail::Assign(AssetRef<T>{});
        if (!j.is_string()) ctx.Fail("expected an asset name or null, found " + std::string(j.type_name()));
        AssetRef<T> ref{j.get<std::string>(), nullptr};
        // Whether a name is checked depends on the provider. With one for this kind, an unknown
        // name fails the load; with none, as in a run without that platform service, the reference
        // keeps its name and a null value.
        if (ctx.assets() != nullptr && ctx.assets()->template HasProvider<T>()) {
            ref.value = ctx.assets()->template Get<T>(ref.name);
            if (!ref.value) ctx.Fail("unknown asset '" + ref.name + "'");
        }
        return detail::Assign(std::move(ref));
    }
    static std::string Text(const AssetRef<T>& r) { return r.name; }
};

/// A record field is an object of its own fields.
template <DescribedRecord R>
struct FieldTraits<R> {
    static constexpr const char* kind = "record";
    static Applier<R> Compile(const nlohmann::json& j, LoadContext& ctx);
    static std::string Text(const R&) { return "Record"; }
};

}  // namespace engine

#include "platform/engine/ClassInfo.h"

namespace engine {

// Tells whether an object built from the description would have a component usable as a T. An
// exact class match is answered from the type index alone; a class derived from T can only be
// recognised on an instance. Descriptions without a class or a way to create one are passed over.
template <class T>
bool FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::Carries(const ObjectDesc& desc) {
    for (const ComponentDesc& c : desc.components) {
        if (c.cls == nullptr || !c.cls->create) continue;
        if (c.cls->type == std::type_index(typeid(T))) return true;
        // The probe is never attached to an object and is destroyed at the end of the iteration,
        // so component constructors must not use gameObject() or world().
        auto probe = c.cls->create();
        if (dynamic_cast<T*>(probe.get()) != nullptr) return true;
    }
    return false;
}

// Collects the fields a record names in its Describe. Members of different types end up in one
// list because each entry hides its member type behind an Applier for the whole record.
template <class R>
class RecordBuilder {
public:
    template <class M>
    RecordBuilder& field(std::string name, M R::*member) {
        entries_.push_back({std::move(name), [member](const nlohmann::json& j, LoadContext& ctx) -> Applier<R> {
                                // The member's type picks the traits at build time. The inner
                                // applier writes one member, and the wrapper selects that member
                                // in whichever record it is given.
                                Applier<M> inner = FieldTraits<M>::Compile(j, ctx);
                                return [member, inner](R& rec, const ApplyContext& a) { inner(rec.*member, a); };
                            }});
        return *this;
    }

    struct Entry {
        std::string name;
        std::function<Applier<R>(const nlohmann::json&, LoadContext&)> compile;
    };
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

template <DescribedRecord R>
Applier<R> FieldTraits<R>::Compile(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object, found " + std::string(j.type_name()));
    RecordBuilder<R> builder;
    R::Describe(builder);
    std::vector<Applier<R>> parts;
    // Walks the keys in the data, not the fields of the record: a key that Describe does not list
    // fails the load, which catches misspellings, while a listed field absent from the data is
    // simply not written.
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::Step step(ctx, it.key());
        const auto& entries = builder.entries();
        auto e = std::find_if(entries.begin(), entries.end(), [&](const auto& en) { return en.name == it.key(); });
        if (e == entries.end()) ctx.Fail("unknown field '" + it.key() + "'");
        parts.push_back(e->compile(it.value(), ctx));
    }
    return [parts = std::move(parts)](R& rec, const ApplyContext& a) {
        // Resets the record first, so fields absent from the data take R's defaults instead of
        // keeping what the target held before.
        rec = R{};
        for (const auto& p : parts) p(rec, a);
    };
}

}  // namespace engine
