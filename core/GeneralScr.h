#pragma once

#include "core/IniParser2.h"
#include "core/SaveKeys.h"
#include "toolkit/BluetoothReadPackage.h"
#include "toolkit/BluetoothWritePackage.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/skeleton/SkeletonData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

class CounterScr;
class LinkFront;
class RewardedAds;
class StateExchange;
class WaveStatus;

/// The general controller on "GeneralObj": the one component that lives for the whole run. It
/// holds the shared state every other component reads (players, heroes, diamonds, money,
/// upgrades, the per-frame lists of zombies and items, the language), moves between scenes on
/// the buttons' commands, builds a level when its scene has loaded, and picks the music.
///
/// It runs first in every frame. Reaching the subsystems above the game core: the transport
/// front through LinkFront, the ad mediator through RewardedAds, the level list through
/// LevelCatalog and the canvas's spell bars through SpellBarRack (each implemented by the
/// component concerned); a hero's "PlayerNumber" and the wave director's "TimeToWave" and
/// "KilledZombies" by field name.
class GeneralScr : public engine::Component {
public:
    using IntTable = std::vector<std::vector<std::int32_t>>;
    using Bytes = std::vector<std::uint8_t>;

    /// Where the level's heroes and the companion bot appear.
    static constexpr engine::Vector3 kHeroStart{669, -230, 0};

    // ----- Data, in declaration order -----

    /// The transport front of "GBtObj" (a LinkFront); set on start.
    engine::Ref<engine::Component> _GBtScr;
    /// Companion bot, created in a level when at most one player plays.
    engine::TemplateRef BotObj;
    /// Service identifier of old; not read (the transport front has its own).
    std::string UUID = "0acc9c7c-48e1-41d2-acaa-610d1a7b085e";
    /// Local players, 1 to 4. Not stored.
    std::int32_t PlayersCount = 1;
    /// Hero index (into HeroesObjToCreate) of players 1 to 4; stored.
    std::vector<std::int32_t> SelectedHeroes = std::vector<std::int32_t>(SaveKeys::SelectedHeroes.size, 0);
    bool isServer = false;
    bool isMultiplayer = false;
    bool isChooseMultiplayer = false;
    engine::Ref<engine::GameObject> WindowObj;
    /// Player 1's hero of the current level.
    engine::Ref<engine::GameObject> HeroObj;
    /// Origin of positions in two-device messages.
    engine::Vector2 CenterXY;
    /// Player 1's hero position minus CenterXY, refreshed at each send.
    engine::Vector2 Hero1XY;
    /// Active objects tagged "Zombies", refreshed at the start of every frame in a level.
    std::vector<engine::Ref<engine::GameObject>> FindedZombies;
    /// Active objects tagged "Items", refreshed likewise.
    std::vector<engine::Ref<engine::GameObject>> FindedItems;
    /// Mirror templates of the two-device client.
    std::vector<engine::TemplateRef> ZombiesB;
    /// Last identifier handed out to a networked object.
    std::uint16_t ID = 0;
    /// Mirror of the other device's hero.
    engine::Ref<engine::GameObject> HeroB;
    /// The walkable band in y (world units).
    float MapYMin = -350;
    float MapYMax = -100;
    /// In-level money of player 1 and of every other player; never stored.
    float Money = 0;
    float Money2 = 0;
    /// In-level purchase flags of player 1 and of the others; zeroed when a level loads.
    std::vector<std::int32_t> BuyArray = std::vector<std::int32_t>(20, 0);
    std::vector<std::int32_t> BuyArray2 = std::vector<std::int32_t>(20, 0);
    /// Global upgrade flags (1 = owned), 20 or more; stored.
    std::vector<std::int32_t> SpellsArray = std::vector<std::int32_t>(SaveKeys::SpellsArray.size, 0);
    /// Opened levels (1 = bought), 10 or more; stored. Level 0 is always open.
    std::vector<std::int32_t> LevelsArray = std::vector<std::int32_t>(SaveKeys::LevelsArray.size, 0);
    /// [hero index][upgrade index] = 1 once bought; 10 x 12; stored.
    IntTable HeroUpgrades =
        IntTable(SaveKeys::HeroUpgrades.rows, std::vector<std::int32_t>(SaveKeys::HeroUpgrades.columns, 0));
    /// The sound cue table: cue N is Sounds[N].
    std::vector<engine::AssetRef<audio::AudioClip>> Sounds;
    /// Sounds are on (the settings' effects volume is above 0).
    bool isSound = true;
    /// Music is on (the settings' music volume is above 0).
    bool isMusic = true;
    /// Effect templates; entry 0 is the destruction effect.
    std::vector<engine::TemplateRef> ParticlesObj;
    /// The pause window; its instances are named "WindowPauseObj(Clone)".
    engine::TemplateRef PauseObj;
    /// The Settings window, opened from the main menu and the pause window.
    engine::TemplateRef SettingsObj;
    /// The pause or the disconnect window is up (recomputed every frame in a level).
    bool isPaused = false;
    /// The level stands still: paused on one device, or behind the disconnect window on either
    /// device of two-device play (a pause window alone does not hold a two-device level), or while
    /// a window that holds the level (HoldLevelWhileShown) is up on one device.
    bool LevelHeld() const;
    /// While `window` is shown, a level on one device stands still as it does behind the pause
    /// window; in two-device play it goes on, as the client cannot hold the server's level.
    /// Its own keys and buttons keep working (isPaused stays as it is). nullptr lets go.
    void HoldLevelWhileShown(engine::GameObject* window);
    /// The disconnect window is open: the level stands still, its wave clock too.
    bool PartnerLost() const;
    /// A window stands over the level: the pause or disconnect window, or one that holds the level (on either device).
    bool WindowOverLevel() const;
    std::int32_t SpellIndex = 0;
    /// Diamonds; stored at every change.
    std::int32_t Almazes = 0;
    /// The "lang" text table; null when the resource is missing or broken.
    std::shared_ptr<const IniParser2> language;
    /// The wave director ("GameManagerScr", a WaveStatus) of the current level, found once.
    engine::Ref<engine::Component> _GameManagerScr;
    /// Diamond burst shown when a rewarded ad pays.
    engine::TemplateRef Particle;
    /// The rate-us window, shown on the third run.
    engine::Ref<engine::GameObject> RateUsObj;
    /// Number of this application start.
    std::int32_t CountRuns = 0;
    engine::TemplateRef DisconnectWindowObj;
    engine::TemplateRef LoaderObj;
    engine::TemplateRef ErrorConnectionObj;
    engine::TemplateRef PlayerLeftObj;
    /// Extra templates of spells, bullets and construction.
    std::vector<engine::TemplateRef> DopObjects;
    /// Hero templates by hero index; the template of index h is hero kind h + 1.
    std::vector<engine::TemplateRef> HeroesObjToCreate;
    /// Open for one full-state message this frame; the two-device receiver closes it.
    bool ass = false;
    /// The x range in which heroes engage zombies (world units).
    float CameraLeftBoard = 0;
    float CameraRightBoard = 0;
    /// Two-hero mode of the hero chooser.
    bool isTwoPlayers = true;
    std::int32_t ReturnMoney1 = 0;
    std::int32_t TypeOfBarricade1 = 0;
    std::int32_t ReturnMoney2 = 0;
    std::int32_t TypeOfBarricade2 = 0;
    /// Hero looks for menu portraits, by hero index.
    std::vector<engine::AssetRef<skeleton::SkeletonData>> HeroesScins;
    /// Hero chooser: heroes of players 1 and 2, 1-based.
    std::int32_t CurrentHero1 = 1;
    std::int32_t CurrentHero2 = 2;
    bool IsUpgradeForHero2 = false;
    /// "ru" or "en": the section of every text lookup.
    std::string lang_os = "en";
    /// Selected level, 0-based. Not stored.
    std::int32_t LevelIndex = 0;
    /// The rewarded-ad mediator on the same object (a RewardedAds), if there is one.
    engine::Ref<engine::Component> _AdmobMediator;
    /// The heroes created for the current level, in player order.
    std::vector<engine::Ref<engine::GameObject>> CreatedHeroesList;
    /// Player index (0-based) whose hero the upgrade scene shows.
    std::int32_t CurrPlayerIdxUpgrade = 0;
    /// Full-state message builder (2048 bytes), its reader, and the scene-change message builder (64 bytes).
    BluetoothWritePackage WritePackage{kFullStateCapacity};
    BluetoothReadPackage ReadPackage;
    BluetoothWritePackage WriteMiniPackage{kMiniCapacity};
    BluetoothReadPackage ReadMiniPackage;
    static constexpr std::int32_t kFullStateCapacity = 16 * 1024;
    static constexpr std::int32_t kMiniCapacity = 64;
    /// The code of the scene message and its scene for the level list (the levels go by number).
    static constexpr std::uint8_t kSceneMessageCode = 6;
    static constexpr int kLevelListScene = 0;
    /// The highest level number a scene name may carry ("Game_level" is 1, "Game_level2" 2, ...).
    static constexpr int kLastLevelNumber = 255;
    /// The number of a level scene; 0 for any other scene.
    static int LevelNumber(const std::string& scene);
    /// The scene of level `number` (1 or more).
    static std::string LevelScene(int number);

    /// The name of the controller's object in every scene.
    static constexpr std::string_view kObjectName = "GeneralObj";
    /// The controller of the run: the GeneralScr of the active "GeneralObj" (the first one, which
    /// lives on through scene loads), or nullptr. Kept and found again as SharedObjects does.
    static GeneralScr* Of(engine::World& world);
    /// The active "GeneralObj", or nullptr.
    static engine::GameObject* ObjectOf(engine::World& world);
    /// The name a level gives to the hero of player `player` (1-based): "Hero1Obj" ...
    static std::string HeroName(std::int32_t player);
    /// That hero while it is active, or nullptr; kept and found again as SharedObjects does.
    static engine::GameObject* HeroOf(engine::World& world, std::int32_t player);

    // ----- Hooks -----
    void Awake() override;
    void Start() override;
    void Update() override;

    // ----- Operations -----

    /// Plays sound cue `index` once (volume 1, cut by the next scene change) if sound is on.
    void PlaySound(std::int32_t index);
    /// The click cue 25 if sound is on, kept through the next scene change (a press may be the
    /// last thing before the scene changes).
    void PlayClick();
    /// "ru" when the system's language is Russian, otherwise "en".
    static std::string GetLanguage();
    /// Speaks `code` ("ru" or "en") from now on: every text of the open scene is shown again in it.
    void SetLanguage(const std::string& code);
    /// The text under "val" + number in the current language; empty when missing.
    std::string Text(std::int32_t number) const;
    /// The transport front, or nullptr when "GBtObj" has none.
    LinkFront* front() const;
    /// The rewarded-ad mediator, or nullptr.
    RewardedAds* mediator() const;
    /// The two-device state exchange on this object (a StateExchange), or nullptr.
    StateExchange* exchange() const;
    /// The next identifier for a networked object.
    std::uint16_t GetID();
    /// Offsets of two-device messages and back (positions relative to CenterXY).
    engine::Vector3 GetCenterPosition(std::uint16_t _x, std::uint16_t _y) const;
    engine::Vector3 SetCenterPosition(const engine::Vector3& pos) const;

    // ----- Commands callable by name -----
    void LoadScene(const std::string& _Scene);
    void LoadScene2(const std::string& _Scene);
    void LoadHeroUpgradeScene(const std::string& PlayerIdxStr);
    void LoadGameLevelScene();
    void LoadSceneClient();
    void LoadSceneClientServer();
    void RestartLevel();
    void RestartLevelClient();
    void Pause();
    /// Opens the Settings window over the canvas (one at a time).
    void OpenSettings();
    /// The Settings window while it is up; the pause key is its own then.
    engine::GameObject* settingsWindow() const { return settingsWindow_.get(); }
    void GameExit();
    void SetPlayers(const std::string& Numb);
    void SetOnePlayers();
    void SetTwoPlayers();
    void PlaySoundCommand(const std::string& index);
    void PlaySound_18();
    void WatchVideoAd();
    void ShowRewardedAd();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad();
    /// The 0.1 s send tick: acts only in a level during two-device play.
    void Sending();
    /// The server's full-state message and the client's hero message (built by the state exchange).
    void SendMess();
    void SendMessFromClient();
    /// Tells the client to load "Levels_level" or a level scene (by its number).
    void SendLevelToClient(const std::string& LevelName);
    void SendGameLevelToClient();
    void GoogleSendMess(Bytes mess, bool isSafeSending);
    /// One message of the other device.
    void OnRealTimeMessageReceived(const Bytes& data);
    /// The other device is gone: acts only in an unpaused level during two-device play.
    void OnPeersDisconnected();
    /// Adds diamonds to Almazes, held within the 32-bit range it is stored in (no wrap-round).
    void AddAlmazes(std::int64_t diamonds);
    void FullDisconnect();
    void BluetoothOn();
    void BluetoothOff();

    // ----- Connection commands of the two-device screens -----
    /// Ask the controller on "GeneralObj", by a call by name in this frame, to offer a game, to
    /// search for one, or to wait for any partner.
    void RunGoogleCreate();
    void RunGoogleConnect();
    void RunGoogleRandomConnect();
    /// This device offers the game and becomes the server; a waiting indicator shows.
    void GoogleCreateServer();
    /// This device searches and becomes the client: the device-search screen.
    void GoogleClient();
    void GoogleRandomConnect();
    /// Kept for old screens: they name operations nobody has, so they do nothing.
    void CreateServer();
    void CreateClient();
    /// The outcome of a connection attempt: on to the level selection, or the error window.
    void OnRoomConnected(bool success);
    void LeaveRoom();
    /// The log sink of the connection reports; it keeps nothing.
    void LogText(const std::string& _text);
    void OnRoomSetupProgress(float percent);
    void OnLeftRoom();

    /// The scene-loaded hook: builds a level, finds the ad button of the level selection.
    void OnSceneLoaded(const std::string& scene);

    static void Register(engine::Registry& r);

private:
    /// The scene of the level chosen in the level list (LevelIndex), logged when there is none.
    std::optional<std::string> ChosenLevelScene();
    void LoadProgress();
    void CountRun();
    /// A stored hero choice that names no hero becomes hero 0.
    void RepairSelectedHeroes();
    void RequestScene(const std::string& name);
    void BuildLevel();
    void PollRewards();
    void RefreshLevelLists();
    /// In a level the pause key (Escape, a pad's Start) opens the pause window, or continues from it.
    void ReadPauseKey();
    void ChooseMusic();
    void RefreshPlayButton();
    /// The level's wave director on "GameManager", or nullptr; looked up again only when the
    /// one found before is gone or inactive.
    WaveStatus* WaveDirector();
    /// The counter on listed child `index` of a window, or nullptr.
    CounterScr* ListedCounter(const engine::GameObject& window, std::size_t index) const;
    const engine::AssetRef<audio::AudioClip>* Cue(std::int32_t index) const;

    bool first = false;
    std::int32_t counter = 1;
    engine::Ref<engine::GameObject> PlayBt;
    engine::Ref<engine::GameObject> RewardAdBt;
    /// The pause and the disconnect window this controller opened, while they are up.
    engine::Ref<engine::GameObject> pauseWindow_;
    engine::Ref<engine::GameObject> disconnectWindow_;
    engine::Ref<engine::GameObject> settingsWindow_;
    /// The window of HoldLevelWhileShown.
    engine::Ref<engine::GameObject> holdingWindow_;
    /// The waiting indicator last made while connecting.
    engine::Ref<engine::GameObject> _LoaderObj;
    /// Room for the lists by tag, kept from frame to frame.
    std::vector<engine::GameObject*> tagged_;
};

}  // namespace holdout
