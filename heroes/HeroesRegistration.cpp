/*
 * Passes one registry to the Register function of each component class listed, so that a single
 * call covers them all; a class added to the heroes needs its own line in this list to be
 * registered along with the others.
 */
#include "heroes/HeroesRegistration.h"

#include "heroes/AcceptCancelScr.h"
#include "heroes/BotControlScr.h"
#include "heroes/BulletScr.h"
#include "heroes/BuyBarricadeScr.h"
#include "heroes/CameraMove.h"
#include "heroes/CameraMove2.h"
#include "heroes/CanvasScr.h"
#include "heroes/HeroBoomScr.h"
#include "heroes/HeroBuildInput.h"
#include "heroes/HeroScr.h"
#include "heroes/PlacedBlock.h"

namespace holdout {

void RegisterHeroes(engine::Registry& registry) {
    HeroScr::Register(registry);
    BulletScr::Register(registry);
    BotControlScr::Register(registry);
    HeroBoomScr::Register(registry);
    CameraMove::Register(registry);
    CameraMove2::Register(registry);
    PlacedBlock::Register(registry);
    CanvasScr::Register(registry);
    BuyBarricadeScr::Register(registry);
    AcceptCancelScr::Register(registry);
    HeroBuildInput::Register(registry);
}

}  // namespace holdout
