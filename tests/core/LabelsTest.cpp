/*
 * Checks the text that three kinds of label component write into the Text on their own object, by
 * running an engine world frame by frame. Label instantiates a template built from JSON, Frames
 * lets the component start and tick, and Shown reads the result. Expected values depend on how
 * many frames ran before each check. The object behind general() supplies both the fields that
 * labels watch and the current language.
 */
#include "core/CounterScr.h"
#include "core/SetTextValueScr.h"
#include "core/ini_get.h"

#include "platform/ui/Text.h"
#include "tests/core/CoreTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

/// Labels over a running controller: frames last 0.1 s, so each frame is one counter step.
struct LabelsTest : ::testing::Test, coretest::CoreTestWorld {
    LabelsTest() {
        PutScene("Menu", GeneralObject());
        world->LoadSceneNow("Menu");
        Frames(1);
    }
    /// A label object with a Text and one more component given as JSON.
    engine::GameObject& Label(const std::string& name, const std::string& component) {
        // The component string is pasted in as it is, so it must be a complete JSON object without
        // a trailing comma.
        PutTemplate(name, R"({"name": ")" + name + R"(", "components": [{"type": "Text"}, )" + component + "]}");
        return world->Instantiate(*world->templates().Get(name), {}, {});
    }
    // The object must have a Text, as the pointer is not checked; the reference is valid only
    // while that component lives.
    static const std::string& Shown(const engine::GameObject& o) { return o.GetComponent<ui::Text>()->text; }
};

TEST_F(LabelsTest, ACounterToZeroShowsZeroAfterItsFirstStepAndStops) {
    engine::GameObject& o = Label("Zero", R"({"type": "CounterScr", "TargetNumber": 0})");
    auto& counter = *o.GetComponent<CounterScr>();
    Frames(1);
    EXPECT_EQ(Shown(o), "0");
    Frames(10);  // one second: the first step
    EXPECT_EQ(Shown(o), "0");
    EXPECT_FALSE(counter.IsInvoking("TimeTick"));
}

TEST_F(LabelsTest, ACounterToSevenStepsUpAndEndsExactlyOnSeven) {
    engine::GameObject& o = Label("Seven", R"({"type": "CounterScr", "TargetNumber": 7, "Text": "x%N%N"})");
    auto& counter = *o.GetComponent<CounterScr>();
    Frames(1);  // started: waits a second
    EXPECT_EQ(Shown(o), "x0");
    Frames(9);
    EXPECT_FLOAT_EQ(counter.CurrentNumber, 0);
    std::vector<std::string> steps;
    // TimeTick stops invoking itself at the target; the limit of 40 keeps a counter that fails to
    // stop from hanging the test.
    for (int i = 0; i < 40 && counter.IsInvoking("TimeTick"); ++i) {
        Frames(1);
        steps.push_back(Shown(o));
    }
    // This has to be an ASSERT, because the checks below index into steps and call back() on it.
    ASSERT_GE(steps.size(), 30u);
    EXPECT_LE(steps.size(), 31u);
    // Going from 0 to 7 in about 30 steps adds some 0.23 each time: 0.93 after four steps and 1.17
    // after five. Showing 0 and then 1 there means that the fraction is cut off, not rounded.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(steps[static_cast<std::size_t>(i)], "x0") << i;
    EXPECT_EQ(steps[4], "x1");
    EXPECT_EQ(steps.back(), "x7");
    EXPECT_FLOAT_EQ(counter.CurrentNumber, 7);
    Frames(5);
    EXPECT_EQ(Shown(o), "x7");
}

TEST_F(LabelsTest, ACounterMayCarryALocalisedWord) {
    engine::GameObject& o = Label("Words", R"({"type": "CounterScr", "TargetNumber": 3, "MaxTime": 0.1,
                                               "Text": "lang: %N%N", "IsLang": true, "LangIndex": 2})");
    Frames(1);
    // The word lang in the text gives way to entry 2 of the language table, and %N%N to the
    // number.
    EXPECT_EQ(Shown(o), "Exit: 0");
    Frames(12);
    EXPECT_EQ(Shown(o), "Exit: 3");
}

TEST_F(LabelsTest, AFieldLabelRefreshesEveryIntervalOfFrames) {
    general()->Almazes = 150;
    general()->Money = 12.5f;
    engine::GameObject& diamonds = Label("Diamonds", R"({"type": "SetTextValueScr", "__Object": "GeneralObj",
        "___Script": "GeneralScr", "_____Value": "Almazes", "TimeIntervalSet": 3})");
    engine::GameObject& money = Label("Money", R"({"type": "SetTextValueScr", "__Object": "GeneralObj",
        "___Script": "GeneralScr", "_____Value": "Money"})");
    Frames(1);
    EXPECT_EQ(Shown(diamonds), "150");
    EXPECT_EQ(Shown(money), "12.5");
    general()->Almazes = 7;
    general()->Money = -350;
    std::vector<std::string> seen;
    // With an interval of 3, the start frame and the passes i = 0 and i = 1 make up the first
    // interval, so the new value appears at i = 2.
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        seen.push_back(Shown(diamonds));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"150", "150", "7", "7"}));  // the start frame counts as the first
    EXPECT_EQ(Shown(money), "-350");
}

TEST_F(LabelsTest, AFieldLabelWithNothingToWatchStaysAsItIs) {
    engine::GameObject& o = Label("Lost", R"({"type": "SetTextValueScr", "__Object": "GeneralObj",
        "___Script": "GeneralScr", "_____Value": "NoSuchField"})");
    // Set before the first frame, so a write by the component would show up as a changed text.
    o.GetComponent<ui::Text>()->text = "keep";
    Frames(3);
    EXPECT_EQ(Shown(o), "keep");
}

TEST_F(LabelsTest, ATextLabelShowsItsNumberInTheCurrentLanguage) {
    engine::GameObject& o = Label("Title", R"({"type": "ini_get", "number_val": "1"})");
    Frames(1);
    EXPECT_EQ(Shown(o), "Play");
    general()->lang_os = "ru";
    auto& label = *o.GetComponent<ini_get>();
    label.number_val = "2";
    // No frame runs after the changes: the new language and number reach the Text through this
    // call by name alone.
    EXPECT_TRUE(label.Call("Resfresh"));
    EXPECT_EQ(Shown(o), "Выход");
    label.number_val = "77";
    label.Resfresh();
    // A number without an entry empties the label instead of leaving the previous word in it.
    EXPECT_EQ(Shown(o), "");
}

}  // namespace
}  // namespace holdout
