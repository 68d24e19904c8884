#pragma once

#include "platform/engine/Template.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class Assets;
class DataFiles;
class LayerTable;
class Registry;

/// Templates by name, loaded from "templates/<name>.json" the first time they are asked for.
class TemplateLibrary {
public:
    TemplateLibrary(const DataFiles& files, const Registry& registry, Assets& assets, const LayerTable& layers)
        : files_(files), registry_(registry), assets_(assets), layers_(layers) {}

    /// The template; throws DataError when it is missing or wrong. While a template is being
    /// loaded, a reference to it (from its own fields, say) gets the not yet ready template.
    std::shared_ptr<const Template> Get(const std::string& name);
    /// Loads every template in the data folders (to find data errors early); returns how many.
    int LoadAll();
    bool Has(const std::string& name) const { return loaded_.count(name) != 0; }
    /// Drops a loaded template: the next Get reads its file again. Copies handed out live on.
    void Forget(const std::string& name) { loaded_.erase(name); }

private:
    const DataFiles& files_;
    const Registry& registry_;
    Assets& assets_;
    const LayerTable& layers_;
    std::map<std::string, std::shared_ptr<Template>, std::less<>> loaded_;
};

}  // namespace engine
