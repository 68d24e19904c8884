#pragma once

#include "defences/SpellButtonScr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/defences/DevicesTestWorld.h"
#include "toolkit/UniScrs.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace holdout::herotest {

/// The devices' test level with the spell templates in the general controller's DopObjects
/// (tower, cast effect "CastFx", dynamite, mine, "HealFx", "AmmoFx", the blast "SpellBlast" of 30
/// damage over 100 units), a spell bot template "Bot" and spell bars placed as the panel places
/// them: "HeroesSpells" + player / "Group" / one button per spell kind.
struct SpellsTestWorld : DevicesTestWorld {
    SpellsTestWorld() {
        SpellButtonScr::Register(*registry);
        for (const char* effect : {"CastFx", "HealFx", "AmmoFx", "BotFx"}) {
            PutTemplate(effect, nlohmann::json{{"name", effect}}.dump());
        }
        PutTemplate("SpellBlast", R"({"name": "SpellBlast", "components": [
            {"type": "HeroBoomScr", "Dmg": 30, "SqrtDistance": 10000, "ShakePower": 0}]})");
        nlohmann::json bot = HeroFields();
        bot["type"] = "HeroScr";
        bot["IsBot"] = true;
        nlohmann::json botJson = {
            {"name", "Bot"},
            {"tag", "Heroes"},
            {"components",
             {{{"type", "SkeletonAnimation"}, {"skeletonDataAsset", "hero"}, {"animationName", "Stand_Revolver"}},
              bot,
              {{"type", "BotControlScr"}, {"IsItSpell", true}}}}};
        PutTemplate("Bot", botJson.dump());
        for (const char* t : {"Tower", "CastFx", "Dynamite", "Mine", "HealFx", "AmmoFx", "SpellBlast"}) {
            general->DopObjects.push_back(engine::TemplateRef{world->templates().Get(t)});
        }
        // The general controller reads the stored upgrades on its start: a test buys its own after it.
        Frames(1);
    }

    /// Hero of `kind` for `player`, listed as that player's created hero.
    HeroScr& Caster(int player, int kind, nlohmann::json fields = nlohmann::json::object(),
                    engine::Vector3 at = {0, -200, 0}) {
        fields["TypeOfHero"] = kind;
        fields["DopObjects"] = {"BotFx", "Bot"};
        HeroScr& hero = AddHero(player, fields, at);
        general->CreatedHeroesList.resize(static_cast<std::size_t>(std::max<int>(player, general->CreatedHeroesList.size())));
        general->CreatedHeroesList[static_cast<std::size_t>(player - 1)] = &hero.gameObject();
        general->PlayersCount = std::max<std::int32_t>(general->PlayersCount, player);
        return hero;
    }

    /// A container named `container` holding a group with one button per kind in `kinds`.
    std::vector<SpellButtonScr*> Bar(const std::string& container, const std::vector<int>& kinds) {
        nlohmann::json buttons = nlohmann::json::array();
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const std::string name = "Spell" + std::to_string(i + 1);
            buttons.push_back(
                {{"name", name},
                 {"components",
                  {{{"type", "Image"}},
                   {{"type", "Button"},
                    {"onClick", {{{"target", "Group/" + name}, {"component", "SpellButtonScr"}, {"method", "PushSpell"}}}}},
                   {{"type", "SpellButtonScr"}, {"TypeOfSpell", kinds[i]}, {"TimeReload", 30}}}},
                 {"children",
                  {{{"name", "Icon"}, {"components", {{{"type", "Image"}}}}},
                   {{"name", "Label"}, {"active", false}, {"components", {{{"type", "Text"}}}}}}}});
        }
        nlohmann::json bar = {{"name", "Bar"}, {"children", {{{"name", "Group"}, {"children", buttons}}}}};
        engine::TemplateRef t = PutTemplate("Bar" + container, bar.dump());
        engine::GameObject& o = world->Instantiate(*t.get(), {}, {});
        o.setName(container);
        std::vector<SpellButtonScr*> out;
        for (engine::Transform* b : o.transform().GetChild(0)->children()) out.push_back(b->gameObject().GetComponent<SpellButtonScr>());
        return out;
    }

    /// Player `player`'s bar with one button of spell `kind`, ready once the buttons have found their hero.
    SpellButtonScr& Button(int player, int kind) {
        SpellButtonScr& b = *Bar("HeroesSpells" + std::to_string(player), {kind}).front();
        Seconds(0.6f);
        return b;
    }

    void Upgrade(int row, int column) { general->HeroUpgrades[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = 1; }

    static void FaceLeft(HeroScr& hero) {
        hero.IsRight = false;
        UniScrs::SetAnimFlipX(&hero.gameObject(), true);
    }

    static engine::GameObject* Child(const SpellButtonScr& b, int index) {
        engine::Transform* c = b.transform().GetChild(index);
        return c != nullptr ? &c->gameObject() : nullptr;
    }
};

}  // namespace holdout::herotest
