/*
 * Confirms a player's free barricade: ConstructOk turns the player number into a hero, asks that
 * hero for its open preview, builds the matching item in the preview's place and removes the
 * preview and the button. ShowAcceptBuildBt is the shared switch for the buttons, which HeroScr
 * also uses when a barricade box is picked up.
 */
#include "heroes/CanvasScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "heroes/PlacedBlock.h"
#include "platform/engine/World.h"
#include "toolkit/SharedObjects.h"
#include "toolkit/UniScrs.h"

#include <spdlog/spdlog.h>

namespace holdout {

void CanvasScr::Start() {
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
}

void CanvasScr::ConstructOk(const std::string& HeroNumb) {
    GeneralScr* general = _GeneralScr.get();
    const auto number = UniScrs::ParseInt32(HeroNumb);
    // Numbers run from 1 to the count of created heroes; 0, a larger number or other text changes
    // nothing.
    if (general == nullptr || !number || *number < 1 ||
        static_cast<std::size_t>(*number) > general->CreatedHeroesList.size()) {
        spdlog::warn("CanvasScr.ConstructOk: '{}' is not the number of a player in this level", HeroNumb);
        return;
    }
    HeroIdx = *number - 1;
    HeroObj = general->CreatedHeroesList[static_cast<std::size_t>(HeroIdx)];
    engine::GameObject* heroObject = HeroObj.get();
    HeroScr* hero = heroObject != nullptr ? heroObject->GetComponent<HeroScr>() : nullptr;
    engine::GameObject* preview = hero != nullptr ? hero->PendingPreview() : nullptr;
    if (preview == nullptr) {
        // Built, cancelled or expired already: nothing is left to confirm.
        ShowAcceptBuildBt(HeroIdx, false);
        return;
    }
    // On a blocked spot the preview and the button both stay, so the player can move and confirm
    // again.
    if (const auto* block = preview->GetComponent<PlacedBlock>(); block != nullptr && !block->SpotFree()) return;
    FakeConstructIndex = hero->ConstructIndex;
    // Kind and place are read while the preview still exists; the built item takes over the place
    // unchanged.
    const engine::Vector3 at = preview->transform().position();
    // ConstructIndex was set by the hero's SetConstruct and picks the finished item that belongs
    // to the preview.
    if (FakeConstructIndex >= 0 && static_cast<std::size_t>(FakeConstructIndex) < hero->ItemsToCreate.size()) {
        UniScrs::CreateObject(world(), hero->ItemsToCreate[static_cast<std::size_t>(FakeConstructIndex)], at, 0, false);
    } else {
        spdlog::warn("CanvasScr.ConstructOk: hero {} has no barricade of kind {}", HeroIdx + 1, FakeConstructIndex);
    }
    general->PlaySound(Cue::BarricadeBuilt);
    // The particle effect is optional and appears 30 units to the left of the barricade and 50
    // above it.
    if (!general->ParticlesObj.empty()) {
        UniScrs::CreateObject(world(), general->ParticlesObj[0], at + engine::Vector3{-30, 50, 0}, 0, false);
    }
    world().Destroy(preview);
    ShowAcceptBuildBt(HeroIdx, false);
}

void CanvasScr::ShowAcceptBuildBt(std::int32_t index, bool shown) {
    if (index < 0 || static_cast<std::size_t>(index) >= AcceptBuildBts.size()) return;
    if (engine::GameObject* button = AcceptBuildBts[static_cast<std::size_t>(index)].get()) button->SetActive(shown);
}

CanvasScr* CanvasScr::Of(engine::World& world) { return SharedObjects::Get<CanvasScr>(world, SharedObjects::kCanvas); }

void CanvasScr::Register(engine::Registry& r) {
    r.Add<CanvasScr>("CanvasScr")
        .field("HeroesSpellsArr", &CanvasScr::HeroesSpellsArr)
        .field("AcceptBuildBts", &CanvasScr::AcceptBuildBts)
        .field("_GeneralScr", &CanvasScr::_GeneralScr)
        .field("HeroIdx", &CanvasScr::HeroIdx)
        .field("HeroObj", &CanvasScr::HeroObj)
        .field("FakeConstructIndex", &CanvasScr::FakeConstructIndex)
        .method("ConstructOk", &CanvasScr::ConstructOk);
}

}  // namespace holdout
