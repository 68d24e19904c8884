#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

class GeneralScr;

/// One upgrade button of the upgrade shop, a direct child of its hero's panel ("Hero" + number)
/// and tagged "Spells". It sells cell [hero number - 1][Index] of the general controller's
/// HeroUpgrades. Its children: 0 the price label, 0 and 1 hidden once bought, 2 the selection
/// mark, 3 the bought mark. A press selects it: its title and description go to the description
/// box "DescrImg" (label on its child 0), and the buy button is armed for it when the diamonds
/// pay for it and it is not bought yet.
class SpellScr : public engine::Component {
public:
    /// Column of HeroUpgrades this button sells (0 … 11).
    std::int32_t Index = 0;
    /// Price in diamonds.
    std::int32_t Cost = 10;
    /// Bought for this hero.
    bool IsBuyed = false;
    /// Keys of the upgrade's title and description in the "lang" texts.
    std::string TitleNameIni = "val1";
    std::string TextNameIni = "val2";
    /// The buy button (an OkSpellBtScr).
    engine::Ref<engine::GameObject> OkSpellObj;
    engine::Ref<GeneralScr> _GeneralScr;
    /// The description box "DescrImg".
    engine::Ref<engine::GameObject> DescrObj;

    void Start() override;

    // ----- Commands callable by name -----
    /// The button's press: marks it selected, shows its text and arms or disarms the buy button.
    void SelectSpell();
    /// Shows the bought look when the table says it is bought.
    void CheckIsBuyed();
    /// Writes "title. description" into the description box, the title in yellow.
    void SetText();

    /// Hero number (hero index + 1) from the panel's name; 0 when the name gives none.
    std::int32_t heroNumber() const { return HeroNumber; }
    /// The button names a cell of the upgrade table (its panel's hero and its Index).
    bool SellsACell() const;

    static void Register(engine::Registry& r);

private:
    std::string Localised(const std::string& key) const;
    void ShowChild(int index, bool shown) const;

    std::int32_t HeroNumber = 1;
    std::vector<engine::Ref<engine::GameObject>> SpellObjs;
};

}  // namespace holdout
