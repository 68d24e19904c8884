#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

class GeneralScr;

/// The player panel of the level selection: one child per player slot, in player order (at most
/// four). A slot is shown while its player plays; its child 1 is the portrait (a UI skeleton) of
/// the player's hero, which the slot's buttons step through. The choice is the general
/// controller's SelectedHeroes, stored at every refresh, and the level creates those heroes.
///
/// When a slot's child 2 carries an ini_get it names the hero: text number HeroNames[hero].
class SelectPlayersScr : public engine::Component {
public:
    /// The general controller of "GeneralObj"; set on start.
    engine::Ref<GeneralScr> _GeneralScr;
    /// Text number of each hero's name, by hero index.
    std::vector<std::int32_t> HeroNames;

    void Start() override;

    // ----- Commands callable by name -----
    /// Shows the slots of the players who play with their heroes, and stores the choice.
    void Refresh();
    /// Next hero for player slot "0" … "3", wrapping round.
    void UpButtonClick(const std::string& PlayerIdxStr);
    /// Previous hero for that slot.
    void DownButtonClick(const std::string& PlayerIdxStr);

    static void Register(engine::Registry& r);

private:
    void Step(const std::string& PlayerIdxStr, int delta);
    /// The slot's hero, taken back to hero 0 when it names none.
    std::int32_t HeroOf(std::size_t slot);
    void ShowSlot(std::size_t slot, std::int32_t hero);
    void StoreSelection() const;

    /// Player slot of the last press.
    std::int32_t PlayerIdx = 0;
};

}  // namespace holdout
