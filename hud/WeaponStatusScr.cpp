/*
 * Polls the panel's hero on each update and writes its weapon picture and ammo count into the
 * child objects. The last weapon and text written are remembered, so the picture and the label are
 * set again only on a change. Without a panel or a hero the box keeps what it last showed.
 */
#include "hud/WeaponStatusScr.h"

#include "heroes/HeroScr.h"
#include "hud/HudWidgets.h"
#include "hud/PlayerInterfaceScr.h"
#include "platform/engine/GameObject.h"

#include <algorithm>

namespace holdout {

namespace {

constexpr const char* kEndless = "∞";
constexpr engine::Color kReloading{0.7f, 0.7f, 0.7f, 1};
constexpr engine::Color kReady{1, 1, 1, 1};

std::string Count(std::int32_t n, bool endless) { return endless ? kEndless : std::to_string(std::max(0, n)); }

}  // namespace

std::string WeaponStatusScr::CountText(const HeroScr& hero) {
    const std::int32_t w = hero.weapon();
    const auto clip = PlayerInterfaceScr::Entry(hero.WeaponClipAmmo, w);
    const auto reserve = PlayerInterfaceScr::Entry(hero.WeaponAmmo, w);
    // One sign stands for the whole count when the clip is endless and the reserve is endless too
    // or has no entry. An endless clip over a counted reserve of 40 reads "∞ / 40".
    if (hero.EndlessClip() && (hero.EndlessReserve(w) || !reserve)) return kEndless;
    return Count(clip.value_or(0), hero.EndlessClip()) + " / " + Count(reserve.value_or(0), hero.EndlessReserve(w));
}

void WeaponStatusScr::Start() { panel_ = HudWidgets::ParentPanel(gameObject()); }

void WeaponStatusScr::Update() {
    const PlayerInterfaceScr* panel = panel_.get();
    const HeroScr* hero = panel != nullptr ? panel->hero() : nullptr;
    if (hero == nullptr) return;
    const std::int32_t w = hero->weapon();
    if (w != shownWeapon_) {
        // Weapons count from 1 and sprites from 0. Weapon 0 wraps to a huge index here, fails the
        // bound check and leaves the picture alone.
        const auto index = static_cast<std::size_t>(w - 1);
        if (index < hero->WeaponSprites.size()) {
            HudWidgets::SetPicture(HudWidgets::Child(&gameObject(), kPictureChild), hero->WeaponSprites[index]);
        }
        shownWeapon_ = w;
    }
    engine::GameObject* count = HudWidgets::Child(&gameObject(), kCountChild);
    const std::string text = CountText(*hero);
    if (text != shownCount_) {
        HudWidgets::SetLabel(count, text);
        shownCount_ = text;
    }
    const auto clip = PlayerInterfaceScr::Entry(hero->WeaponClipAmmo, w).value_or(0);
    const auto reserve = PlayerInterfaceScr::Entry(hero->WeaponAmmo, w).value_or(0);
    const bool empty = !hero->EndlessClip() && !hero->EndlessReserve(w) && clip <= 0 && reserve <= 0;
    // Set on each update, outside the text check, because reloading can begin or end while the
    // text stays the same.
    HudWidgets::SetLabelColor(count, hero->Reloading ? kReloading : empty ? HudWidgets::kUnaffordable : kReady);
}

void WeaponStatusScr::Register(engine::Registry& r) { r.Add<WeaponStatusScr>("WeaponStatusScr"); }

}  // namespace holdout
