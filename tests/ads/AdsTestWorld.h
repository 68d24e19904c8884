#pragma once

#include "ads/AdmobMediator.h"
#include "platform/adnet/ScriptedAdNetwork.h"
#include "platform/engine/World.h"

#include <memory>
#include <string>
#include <vector>

namespace holdout::adstest {

/// A world with the ad components, a canvas and scripted primary and secondary networks, at
/// ten frames a second.
struct AdsTestWorld {
    explicit AdsTestWorld(const std::string& language = "en", bool withNetworks = true);

    /// A mediator on "GeneralObj" with the primary units `units` (then "D", the default) and the
    /// secondary unit "Y"; it starts on the next frame.
    AdmobMediator& AddMediator(std::vector<std::string> units = {"A", "B"});
    /// Runs frames of 0.1 s.
    void Seconds(float seconds);

    std::shared_ptr<engine::Registry> registry;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<adnet::ScriptedAdNetwork> primary;
    std::shared_ptr<adnet::ScriptedAdNetwork> secondary;
};

}  // namespace holdout::adstest
