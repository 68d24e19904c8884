/*
 * Checks the hero panel: stepping a slot through the heroes, showing as many slots as there are
 * players, and storing the choice. Each test calls the fixture's Open with the stored heroes and
 * the player count, which writes the store, texts, templates and scene before the world loads
 * them. A choice is then followed through the list in GeneralScr, the string in the store, and the
 * slot's portrait and name.
 */
#include "menus/SelectPlayersScr.h"

#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenuTestWorld.h"
#include "toolkit/UniScrs.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

/// The hero panel in small: four slots, each with a title, a portrait, a name label and the two
/// step buttons; four hero templates whose looks are "Look0" … "Look3" and names 50 … 53.
struct SelectPlayersScrTest : ::testing::Test, MenuTestWorld {
    // No scene is opened here, as each test needs its own stored heroes and player count.
    SelectPlayersScrTest() : MenuTestWorld(Data::InMemory) {}

    static std::string StepButton(const std::string& name, int x, int y, const std::string& method, int slot) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" +
               std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [50, 50]}, {"type": "Image"},
                 {"type": "Button"}, {"type": "ExecuteScriptScr", "exestruct": [{"_Object": "Panel",
                 "__Script": "SelectPlayersScr", "___Method": ")" + method + R"(", "____Parametr": ")" +
               std::to_string(slot) + R"("}]}]})";
    }
    void Open(const std::string& storedHeroes, int players) {
        // Written before the scene opens, because the stored heroes are read while it starts.
        if (!storedHeroes.empty()) store->SetString("SelectedHeroes", storedHeroes);
        world->files().Put("text/lang.txt", "[en]\nval50=Soldier\nval51=Medic\nval52=Engineer\nval53=Commando\n");
        std::string templates, looks, slots;
        for (int h = 0; h < 4; ++h) {
            // Templates, looks and names are listed in the same order, so one index means the same
            // hero in all three: hero 2 is "H2", "Look2" and val52, "Engineer".
            PutTemplate("H" + std::to_string(h), R"({"name": "H)" + std::to_string(h) + R"("})");
            templates += (h > 0 ? ", " : "") + std::string("\"H") + std::to_string(h) + "\"";
            looks += (h > 0 ? ", " : "") + std::string("\"Look") + std::to_string(h) + "\"";
        }
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1);
            // Slots stand at -450, -150, 150 and 450 with their buttons 60 to either side. The
            // buttons are 50 wide, so none overlap and each press reaches the one meant.
            const int x = -450 + 300 * i;
            // The order of the children matters: Look reads the portrait as child 1 and Name reads
            // the label as child 2. Object names count slots from 1, while the buttons pass the
            // slot number from 0.
            slots += (i > 0 ? ", " : "") + std::string(R"({"name": "Slot)") + n + R"(", "components": [{"type": "RectTransform"}], "children": [
                {"name": "Slot)" + n + R"(Tx"},
                {"name": "Slot)" + n + R"(Portrait", "components": [{"type": "SkeletonGraphic"}]},
                {"name": "Slot)" + n + R"(HeroTx", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "ini_get"}]},
                )" + StepButton("Slot" + n + "DownBt", x - 60, 0, "DownButtonClick", i) + ", " +
                     StepButton("Slot" + n + "UpBt", x + 60, 0, "UpButtonClick", i) + "]}";
        }
        PutScene("Levels_level", GeneralObject(R"(, "PlayersCount": )" + std::to_string(players) +
                                               R"(, "HeroesObjToCreate": [)" + templates + R"(], "HeroesScins": [)" + looks + "]") +
                                     R"(, {"name": "GBtObj", "components": [{"type": "GBtScr"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "SelectPlayersScr", "HeroNames": [50, 51, 52, 53]}],
               "children": [)" + slots + "]}]}");
        // The fixture's own Open hides the one it inherits, so the base must be named. Without
        // that the call would not match.
        MenuTestWorld::Open("Levels_level");
    }
    SelectPlayersScr& panel() const { return *world->Find("Panel")->GetComponent<SelectPlayersScr>(); }
    // Goes through the panel's children, because At finds only active objects and the slots beyond
    // the player count are hidden.
    engine::GameObject& Slot(int i) const { return world->Find("Panel")->transform().GetChild(i)->gameObject(); }
    std::string Look(int i) const {
        return Slot(i).transform().GetChild(1)->gameObject().GetComponent<skeleton::SkeletonGraphic>()->skeletonDataAsset.name;
    }
    std::string Name(int i) const { return Slot(i).transform().GetChild(2)->gameObject().GetComponent<ui::Text>()->text; }
};

TEST_F(SelectPlayersScrTest, TheStepButtonsWrapRoundTheHeroes) {
    struct Case {
        int slot;
        int from;
        const char* button;
        int to;
    };
    // The first two cases cross the ends of the four heroes, up from 3 to 0 and down from 0 to 3.
    // The other two are plain steps inside the range.
    const Case cases[] = {{1, 3, "Up", 0}, {1, 0, "Down", 3}, {0, 1, "Up", 2}, {3, 2, "Down", 1}};
    const char* const names[] = {"Soldier", "Medic", "Engineer", "Commando"};
    for (const Case& c : cases) {
        Restart();
        std::vector<std::int32_t> heroes{0, 0, 0, 0};
        heroes[static_cast<std::size_t>(c.slot)] = c.from;
        // For the first case this stores "0|3|0|0" and the press goes to "Slot2UpBt", slot 1
        // counted from 0. Comparing the whole list afterwards also shows that the other slots
        // stayed at 0.
        Open(UniScrs::IntArrayToStr(heroes, "|"), 4);
        audio->ClearLog();
        ASSERT_TRUE(Press("Slot" + std::to_string(c.slot + 1) + c.button + "Bt"));
        Frames(1);

        heroes[static_cast<std::size_t>(c.slot)] = c.to;
        EXPECT_EQ(general().SelectedHeroes, heroes) << c.button << " from " << c.from;
        EXPECT_EQ(store->saved().GetString("SelectedHeroes", ""), UniScrs::IntArrayToStr(heroes, "|"));
        EXPECT_EQ(Look(c.slot), "Look" + std::to_string(c.to));
        EXPECT_EQ(Name(c.slot), names[c.to]);
        const auto clicks = Heard(25);
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_FALSE(clicks[0].keep);
    }
}

TEST_F(SelectPlayersScrTest, TheSlotsFollowThePlayerCountAndTheChoiceIsStoredFromTheStart) {
    // A stored hero that does not exist is taken back to hero 0 when the progress is read.
    Open("2|7|1|3", 2);
    EXPECT_EQ(store->saved().GetString("SelectedHeroes", ""), "2|0|1|3") << "stored without any press";
    const std::vector<bool> two{true, true, false, false};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Slot(i).activeSelf(), two[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(Look(3), "Look3") << "hidden slots are drawn too";
    EXPECT_EQ(Look(1), "Look0");

    // SetPlayers alone changes the count but not the panel: two frames later the third slot is
    // still hidden, until Refresh is called.
    general().SetPlayers("3");
    Frames(2);
    EXPECT_FALSE(Slot(2).activeSelf()) << "the slots follow the count only on a refresh";
    ASSERT_TRUE(panel().Call("Refresh"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Slot(i).activeSelf(), i < 3) << i;
}

TEST_F(SelectPlayersScrTest, AStepForNoSlotChangesNothing) {
    Open("1|2|3|0", 4);
    audio->ClearLog();
    // Taken after Open, since opening the panel already stores the heroes. Only a save caused by
    // the calls below would change it.
    const int saves = store->saveCount();
    // Slots run from 0 to 3, so "4" is the first one too many. "1.5" must not be read as slot 1.
    for (const char* arg : {"x", "4", "-1", "", "1.5"}) {
        for (const char* method : {"UpButtonClick", "DownButtonClick"}) {
            ASSERT_TRUE(panel().Call(method, std::string(arg)));
            // Checked after each call rather than once at the end, since a step up and a step down
            // would cancel each other out.
            EXPECT_EQ(general().SelectedHeroes, (std::vector<std::int32_t>{1, 2, 3, 0})) << method << "(" << arg << ")";
        }
    }
    EXPECT_EQ(store->saveCount(), saves);
    EXPECT_TRUE(Heard(25).empty());
}

}  // namespace
}  // namespace holdout
