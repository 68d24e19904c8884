/*
 * Runs the game around its levels: progress, scene changes, windows, sound, language and
 * two-device play. Start loads the stored state, registers the scene hook and starts the send
 * timer; OnSceneLoaded then prepares a level or the level list, and Update keeps the object lists,
 * the paused state and the music current. Commands arrive by name from buttons and delayed calls,
 * with text arguments. Other components are reached through small interfaces that are looked up on
 * scene objects and may be absent, so callers test for null. Whether a level stands still is
 * worked out from the windows on screen, not from a switch that somebody must reset.
 */
#include "core/GeneralScr.h"

#include "core/CounterScr.h"
#include "core/Cue.h"
#include "core/GetChilds.h"
#include "core/LangTable.h"
#include "core/LanguageFollower.h"
#include "core/Settings.h"
#include "core/Language.h"
#include "core/LevelCatalog.h"
#include "core/LinkFront.h"
#include "core/OutcomeWindow.h"
#include "core/RewardedAds.h"
#include "core/SaveKeys.h"
#include "core/SpellBarRack.h"
#include "core/StateExchange.h"
#include "core/HeroSeat.h"
#include "core/WaveStatus.h"
#include "platform/audio/AudioManager.h"
#include "platform/engine/EffectsHold.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "toolkit/SharedObjects.h"
#include "toolkit/SingleInstance.h"
#include "toolkit/UniScrs.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace holdout {

namespace {

// Matches anywhere in the name: "Game_level" and "Game_level7" are levels, "Levels_level" is not.
bool IsLevel(const std::string& scene) { return scene.find("Game_level") != std::string::npos; }

/// A window this controller opened is up: not closed (destroyed) and not hidden.
bool Shown(const engine::Ref<engine::GameObject>& window) {
    const engine::GameObject* w = window.get();
    return w != nullptr && w->activeInHierarchy();
}

/// The first component of `object` that also is an I.
template <class I>
engine::Component* FindFacet(const engine::GameObject& object) {
    // The cast goes from the component to an interface it implements beside engine::Component. The
    // component itself is returned, because that is what a Ref can hold; callers cast again to use
    // the interface.
    for (const auto& c : object.components()) {
        if (!c->destroyed() && dynamic_cast<I*>(c.get()) != nullptr) return c.get();
    }
    return nullptr;
}

}  // namespace

GeneralScr* GeneralScr::Of(engine::World& world) { return SharedObjects::Get<GeneralScr>(world, kObjectName); }

engine::GameObject* GeneralScr::ObjectOf(engine::World& world) { return SharedObjects::Get(world, kObjectName); }

// Players count from 1 here: player 1 is "Hero1Obj". BuildLevel gives heroes these names and
// HeroOf finds them by the same rule.
std::string GeneralScr::HeroName(std::int32_t player) { return "Hero" + std::to_string(player) + "Obj"; }

engine::GameObject* GeneralScr::HeroOf(engine::World& world, std::int32_t player) {
    return SharedObjects::Get(world, HeroName(player));
}

// ----- hooks -----

void GeneralScr::Awake() {
    first = SingleInstance::KeepFirst(*this, first);
}

void GeneralScr::Start() {
    _AdmobMediator = FindFacet<RewardedAds>(gameObject());
    world().clock().setTargetFrameRate(60);
    if (engine::GameObject* gbt = SharedObjects::Get(world(), LinkFront::kObjectName)) _GBtScr = FindFacet<LinkFront>(*gbt);
    if (LinkFront* f = front()) {
        // The listener holds a reference and not `this`, so a message that comes after the
        // controller is gone finds null and is ignored.
        f->GBt_SetRecieveListener([self = engine::Ref<engine::Component>(this)](const Bytes& data) {
            if (auto* me = static_cast<GeneralScr*>(self.get())) me->OnRealTimeMessageReceived(data);
        });
    } else {
        spdlog::warn("no transport front on \"GBtObj\": two-device play is off");
    }
    LoadProgress();
    // The command line's language for this run, else the one chosen in the settings, else the system's.
    const Language* chosen = world().service<Language>();
    const Settings* settings = world().service<Settings>();
    if (chosen != nullptr) {
        lang_os = chosen->code();
    } else if (settings != nullptr && settings->values().language) {
        lang_os = *settings->values().language;
    } else {
        lang_os = GetLanguage();
    }
    // Applied before the interface texts load, so a failure there does not cost the player the
    // other settings.
    if (settings != nullptr) settings->Apply(world());
    try {
        language = std::make_shared<const IniParser2>("lang", [this](const std::string& name) { return world().LoadText(name); });
    } catch (const IniParser2::LoadError& e) {
        // The game goes on with empty labels rather than not at all.
        spdlog::error("interface texts: {}", e.what());
        language.reset();
    }
    if (const prefs::PrefStore* store = world().service<prefs::PrefStore>()) Almazes = store->GetInt(SaveKeys::Almazes.key, SaveKeys::Almazes.fallback);
    // From here on a loaded scene runs BuildLevel or the level list's setup.
    world().OnSceneLoaded(*this, [this](const std::string& scene) { OnSceneLoaded(scene); });
    WritePackage = BluetoothWritePackage(kFullStateCapacity);
    ReadPackage = BluetoothReadPackage();
    WriteMiniPackage = BluetoothWritePackage(kMiniCapacity);
    ReadMiniPackage = BluetoothReadPackage();
    // Called by its registered name ten times a second in all scenes; Sending itself decides
    // whether there is anything to send.
    InvokeRepeating("Sending", 0, 0.1f);
    CountRun();
}

// Without a store the arrays keep the values they already have. Init runs before Get for the plain
// arrays, and the hero choices are repaired last, once they are loaded.
void GeneralScr::LoadProgress() {
    prefs::PrefStore* store = world().service<prefs::PrefStore>();
    if (store == nullptr) {
        spdlog::error("no preference store: progress starts afresh and is not kept");
        return;
    }
    UniScrs::PrefsIntArrayInit(*store, SaveKeys::SpellsArray.key, SaveKeys::SpellsArray.size);
    SpellsArray = UniScrs::PrefsIntArrayGet(*store, SaveKeys::SpellsArray.key);
    UniScrs::PrefsIntArrayInit(*store, SaveKeys::LevelsArray.key, SaveKeys::LevelsArray.size);
    LevelsArray = UniScrs::PrefsIntArrayGet(*store, SaveKeys::LevelsArray.key);
    // The table's present shape tells how many numbers to read, so it must be taken before the
    // assignment below replaces the table. The first row's width counts for all rows.
    const auto rows = static_cast<std::int32_t>(HeroUpgrades.size());
    const auto cols = static_cast<std::int32_t>(HeroUpgrades.empty() ? 0 : HeroUpgrades.front().size());
    HeroUpgrades = UniScrs::PrefsIntArray2Get(*store, SaveKeys::HeroUpgrades.key, rows, cols);
    UniScrs::PrefsIntArrayInit(*store, SaveKeys::SelectedHeroes.key, SaveKeys::SelectedHeroes.size);
    SelectedHeroes = UniScrs::PrefsIntArrayGet(*store, SaveKeys::SelectedHeroes.key);
    RepairSelectedHeroes();
}

// Corrects the choices in memory and does not write them back to the store.
void GeneralScr::RepairSelectedHeroes() {
    const auto heroes = static_cast<std::int32_t>(HeroesObjToCreate.size());
    for (std::size_t i = 0; i < SelectedHeroes.size(); ++i) {
        std::int32_t& hero = SelectedHeroes[i];
        // Without hero templates nothing tells which indices are heroes, except that none is negative.
        if (hero < 0 || (heroes > 0 && hero >= heroes)) {
            spdlog::warn("stored hero choice {} of player {} names no hero; hero 0 is chosen", hero, i + 1);
            hero = 0;
        }
    }
}

void GeneralScr::CountRun() {
    prefs::PrefStore* store = world().service<prefs::PrefStore>();
    if (store == nullptr) return;
    CountRuns = store->GetInt(SaveKeys::CountRuns.key, SaveKeys::CountRuns.fallback);
    // Tested before the increment: the run that finds 3 stored shows the window and leaves 4, so
    // later runs do not show it again.
    if (CountRuns == 3) {
        if (engine::GameObject* rateUs = RateUsObj.get()) rateUs->SetActive(true);
    }
    ++CountRuns;
    store->SetInt(SaveKeys::CountRuns.key, CountRuns);
    // Saved at once, so that the count survives a run that changes nothing else.
    store->Save();
}

// The order matters in a level: RefreshLevelLists works out isPaused, and LevelHeld reads it
// further down.
void GeneralScr::Update() {
    // Runs on each frame without a link, also in one-device play. OnPeersDisconnected has the
    // guards that make this harmless and keep it from paying twice while its window is up.
    if (LinkFront* f = front(); f == nullptr || !f->IsLinkConnected()) OnPeersDisconnected();
    const std::string& scene = world().activeSceneName();
    if (scene == "Levels_level") PollRewards();
    if (IsLevel(scene)) {
        RefreshLevelLists();
        // A pause window opened here counts as paused from the next frame's refresh.
        ReadPauseKey();
    }
    // A level that stands still holds its decoration too: skeletons, particles, drops and money signs.
    engine::EffectsHold::Set(world(), IsLevel(scene) && LevelHeld());
    ass = true;
    if (scene == "Levels_level" && isMultiplayer) RefreshPlayButton();
    ChooseMusic();
}

// Polled on the level list, so a reward earned by an ad is paid there.
void GeneralScr::PollRewards() {
    RewardedAds* ads = mediator();
    if (ads == nullptr) return;
    if (engine::GameObject* button = RewardAdBt.get()) button->SetActive(ads->isLoaded());
    if (!ads->isRewarded()) return;
    AddAlmazes(5);
    if (prefs::PrefStore* store = world().service<prefs::PrefStore>()) {
        // Stored and saved in the same frame, so the paid diamonds survive an abrupt end of the
        // game.
        store->SetInt(SaveKeys::Almazes.key, Almazes);
        store->Save();
    }
    engine::GameObject* icon = world().Find("AlmazImg");
    // The burst is decoration: without the prefab or the icon the reward is still paid.
    if (Particle && icon != nullptr) {
        engine::GameObject& burst = world().Instantiate(*Particle.get(), icon->transform().position(), {});
        if (engine::GameObject* canvas = SharedObjects::Canvas(world())) burst.transform().SetParent(&canvas->transform(), true);
    }
    // The call is by name, so the method must stay registered as "PlaySound_18".
    Invoke("PlaySound_18", 0.2f);
}

void GeneralScr::RefreshLevelLists() {
    FindedZombies.clear();
    // tagged_ is a scratch list shared by both searches, so the zombies are copied out before the
    // second search uses it.
    world().FindGameObjectsWithTag("Zombies", tagged_);
    for (engine::GameObject* z : tagged_) FindedZombies.emplace_back(z);
    FindedItems.clear();
    world().FindGameObjectsWithTag("Items", tagged_);
    for (engine::GameObject* item : tagged_) FindedItems.emplace_back(item);
    // The disconnect window holds the level too: what it paid must not be followed by a defeat.
    isPaused = Shown(pauseWindow_) || Shown(disconnectWindow_);
}

bool GeneralScr::PartnerLost() const { return Shown(disconnectWindow_); }

// Tells whether the level stands still. On one device any of the windows holds it. In two-device
// play a pause window does not, since the partner plays on; only a lost partner does.
bool GeneralScr::LevelHeld() const {
    if (!isMultiplayer && Shown(holdingWindow_)) return true;
    if (!isPaused) return false;
    return !isMultiplayer || PartnerLost();
}

// Wider than LevelHeld: also true in two-device play while the level runs on beneath the window.
bool GeneralScr::WindowOverLevel() const { return isPaused || Shown(holdingWindow_); }

// No release call is needed, because a destroyed or hidden window no longer counts as shown. Null
// releases the hold at once, and a new window replaces the last one.
void GeneralScr::HoldLevelWhileShown(engine::GameObject* window) { holdingWindow_ = window; }

void GeneralScr::ReadPauseKey() {
    const auto* input = world().service<input::InputSystem>();
    // While the settings window is open the key is ignored, so the pause window beneath it stays.
    if (input == nullptr || !input->GetButtonDown("Pause") || settingsWindow_) return;
    if (engine::GameObject* window = pauseWindow_.get()) {
        // The way on is the window's own Continue button, so it sounds and closes as a click does.
        engine::Transform* go = window->transform().Find("ContinueBt");
        auto* button = go != nullptr ? go->gameObject().GetComponent<ui::Button>() : nullptr;
        // A button that is not interactable ignores the key as it ignores a click.
        if (button != nullptr && button->interactable) button->Click();
        return;
    }
    // An outcome or disconnect window ends or holds the level; the key opens nothing over it.
    for (const char* other : {"WinObj(Clone)", "FailedObj(Clone)", "WindowDisconnectObj(Clone)"}) {
        if (world().Find(other) != nullptr) return;
    }
    Pause();
}

void GeneralScr::RefreshPlayButton() {
    engine::GameObject* play = PlayBt.get();
    // A hidden button counts as none and is left alone.
    auto* button = play != nullptr && play->activeInHierarchy() ? play->GetComponent<ui::Button>() : nullptr;
    if (button == nullptr) return;
    // The range is tested before the array is read. With three entries, LevelIndex 3 counts as not
    // bought.
    const bool bought = LevelIndex >= 0 && LevelIndex < static_cast<std::int32_t>(LevelsArray.size()) &&
                        LevelsArray[static_cast<std::size_t>(LevelIndex)] == 1;
    // Level 0 is free and needs no entry in LevelsArray.
    button->interactable = LevelIndex == 0 || bought;
}

// Runs on each frame, so it must leave the music alone when the right piece already plays;
// otherwise the piece would start over again and again.
void GeneralScr::ChooseMusic() {
    audio::AudioManager* audio = world().service<audio::AudioManager>();
    if (audio == nullptr) return;
    if (!isMusic) {
        audio->StopAllMusic();
        return;
    }
    bool waveRuns = false;
    if (IsLevel(world().activeSceneName())) {
        // Zero or fewer seconds to the wave means that it has begun. Without a director the menu
        // music plays.
        if (const WaveStatus* director = WaveDirector()) waveRuns = director->SecondsToWave() <= 0;
    }
    // `Cue(...)` is the method below, while `Cue::` names the namespace of cue numbers: a name
    // before `::` is not looked up among functions.
    const auto* wanted = Cue(waveRuns ? Cue::WaveMusic : Cue::MenuMusic);
    // An empty cue leaves whatever is playing untouched.
    if (wanted == nullptr || !*wanted) return;
    auto playing = [&](int cue) {
        const auto* clip = Cue(cue);
        return clip != nullptr && audio->IsPlayingAsMusic(clip->value);
    };
    // The win and defeat tunes may play to their end; the change of music waits for a later frame.
    if (audio->IsPlayingAsMusic(wanted->value) || playing(Cue::WinTune) || playing(Cue::DefeatTune)) return;
    audio->StopAllMusic();
    audio->PlayMusic(wanted->value, 1.0f, true, true);
}

// ----- the scene-loaded hook -----

void GeneralScr::OnSceneLoaded(const std::string& scene) {
    if (IsLevel(scene)) {
        BuildLevel();
    } else if (scene == "Levels_level") {
        RewardAdBt = world().Find("VideoAdsBt");
        if (engine::GameObject* button = RewardAdBt.get()) {
            RewardedAds* ads = mediator();
            // The button's state is set at once, so it does not show for a moment before the first
            // poll.
            button->SetActive(ads != nullptr && ads->isLoaded());
        }
        PlayBt = world().Find("PlayBt");
    }
}

// Sets a level up for the chosen players: their heroes and spell bars, the joysticks, the bot, and
// the purchases back to zero. The scene must be loaded already, since the canvas, the joysticks
// and the director are looked up in it.
void GeneralScr::BuildLevel() {
    CreatedHeroesList.clear();
    engine::GameObject* canvas = SharedObjects::Canvas(world());
    std::vector<engine::Ref<engine::GameObject>> bars;
    if (canvas != nullptr) {
        if (auto* rack = dynamic_cast<SpellBarRack*>(FindFacet<SpellBarRack>(*canvas))) bars = rack->HeroesSpellBars();
    }
    // All bars are hidden first; the loop over the players then shows those in use.
    for (const auto& bar : bars) {
        if (bar) bar->SetActive(false);
    }

    // A player needs a stored choice: PlayersCount 4 with two choices gives two heroes.
    const int players = std::min<int>(PlayersCount, static_cast<int>(SelectedHeroes.size()));
    const bool anyHero = !HeroesObjToCreate.empty() && HeroesObjToCreate.front();
    if (!anyHero) spdlog::error("no hero templates: the level has no heroes");
    for (int i = 0; i < players && anyHero; ++i) {
        int hero = SelectedHeroes[static_cast<std::size_t>(i)];
        if (hero < 0 || hero >= static_cast<int>(HeroesObjToCreate.size()) || !HeroesObjToCreate[static_cast<std::size_t>(hero)]) {
            spdlog::error("player {} chose hero {}, which has no template; hero 0 plays", i + 1, hero);
            hero = 0;
        }
        engine::GameObject& o =
            world().Instantiate(*HeroesObjToCreate[static_cast<std::size_t>(hero)].get(), kHeroStart, {});
        // The name comes before the seat, so a seat that looks its hero up by name finds it.
        o.setName(HeroName(i + 1));
        if (auto* seat = o.GetComponent<HeroSeat>()) seat->TakeSeat(i + 1);
        CreatedHeroesList.emplace_back(&o);
        if (canvas != nullptr && static_cast<std::size_t>(i) < bars.size()) {
            if (engine::GameObject* bar = bars[static_cast<std::size_t>(i)].get()) {
                bar->SetActive(true);
                // A bar has one set of spells per hero, as children in the order of the hero
                // templates. All are hidden, then the one at the hero's index is shown.
                for (engine::Transform* child : bar->transform().children()) child->gameObject().SetActive(false);
                if (engine::Transform* set = bar->transform().GetChild(hero)) set->gameObject().SetActive(true);
            }
        }
    }

    // With two players, joysticks 4 and 3 are hidden while 2 and 1 stay.
    for (int n = 4; n >= 1; --n) {
        engine::GameObject* joystick = world().Find("Joystick" + std::to_string(n));
        if (joystick != nullptr && n > PlayersCount) joystick->SetActive(false);
    }
    // A lone player gets the bot as company, if there is a prefab for it.
    if (PlayersCount <= 1 && BotObj) world().Instantiate(*BotObj.get(), kHeroStart, {});

    counter = 0;
    _GameManagerScr.reset();  // this level's director, not the last one's
    // Called for its side effect: it finds and stores the new level's director.
    WaveDirector();
    HeroObj = nullptr;
    // Takes the first hero present. Hero names start at 1, so index 0 normally finds nothing. When
    // "Hero1Obj" is found, counter ends at 2, one past the hero; when there is none, it ends at 5.
    for (; counter <= 4 && !HeroObj; ++counter) HeroObj = HeroOf(world(), counter);

    std::fill(BuyArray.begin(), BuyArray.end(), 0);
    // The smaller size bounds the fill, so it cannot run past the end of BuyArray2.
    std::fill(BuyArray2.begin(), BuyArray2.begin() + static_cast<std::ptrdiff_t>(std::min(BuyArray.size(), BuyArray2.size())), 0);
    isPaused = false;
}

// ----- operations -----

void GeneralScr::PlaySound(std::int32_t index) {
    // Tested before the cue is looked up, so a silenced game logs nothing about absent cues.
    if (!isSound) return;
    const auto* clip = Cue(index);
    audio::AudioManager* audio = world().service<audio::AudioManager>();
    if (clip != nullptr && audio != nullptr) audio->PlayOnce(clip->value, 1.0f, false);
}

// Takes the same way as PlaySound but sets the last argument of PlayOnce, which the other sounds
// leave off.
void GeneralScr::PlayClick() {
    if (!isSound) return;
    const auto* clip = Cue(Cue::Click);
    audio::AudioManager* audio = world().service<audio::AudioManager>();
    if (clip != nullptr && audio != nullptr) audio->PlayOnce(clip->value, 1.0f, true);
}

// Returns null for an index outside the table. The pointer leads into Sounds, so use it before the
// table changes. A non-null entry may still have no clip.
const engine::AssetRef<audio::AudioClip>* GeneralScr::Cue(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(Sounds.size())) {
        spdlog::error("no sound cue {} (the table has {})", index, Sounds.size());
        return nullptr;
    }
    return &Sounds[static_cast<std::size_t>(index)];
}

std::string GeneralScr::GetLanguage() { return Language::FromEnvironment(); }

// The code is stored first, because the followers fetch their words through Text, which reads
// lang_os.
void GeneralScr::SetLanguage(const std::string& code) {
    lang_os = code;
    for (engine::GameObject* o : world().objects()) {
        for (const auto& c : o->components()) {
            // Any component that implements LanguageFollower takes part; nothing has to sign up.
            if (auto* follower = dynamic_cast<LanguageFollower*>(c.get()); follower != nullptr && !c->destroyed()) {
                follower->RefreshTexts();
            }
        }
    }
}

// Empty when the interface texts failed to load.
std::string GeneralScr::Text(std::int32_t number) const {
    return language ? LangTable::Text(*language, lang_os, LangTable::KeyFor(number)) : std::string();
}

// Cast on each call, because the Ref holds a plain component. A component that is gone gives null.
LinkFront* GeneralScr::front() const { return dynamic_cast<LinkFront*>(_GBtScr.get()); }

RewardedAds* GeneralScr::mediator() const { return dynamic_cast<RewardedAds*>(_AdmobMediator.get()); }

// Null when the window has no child list, the list has no such entry, or the entry has no counter.
CounterScr* GeneralScr::ListedCounter(const engine::GameObject& window, std::size_t index) const {
    auto* list = window.GetComponent<GetChilds>();
    engine::GameObject* child = list != nullptr ? list->Child(index) : nullptr;
    return child != nullptr ? child->GetComponent<CounterScr>() : nullptr;
}

// Keeps the director between calls and searches again when it is gone or inactive. A failed search
// stores null, so the next call tries once more.
WaveStatus* GeneralScr::WaveDirector() {
    engine::Component* director = _GameManagerScr.get();
    if (director == nullptr || !director->gameObject().activeInHierarchy()) {
        engine::GameObject* manager = world().Find("GameManager");
        director = manager != nullptr ? FindFacet<WaveStatus>(*manager) : nullptr;
        _GameManagerScr = director;
    }
    return dynamic_cast<WaveStatus*>(director);
}

// Increments first, so the first id handed out is one above the starting value. After 65535 it
// wraps to 0.
std::uint16_t GeneralScr::GetID() { return ++ID; }

// Turns unsigned map coordinates into a world position by adding CenterXY; SetCenterPosition is
// the reverse. With CenterXY.x at -50, a map x of 30 is world x -20.
engine::Vector3 GeneralScr::GetCenterPosition(std::uint16_t _x, std::uint16_t _y) const {
    return {CenterXY.x + static_cast<float>(_x), CenterXY.y + static_cast<float>(_y), 0};
}

// Stores nothing: it returns the position relative to CenterXY and passes z through.
engine::Vector3 GeneralScr::SetCenterPosition(const engine::Vector3& pos) const {
    return {pos.x - CenterXY.x, pos.y - CenterXY.y, pos.z};
}

// ----- commands -----

void GeneralScr::RequestScene(const std::string& name) {
    const auto& list = world().sceneList();
    const bool listed = std::find(list.begin(), list.end(), name) != list.end();
    // A scene outside the list may still exist as a file; the file is read only when the list does
    // not have the name.
    if (!listed && !world().files().Read("scenes/" + name + ".json")) {
        spdlog::error("no scene '{}' to load", name);
        return;
    }
    world().LoadScene(name);
}

// Differs from LoadScene2 in the flag alone, which is set before the load so that the new scene
// can read it.
void GeneralScr::LoadScene(const std::string& _Scene) {
    IsUpgradeForHero2 = false;
    PlayClick();
    RequestScene(_Scene);
}

void GeneralScr::LoadScene2(const std::string& _Scene) {
    IsUpgradeForHero2 = true;
    PlayClick();
    RequestScene(_Scene);
}

void GeneralScr::LoadHeroUpgradeScene(const std::string& PlayerIdxStr) {
    auto player = UniScrs::ParseInt32(PlayerIdxStr);
    // Player indices count from 0 here, unlike the hero names. A bad index changes nothing and
    // makes no sound.
    if (!player || *player < 0 || *player > 3) {
        spdlog::warn("LoadHeroUpgradeScene: '{}' is not a player index", PlayerIdxStr);
        return;
    }
    CurrPlayerIdxUpgrade = *player;
    PlayClick();
    RequestScene("Hero_level");
}

// LevelIndex is translated by the list on "LevelsBt", so this works only in a scene that has that
// object.
std::optional<std::string> GeneralScr::ChosenLevelScene() {
    engine::GameObject* levels = world().Find("LevelsBt");
    auto* catalog = levels != nullptr ? dynamic_cast<LevelCatalog*>(FindFacet<LevelCatalog>(*levels)) : nullptr;
    if (catalog == nullptr) {
        spdlog::error("no level list on \"LevelsBt\"");
        return std::nullopt;
    }
    auto name = catalog->LevelNameAt(LevelIndex);
    if (!name) spdlog::error("no level {}", LevelIndex);
    return name;
}

void GeneralScr::LoadGameLevelScene() {
    PlayClick();
    if (auto name = ChosenLevelScene()) RequestScene(*name);
}

// The number behind a level's scene name, or 0 for anything else. The first level carries no
// number: "Game_level" gives 1, while "Game_level1" and "Levels_level" give 0.
int GeneralScr::LevelNumber(const std::string& scene) {
    constexpr std::string_view kFirst = "Game_level";
    if (scene == kFirst) return 1;
    if (scene.size() <= kFirst.size() || scene.compare(0, kFirst.size(), kFirst) != 0) return 0;
    auto n = UniScrs::ParseInt32(scene.substr(kFirst.size()));
    return n && *n >= 2 && *n <= kLastLevelNumber ? *n : 0;
}

// The reverse of LevelNumber for valid numbers: 1 gives "Game_level", 2 gives "Game_level2". The
// range is not checked.
std::string GeneralScr::LevelScene(int number) {
    return number == 1 ? std::string("Game_level") : "Game_level" + std::to_string(number);
}

void GeneralScr::LoadSceneClient() {
    PlayClick();
    // On one device or as the server the way leads to the level list. A client cannot choose
    // levels there, so it leaves the game for the main scene.
    if (!isMultiplayer || isServer) {
        // The client goes back to the level list with the server.
        if (isMultiplayer) SendLevelToClient("Levels_level");
        RequestScene("Levels_level");
        return;
    }
    // Disconnects first, which clears isMultiplayer; the lost link then opens no disconnect
    // window.
    FullDisconnect();
    RequestScene("Main_level");
}

void GeneralScr::LoadSceneClientServer() {
    PlayClick();
    RequestScene("Levels_level");
}

void GeneralScr::RestartLevel() {
    PlayClick();
    const int index = world().activeSceneIndex();
    // A negative index means a scene outside the list, which can be loaded by name only.
    if (index >= 0) {
        world().LoadScene(index);
    } else {
        RequestScene(world().activeSceneName());
    }
}

void GeneralScr::RestartLevelClient() {
    // The client starts the same level again: the one being played, whichever it is.
    if (isMultiplayer && isServer) SendLevelToClient(world().activeSceneName());
    RestartLevel();
}

void GeneralScr::Pause() {
    // A second press (the button and its key in one frame) must not stack a second window.
    if (pauseWindow_) return;
    PlayClick();
    engine::GameObject* window = UniScrs::CreateUIObject(world(), PauseObj, 0, 0, 0, 0, 0, 0, 0);
    if (window == nullptr) return;
    // Only the window is recorded; isPaused follows at the next refresh.
    pauseWindow_ = window;
    if (CounterScr* kills = ListedCounter(*window, OutcomeWindow::KillsCounter)) {
        const WaveStatus* director = WaveDirector();
        // Set right after the window is made, before its counter's Start works out the step from
        // the target. Without a director the count is 0.
        kills->TargetNumber = static_cast<float>(director != nullptr ? director->ZombiesKilled() : 0);
    }
}

void GeneralScr::OpenSettings() {
    if (settingsWindow_) return;
    PlayClick();
    settingsWindow_ = UniScrs::CreateUIObject(world(), SettingsObj, 0, 0, 0, 0, 0, 0, 0);
}

void GeneralScr::GameExit() {
    PlayClick();
    world().Quit();
}

// Takes 1 to 4. Anything else is logged and the old count stays.
void GeneralScr::SetPlayers(const std::string& Numb) {
    auto count = UniScrs::ParseInt32(Numb);
    if (!count || *count < 1 || *count > 4) {
        spdlog::warn("SetPlayers: '{}' is not a player count", Numb);
        return;
    }
    PlayersCount = *count;
}

// Changes this flag only; PlayersCount, which BuildLevel uses, is set by SetPlayers.
void GeneralScr::SetOnePlayers() { isTwoPlayers = false; }

void GeneralScr::SetTwoPlayers() { isTwoPlayers = true; }

// Registered as "PlaySound" for callers that pass text. Text that is no number plays nothing.
void GeneralScr::PlaySoundCommand(const std::string& index) {
    if (auto cue = UniScrs::ParseInt32(index)) PlaySound(*cue);
}

void GeneralScr::PlaySound_18() { PlaySound(Cue::Coin); }

void GeneralScr::WatchVideoAd() { ShowRewardedAd(); }

void GeneralScr::ShowRewardedAd() {
    // Asked again at the moment of the click, since the button's state may be a frame old.
    if (RewardedAds* ads = mediator(); ads != nullptr && ads->isLoaded()) ads->ShowAd();
}

void GeneralScr::HandleRewardBasedVideoLoaded() {
    if (engine::GameObject* button = RewardAdBt.get()) button->SetActive(true);
}

void GeneralScr::HandleRewardBasedVideoFailedToLoad() {}

// The timer's target. It does nothing outside a two-device level; there the server and the client
// send different messages.
void GeneralScr::Sending() {
    if (!IsLevel(world().activeSceneName()) || !isMultiplayer) return;
    if (isServer) {
        SendMess();
    } else {
        SendMessFromClient();
    }
}

// Looked up on the controller's own object at each use, so the exchange may be added or removed at
// any time.
StateExchange* GeneralScr::exchange() const { return dynamic_cast<StateExchange*>(FindFacet<StateExchange>(gameObject())); }

void GeneralScr::SendMess() {
    if (StateExchange* e = exchange()) e->SendMess();
}

void GeneralScr::SendMessFromClient() {
    if (StateExchange* e = exchange()) e->SendMessFromClient();
}

// Tells the client which scene to load, and does nothing unless this device is the server. The
// level list has a code of its own; the levels use their numbers.
void GeneralScr::SendLevelToClient(const std::string& LevelName) {
    if (!isMultiplayer || !isServer) return;
    const int number = LevelName == "Levels_level" ? kLevelListScene : LevelNumber(LevelName);
    if (LevelName != "Levels_level" && number == 0) {
        // Such a message would carry no scene at all; the client could not read it.
        spdlog::error("SendLevelToClient: no scene code for '{}'", LevelName);
        return;
    }
    // The scene travels as a single byte, so scene codes must stay within 0 to 255.
    GoogleSendMess({kSceneMessageCode, static_cast<std::uint8_t>(number)}, true);
}

void GeneralScr::SendGameLevelToClient() {
    if (!isMultiplayer || !isServer) return;
    if (auto name = ChosenLevelScene()) SendLevelToClient(*name);
}

void GeneralScr::GoogleSendMess(Bytes mess, bool isSafeSending) {
    (void)isSafeSending;
    if (LinkFront* f = front()) f->GBt_SendMessage(std::move(mess));
}

void GeneralScr::OnRealTimeMessageReceived(const Bytes& data) {
    LinkFront* f = front();
    // Messages that come in after the link is lost are dropped without a word.
    if (f == nullptr || !f->IsLinkConnected()) return;
    // Must come before the first byte is read below, since an empty message has none.
    if (data.empty()) {
        spdlog::warn("two-device: an empty message was dropped");
        return;
    }
    f->GBt_Debug("ReadByte " + std::to_string(data.front()));
    if (StateExchange* e = exchange()) {
        e->Receive(data);
    } else {
        spdlog::warn("two-device: no state exchange on \"GeneralObj\"; message {} dropped", data.front());
    }
}

// Ends a two-device level whose partner is gone: opens the window, pays for the kills so far and
// saves. An open pause window delays this until it is closed.
void GeneralScr::OnPeersDisconnected() {
    if (!IsLevel(world().activeSceneName()) || isPaused || !isMultiplayer) return;
    // The payment belongs to the opening of the window, so a window that is already up ends the
    // call here.
    if (Shown(disconnectWindow_)) return;
    WaveStatus* director = WaveDirector();
    engine::GameObject* window = UniScrs::CreateUIObject(world(), DisconnectWindowObj, 0, 0, 0, 0, 0, 0, 0);
    disconnectWindow_ = window;
    const std::int32_t killed = director != nullptr ? director->ZombiesKilled() : 0;
    const std::int32_t wave = director != nullptr ? director->WaveNumber() : 0;
    // One diamond for 30 kills, rounded down: 95 kills give 3.
    const std::int32_t collected = killed / 30;
    // The director is told the diamonds for kills alone, without the bonus.
    if (director != nullptr) director->SetDiamondsCollected(collected);
    // Entry 10 of the bought spells adds one diamond per wave: 95 kills in wave 7 pay 3 + 7 = 10.
    // The size is tested first, as the stored array may be shorter.
    const bool waveBonus = SpellsArray.size() > 10 && SpellsArray[10] == 1;
    const std::int32_t bonus = waveBonus ? wave : 0;
    if (window != nullptr) {
        if (CounterScr* kills = ListedCounter(*window, OutcomeWindow::KillsCounter)) {
            kills->TargetNumber = static_cast<float>(killed);
        }
        if (CounterScr* diamonds = ListedCounter(*window, OutcomeWindow::DiamondsCounter)) {
            diamonds->TargetNumber = static_cast<float>(collected + bonus);
        }
    }
    // Paid even when the window could not be made.
    AddAlmazes(static_cast<std::int64_t>(collected) + bonus);
    if (waveBonus && window != nullptr) {
        // The row, its mark and the label are tested one by one, so a window without them shows
        // less but the payment stands.
        if (engine::Transform* row = window->transform().GetChild(OutcomeWindow::BonusRow)) {
            if (engine::Transform* mark = row->GetChild(OutcomeWindow::BonusMark)) mark->gameObject().SetActive(true);
        }
        auto* list = window->GetComponent<GetChilds>();
        if (engine::GameObject* label = list != nullptr ? list->Child(OutcomeWindow::WaveBonusLabel) : nullptr) {
            if (auto* text = label->GetComponent<ui::Text>()) text->text = "= " + std::to_string(wave);
        }
    }
    // Set here for whatever asks before the next refresh, which then finds the window itself.
    isPaused = true;
    if (prefs::PrefStore* store = world().service<prefs::PrefStore>()) {
        store->SetInt(SaveKeys::Almazes.key, Almazes);
        store->Save();
    }
}

// Adds in 64 bits and clamps to the int32 range: 2147483647 plus 5 stays 2147483647 instead of
// overflowing.
void GeneralScr::AddAlmazes(std::int64_t diamonds) {
    const std::int64_t sum = static_cast<std::int64_t>(Almazes) + diamonds;
    Almazes = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
}

void GeneralScr::FullDisconnect() {
    // The link is closed only if it was in use; the flags are cleared in either case.
    if (isMultiplayer) {
        if (LinkFront* f = front()) f->Disconnect();
    }
    isServer = false;
    isMultiplayer = false;
}

void GeneralScr::BluetoothOn() {
    if (LinkFront* f = front()) f->GBt_EnableBluetooth();
}

void GeneralScr::BluetoothOff() {
    if (LinkFront* f = front()) f->GBt_DisableBluetooth();
}

// ----- connection commands -----

void GeneralScr::RunGoogleCreate() {
    // The command goes to the controller found by name, which need not be this instance, and runs
    // there as a delayed call without delay. The text must match the registered name.
    if (GeneralScr* g = Of(world())) g->Invoke("GoogleCreateServer", 0);
}

void GeneralScr::RunGoogleConnect() {
    if (GeneralScr* g = Of(world())) g->Invoke("GoogleClient", 0);
}

void GeneralScr::RunGoogleRandomConnect() {
    if (GeneralScr* g = Of(world())) g->Invoke("GoogleRandomConnect", 0);
}

void GeneralScr::GoogleCreateServer() {
    // The role is set before the front is asked to open the server, so that anything it calls back
    // already sees it.
    isServer = true;
    isMultiplayer = true;
    _LoaderObj = UniScrs::CreateUIObject(world(), LoaderObj, 0, 0, 0, 0, 0, 0, 0);
    if (LinkFront* f = front()) f->GBt_ServerCreate();
}

void GeneralScr::GoogleClient() {
    isServer = false;
    isMultiplayer = true;
    // LoadScene also plays the click and clears IsUpgradeForHero2.
    LoadScene("MultiplClient_level");
}

void GeneralScr::GoogleRandomConnect() {
    isMultiplayer = true;
    _LoaderObj = UniScrs::CreateUIObject(world(), LoaderObj, 0, 0, 0, 0, 0, 0, 0);
}

void GeneralScr::CreateServer() { spdlog::debug("CreateServer: nothing to do"); }

void GeneralScr::CreateClient() { spdlog::debug("CreateClient: nothing to do"); }

void GeneralScr::OnRoomConnected(bool success) {
    // On success the level list replaces the scene and needs no clearing up. On failure the scene
    // stays, so the loader is removed and an error window opens.
    if (success) {
        RequestScene("Levels_level");
        return;
    }
    // Found by tag and not through _LoaderObj, so a loader made elsewhere is removed too.
    auto loaders = world().FindGameObjectsWithTag("Loader");
    if (!loaders.empty()) world().Destroy(loaders.front());
    UniScrs::CreateUIObject(world(), ErrorConnectionObj, 0, 0, 0, 0, 0, 0, 0);
}

void GeneralScr::LeaveRoom() {}

void GeneralScr::LogText(const std::string& _text) { (void)_text; }

void GeneralScr::OnRoomSetupProgress(float percent) { LogText("\n Load room" + std::to_string(percent)); }

void GeneralScr::OnLeftRoom() { LogText("\nOnLeftRoom"); }

// ----- registration -----

void GeneralScr::Register(engine::Registry& r) {
    r.Add<GeneralScr>("GeneralScr")
        .field("BotObj", &GeneralScr::BotObj)
        .field("UUID", &GeneralScr::UUID)
        .field("PlayersCount", &GeneralScr::PlayersCount)
        .field("SelectedHeroes", &GeneralScr::SelectedHeroes)
        .field("isServer", &GeneralScr::isServer)
        .field("isMultiplayer", &GeneralScr::isMultiplayer)
        .field("isChooseMultiplayer", &GeneralScr::isChooseMultiplayer)
        .field("WindowObj", &GeneralScr::WindowObj)
        .field("HeroObj", &GeneralScr::HeroObj)
        .field("CenterXY", &GeneralScr::CenterXY)
        .field("Hero1XY", &GeneralScr::Hero1XY)
        .field("ZombiesB", &GeneralScr::ZombiesB)
        .field("ID", &GeneralScr::ID)
        .field("HeroB", &GeneralScr::HeroB)
        .field("MapYMin", &GeneralScr::MapYMin)
        .field("MapYMax", &GeneralScr::MapYMax)
        .field("Money", &GeneralScr::Money)
        .field("Money2", &GeneralScr::Money2)
        .field("BuyArray", &GeneralScr::BuyArray)
        .field("BuyArray2", &GeneralScr::BuyArray2)
        .field("SpellsArray", &GeneralScr::SpellsArray)
        .field("LevelsArray", &GeneralScr::LevelsArray)
        .field("HeroUpgrades", &GeneralScr::HeroUpgrades)
        .field("Sounds", &GeneralScr::Sounds)
        .field("isSound", &GeneralScr::isSound)
        .field("isMusic", &GeneralScr::isMusic)
        .field("ParticlesObj", &GeneralScr::ParticlesObj)
        .field("PauseObj", &GeneralScr::PauseObj)
        .field("SettingsObj", &GeneralScr::SettingsObj)
        .field("isPaused", &GeneralScr::isPaused)
        .field("SpellIndex", &GeneralScr::SpellIndex)
        .field("Almazes", &GeneralScr::Almazes)
        .field("Particle", &GeneralScr::Particle)
        .field("RateUsObj", &GeneralScr::RateUsObj)
        .field("CountRuns", &GeneralScr::CountRuns)
        .field("DisconnectWindowObj", &GeneralScr::DisconnectWindowObj)
        .field("LoaderObj", &GeneralScr::LoaderObj)
        .field("ErrorConnectionObj", &GeneralScr::ErrorConnectionObj)
        .field("PlayerLeftObj", &GeneralScr::PlayerLeftObj)
        .field("DopObjects", &GeneralScr::DopObjects)
        .field("HeroesObjToCreate", &GeneralScr::HeroesObjToCreate)
        .field("CameraLeftBoard", &GeneralScr::CameraLeftBoard)
        .field("CameraRightBoard", &GeneralScr::CameraRightBoard)
        .field("isTwoPlayers", &GeneralScr::isTwoPlayers)
        .field("ReturnMoney1", &GeneralScr::ReturnMoney1)
        .field("TypeOfBarricade1", &GeneralScr::TypeOfBarricade1)
        .field("ReturnMoney2", &GeneralScr::ReturnMoney2)
        .field("TypeOfBarricade2", &GeneralScr::TypeOfBarricade2)
        .field("HeroesScins", &GeneralScr::HeroesScins)
        .field("CurrentHero1", &GeneralScr::CurrentHero1)
        .field("CurrentHero2", &GeneralScr::CurrentHero2)
        .field("IsUpgradeForHero2", &GeneralScr::IsUpgradeForHero2)
        .field("lang_os", &GeneralScr::lang_os)
        .field("LevelIndex", &GeneralScr::LevelIndex)
        .field("CurrPlayerIdxUpgrade", &GeneralScr::CurrPlayerIdxUpgrade)
        .method("LoadScene", &GeneralScr::LoadScene)
        .method("LoadScene2", &GeneralScr::LoadScene2)
        .method("LoadHeroUpgradeScene", &GeneralScr::LoadHeroUpgradeScene)
        .method("LoadGameLevelScene", &GeneralScr::LoadGameLevelScene)
        .method("LoadSceneClient", &GeneralScr::LoadSceneClient)
        .method("LoadSceneClientServer", &GeneralScr::LoadSceneClientServer)
        .method("RestartLevel", &GeneralScr::RestartLevel)
        .method("RestartLevelClient", &GeneralScr::RestartLevelClient)
        .method("Pause", &GeneralScr::Pause)
        .method("OpenSettings", &GeneralScr::OpenSettings)
        .method("GameExit", &GeneralScr::GameExit)
        .method("SetPlayers", &GeneralScr::SetPlayers)
        .method("SetOnePlayers", &GeneralScr::SetOnePlayers)
        .method("SetTwoPlayers", &GeneralScr::SetTwoPlayers)
        .method("PlaySound", &GeneralScr::PlaySoundCommand)
        .method("PlaySound_18", &GeneralScr::PlaySound_18)
        .method("WatchVideoAd", &GeneralScr::WatchVideoAd)
        .method("ShowRewardedAd", &GeneralScr::ShowRewardedAd)
        .method("HandleRewardBasedVideoLoaded", &GeneralScr::HandleRewardBasedVideoLoaded)
        .method("HandleRewardBasedVideoFailedToLoad", &GeneralScr::HandleRewardBasedVideoFailedToLoad)
        .method("Sending", &GeneralScr::Sending)
        .method("SendLevelToClient", &GeneralScr::SendLevelToClient)
        .method("SendGameLevelToClient", &GeneralScr::SendGameLevelToClient)
        .method("SendMess", &GeneralScr::SendMess)
        .method("SendMessFromClient", &GeneralScr::SendMessFromClient)
        .method("OnPeersDisconnected", &GeneralScr::OnPeersDisconnected)
        .method("FullDisconnect", &GeneralScr::FullDisconnect)
        .method("BluetoothOn", &GeneralScr::BluetoothOn)
        .method("BluetoothOff", &GeneralScr::BluetoothOff)
        .method("RunGoogleCreate", &GeneralScr::RunGoogleCreate)
        .method("RunGoogleConnect", &GeneralScr::RunGoogleConnect)
        .method("RunGoogleRandomConnect", &GeneralScr::RunGoogleRandomConnect)
        .method("GoogleCreateServer", &GeneralScr::GoogleCreateServer)
        .method("GoogleClient", &GeneralScr::GoogleClient)
        .method("GoogleRandomConnect", &GeneralScr::GoogleRandomConnect)
        .method("CreateServer", &GeneralScr::CreateServer)
        .method("CreateClient", &GeneralScr::CreateClient)
        .method("LeaveRoom", &GeneralScr::LeaveRoom)
        .method("LogText", &GeneralScr::LogText)
        .method("OnLeftRoom", &GeneralScr::OnLeftRoom)
        .order(-1000);
}

}  // namespace holdout
