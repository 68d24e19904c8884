// Template files with the whole component table: text is either refused as a data error with
// nothing made, or a template that places as one more object tree and goes again without a trace.
#include "fuzz/FuzzGame.h"
#include "platform/engine/DataError.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"

#include <cstdint>
#include <string>

using holdout::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World& world = holdout::fuzz::GameWorld();
    // One library for the run, so that the shipped templates an input names are read once; the
    // input's own goes again after each input, so that none of an earlier input is remembered.
    static engine::DataFiles files = world.files();
    static engine::TemplateLibrary templates(files, world.registry(), world.assets(), world.layers());
    struct ForgetInput {
        ~ForgetInput() { templates.Forget("Fuzz"); }
    } forget;
    files.Put("templates/Fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    const std::size_t before = world.objects().size();
    std::shared_ptr<const engine::Template> fuzz;
    try {
        fuzz = templates.Get("Fuzz");
    } catch (const engine::DataError&) {
        Check(world.objects().size() == before && !templates.Has("Fuzz"), "a refused template left something behind");
        return 0;
    }
    Check(fuzz->ready(), "a loaded template is not ready");
    engine::GameObject& made = world.Instantiate(*fuzz, {3, 4, 0}, engine::Quaternion::identity());
    Check(made.name().ends_with("(Clone)") && world.objects().size() > before, "a placed template made no object");
    holdout::fuzz::Clear(world);
    return 0;
}
