#pragma once

#include "platform/engine/LoadContext.h"
#include "platform/engine/Template.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class Assets;
class LayerTable;
class Registry;
class TemplateLibrary;

/// Reads object trees from a data file — one template root, or the objects of a scene — into
/// descriptions that can be built any number of times. Every error names the file, the JSON
/// pointer and what is wrong.
///
/// An object: {"name", "tag", "layer", "active", "position": [x, y(, z)], "rotation": degrees,
/// "scale": [x, y(, z)], "components": [{"type": "Class", "enabled": bool, field: value ...}],
/// "children": [...]}. A placed template: {"template": "Name", "name", "position", ...,
/// "overrides": {"Class" or "Child/Path:Class": {field: value}}, "components", "children"}.
/// References to objects are paths of names: from the roots of a scene ("Canvas/WaveTx"), or from
/// the root of a template ("." is the root itself, "Gun/Flash" below it).
class TreeLoader {
public:
    TreeLoader(std::string file, const Registry& registry, TemplateLibrary* templates, Assets* assets,
               const LayerTable& layers);

    ObjectDesc LoadTemplate(const std::string& text);
    std::vector<ObjectDesc> LoadScene(const std::string& text);

private:
    using NodePath = std::vector<std::uint16_t>;
    struct Pending {
        NodePath node;
        const nlohmann::json* components = nullptr;  ///< list of component objects
        const nlohmann::json* overrides = nullptr;   ///< overrides of a placed template
        std::string place;                           ///< JSON pointer of the object
        std::size_t firstComponent = 0;              ///< where its own components start on the node
    };

    nlohmann::json Parse(const std::string& text);
    ObjectDesc ReadTemplate(const std::string& text);
    std::vector<ObjectDesc> ReadScene(const std::string& text);
    void ReadObject(const nlohmann::json& j, const std::string& place, ObjectDesc& out, NodePath path);
    void DeclareComponents(Pending& p);
    void CompileComponents(const Pending& p);
    void CompileOverrides(const Pending& p);
    ComponentDesc DeclareComponent(const nlohmann::json& j, const std::string& place);
    void CompileFields(ComponentDesc& desc, const nlohmann::json& fields, const std::string& place,
                       const NodePath& node, bool skipType);
    ObjectDesc& Node(const NodePath& path);
    std::optional<LoadContext::Target> Resolve(const NodePath& from, std::string_view reference);
    [[noreturn]] void Fail(const std::string& place, const std::string& what) const;

    std::string file_;
    const Registry& registry_;
    TemplateLibrary* templates_;
    Assets* assets_;
    const LayerTable& layers_;
    bool scene_ = false;
    std::vector<ObjectDesc> roots_;  // a template has exactly one
    std::vector<Pending> pending_;
    nlohmann::json json_;
};

}  // namespace engine
