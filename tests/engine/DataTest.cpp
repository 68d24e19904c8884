/*
 * Loads scenes and templates from JSON text and checks the objects that come out, or the error
 * that names file, place and reason. Tests put the text under a file name in the world first, then
 * load a scene or fetch a template, and look at the objects made. The data fixture adds a picture
 * provider and a Bullet template for references to resolve against, and a helper that loads a
 * broken scene and hands back its error. The last test needs no files: it calls component commands
 * by name and reads the log.
 */
#include "platform/engine/DataError.h"
#include "platform/engine/LayerTable.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestComponents.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::AllKinds;
using enginetest::EngineFixture;
using enginetest::Picture;
using enginetest::Probe;

namespace {

struct DataFixture : EngineFixture {
    DataFixture() {
        // A null result is how the provider says that a name is unknown, which the error table
        // below relies on. Any other name gives a picture that carries it, so a test can see which
        // name arrived.
        world->assets().SetProvider<Picture>([](const std::string& name) -> std::shared_ptr<const Picture> {
            if (name == "missing") return nullptr;
            return std::make_shared<Picture>(Picture{name});
        });
        world->files().Put("templates/Bullet.json", R"({"name": "Bullet", "tag": "Bullets",
            "components": [{"type": "Probe", "label": "bullet"}]})");
    }
    // Each call writes the same file name, so expected errors name scenes/Bad.json unless the
    // trouble lies in a template. A scene that loads marks the test failed and gives an error with
    // empty texts, so the caller can go on comparing. Exceptions of other kinds pass through.
    DataError LoadError(const std::string& scene) {
        world->files().Put("scenes/Bad.json", scene);
        try {
            world->LoadSceneNow("Bad");
        } catch (const DataError& e) {
            return e;
        }
        ADD_FAILURE() << "the scene loaded";
        return DataError("", "", "");
    }
};

}  // namespace

TEST(Data, EveryFieldKindIsSetFromJson) {
    DataFixture f;
    f.world->files().Put("scenes/All.json", R"({"objects": [
      {"name": "Target", "components": [{"type": "Probe"}], "children": [{"name": "Inner"}]},
      {"name": "Holder", "tag": "Items", "position": [1, 2], "rotation": 90, "scale": [2, 3],
       "components": [{"type": "AllKinds",
         "flag": true, "i32": -7, "u8": 255, "u16": 65535, "f": 1.5, "s": "Привет",
         "v2": [1, 2], "v3": [3, 4, 5], "color": "#FF000080",
         "floats": [0.5, 1], "strings": ["a", "b"], "table": [[1, 2], [3]],
         "rows": [{"name": "x"}, {"name": "y", "count": 9}],
         "object": "Target/Inner", "probe": "Target", "prefab": "Bullet", "picture": "blood",
         "objects": ["Target", null, "Holder"]}]}]})");
    f.world->LoadSceneNow("All");
    GameObject* holder = f.world->Find("Holder");
    ASSERT_NE(holder, nullptr);
    const auto* c = holder->GetComponent<AllKinds>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->flag);
    EXPECT_EQ(c->i32, -7);
    EXPECT_EQ(c->u8, 255);
    EXPECT_EQ(c->u16, 65535);
    EXPECT_FLOAT_EQ(c->f, 1.5f);
    EXPECT_EQ(c->s, "Привет");
    EXPECT_EQ(c->v2, (Vector2{1, 2}));
    EXPECT_EQ(c->v3, (Vector3{3, 4, 5}));
    EXPECT_FLOAT_EQ(c->color.r, 1);
    EXPECT_FLOAT_EQ(c->color.g, 0);
    EXPECT_NEAR(c->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(c->floats, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(c->strings, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c->table, (std::vector<std::vector<int>>{{1, 2}, {3}}));
    ASSERT_EQ(c->rows.size(), 2u);
    EXPECT_EQ(c->rows[0].count, 5) << "record defaults stay where the data is silent";
    EXPECT_EQ(c->rows[1].count, 9);
    EXPECT_EQ(c->object.get(), f.world->Find("Inner"));
    EXPECT_EQ(c->probe.get(), f.world->Find("Target")->GetComponent<Probe>());
    ASSERT_TRUE(c->prefab);
    EXPECT_EQ(c->prefab.get()->name(), "Bullet");
    ASSERT_TRUE(c->picture);
    EXPECT_EQ(c->picture->name, "blood");
    ASSERT_EQ(c->objects.size(), 3u);
    EXPECT_EQ(c->objects[0].get(), f.world->Find("Target"));
    // A null in the data keeps its slot as an empty reference, so the list has three entries and
    // Holder stays at index 2.
    EXPECT_FALSE(c->objects[1]);
    EXPECT_EQ(c->objects[2].get(), holder);
    EXPECT_EQ(holder->tag(), "Items");
    // Two numbers suffice in the data: the missing z becomes 0 for a position and, below, 1 for a
    // scale.
    EXPECT_EQ(holder->transform().position(), (Vector3{1, 2, 0}));
    EXPECT_NEAR(holder->transform().eulerZ(), 90, 1e-4);
    EXPECT_EQ(holder->transform().localScale(), (Vector3{2, 3, 1}));

    // The same registry shows fields as text, in the interface's number form.
    const ClassInfo* info = f.registry->Find("AllKinds");
    EXPECT_EQ(info->field("f")->text(*c), "1.5");
    EXPECT_EQ(info->field("i32")->text(*c), "-7");
    EXPECT_EQ(info->field("s")->text(*c), "Привет");
}

TEST(Data, AComponentReferenceMayNameAnObjectLaterInTheFileOrBelow) {
    DataFixture f;
    // Early names an object that comes after it, and Late names one nested in Early, so binding
    // each reference as soon as its component is read would fail on the first.
    f.world->files().Put("scenes/Order.json", R"({"objects": [
      {"name": "Early", "components": [{"type": "AllKinds", "probe": "Late"}],
       "children": [{"name": "Below", "components": [{"type": "Probe", "label": "below"}]}]},
      {"name": "Late", "components": [{"type": "Probe", "label": "late"},
                                      {"type": "AllKinds", "probe": "Early/Below"}]}]})");
    f.world->LoadSceneNow("Order");
    EXPECT_EQ(f.world->Find("Early")->GetComponent<AllKinds>()->probe->label, "late");
    EXPECT_EQ(f.world->Find("Late")->GetComponent<AllKinds>()->probe->label, "below");
}

TEST(Data, TemplatesInstantiateAsClonesWithOverridesAndInnerReferences) {
    DataFixture f;
    f.world->files().Put("templates/Hero.json", R"({"name": "Hero", "scale": [1, 1],
      "components": [{"type": "AllKinds", "object": "Gun/Muzzle", "prefab": "Bullet", "i32": 1}],
      "children": [{"name": "Gun", "position": [10, 0], "children": [{"name": "Muzzle", "position": [5, 0],
        "components": [{"type": "Probe", "label": "muzzle"}]}]}]})");
    auto hero = f.world->templates().Get("Hero");
    GameObject& a = f.world->Instantiate(*hero, {100, 50, 0}, Quaternion::EulerZ(0));
    GameObject& b = f.world->Instantiate(*hero, {-100, 0, 0}, Quaternion::EulerZ(180));
    EXPECT_EQ(a.name(), "Hero(Clone)");
    const auto* ca = a.GetComponent<AllKinds>();
    const auto* cb = b.GetComponent<AllKinds>();
    ASSERT_TRUE(ca->object && cb->object);
    EXPECT_NE(ca->object.get(), cb->object.get()) << "each copy refers to its own child";
    // The muzzle sits 10 + 5 = 15 from the hero, so x is 100 + 15 = 115 and y stays 50.
    EXPECT_EQ(ca->object->transform().position(), (Vector3{115, 50, 0}));
    // Turned by 180 degrees, the same 15 points left: -100 - 15 = -115. The turn brings rounding,
    // hence the tolerance.
    EXPECT_NEAR(cb->object->transform().position().x, -115, 1e-3);

    // A template placed in a scene, with overrides, and a scene reference into it.
    f.world->files().Put("scenes/Level.json", R"({"objects": [
      {"template": "Hero", "name": "Hero1Obj", "position": [669, -230],
       "overrides": {"AllKinds": {"i32": 42}, "Gun/Muzzle:Probe": {"label": "placed"}}},
      {"name": "Watcher", "components": [{"type": "AllKinds", "object": "Hero1Obj/Gun/Muzzle"}]}]})");
    f.world->LoadSceneNow("Level");
    GameObject* placed = f.world->Find("Hero1Obj");
    ASSERT_NE(placed, nullptr);
    // An override key is a component type on the template's root, or a child path, a colon and the
    // type; the value 1 from the template gives way to 42.
    EXPECT_EQ(placed->GetComponent<AllKinds>()->i32, 42);
    EXPECT_EQ(placed->transform().Find("Gun/Muzzle")->gameObject().GetComponent<Probe>()->label, "placed");
    EXPECT_EQ(f.world->Find("Watcher")->GetComponent<AllKinds>()->object.get(),
              &placed->transform().Find("Gun/Muzzle")->gameObject());
    // Placing renames the root to Hero1Obj, but the path Gun/Muzzle does not include the root's
    // name, so the inner reference still leads to the copy's own child.
    EXPECT_EQ(placed->GetComponent<AllKinds>()->object.get(), &placed->transform().Find("Gun/Muzzle")->gameObject());
}

TEST(Data, TemplatesThatNameThemselvesOrEachOtherWorkAndAreFreedWithTheirLibrary) {
    DataFixture f;
    f.world->files().Put("templates/Self.json", R"({"name": "Self", "components": [{"type": "AllKinds", "prefab": "Self"}]})");
    f.world->files().Put("templates/A.json", R"({"name": "A", "components": [{"type": "AllKinds", "prefab": "B"}]})");
    f.world->files().Put("templates/B.json", R"({"name": "B", "components": [{"type": "AllKinds", "prefab": "A"}]})");
    // Weak pointers watch the templates without keeping them alive; a shared pointer kept here
    // would make the expiry checks below fail.
    std::vector<std::weak_ptr<const Template>> loaded;
    for (const char* name : {"Self", "A", "B"}) {
        const auto t = f.world->templates().Get(name);
        loaded.push_back(t);
        GameObject& made = f.world->Instantiate(*t, {}, Quaternion::identity());
        const Template* named = made.GetComponent<AllKinds>()->prefab.get();
        ASSERT_NE(named, nullptr) << name;
        EXPECT_EQ(named->name(), std::string(name) == "Self" ? "Self" : std::string(name) == "A" ? "B" : "A");
        // A needs B, and B needs A again. Whichever is reached while the ring is still loading
        // must be complete by the time it is used.
        EXPECT_EQ(named->root().components.size(), 1u) << "the named template is whole";
    }
    // The library goes with the world. If templates in a ring held each other by counted
    // references, their counts would never reach zero.
    f.world.reset();
    for (const auto& t : loaded) EXPECT_TRUE(t.expired()) << "a ring of templates outlived its library";

    // Forgotten, a template that names itself goes once no copy of it is held.
    DataFixture g;
    g.world->files().Put("templates/Self.json", R"({"name": "Self", "components": [{"type": "AllKinds", "prefab": "Self"}]})");
    std::weak_ptr<const Template> self = g.world->templates().Get("Self");
    // The pointer from Get was a temporary and no copy was instantiated, so what the library holds
    // is all that keeps the template; its reference to itself must not count.
    g.world->templates().Forget("Self");
    EXPECT_TRUE(self.expired());
}

TEST(Data, WrongFilesStopTheLoadWithFilePlaceAndReason) {
    // place is a path from the root of the file, with list indexes from 0:
    // /objects/0/components/0/floats/1 is the second number in the floats of the first component
    // of the first object.
    struct Case {
        const char* scene;
        const char* place;
        const char* problem;
    };
    // Three messages tell bad integers apart: 256 is an integer that the field cannot hold and is
    // quoted; 4.7e88 is whole but beyond 64 bits, so it is not; 2.5 has a fraction and counts as
    // the wrong type.
    const Case cases[] = {
        {R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type",
         "unknown component 'Nope'"},
        {R"({"objects": [{"name": "a", "components": [{"type": "AllKinds", "speed": 1}]}]})",
         "/objects/0/components/0/speed", "unknown field 'speed' of AllKinds"},
        {R"({"objects": [{"name": "a", "components": [{"type": "AllKinds", "i32": "ten"}]}]})",
         "/objects/0/components/0/i32", "expected an integer, found string"},
        {R"({"objects": [{"name": "a", "components": [{"type": "AllKinds", "u8": 256}]}]})",
         "/objects/0/components/0/u8", "integer 256 out of range for this field"},
        // Whole numbers too long for 64 bits are read as doubles: refused, never converted.
        {R"({"objects": [{"name": "a", "components": [{"type": "AllKinds", "i32": 4.7e88}]}]})",
         "/objects/0/components/0/i32", "integer out of range"},
        {R"({"objects": [{"name": "a", "components": [{"type": "AllKinds", "u8": -47777777777777777777777}]}]})",
         "/objects/0/components/0/u8", "integer out of range"},
        {R"({"objects": [{"name": "a", "components": [{"type": "AllKinds", "i32": 2.5}]}]})",
         "/objects/0/components/0/i32", "expected an integer, found number"},
        {R"({"objects": [{"name": "a", "components": [{"type": "AllKinds", "floats": [1, "x"]}]}]})",
         "/objects/0/components/0/floats/1", "expected a number, found string"},
        {R"({"objects": [{"name": "a", "components": [{"type": "AllKinds", "object": "Ghost"}]}]})",
         "/objects/0/components/0/object", "no object 'Ghost' to refer to"},
        {R"({"objects": [{"name": "a", "components": [{"type": "AllKinds", "probe": "a"}]}]})",
         "/objects/0/components/0/probe", "object 'a' has no component of the referenced kind"},
        {R"({"objects": [{"name": "a", "components": [{"type": "AllKinds", "prefab": "Nothing"}]}]})",
         "/objects/0/components/0/prefab", "missing template 'Nothing'"},
        {R"({"objects": [{"name": "a", "components": [{"type": "AllKinds", "picture": "missing"}]}]})",
         "/objects/0/components/0/picture", "unknown asset 'missing'"},
        {R"({"objects": [{"template": "Nothing"}]})", "/objects/0/template", "missing template 'Nothing'"},
        {R"({"objects": [{"name": "a", "layer": "Sky"}]})", "/objects/0/layer", "unknown layer 'Sky'"},
        {R"({"objects": [{"name": "a", "colour": 1}]})", "/objects/0/colour", "unknown key 'colour'"},
        {R"({"objects": [{"template": "Bullet", "overrides": {"Gun:Probe": {}}}]})", "/objects/0/overrides/Gun:Probe",
         "no child 'Gun' in the placed template"},
    };
    for (const Case& c : cases) {
        DataFixture f;
        const DataError e = f.LoadError(c.scene);
        EXPECT_EQ(e.file(), "scenes/Bad.json") << c.scene;
        EXPECT_EQ(e.place(), c.place) << c.scene;
        // The texts are compared whole, so rewording a message in the loader means changing the
        // table.
        EXPECT_EQ(e.problem(), c.problem) << c.scene;
    }
}

TEST(Data, BrokenJsonAndBrokenTemplatesAreReportedInTheirOwnFile) {
    DataFixture f;
    // The closing brackets are missing, so there is no parsed tree to give a path in, and the
    // place is a byte position.
    const DataError syntax = f.LoadError(R"({"objects": [ {"name": "a"} )");
    EXPECT_EQ(syntax.file(), "scenes/Bad.json");
    EXPECT_NE(syntax.place().find("byte"), std::string::npos);

    f.world->files().Put("templates/Broken.json", R"({"name": "Broken", "components": [{"type": "AllKinds", "f": []}]})");
    // This scene is well formed; the place is counted from the template's own root, not from the
    // scene that uses it.
    const DataError inner = f.LoadError(R"({"objects": [{"template": "Broken"}]})");
    EXPECT_EQ(inner.file(), "templates/Broken.json");
    EXPECT_EQ(inner.place(), "/components/0/f");
}

TEST(Data, NumbersBeyondADoubleAndDeepNestingAreDataErrorsOfTheFile) {
    // A parser that goes one call deeper for each of the 100,000 brackets could run out of stack,
    // so the depth has to be refused as an ordinary error.
    const std::string deep = R"({"objects": [{"name": "a", "components": [{"type": "AllKinds", "floats": )" +
                             std::string(100000, '[') + std::string(100000, ']') + "}]}]}";
    for (const std::string& scene : {std::string(R"({"objects": [{"name": "a", "rotation": 1e999}]})"),
                                     std::string(R"({"objects": [{"name": "a", "position": [-1e400, 0]}]})"), deep}) {
        DataFixture f;
        const DataError e = f.LoadError(scene);
        EXPECT_EQ(e.file(), "scenes/Bad.json") << scene.substr(0, 80);
        EXPECT_NE(e.problem().find("not valid JSON"), std::string::npos) << e.what();
    }
    DataFixture f;
    f.world->files().Put("templates/Huge.json", R"({"name": "Huge", "scale": [1e999, 1]})");
    const DataError inner = f.LoadError(R"({"objects": [{"template": "Huge"}]})");
    EXPECT_EQ(inner.file(), "templates/Huge.json") << inner.what();
    // The layer table is read without a world, from text and a name, and the error carries that
    // name. The second text is a run of brackets that never close.
    for (const std::string& table : {std::string(R"({"layers": [1e999]})"), std::string(100, '[')}) {
        try {
            LayerTable::FromJson(table, "layers.json");
            ADD_FAILURE() << table << " was read";
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), "layers.json");
        }
    }
}

TEST(Data, ABrokenSceneLeavesTheRunningSceneAlone) {
    DataFixture f;
    f.world->files().Put("scenes/Good.json", R"({"objects": [{"name": "keep"}]})");
    f.world->LoadSceneNow("Good");
    // A number is no name, so the load fails; the old scene must not be taken down until the new
    // one has been read.
    f.LoadError(R"({"objects": [{"name": 5}]})");
    EXPECT_NE(f.world->Find("keep"), nullptr);
    EXPECT_EQ(f.world->activeSceneName(), "Good");
}

TEST(Data, CommandsAreCalledByNameWithAStringOrTheCallingObject) {
    EngineFixture f;
    GameObject& o = f.world->CreateObject("button");
    Component& c = o.AddComponent<Probe>();
    // Empties the log, so that the list at the end holds the calls alone.
    f.log->Take();
    EXPECT_TRUE(c.Call("Say", std::string("2")));
    EXPECT_TRUE(c.Call("Say", &o)) << "a string command given an object gets the empty string";
    EXPECT_TRUE(c.Call("Take", &o));
    EXPECT_TRUE(c.Call("Take", std::string("x")));
    EXPECT_TRUE(c.Call("Ping", std::string("ignored")));
    // An unknown name gives false and logs nothing: six calls, five entries.
    EXPECT_FALSE(c.Call("Nope"));
    EXPECT_EQ(f.log->Take(), (std::vector<std::string>{"button.Say:2", "button.Say:", "button.Take:button",
                                                       "button.Take:null", "button.Ping"}));
}
