/*
 * Casts one spell of a player's spell bar and runs its cool-down. Start schedules two delayed
 * calls: OnCreateFunc, which ties the button to a player and a hero, and OneSecond, which counts
 * Timer down. Update shows the ready state each frame and hands key presses to PushSpell, which a
 * click also uses. PushSpell picks the Cast function by TypeOfSpell and then sets Timer from
 * TimeReload. The Cast functions create objects from templates through Make and adjust them by
 * what Bought finds in the general controller's HeroUpgrades.
 */
#include "defences/SpellButtonScr.h"

#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "core/HeroKind.h"
#include "defences/ElectricTowerScr.h"
#include "defences/MinaScr.h"
#include "defences/ShashkaScr.h"
#include "heroes/BotControlScr.h"
#include "heroes/HeroBoomScr.h"
#include "heroes/HeroChild.h"
#include "heroes/HeroScr.h"
#include "platform/engine/Color.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "toolkit/UniScrs.h"

#include <spdlog/spdlog.h>

#include <optional>
#include <string_view>

namespace holdout {

namespace {

// Indices into the general controller's DopObjects.
constexpr std::size_t kTowerTemplate = 0;
constexpr std::size_t kCastEffect = 1;
constexpr std::size_t kDynamiteTemplate = 2;
constexpr std::size_t kMineTemplate = 3;
constexpr std::size_t kHealEffect = 4;
constexpr std::size_t kAmmoEffect = 5;
constexpr std::size_t kBlastTemplate = 6;
// Indices into the caster's own DopObjects.
constexpr std::size_t kBotCastEffect = 0;
constexpr std::size_t kBotTemplate = 1;
// This button's children.
constexpr int kIconChild = 0;
constexpr int kCoolDownLabelChild = 1;

const engine::Color kReady = engine::Color::white();
const engine::Color kCooling{0.5f, 0.5f, 0.5f, 1};

template <class T>
T* On(engine::GameObject* o) {
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

// Gives null both when the child does not exist and when it lacks the component, so callers need
// only one check.
template <class T>
T* OnChild(const engine::GameObject& o, int index) {
    const engine::Transform* child = o.transform().GetChild(index);
    return child != nullptr ? child->gameObject().GetComponent<T>() : nullptr;
}

// An index past the end and an empty entry both give null. The pointer leads into the caller's
// list, so it must not be kept across a change of that list.
const engine::TemplateRef* Entry(const std::vector<engine::TemplateRef>& list, std::size_t index) {
    return index < list.size() && list[index] ? &list[index] : nullptr;
}

}  // namespace

void SpellButtonScr::Start() {
    if (GeneralScr* general = GeneralScr::Of(world())) _GeneralScr = general;
    Invoke("OneSecond", 1);
    // OnCreateFunc looks the hero up once, so the hero must be in CreatedHeroesList by the time
    // this call runs; nothing here searches again later.
    Invoke("OnCreateFunc", 0.5f);
    hint_.Attach(world(), gameObject());
}

void SpellButtonScr::OnCreateFunc() {
    const engine::Transform* group = transform().parent();
    const engine::Transform* container = group != nullptr ? group->parent() : nullptr;
    const std::string name = container != nullptr ? container->gameObject().name() : std::string();
    const std::string_view prefix = kContainerPrefix;
    std::optional<std::int32_t> n;
    // A container named "HeroesSpells2" gives player 2. A name without the prefix leaves n empty,
    // which switches the button off below just as a number under 1 does.
    if (name.starts_with(prefix)) n = UniScrs::ParseInt32(std::string_view(name).substr(prefix.size()));
    const GeneralScr* general = _GeneralScr.get();
    if (!n || *n < 1) {
        spdlog::warn("spell button '{}': its container '{}' names no player; the button is switched off",
                     gameObject().name(), name);
        gameObject().SetActive(false);
        return;
    }
    // Without the general controller player_ stays 0, and then Update shows no key hint and
    // ReadKeys ignores the keys.
    if (general == nullptr) return;
    // Player numbers start at 1 and the list index at 0. With PlayersCount 1, the button of player
    // 1 stays (0 >= 1 is false) and that of player 2 goes off (1 >= 1).
    if (*n - 1 >= general->PlayersCount) {
        gameObject().SetActive(false);
        return;
    }
    player_ = *n;
    const auto index = static_cast<std::size_t>(*n - 1);
    if (index < general->CreatedHeroesList.size()) HeroObj = general->CreatedHeroesList[index];
    const engine::GameObject* heroObject = HeroObj.get();
    const HeroScr* hero = heroObject != nullptr ? heroObject->GetComponent<HeroScr>() : nullptr;
    // This upgrade is settled once, here, because it depends on the hero's kind. The shorter or
    // longer reloads of bot, blast and shield are set during their casts instead.
    if (TypeOfSpell == 2 && hero != nullptr && hero->TypeOfHero == HeroKind::Soldier && Bought(Upgrade::QuickFuse)) {
        TimeReload = 20;
    }
}

void SpellButtonScr::OneSecond() {
    if (Timer > 0) {
        --Timer;
        ShowTimer();
    }
    // The call re-arms itself even at Timer 0, so the ticks run on regardless of casts. A cast
    // falls somewhere between two ticks, and a Timer of 30 therefore lasts between 29 and 30
    // seconds.
    Invoke("OneSecond", 1);
}

void SpellButtonScr::Update() {
    // Taken once at the top, so a spell cast by key at the end of this call greys the button only
    // at the next Update.
    const bool ready = Timer <= 0;
    if (auto* button = gameObject().GetComponent<ui::Button>()) button->interactable = ready;
    if (auto* image = gameObject().GetComponent<ui::Image>()) image->color = ready ? kReady : kCooling;
    if (auto* icon = OnChild<ui::Image>(gameObject(), kIconChild)) icon->color = ready ? kReady : kCooling;
    if (engine::Transform* label = transform().GetChild(kCoolDownLabelChild)) label->gameObject().SetActive(!ready);
    if (player_ >= 1) hint_.Show(world(), InputButtonName(), player_);
    if (ready) ReadKeys();
}

void SpellButtonScr::ReadKeys() {
    const auto* input = world().service<input::InputSystem>();
    const GeneralScr* general = _GeneralScr.get();
    // The pause check holds back keys only; PushSpell makes its own check of LevelHeld for clicks
    // and keys alike.
    if (input == nullptr || player_ < 1 || (general != nullptr && general->isPaused)) return;
    if (input->GetButtonDown(InputButtonName())) PushSpell();
}

std::string SpellButtonScr::InputButtonName() const {
    // The first button in the group of player 2 answers to "Spell12". Reordering the buttons in
    // the group changes which key casts which spell.
    return "Spell" + std::to_string(transform().GetSiblingIndex() + 1) + std::to_string(player_);
}

void SpellButtonScr::PushSpell() {
    engine::GameObject* heroObject = HeroObj.get();
    HeroScr* hero = heroObject != nullptr ? heroObject->GetComponent<HeroScr>() : nullptr;
    // The button cannot be pressed while it cools down; a call by name or a key must not cast either.
    if (hero == nullptr || hero->isDie || Timer > 0) return;
    // Nothing is cast into a level that stands still (behind a window that holds it).
    if (const GeneralScr* general = _GeneralScr.get(); general != nullptr && general->LevelHeld()) return;
    // Spells are placed relative to the hero and, for tower, mine and bot, on the side it faces:
    // at x 100 a flipped hero sets a tower at 100 - 250 = -150, an unflipped one at 350.
    const engine::Vector3 p = heroObject->transform().position();
    const bool flipped = UniScrs::GetAnimFlipX(heroObject);
    const float side = flipped ? -1.0f : 1.0f;
    switch (TypeOfSpell) {
        case 1: CastTower(*hero, {p.x + 250 * side, p.y + 50, p.z}); break;
        case 2: CastDynamite(*hero, {p.x, p.y + 50, p.z}, flipped); break;
        case 3: CastMine(*hero, {p.x + 200 * side, p.y + 30, p.z}); break;
        case 4: CastHeal(*hero); break;
        case 5: CastAmmo(*hero); break;
        case 6: CastBot(*hero, {p.x + 200 * side, p.y + 30, p.z}); break;
        case 7: CastBlast({p.x, p.y - 30, p.z}); break;
        case 8: CastShield(*hero, {p.x, p.y + 70, p.z}); break;
        // Leaves before Timer is set, so an unknown kind costs no cool-down and plays no sound.
        default:
            spdlog::warn("spell button '{}': no spell of kind {}", gameObject().name(), TypeOfSpell);
            return;
    }
    // Must come after the switch, because bot, blast and shield may overwrite TimeReload while
    // casting. The first blast with QuickBlast already cools for 25 seconds.
    Timer = TimeReload;
    ShowTimer();
    if (GeneralScr* general = _GeneralScr.get()) general->PlaySound(Cue::SpellCast);
}

// ----- the spells -----

void SpellButtonScr::CastTower(HeroScr& hero, const engine::Vector3& at) {
    // Make gives null for a missing template, Keep then clears obj, and On passes the null
    // through, so one check below covers a missing object and a missing component.
    auto* tower = On<ElectricTowerScr>(Keep(Make(GeneralTemplate(kTowerTemplate), at)));
    Make(GeneralTemplate(kCastEffect), at);
    // The upgrades go onto this new tower only; the template keeps its values for later casts.
    if (tower == nullptr || hero.TypeOfHero != HeroKind::Soldier) return;
    if (Bought(Upgrade::TowerRange)) tower->LevelRadius = 3;
    if (Bought(Upgrade::TowerDamage)) tower->LevelDmg = 3;
    if (Bought(Upgrade::TowerEndurance)) tower->LevelHp = 5;
}

void SpellButtonScr::CastDynamite(HeroScr& hero, const engine::Vector3& at, bool flipped) {
    auto* dynamite = On<ShashkaScr>(Keep(Make(GeneralTemplate(kDynamiteTemplate), at)));
    if (dynamite == nullptr) return;
    // The throw direction follows the hero's facing at the moment of the cast; later turns do not
    // reach it from here.
    dynamite->isRight = !flipped;
    if (hero.TypeOfHero == HeroKind::Soldier && Bought(Upgrade::MoreDynamite)) dynamite->CountBooms = 3;
}

void SpellButtonScr::CastMine(HeroScr& hero, const engine::Vector3& at) {
    auto* mine = On<MinaScr>(Keep(Make(GeneralTemplate(kMineTemplate), at)));
    Make(GeneralTemplate(kCastEffect), at);
    // For a hero of another kind the mine keeps the template's own level and radius, even if the
    // upgrades were bought.
    if (mine == nullptr || hero.TypeOfHero != HeroKind::Medic) return;
    if (Bought(Upgrade::HeavyMines)) mine->Level = 3;
    if (Bought(Upgrade::WideMines)) mine->BoomRadiusSqr = 130000;
}

void SpellButtonScr::CastHeal(HeroScr& hero) {
    const bool healer = hero.TypeOfHero == HeroKind::Medic;
    // A medic with StrongHeal gives 40, a medic without it 20, and a hero of another kind 20
    // whatever was bought. The same healer test limits HealAll and HealCures.
    const float amount = healer && Bought(Upgrade::StrongHeal) ? 40.0f : 20.0f;
    for (HeroScr* target : Targets(hero, healer && Bought(Upgrade::HealAll))) {
        const engine::Vector3 p = target->transform().position();
        Make(GeneralTemplate(kHealEffect), {p.x, p.y + 80, p.z});
        // No cap at MaxHp: the heal may lift a hero above it.
        target->Hp += amount;
        if (healer && Bought(Upgrade::HealCures)) {
            target->IceTime = 0;
            target->AcidTime = 0;
        }
    }
}

void SpellButtonScr::CastAmmo(HeroScr& hero) {
    const std::int32_t m = Bought(Upgrade::DoubleSupply) ? 2 : 1;
    for (HeroScr* target : Targets(hero, Bought(Upgrade::SupplyForAll))) {
        const engine::Vector3 p = target->transform().position();
        Make(GeneralTemplate(kAmmoEffect), {p.x, p.y + 150, p.z});
        // weapon() counts from 1. A value of 0 becomes -1 and, as an unsigned number, a huge
        // index, so the single comparison below rejects it too and the count is 0.
        const auto w = static_cast<std::size_t>(target->weapon() - 1);
        const std::int32_t count = w < target->AmmoCount.size() ? target->AmmoCount[w] : 0;
        // An AmmoCount entry of 10 adds 10 * 1 * 5 = 50, or 100 with DoubleSupply. Each target is
        // supplied by the weapon it holds itself, not by the caster's.
        target->AddAmmo(count * m * 5);
    }
}

void SpellButtonScr::CastBot(HeroScr& hero, const engine::Vector3& at) {
    // Unlike the other spells, the bot comes from the caster's own list, so each hero can bring a
    // different one.
    const engine::TemplateRef* bot = Entry(hero.DopObjects, kBotTemplate);
    if (bot == nullptr) {
        spdlog::warn("hero '{}' has no spell bot (DopObjects[{}])", hero.gameObject().name(), kBotTemplate);
        // Cleared so that obj does not go on pointing at the bot of an earlier cast.
        obj = nullptr;
        return;
    }
    engine::GameObject* made = Keep(Make(bot, at));
    Make(Entry(hero.DopObjects, kBotCastEffect), at);
    // PushSpell copies TimeReload into Timer after this function returns, so the new value holds
    // for this cast as well.
    if (Bought(Upgrade::SpareBot)) TimeReload = 70;
    if (made == nullptr) return;
    if (auto* control = made->GetComponent<BotControlScr>()) {
        // Links the bot to its caster, and must be set on each new bot because the template cannot
        // know who casts.
        control->SpellParent = &hero.gameObject();
        if (Bought(Upgrade::DurableBot)) control->SpellTime = 60;
    }
    if (auto* botHero = made->GetComponent<HeroScr>(); botHero != nullptr && Bought(Upgrade::ArmedBot)) {
        botHero->Weapon = 3;
        // The weapon number is stored at once, while ChangeWeapon follows a second later by name.
        botHero->Invoke("ChangeWeapon", 1);
    }
}

void SpellButtonScr::CastBlast(const engine::Vector3& at) {
    auto* blast = On<HeroBoomScr>(Keep(Make(GeneralTemplate(kBlastTemplate), at)));
    if (Bought(Upgrade::QuickBlast)) TimeReload = 25;
    if (blast == nullptr) return;
    if (Bought(Upgrade::MightyBlast)) blast->Dmg = 100;
    if (Bought(Upgrade::WideBlast)) blast->SqrtDistance = 690000;
}

void SpellButtonScr::CastShield(HeroScr& hero, const engine::Vector3& at) {
    const bool longer = Bought(Upgrade::LongShield);
    // MigShield comes 3 seconds before EndShield in both cases: 12 of 15 with the upgrade, 7 of 10
    // without. Change the two delays together to keep that gap.
    hero.Invoke("EndShield", longer ? 15.0f : 10.0f);
    hero.Invoke("MigShield", longer ? 12.0f : 7.0f);
    hero.IsShieldOn = true;
    // The shield is a child the hero already has, switched on rather than created, so obj keeps
    // whatever the previous cast left in it.
    if (engine::Transform* shield = hero.transform().GetChild(HeroChild::Shield)) shield->gameObject().SetActive(true);
    Make(GeneralTemplate(kCastEffect), at);
    if (Bought(Upgrade::QuickShield)) TimeReload = 40;
}

// ----- helpers -----

std::vector<HeroScr*> SpellButtonScr::Targets(HeroScr& caster, bool all) const {
    // The caster needs no check here, since PushSpell has already turned a dead hero away.
    if (!all) return {&caster};
    std::vector<HeroScr*> out;
    for (engine::GameObject* o : world().FindGameObjectsWithTag("Heroes")) {
        // Mirrors of the other device carry no HeroScr; the dead wait for their revival.
        auto* hero = o->GetComponent<HeroScr>();
        if (hero != nullptr && !hero->isDie) out.push_back(hero);
    }
    return out;
}

// Without the general controller every upgrade counts as not bought, so spells fall back to their
// basic strength.
bool SpellButtonScr::Bought(UpgradeCell cell) const {
    const GeneralScr* general = _GeneralScr.get();
    return general != nullptr && cell.BoughtIn(general->HeroUpgrades);
}

// A missing template is logged and returned as null, which Make accepts by creating nothing; a
// cast thus loses that object but carries on.
const engine::TemplateRef* SpellButtonScr::GeneralTemplate(std::size_t index) const {
    const GeneralScr* general = _GeneralScr.get();
    const engine::TemplateRef* t = general != nullptr ? Entry(general->DopObjects, index) : nullptr;
    if (t == nullptr) spdlog::warn("the general controller has no spell template DopObjects[{}]", index);
    return t;
}

engine::GameObject* SpellButtonScr::Keep(engine::GameObject* made) {
    obj = made;
    return made;
}

engine::GameObject* SpellButtonScr::Make(const engine::TemplateRef* t, const engine::Vector3& at) const {
    return t != nullptr ? UniScrs::CreateObject(world(), *t, at, 0, false) : nullptr;
}

// Only the text changes here. Whether the label is visible is decided by Update, so the number can
// be written before the label appears.
void SpellButtonScr::ShowTimer() const {
    if (auto* label = OnChild<ui::Text>(gameObject(), 1)) label->text = std::to_string(Timer);
}

// The method names are the strings that Start and OneSecond pass to Invoke, so a rename has to be
// made in both places.
void SpellButtonScr::Register(engine::Registry& r) {
    r.Add<SpellButtonScr>("SpellButtonScr")
        .field("TypeOfSpell", &SpellButtonScr::TypeOfSpell)
        .field("TimeReload", &SpellButtonScr::TimeReload)
        .field("Timer", &SpellButtonScr::Timer)
        .field("_GeneralScr", &SpellButtonScr::_GeneralScr)
        .field("HeroObj", &SpellButtonScr::HeroObj)
        .field("counter", &SpellButtonScr::counter)
        .field("obj", &SpellButtonScr::obj)
        .method("OnCreateFunc", &SpellButtonScr::OnCreateFunc)
        .method("OneSecond", &SpellButtonScr::OneSecond)
        .method("PushSpell", &SpellButtonScr::PushSpell);
}

}  // namespace holdout
