/*
 * Checks the button binding that turns records of object, component, method and argument into
 * calls by name. The fixture loads one scene with the general controller, a window and a catcher,
 * and its helper builds a button from JSON text. A test clicks that button and reads the outcome
 * from the controller or the catcher. The binding hooks itself to the click when it starts, so a
 * frame has to pass between creating a button and clicking it.
 */
#include "core/ExecuteScriptScr.h"

#include "platform/ui/Button.h"
#include "tests/core/CoreTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

/// Keeps what it was handed.
class Catcher : public engine::Component {
public:
    std::vector<std::string> got;
    // A null object is kept as the text "null", so it would show up as an entry in the compared
    // list.
    void Take(engine::GameObject* o) { got.push_back(o != nullptr ? o->name() : "null"); }
    void Say(const std::string& s) { got.push_back(s); }
    static void Register(engine::Registry& r) { r.Add<Catcher>("Catcher").method("Take", &Catcher::Take).method("Say", &Catcher::Say); }
};

struct ExecuteScriptScrTest : ::testing::Test, coretest::CoreTestWorld {
    ExecuteScriptScrTest() {
        Catcher::Register(*registry);
        // The scene text is a bare list of objects, so the text after the controller has to begin
        // with a comma.
        PutScene("Menu", GeneralObject() + R"(,
            {"name": "Window", "children": [{"name": "CloseBt"}]},
            {"name": "Catch", "components": [{"type": "Catcher"}]})");
        world->LoadSceneNow("Menu");
        Frames(1);
    }
    /// A button under the window with these records (JSON list) and settings.
    ui::Button& MakeButton(const std::string& records, const std::string& settings = "") {
        // The settings are pasted straight after the record list, so a non-empty value must start
        // with its own comma.
        const std::string json = R"({"name": "Bt", "components": [{"type": "Button"},
            {"type": "ExecuteScriptScr", "exestruct": )" + records + settings + "}]}";
        PutTemplate("Bt", json);
        engine::GameObject& bt = world->Instantiate(*world->templates().Get("Bt"), {}, {},
                                                    &world->Find("Window")->transform());
        Frames(1);  // starts, so the click handler is in place
        return *bt.GetComponent<ui::Button>();
    }
    GeneralScr& g() { return *general(); }
    Catcher& catcher() { return *world->Find("Catch")->GetComponent<Catcher>(); }
};

TEST_F(ExecuteScriptScrTest, AButtonRecordCallsTheControllerWithItsArgument) {
    MakeButton(R"([{"_Object": "GeneralObj", "__Script": "GeneralScr", "___Method": "SetPlayers", "____Parametr": "2"}])")
        .Click();
    EXPECT_EQ(g().PlayersCount, 2);
}

TEST_F(ExecuteScriptScrTest, RecordsRunInOrderAndAnEmptyMethodOnlySkips) {
    // The second record has no method and the fourth names one that Catcher does not register.
    // Neither leaves an entry, and the last record still runs.
    MakeButton(R"([{"_Object": "Catch", "__Script": "Catcher", "___Method": "Say", "____Parametr": "a"},
                   {"_Object": "GeneralObj", "__Script": "GeneralScr"},
                   {"_Object": "Catch", "__Script": "Catcher", "___Method": "Take"},
                   {"_Object": "Catch", "__Script": "Catcher", "___Method": "NoSuchThing", "____Parametr": "x"},
                   {"_Object": "Catch", "__Script": "Catcher", "___Method": "Say", "____Parametr": "b"}])")
        .Click();
    // With no argument the button's own object is handed over.
    EXPECT_EQ(catcher().got, (std::vector<std::string>{"a", "Bt(Clone)", "b"}));
}

TEST_F(ExecuteScriptScrTest, TheCloseButtonCallsFirstThenRemovesItsWindow) {
    // The button sits directly under the window, so one level up is the window itself.
    ui::Button& close = MakeButton(
        R"([{"_Object": "GeneralObj", "__Script": "GeneralScr", "___Method": "SetPlayers", "____Parametr": "3"}])",
        R"(, "isDeleteSelf": true, "LevelParent": 1)");
    engine::GameObject* window = world->Find("Window");
    close.Click();
    EXPECT_EQ(g().PlayersCount, 3);
    // The click only marks the window as destroyed. It leaves the world during the next frame,
    // after which the pointer must not be used.
    EXPECT_TRUE(window->destroyed());
    Frames(1);
    EXPECT_EQ(world->Find("Window"), nullptr);
    EXPECT_NE(world->Find("GeneralObj"), nullptr);
}

TEST_F(ExecuteScriptScrTest, AMissingObjectOrComponentStopsTheListAndTheRemoval) {
    // The first record fails on the object and the second on the component, since Catch exists but
    // has no GeneralScr. The good record behind it would set 4, so a count still at 1 proves that
    // the list stopped.
    for (const char* missing : {R"({"_Object": "Nowhere", "__Script": "GeneralScr", "___Method": "SetPlayers", "____Parametr": "2"})",
                                R"({"_Object": "Catch", "__Script": "GeneralScr", "___Method": "SetPlayers", "____Parametr": "2"})"}) {
        ui::Button& bt = MakeButton(std::string("[") + missing +
                                        R"(, {"_Object": "GeneralObj", "__Script": "GeneralScr", "___Method": "SetPlayers", "____Parametr": "4"}])",
                                    R"(, "isDeleteSelf": true)");
        bt.Click();
        EXPECT_EQ(g().PlayersCount, 1) << missing;
        EXPECT_FALSE(bt.gameObject().destroyed()) << missing;
    }
}

TEST_F(ExecuteScriptScrTest, SelfNamesTheButtonsOwnObject) {
    // Without the automatic hook the click adds nothing and only the call by name does, giving 0
    // and then 1 entries. With the hook the counts are 1 and then 2.
    for (bool automatic : {true, false}) {
        const std::string name = automatic ? "SelfBt" : "ManualBt";
        PutTemplate(name, R"({"name": ")" + name + R"(", "components": [{"type": "Button"}, {"type": "Catcher"},
            {"type": "ExecuteScriptScr", "AutoAddButtonEvent": )" + (automatic ? "true" : "false") + R"(,
             "exestruct": [{"_Object": "Self", "__Script": "Catcher", "___Method": "Say", "____Parametr": "me"}]}]})");
        engine::GameObject& bt = world->Instantiate(*world->templates().Get(name), {}, {});
        Frames(1);
        auto& got = bt.GetComponent<Catcher>()->got;
        bt.GetComponent<ui::Button>()->Click();
        EXPECT_EQ(got.size(), automatic ? 1u : 0u);
        bt.GetComponent<ExecuteScriptScr>()->Call("ExecuteScript");
        EXPECT_EQ(got.size(), automatic ? 2u : 1u);
        EXPECT_EQ(got.back(), "me");
        world->Destroy(&bt);
        Frames(1);
    }
}

TEST(ExecuteScriptScrDefaultsTest, ANewBindingHoldsOneEmptyControllerRecord) {
    ExecuteScriptScr binding;
    // The default record has an empty method, so a click on an unedited binding has nothing to
    // call.
    EXPECT_EQ(binding.exestruct, (std::vector<ExecuteStruct>{{"GeneralObj", "GeneralScr", "", ""}}));
    EXPECT_TRUE(binding.AutoAddButtonEvent);
    EXPECT_FALSE(binding.isDeleteSelf);
}

}  // namespace
}  // namespace holdout
