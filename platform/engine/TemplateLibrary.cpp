/*
 * Loads each template file on first request and keeps the result by name, so later callers share
 * the same object until it is forgotten.
 */
#include "platform/engine/TemplateLibrary.h"

#include "platform/engine/DataError.h"
#include "platform/engine/DataFiles.h"
#include "platform/engine/TreeLoader.h"

namespace engine {

std::shared_ptr<const Template> TemplateLibrary::Get(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    const std::string file = "templates/" + name + ".json";
    auto text = files_.Read(file);
    if (!text) throw DataError(file, "", "missing template '" + name + "'");
    auto t = std::make_shared<Template>(name);
    loaded_[name] = t;  // before loading, so references to itself find it
    try {
        TreeLoader loader(file, registry_, this, &assets_, layers_);
        t->root_ = loader.LoadTemplate(*text);
        t->ready_ = true;
    } catch (...) {
        // A failed load must leave the map, or the next Get would return the empty, never ready
        // template instead of reading the file and reporting the error again.
        loaded_.erase(name);
        throw;
    }
    return t;
}

int TemplateLibrary::LoadAll() {
    int n = 0;
    for (const auto& name : files_.List("templates", ".json")) {
        Get(name);
        ++n;
    }
    return n;
}

}  // namespace engine
