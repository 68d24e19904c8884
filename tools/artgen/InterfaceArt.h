#pragma once

#include "tools/artgen/SpriteDrawing.h"

#include <vector>

namespace artgen {

/// Interface pictures: "Panel", "PanelWide", "Window" (frames), "Button", "ButtonPressed", "ButtonGreen",
/// "ButtonRed", "ButtonGrey", "ButtonRound", "IconDiamond", "IconMoney", "IconHeart", "IconAmmo", "IconPause",
/// "IconLock", "IconStar", "IconSpell1" … "IconSpell8" (by spell kind: tower, dynamite, mine, heal, ammunition,
/// bot, blast, shield), "IconBarricade0" … "2", "IconWeapon<h>_<w>" for hero kind h and weapon w, "JoystickBase",
/// "JoystickKnob", "HpBarBack", "HpBarFill", "PlayerMarker1" … "4".
class InterfaceArt {
public:
    static std::vector<SpriteDrawing> Build();
};

}  // namespace artgen
