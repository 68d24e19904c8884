/*
 * Builds the world that the HUD tests share, on top of the construction tests' level. The helpers
 * describe templates as JSON, HudTestWorld registers the HUD components and the two sprites, and
 * AddPanel turns the description into a live panel for one player. Heroes are to be added before
 * their panel, and a frame must run before the panel has found its hero. Tests then reach the
 * panel's children by name through Part and Button.
 */
#pragma once

// A level with a hero and a player panel built from a small template: the panel's buttons carry
// the real components, without pictures except the two button looks "On" and "Off". Heroes made
// with AddBuilder can place barricades (previews, barricades and the level canvas come from the
// construction tests' level).

#include "defences/MoneyScr.h"
#include "hud/HudRegistration.h"
#include "hud/PlayerInterfaceScr.h"
#include "platform/ui/Sprite.h"
#include "tests/heroes/ConstructionTestWorld.h"
#include "toolkit/UniScrs.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace holdout::hudtest {

inline nlohmann::json Rect(float width = 100, float height = 40) {
    return {{"type", "RectTransform"}, {"sizeDelta", {width, height}}};
}

/// A button whose click calls `method` of `component` on the panel's child `target`.
inline nlohmann::json Clicks(const char* target, const char* component, const char* method) {
    // The extra braces around the call make onClick an array holding one object, as a button can
    // carry several calls.
    return {{"type", "Button"},
            {"onClick", {{{"target", target}, {"component", component}, {"method", method}, {"argument", ""}}}}};
}

// The order of the children inside a button matters, because tests read some of them by index. In
// BuyWeaponBt the price is child 0, the coin child 2 and the finished mark child 3, so new
// children belong at the end. The accept and cancel buttons start inactive.
inline nlohmann::json PanelJson(int heroNumber) {
    using nlohmann::json;
    // Green is a colour the tests can recognise: a label that still has it was not recoloured by
    // its button.
    auto label = [](const char* name) {
        return json{{"name", name}, {"components", {Rect(), {{"type", "Text"}, {"color", "#00FF00"}}}}};
    };
    // Takes the component by value, adds the two sprite names and returns the copy. The names must
    // match the sprites that HudTestWorld stores.
    auto looks = [](json c) {
        c["ImageOn"] = "On";
        c["ImageOff"] = "Off";
        return c;
    };
    // The bars are numbered from 1, so that Bar3 belongs to a hero with TypeOfHero 3.
    json spells = json::array();
    for (int k = 1; k <= 4; ++k) spells.push_back({{"name", "Bar" + std::to_string(k)}});
    return {
        {"name", "Panel"},
        {"components",
         {{{"type", "PlayerInterfaceScr"},
           {"HeroNumber", heroNumber},
           {"BuyWeaponObj", "BuyWeaponBt"},
           {"BuyAmmoObj", "BuyAmmoBt"},
           {"ChangeWeaponObj", "ChangeWeaponBt"},
           {"BuyBarricadeObj", "BarricadeBt"},
           {"AcceptBuildObj", "AcceptBt"},
           {"CancelBuildObj", "CancelBt"},
           {"HeroesSpells", "Spells"}}}},
        {"children",
         {{{"name", "BuyWeaponBt"},
           {"components",
            {Rect(), {{"type", "Image"}}, Clicks("BuyWeaponBt", "BuyWeaponScr", "ClickButton"),
             looks({{"type", "BuyWeaponScr"}}),
             {{"type", "KeyButtonScr"}, {"ButtonName", "BuyWeapon"}}}},
           {"children",
            {label("PriceTx"), {{"name", "WeaponImg"}, {"components", {Rect(), {{"type", "Image"}}}}},
             {{"name", "Coin"}}, {{"name", "Done"}, {"active", false}}}}},
          {{"name", "ChangeWeaponBt"},
           {"components",
            {Clicks("ChangeWeaponBt", "ChangeWeaponHeroScr", "ClickButton"),
             {{"type", "ChangeWeaponHeroScr"}},
             {{"type", "KeyButtonScr"}, {"ButtonName", "ChangeWeapon"}}}}},
          {{"name", "BuyAmmoBt"},
           {"components",
            {Rect(), {{"type", "Image"}}, Clicks("BuyAmmoBt", "BuyAmmoBtScr", "ClickBuy"),
             looks({{"type", "BuyAmmoBtScr"}, {"StartColor", "#FFFFFF80"}})}},
           {"children", {label("PriceTx")}}},
          {{"name", "ShopBt"},
           {"components",
            {Clicks("ShopBt", "ShopScr", "ClickButton"), {{"type", "ShopScr"}},
             {{"type", "KeyButtonScr"}, {"ButtonName", "Shop"}}}}},
          {{"name", "BarricadeBt"},
           {"components",
            {Rect(), {{"type", "Image"}}, Clicks("BarricadeBt", "BuyBarricadeScr", "ClickButton"),
             looks({{"type", "BuyBarricadeScr"}}),
             {{"type", "KeyButtonScr"}, {"ButtonName", "BuyBarricade"}}}},
           {"children", {label("PriceTx"), {{"name", "BarricadeImg"}, {"components", {Rect(), {{"type", "Image"}}}}}}}},
          {{"name", "AcceptBt"},
           {"active", false},
           {"components",
            {Clicks("AcceptBt", "AcceptCancelScr", "ClickAcceptButton"),
             {{"type", "AcceptCancelScr"}, {"Particles", "Burst"}},
             {{"type", "KeyButtonScr"}, {"ButtonName", "AcceptBuild"}}}}},
          {{"name", "CancelBt"},
           {"active", false},
           {"components",
            {Clicks("CancelBt", "AcceptCancelScr", "ClickCancelButton"), {{"type", "AcceptCancelScr"}},
             {{"type", "KeyButtonScr"}, {"ButtonName", "CancelBuild"}}}}},
          {{"name", "MoneyObj"}, {"components", {{{"type", "MoneyScr"}}}}, {"children", {label("MoneyTx")}}},
          {{"name", "Spells"}, {"children", spells}}}}};
}

struct HudTestWorld : herotest::ConstructionTestWorld {
    HudTestWorld()
        : ConstructionTestWorld([](engine::Registry& r) {
              // Runs while the base class is being built, so the component types are known before
              // any template that uses them is instantiated.
              RegisterHud(r);
              MoneyScr::Register(r);
          }) {
        // Stored in the constructor, so both looks exist before a panel refers to them by name.
        for (const char* look : {"On", "Off"}) {
            world->assets().Put<ui::Sprite>(look, ui::Sprite::FromPixels(look, 1, 1, std::vector<std::uint8_t>(4, 255)));
        }
    }

    /// The panel of player `heroNumber`, created after the heroes as a level's canvas is not.
    PlayerInterfaceScr& AddPanel(int heroNumber) {
        // The player's number is part of the name, so the templates of two panels in one world
        // stay separate.
        const std::string name = "Panel" + std::to_string(heroNumber);
        engine::TemplateRef t = PutTemplate(name, PanelJson(heroNumber).dump());
        engine::GameObject& o = world->Instantiate(*t.get(), {}, {});
        return *o.GetComponent<PlayerInterfaceScr>();
    }

    /// A child of the panel by name, inactive ones included.
    static engine::GameObject& Part(PlayerInterfaceScr& panel, const std::string& name) {
        // Searches below the given panel only, so the same child name in another player's panel
        // does not interfere. The name must exist, since the result is dereferenced unchecked.
        return *UniScrs::FindObject(panel.gameObject(), name);
    }
    template <class T>
    static T& Button(PlayerInterfaceScr& panel, const std::string& name) {
        // The type is chosen by the caller and must be a component of that child; a wrong type
        // would dereference null.
        return *Part(panel, name).GetComponent<T>();
    }
};

}  // namespace holdout::hudtest
