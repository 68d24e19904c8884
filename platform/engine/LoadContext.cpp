/*
 * Builds a JSON pointer from the steps entered so far and puts it, with the file name, into the
 * errors raised here. Template and object lookups are passed on to the library and the resolver
 * the loader supplied.
 */
#include "platform/engine/LoadContext.h"

#include "platform/engine/DataError.h"
#include "platform/engine/TemplateLibrary.h"

namespace engine {

std::string LoadContext::pointer() const {
    std::string out;
    for (const auto& key : path_) {
        out += '/';
        for (char c : key) {
            // The key "a/b~c" comes out as "/a~1b~0c", so a slash inside a key is not read as
            // another step.
            if (c == '~') out += "~0";
            else if (c == '/') out += "~1";
            else out += c;
        }
    }
    return out;
}

void LoadContext::Fail(const std::string& what) const { throw DataError(file_, pointer(), what); }

std::shared_ptr<const Template> LoadContext::FindTemplate(const std::string& name) {
    if (templates_ == nullptr) Fail("no templates can be loaded here ('" + name + "')");
    try {
        return templates_->Get(name);
    } catch (const DataError& e) {
        // A template that is missing is this file's fault; one that is broken is its own.
        if (e.file() == file_ || e.problem().rfind("missing template", 0) != 0) throw;
        // Raised anew, so the error carries the place of the reference being read.
        Fail(e.problem());
    }
}

std::optional<LoadContext::Target> LoadContext::FindObject(std::string_view reference) const {
    if (!resolver_) return std::nullopt;
    return resolver_(reference);
}

}  // namespace engine
