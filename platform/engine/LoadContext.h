#pragma once

#include "platform/engine/ObjectPath.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets;
class Registry;
class Template;
class TemplateLibrary;
struct ObjectDesc;

/// Everything a field needs while its value is read from a data file: where in the file we are
/// (for the error message), how to find referenced objects, templates and assets.
class LoadContext {
public:
    LoadContext(std::string file, const Registry& registry, TemplateLibrary* templates, Assets* assets)
        : file_(std::move(file)), registry_(registry), templates_(templates), assets_(assets) {}

    const std::string& file() const { return file_; }
    /// The JSON pointer of the value being read.
    std::string pointer() const;
    [[noreturn]] void Fail(const std::string& what) const;

    /// Enters a member or an element for the length of the scope (for error places).
    class Step {
    public:
        Step(LoadContext& ctx, std::string key) : ctx_(ctx) { ctx_.path_.push_back(std::move(key)); }
        ~Step() { ctx_.path_.pop_back(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        LoadContext& ctx_;
    };

    const Registry& registry() const { return registry_; }
    Assets* assets() const { return assets_; }
    /// The template of that name, loading it if needed; fails the load when there is none.
    std::shared_ptr<const Template> FindTemplate(const std::string& name);

    // Object references, set up by the loader for the object whose fields are being read.
    struct Target {
        ObjectPath path;
        const ObjectDesc* desc = nullptr;
    };
    using ObjectResolver = std::function<std::optional<Target>(std::string_view)>;
    void setObjectResolver(ObjectResolver resolver) { resolver_ = std::move(resolver); }
    /// The object a reference string names, or nullopt.
    std::optional<Target> FindObject(std::string_view reference) const;

private:
    std::string file_;
    const Registry& registry_;
    TemplateLibrary* templates_;
    Assets* assets_;
    std::vector<std::string> path_;
    ObjectResolver resolver_;
};

}  // namespace engine
