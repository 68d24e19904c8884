/*
 * Extends the hero test level in a fixed order: the constructor registers the templates and builds
 * the canvas, then AddBuilder creates heroes that refer to those templates by name, and AddPanel
 * hangs barricade buttons on such a hero. Objects belong to the world; the structs here keep only
 * pointers and references to them. Confirm buttons start hidden, so a test must show one before it
 * can count as pressed. The small static and const helpers read the state back for the checks.
 */
#pragma once

// The heroes' test level with everything barricade placement needs: previews, barricades and
// the build effect per kind, a puff, the level canvas with one confirm button per player, and
// a small player panel with the purchase, confirm and cancel buttons.

#include "heroes/AcceptCancelScr.h"
#include "heroes/BarricadePanel.h"
#include "heroes/BuyBarricadeScr.h"
#include "heroes/CanvasScr.h"
#include "heroes/PlacedBlock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/heroes/HeroTestWorld.h"

#include <string>

namespace holdout::herotest {

/// A player panel as the barricade buttons see it.
class FakePanel : public engine::Component, public BarricadePanel {
public:
    std::int32_t number = 1;
    // Set by AddPanel. A reference that is not set, or whose object is gone, makes its getter
    // return null.
    engine::Ref<engine::GameObject> hero, buy, accept, cancel;

    std::int32_t PanelHeroNumber() const override { return number; }
    engine::GameObject* PanelHero() const override { return hero.get(); }
    engine::GameObject* BuyBarricadeButton() const override { return buy.get(); }
    engine::GameObject* AcceptBuildButton() const override { return accept.get(); }
    engine::GameObject* CancelBuildButton() const override { return cancel.get(); }
};

// Handles to the parts of one panel. The components belong to the world's objects, so the pointers
// hold only while those objects live.
struct Panel {
    FakePanel* panel = nullptr;
    BuyBarricadeScr* buy = nullptr;
    AcceptCancelScr* accept = nullptr;
    AcceptCancelScr* cancel = nullptr;
};

struct ConstructionTestWorld : HeroTestWorld {
    // `more` is handed on to the base level, which takes a function working on the component
    // registry.
    explicit ConstructionTestWorld(const std::function<void(engine::Registry&)>& more = {}) : HeroTestWorld(more) {
        // Added to the controller's particle list, from which the effect of a confirmed or expired
        // preview is created as "Puff(Clone)".
        general->ParticlesObj.push_back(PutTemplate("Puff", R"({"name": "Puff"})"));
        // Preview and barricade of a kind share its number in their names; AddBuilder relies on
        // these names.
        for (int kind = 0; kind < 3; ++kind) {
            const std::string k = std::to_string(kind);
            // The collider is a trigger, so the preview notices what it overlaps without pushing
            // it. It has the same 80 x 60 size as the finished barricade, so a free preview means
            // room for the real thing.
            PutTemplate("Preview" + k, nlohmann::json{{"name", "Preview" + k},
                                                      {"components",
                                                       {{{"type", "SpriteRenderer"}},
                                                        {{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {80, 60}}},
                                                        {{"type", "PlacedBlock"}}}}}
                                           .dump());
            PutTemplate("Barricade" + k, BarricadeJson("Barricade" + k));
        }
        PutTemplate("BuildFx", R"({"name": "BuildFx"})");
        // Used by AddPanel for the confirm button's particles, so it must be registered before a
        // panel is added.
        PutTemplate("Burst", R"({"name": "Burst"})");
        engine::GameObject& canvasObj = world->CreateObject("Canvas");
        canvas = &canvasObj.AddComponent<CanvasScr>();
        for (int n = 1; n <= 4; ++n) {
            engine::GameObject& bt = world->CreateObject("Build" + std::to_string(n) + "Bt", &canvasObj.transform());
            // A click calls ConstructOk on the canvas with the player's number as text: button 2
            // passes "2".
            bt.AddComponent<ui::Button>().clickCalls.push_back({&canvasObj, "CanvasScr", "ConstructOk", std::to_string(n)});
            bt.SetActive(false);
            // Button n lands at index n - 1, which ShowAcceptBuildBt and ConfirmShown count on.
            canvas->AcceptBuildBts.emplace_back(&bt);
        }
    }

    // Returns JSON text, as PutTemplate takes it. The "Items" tag is carried over to each
    // barricade built from the template.
    static std::string BarricadeJson(const std::string& name) {
        return nlohmann::json{{"name", name},
                              {"tag", "Items"},
                              {"components", {{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {80, 60}}}}}}
            .dump();
    }

    /// A hero that can place barricades of kinds 0 to 2, listed as created by the level.
    HeroScr& AddBuilder(int player = 1, nlohmann::json fields = nlohmann::json::object(),
                        engine::Vector3 at = {0, -200, 0}) {
        // The position in both lists is the kind, so entry 1 of the previews must match entry 1 of
        // the barricades. These three fields replace any of the same name given by the caller.
        fields["ConstructObjects"] = {"Preview0", "Preview1", "Preview2"};
        fields["ItemsToCreate"] = {"Barricade0", "Barricade1", "Barricade2"};
        fields["DopObjects"] = {"BuildFx"};
        HeroScr& hero = AddHero(player, fields, at);
        // Heroes are listed in the order of the calls, so add player 1 before player 2 when a test
        // goes through the canvas.
        general->CreatedHeroesList.emplace_back(&hero.gameObject());
        return hero;
    }

    /// A player panel for `hero` with its three barricade buttons; confirm and cancel hidden.
    Panel AddPanel(HeroScr& hero, std::int32_t number) {
        engine::GameObject& o = world->CreateObject("Panel" + std::to_string(number));
        Panel p;
        p.panel = &o.AddComponent<FakePanel>();
        p.panel->number = number;
        p.panel->hero = &hero.gameObject();

        engine::GameObject& buy = world->CreateObject("BuyBarricadeBt", &o.transform());
        buy.AddComponent<ui::Image>();
        buy.AddComponent<ui::Button>();
        world->CreateObject("Price", &buy.transform()).AddComponent<ui::Text>().color = {0, 0, 1, 1};
        world->CreateObject("Picture", &buy.transform()).AddComponent<ui::Image>();
        p.buy = &buy.AddComponent<BuyBarricadeScr>();
        // The buy button gets its own reference to the hero and his number, besides those held by
        // the panel; the two must agree.
        p.buy->HeroObj = &hero.gameObject();
        p.buy->HeroNumber = number;
        // The pictures are told apart by name alone, which is enough for a test to see which one
        // is shown.
        p.buy->ImageOn.name = "On";
        p.buy->ImageOff.name = "Off";
        for (const char* picture : {"Level1", "Level2", "Level3"}) p.buy->BarricadesImages.push_back({picture, nullptr});
        p.panel->buy = &buy;

        engine::GameObject& accept = world->CreateObject("AcceptBuildObj", &o.transform());
        accept.transform().setPosition({300, 40, 0});
        p.accept = &accept.AddComponent<AcceptCancelScr>();
        // Resolved from the template registered in the constructor.
        p.accept->Particles = engine::TemplateRef{world->templates().Get("Burst")};
        // Hidden only after its component has been added and set up; a test shows it when it needs
        // it.
        accept.SetActive(false);
        p.panel->accept = &accept;
        engine::GameObject& cancel = world->CreateObject("CancelBuildObj", &o.transform());
        p.cancel = &cancel.AddComponent<AcceptCancelScr>();
        cancel.SetActive(false);
        p.panel->cancel = &cancel;
        return p;
    }

    /// A solid thing (a wreck, another hero) with a collider of 40 x 40 at `at`.
    engine::GameObject& AddBlocker(engine::Vector3 at) {
        engine::GameObject& o = world->CreateObject("Blocker");
        o.transform().setPosition(at);
        o.AddComponent<physics::BoxCollider2D>().size = {40, 40};
        return o;
    }

    // Null when the hero has no pending preview, so a caller that is not sure must check before
    // using it.
    static PlacedBlock* Preview(const HeroScr& hero) {
        engine::GameObject* o = hero.PendingPreview();
        return o != nullptr ? o->GetComponent<PlacedBlock>() : nullptr;
    }

    // `player` runs from 1 to 4 and is not checked: 0 or 5 would read outside the list.
    bool ConfirmShown(int player) const { return canvas->AcceptBuildBts[static_cast<std::size_t>(player - 1)]->activeSelf(); }

    // Instances carry the template's name with "(Clone)" added, so pass "Barricade0(Clone)" to
    // count what was built.
    int Count(const std::string& name) const { return world->CountObjectsNamed(name); }

    // Set in the constructor and owned by the world, like its "Canvas" object.
    CanvasScr* canvas = nullptr;
};

}  // namespace holdout::herotest
