/*
 * Compiles JSON for colours, object references and template references. Colours and templates are
 * settled at load and stored in the applier, while an object reference stores a path that is
 * resolved on each write. The code after each Fail relies on it not returning.
 */
#include "platform/engine/FieldTraits.h"

#include <cctype>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// "#FF8000" has three pairs: FF is 15 * 16 + 15 = 255, 80 is 128, 00 is 0, and alpha keeps its
// preset 255. Nine characters add a fourth pair for alpha.
std::optional<Color> ParseHexColor(std::string_view s) {
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
    std::uint8_t parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        const int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color::rgb8(parts[0], parts[1], parts[2], parts[3]);
}

Applier<Color> FieldTraits<Color>::Compile(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        auto c = ParseHexColor(j.get<std::string>());
        if (!c) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return detail::Assign(*c);
    }
    auto f = detail::ReadFloats(j, ctx, 3, 4, "[r, g, b] or [r, g, b, a] with components 0..1");
    return detail::Assign(Color{f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f});
}

Applier<Ref<GameObject>> FieldTraits<Ref<GameObject>>::Compile(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return detail::Assign(Ref<GameObject>{});
    if (!j.is_string()) ctx.Fail("expected an object path or null, found " + std::string(j.type_name()));
    auto target = ctx.FindObject(j.get<std::string>());
    if (!target) ctx.Fail("no object '" + j.get<std::string>() + "' to refer to");
    // Keeps the path, not an object, because each write may be for a different self; an unresolved
    // path leaves the field null.
    return [path = target->path](Ref<GameObject>& field, const ApplyContext& apply) { field = apply.Resolve(path); };
}

Applier<TemplateRef> FieldTraits<TemplateRef>::Compile(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return detail::Assign(TemplateRef{});
    if (!j.is_string()) ctx.Fail("expected a template name or null, found " + std::string(j.type_name()));
    // A template still loading is this one or one that is reading it: the reference points back.
    std::shared_ptr<const Template> t = ctx.FindTemplate(j.get<std::string>());
    if (t != nullptr && !t->ready()) return detail::Assign(TemplateRef::Back(t));
    return detail::Assign(TemplateRef(std::move(t)));
}

}  // namespace engine
