/*
 * Builds a small world for the ad tests and moves it forward a tenth of a second per frame.
 */
#include "tests/ads/AdsTestWorld.h"

#include "ads/AdsRegistration.h"
#include "core/Language.h"
#include "platform/adnet/AdNetworks.h"
#include "platform/ui/UiRegistration.h"

#include <cmath>

namespace holdout::adstest {

AdsTestWorld::AdsTestWorld(const std::string& language, bool withNetworks)
    : registry(std::make_shared<engine::Registry>()),
      primary(std::make_shared<adnet::ScriptedAdNetwork>()),
      secondary(std::make_shared<adnet::ScriptedAdNetwork>()) {
    ui::RegisterUi(*registry);
    RegisterAds(*registry);
    // The world starts with empty data files, so a test that needs templates puts them in
    // afterwards.
    world = std::make_unique<engine::World>(registry, engine::DataFiles{}, 1);
    world->clock().setFixedDeltaTime(0.1f);
    world->SetService(std::make_shared<Language>(language));
    // Without this service both scripted networks still exist for inspection, but the world offers
    // the mediator none.
    if (withNetworks) world->SetService(std::make_shared<adnet::AdNetworks>(adnet::AdNetworks{primary, secondary}));
}

AdmobMediator& AdsTestWorld::AddMediator(std::vector<std::string> units) {
    auto& mediator = world->CreateObject("GeneralObj").AddComponent<AdmobMediator>();
    mediator.AdsId = std::move(units);
    mediator.DefaultAdId = "D";
    mediator.YandexAdId_Android = "Y";
    mediator.AppId = "app-key";
    return mediator;
}

void AdsTestWorld::Seconds(float seconds) {
    // Rounding keeps a product just under a whole number from losing a frame: 1.7 s gives 17
    // frames.
    const int frames = static_cast<int>(std::lround(seconds * 10));
    for (int i = 0; i < frames; ++i) world->Frame();
}

}  // namespace holdout::adstest
