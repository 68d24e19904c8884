/*
 * Supplies components and value types that the engine tests fill from data or watch across scene
 * loads. Register ties the names used in the JSON to members, so a class has to be registered
 * before data can name it. Single reports through the world's Log service, which must be present
 * when a scene has loaded.
 */
#pragma once

#include "platform/engine/Assets.h"
#include "platform/engine/World.h"
#include "tests/engine/EngineFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace enginetest {

/// A table row with its own fields.
struct Row {
    std::string name;
    int count = 5;
    // Names the members a row takes from data, which is what lets AllKinds hold a list of rows as
    // a field.
    static void Describe(engine::RecordBuilder<Row>& b) { b.field("name", &Row::name).field("count", &Row::count); }
};

/// A stand-in asset kind.
struct Picture {
    std::string name;
};

/// One field of every kind the data can set.
class AllKinds : public engine::Component {
public:
    bool flag = false;
    std::int32_t i32 = 0;
    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    float f = 0;
    std::string s;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Color color;
    std::vector<float> floats;
    std::vector<std::string> strings;
    std::vector<std::vector<int>> table;
    std::vector<Row> rows;
    engine::Ref<engine::GameObject> object;
    engine::Ref<Probe> probe;
    engine::TemplateRef prefab;
    engine::AssetRef<Picture> picture;
    std::vector<engine::Ref<engine::GameObject>> objects;

    // Data reaches a member only through its line here, so a new member above needs a line as
    // well.
    static void Register(engine::Registry& r) {
        r.Add<AllKinds>("AllKinds")
            .field("flag", &AllKinds::flag)
            .field("i32", &AllKinds::i32)
            .field("u8", &AllKinds::u8)
            .field("u16", &AllKinds::u16)
            .field("f", &AllKinds::f)
            .field("s", &AllKinds::s)
            .field("v2", &AllKinds::v2)
            .field("v3", &AllKinds::v3)
            .field("color", &AllKinds::color)
            .field("floats", &AllKinds::floats)
            .field("strings", &AllKinds::strings)
            .field("table", &AllKinds::table)
            .field("rows", &AllKinds::rows)
            .field("object", &AllKinds::object)
            .field("probe", &AllKinds::probe)
            .field("prefab", &AllKinds::prefab)
            .field("picture", &AllKinds::picture)
            .field("objects", &AllKinds::objects);
    }
};

/// Keeps one instance across scene loads, as the game's long-lived controllers do.
class Single : public engine::Component {
public:
    int value = 0;
    void Awake() override {
        // The count includes this object, so 1 means it is alone. When a second scene brings
        // another of the same name, the newcomer counts 2 and removes itself; the survivor's Awake
        // does not run again.
        if (world().CountObjectsNamed(gameObject().name()) > 1) {
            world().Destroy(&gameObject());
            // Without this return the duplicate would also ask to be kept and would subscribe for
            // a second loaded line.
            return;
        }
        world().DontDestroyOnLoad(gameObject());
        // The lambda holds a bare this, so it must not run after the component is gone.
        world().OnSceneLoaded(*this, [this](const std::string& scene) {
            world().service<Log>()->Add("loaded:" + scene + " objects=" +
                                        std::to_string(world().CountObjectsNamed("Late")));
        });
    }
    static void Register(engine::Registry& r) { r.Add<Single>("Single").field("value", &Single::value); }
};

}  // namespace enginetest
