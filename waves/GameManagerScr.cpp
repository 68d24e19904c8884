/*
 * Runs a level as chains of named, timed calls that Start sets going and that mostly schedule
 * themselves again. The wave chain goes from StartWave through SetSpawns to CheckWave, which polls
 * the spawn points until they count no zombies and then schedules the next StartWave or calls Win.
 * CheckTimeToWave only counts the label down beside it, while CheckHeroes polls for the defeat and
 * BoxSpawn drops boxes independently. CurrentWave, TimeToWave and MaxWaves are the state these
 * chains share, and MaxWaves at 0 switches the wave chain off. Both outcomes go through
 * OpenOutcome, which must run before the reward is computed.
 */
#include "waves/GameManagerScr.h"

#include "core/CounterScr.h"
#include "core/Cue.h"
#include "core/GeneralScr.h"
#include "core/GetChilds.h"
#include "core/HeroLife.h"
#include "core/OutcomeWindow.h"
#include "core/SaveKeys.h"
#include "platform/audio/AudioManager.h"
#include "platform/engine/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "toolkit/SharedObjects.h"
#include "toolkit/UniScrs.h"
#include "waves/WaveTable.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace holdout {

namespace {

/// Every 30 kills pay one diamond.
constexpr std::int32_t kKillsPerDiamond = 30;
// Added to either device's win reward after any level multiplication, so the level never scales
// it.
constexpr std::int32_t kWinBonus = 100;
/// The global upgrade that pays the wave number on a defeat.
constexpr std::size_t kWaveBonusUpgrade = 10;
/// Supply boxes fall from this height somewhere over the playing field.
constexpr float kBoxDropY = 800;
// Integer bounds, so the random draw for the box's x gives whole world units.
constexpr int kBoxDropMinX = -940;
constexpr int kBoxDropMaxX = 2900;
constexpr float kBoxDelayMin = 5;
constexpr float kBoxDelayMax = 10;

// A missing label or one without a text component is skipped, so the level logic runs on without
// its labels.
void SetLabel(engine::GameObject* label, const std::string& text) {
    if (label == nullptr) return;
    if (auto* t = label->GetComponent<ui::Text>()) t->text = text;
}

// Passes a null parent through as null, which lets calls be nested to reach a grandchild without a
// check at each step.
engine::GameObject* ChildAt(engine::GameObject* parent, int index) {
    if (parent == nullptr) return nullptr;
    engine::Transform* child = parent->transform().GetChild(index);
    return child != nullptr ? &child->gameObject() : nullptr;
}

/// Listed child `index` of a window (its GetChilds list).
engine::GameObject* Listed(engine::GameObject* window, std::size_t index) {
    if (window == nullptr) return nullptr;
    const auto* childs = window->GetComponent<GetChilds>();
    return childs != nullptr ? childs->Child(index) : nullptr;
}

/// Sets the number a window's counter counts up to.
void CountTo(engine::GameObject* label, double target) {
    // A null label is ignored because the window itself may be missing; a label that exists but
    // has no counter is logged as a data error.
    if (label == nullptr) return;
    if (auto* counter = label->GetComponent<CounterScr>()) {
        counter->TargetNumber = static_cast<float>(target);
    } else {
        spdlog::error("window label '{}' has no counter to count to {}", label->name(), target);
    }
}

// Narrows a 64-bit sum by saturating at the int32 limits instead of wrapping to a number of the
// wrong sign.
std::int32_t ClampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// ----- start -----

void GameManagerScr::Start() {
    // The order matters here: RunsWaves needs the general controller, FailWaves writes to the two
    // labels, and CheckLevelData reads the component list, so all are set before the table is
    // read.
    WritePackage.emplace(9);
    General = GeneralScr::ObjectOf(world());
    _GeneralScr = General ? General->GetComponent<GeneralScr>() : nullptr;
    if (!_GeneralScr) spdlog::warn("wave director: no general controller on \"GeneralObj\"");
    // Heroes must be in the scene within this second, since a check that finds none ends in
    // defeat.
    Invoke("CheckHeroes", 1);
    CurrentWaveObject = world().Find("WaveTx");
    CurrentZombiesCountObject = world().Find("ZombiesTx");

    if (RunsWaves()) {
        SpawnPointsScr.clear();
        for (const auto& point : SpawnPoints) {
            // A point without the component still gets a null entry, which keeps indices equal to
            // those of SpawnPoints.
            SpawnPointsScr.emplace_back(point ? point->GetComponent<SpawnPointScr>() : nullptr);
        }
        // CheckLevelData needs the columns ReadWaves fills, and the wave clock is scheduled only
        // when both succeed. Boxes and the hero check run either way.
        if (ReadWaves() && CheckLevelData()) {
            Invoke("StartWave", static_cast<float>(std::max(0, TimeToWave)));
            Invoke("CheckTimeToWave", 1);
            ShowCountdown();
        }
    }
    Invoke("SendToClient", 1);
    Invoke("BoxSpawn", world().random().Range(kBoxDelayMin, kBoxDelayMax));
}

// False only for the client of a two-device game. Without a general controller the level counts as
// a single-device one and runs its own waves.
bool GameManagerScr::RunsWaves() const {
    const GeneralScr* general = _GeneralScr.get();
    return general == nullptr || !general->isMultiplayer || general->isServer;
}

// Changes the wave fields only after the whole table has been read; both failure paths go through
// FailWaves, which empties them. The parsed text is moved into Arrays last, since WaveTable::Read
// still needs it.
bool GameManagerScr::ReadWaves() {
    const auto loadText = [this](const std::string& name) { return world().LoadText(name); };
    std::optional<IniParser2> ini;
    try {
        ini.emplace(WavesFileName, loadText);
    } catch (const IniParser2::LoadError& e) {
        FailWaves("wave table \"" + WavesFileName + "\": " + e.what());
        return false;
    }
    WaveTableRead read = WaveTable::Read(WavesFileName, *ini);
    if (!read.table) {
        FailWaves(read.error);
        return false;
    }
    Arrays = std::make_shared<const IniParser2>(std::move(*ini));
    WaveTable& table = *read.table;
    MaxWaves = table.waves();
    MaxObjects = std::move(table.MaxObjects);
    MaxDifficul = std::move(table.MaxDifficul);
    CountSpawnPoints = std::move(table.CountSpawnPoints);
    ZombToSpawn.assign(table.ZombToSpawn.begin(), table.ZombToSpawn.end());
    return true;
}

// Checks the level's spawn points against the table before any wave starts, so that later code can
// index them by the table's counts. Only points that some wave uses are examined: with counts 2, 3
// and 3 and five listed points, the first three must be complete and the other two may lack a
// component.
bool GameManagerScr::CheckLevelData() {
    const auto points = static_cast<std::int32_t>(SpawnPoints.size());
    std::int32_t used = 0;
    for (std::int32_t w = 0; w < MaxWaves; ++w) {
        const std::int32_t count = CountSpawnPoints[static_cast<std::size_t>(w)];
        if (count > points) {
            FailWaves("level data: wave " + std::to_string(w + 1) + " of \"" + WavesFileName + "\" uses " +
                      std::to_string(count) + " spawn points, but the wave director lists " + std::to_string(points));
            return false;
        }
        // The largest count covers every wave, because each wave uses a prefix of the same list.
        used = std::max(used, count);
    }
    for (std::int32_t i = 0; i < used; ++i) {
        const SpawnPointScr* point = SpawnPointsScr[static_cast<std::size_t>(i)].get();
        const std::string name = SpawnPoints[static_cast<std::size_t>(i)] ? SpawnPoints[static_cast<std::size_t>(i)]->name()
                                                                          : "(none)";
        if (point == nullptr) {
            FailWaves("level data: spawn point " + std::to_string(i + 1) + " '" + name + "' has no SpawnPointScr");
            return false;
        }
        if (point->SpawnObjects.size() < static_cast<std::size_t>(WaveTable::kKinds)) {
            FailWaves("level data: spawn point '" + name + "' has " + std::to_string(point->SpawnObjects.size()) +
                      " spawn entries; it needs " + std::to_string(WaveTable::kKinds) + ", one per zombie kind");
            return false;
        }
    }
    return true;
}

// Puts the level into its state without waves. With MaxWaves at 0, ValidWave is false for every
// CurrentWave, so StartWave, SetSpawns and CheckWave return at once. The columns are cleared too,
// as CheckLevelData can fail after ReadWaves has filled them.
void GameManagerScr::FailWaves(const std::string& why) {
    spdlog::error("{}; the level runs without waves", why);
    WavesError = why;
    Arrays.reset();
    MaxWaves = 0;
    MaxObjects.clear();
    MaxDifficul.clear();
    CountSpawnPoints.clear();
    ZombToSpawn.clear();
    SetLabel(CurrentWaveObject.get(), why);
    SetLabel(CurrentZombiesCountObject.get(), "");
}

// ----- the wave clock -----

bool GameManagerScr::ValidWave() const { return CurrentWave >= 1 && CurrentWave <= MaxWaves; }

// Number of leading spawn points the current wave uses, or 0 outside the valid waves. The limit by
// list size keeps callers' indices inside SpawnPointsScr.
std::int32_t GameManagerScr::ActivePoints() const {
    if (!ValidWave()) return 0;
    return std::min<std::int32_t>(CountSpawnPoints[static_cast<std::size_t>(CurrentWave - 1)],
                                  static_cast<std::int32_t>(SpawnPointsScr.size()));
}

// Sums in 64 bits so that large counts from several points cannot overflow on the way. Inactive
// points are left out even if they still count zombies.
std::int32_t GameManagerScr::CountZombies() const {
    std::int64_t sum = 0;
    const std::int32_t active = ActivePoints();
    for (std::int32_t i = 0; i < active; ++i) {
        if (const SpawnPointScr* point = SpawnPointsScr[static_cast<std::size_t>(i)].get()) sum += point->ZombiesNow;
    }
    return ClampToInt32(sum);
}

bool GameManagerScr::Held() const { return _GeneralScr && _GeneralScr->PartnerLost(); }

// Moves only the label's countdown; the wave itself starts by the separate StartWave call.
void GameManagerScr::CheckTimeToWave() {
    // Behind the disconnect window the clock stands (a pause lets it go on).
    if (Held()) {
        Invoke("CheckTimeToWave", 1);
        return;
    }
    // From 3 the ticks show 2 and 1, then reach 0 and stop. The last step leaves the label alone
    // because StartWave writes the wave number there.
    TimeToWave -= 1;
    if (TimeToWave > 0) {
        Invoke("CheckTimeToWave", 1);
        SetLabel(CurrentWaveObject.get(), CountdownText());
    }
}

// Starts the current wave, trying again each second while the partner is lost. Quotas must be
// handed out before the recount, and the recount must come before the sum, or the label's total
// would miss the new zombies.
void GameManagerScr::StartWave() {
    if (!ValidWave()) return;
    if (Held()) {
        Invoke("StartWave", 1);
        return;
    }
    SetSpawns();
    // Zero marks a wave as running, which RefreshTexts and SendToClient test. A countdown tick
    // still pending takes it to -1 and does not schedule another.
    TimeToWave = 0;
    ShowWave();
    // The wave's total from its first frame: the points count their new queues at once.
    for (std::int32_t i = 0; i < ActivePoints(); ++i) {
        if (SpawnPointScr* point = SpawnPointsScr[static_cast<std::size_t>(i)].get()) point->Recount();
    }
    SumZombies = CountZombies();
    MaxSumZombies = SumZombies;
    ShowZombies();
}

// Gives each active point the column entries of the current wave. Limits are replaced, but quotas
// are added to what a point still has to spawn: 2 left over plus a quota of 10 makes 12. Calling
// it twice for one wave would therefore double the quota.
void GameManagerScr::SetSpawns() {
    if (!ValidWave()) return;
    const auto w = static_cast<std::size_t>(CurrentWave - 1);
    const std::int32_t active = ActivePoints();
    for (std::int32_t i = 0; i < active; ++i) {
        SpawnPointScr* point = SpawnPointsScr[static_cast<std::size_t>(i)].get();
        if (point == nullptr) continue;
        point->MaxSpawnObjects = MaxObjects[w];
        point->MaxDifficul = MaxDifficul[w];
        const std::size_t kinds = std::min(ZombToSpawn.size(), point->SpawnObjects.size());
        for (std::size_t k = 0; k < kinds; ++k) point->SpawnObjects[k].ChangeCountToSpawn(ZombToSpawn[k][w]);
    }
    // The first check comes three seconds into the wave, and CheckWave then repeats each second.
    Invoke("CheckWave", 3);
}

// Polls for the end of the wave. Exactly one follow-up is scheduled on each path except after the
// last wave, where the chain ends.
void GameManagerScr::CheckWave() {
    if (!ValidWave()) return;
    if (Held()) {
        Invoke("CheckWave", 1);
        return;
    }
    SumZombies = CountZombies();
    if (SumZombies >= 1) {
        Invoke("CheckWave", 1);
        // Normally StartWave has fixed the total already; if it counted none then, the first count
        // above zero becomes the total.
        if (MaxSumZombies == 0) MaxSumZombies = SumZombies;
        ShowZombies();
        return;
    }
    if (CurrentWave < MaxWaves) {
        const std::int32_t finished = CurrentWave;
        // The number moves on before the pause, so during the countdown the box drop and a
        // defeat's wave bonus already go by the coming wave.
        CurrentWave = finished + 1;
        // The pause grows with the finished wave: 5 seconds after wave 1, 10 after wave 2, and 15
        // from wave 3 on.
        TimeToWave = std::min(5 * finished, 15);
        Invoke("StartWave", static_cast<float>(TimeToWave));
        Invoke("CheckTimeToWave", 1);
        ShowCountdown();
        MaxSumZombies = 0;
        return;
    }
    // The last wave is over: the label shows it so under the window.
    ShowZombies();
    // Keeps a further call of this check from opening a second window and paying the win again.
    if (!isWin) Win();
}

// During a countdown the label is left alone, as the wave word would replace the remaining
// seconds.
void GameManagerScr::RefreshTexts() {
    if (TimeToWave <= 0) ShowWave();
}

void GameManagerScr::ShowWave() {
    const std::string word = _GeneralScr ? _GeneralScr->Text(60) : std::string();
    SetLabel(CurrentWaveObject.get(), word + " " + std::to_string(CurrentWave));
}

std::string GameManagerScr::CountdownText() const {
    constexpr int kNextWaveIn = 804;  // "Next wave in"
    const std::string words = _GeneralScr ? _GeneralScr->Text(kNextWaveIn) : std::string();
    return words.empty() ? std::to_string(TimeToWave) : words + " " + std::to_string(TimeToWave);
}

void GameManagerScr::ShowCountdown() {
    SetLabel(CurrentWaveObject.get(), CountdownText());
    SetLabel(CurrentZombiesCountObject.get(), "");
}

void GameManagerScr::ShowZombies() {
    SetLabel(CurrentZombiesCountObject.get(), std::to_string(SumZombies) + "/" + std::to_string(MaxSumZombies));
}

// Redraws a client's labels from its present wave fields, choosing countdown or running wave by
// TimeToWave. It does not schedule itself again.
void GameManagerScr::SendToClient() {
    if (RunsWaves()) return;
    if (TimeToWave > 0) {
        ShowCountdown();
    } else {
        ShowWave();
        ShowZombies();
    }
}

// ----- outcomes -----

std::int32_t GameManagerScr::LevelNumber() const { return _GeneralScr ? _GeneralScr->LevelIndex + 1 : 1; }

void GameManagerScr::Win() { ShowWin(false); }

// A repeated report of the win is ignored, so the reward is paid once.
void GameManagerScr::ClientWin() {
    if (isWin) return;
    ShowWin(true);
}

// Pays 100 plus one diamond per full 30 kills, the latter multiplied by the level on a client.
// With 95 kills on level 4 the base is 3, so the server adds 103 and the client 3 * 4 + 100 = 112.
void GameManagerScr::ShowWin(bool client) {
    PlayTune(Cue::WinTune);
    isWin = true;
    // Opening the window also sets AlmazesCollected, so the base below must be computed after it.
    engine::GameObject* window = OpenOutcome(WinObj);
    WinCreatedObj = window;
    // The client's win pays by level like a defeat does; the server's does not.
    const std::int64_t base = static_cast<std::int64_t>(AlmazesCollected) * (client ? LevelNumber() : 1);
    CountTo(Listed(window, OutcomeWindow::DiamondsCounter), static_cast<double>(base + kWinBonus));
    if (!client) SetLabel(ChildAt(ChildAt(window, OutcomeWindow::WinLevelRow), OutcomeWindow::LevelLabel), "= " + std::to_string(LevelNumber()));
    AddDiamonds(base + kWinBonus);
}

// Rebuilds the hero list each second and looks for a living one. The flag isHeroDied is true while
// at least one hero lives, and an empty list counts as defeat. Defeat ends this chain, as nothing
// is scheduled after it.
void GameManagerScr::CheckHeroes() {
    Heroes.clear();
    isHeroDied = false;
    world().FindGameObjectsWithTag("Heroes", heroScratch_);
    for (engine::GameObject* hero : heroScratch_) {
        Heroes.emplace_back(hero);
        if (HeroLife::Alive(*hero)) isHeroDied = true;
    }
    if (isHeroDied) {
        Invoke("CheckHeroes", 1);
        return;
    }
    Defeat();
}

// Pays the kill base times the level, plus the current wave number if the upgrade is owned. With
// 95 kills on level 4 in wave 6 that is 3 * 4 = 12, or 18 with the upgrade.
void GameManagerScr::Defeat() {
    PlayTune(Cue::DefeatTune);
    isDef = true;
    engine::GameObject* window = OpenOutcome(FailedObj);
    FailedCreatedObj = window;
    const GeneralScr* general = _GeneralScr.get();
    // The size test comes first, so a shorter upgrade list counts as not owning it.
    const bool waveBonus = general != nullptr && general->SpellsArray.size() > kWaveBonusUpgrade &&
                           general->SpellsArray[kWaveBonusUpgrade] == 1;
    const std::int64_t bonus = waveBonus ? CurrentWave : 0;
    const std::int64_t reward = static_cast<std::int64_t>(AlmazesCollected) * LevelNumber() + bonus;
    CountTo(Listed(window, OutcomeWindow::DiamondsCounter), static_cast<double>(reward));
    SetLabel(ChildAt(ChildAt(window, OutcomeWindow::DefeatLevelRow), OutcomeWindow::LevelLabel), "= " + std::to_string(LevelNumber()));
    if (waveBonus) {
        if (engine::GameObject* mark = ChildAt(ChildAt(window, OutcomeWindow::BonusRow), OutcomeWindow::BonusMark)) mark->SetActive(true);
        SetLabel(Listed(window, OutcomeWindow::WaveBonusLabel), "= " + std::to_string(CurrentWave));
    }
    AddDiamonds(reward);
}

// Does nothing with sound off or without an audio service. The cue is checked before the music
// stops, so a missing clip leaves the current music playing.
void GameManagerScr::PlayTune(int cue) {
    GeneralScr* general = _GeneralScr.get();
    if (general == nullptr || !general->isSound) return;
    audio::AudioManager* audio = world().service<audio::AudioManager>();
    if (audio == nullptr) return;
    if (cue >= static_cast<int>(general->Sounds.size()) || !general->Sounds[static_cast<std::size_t>(cue)]) {
        spdlog::error("wave director: no sound cue {}", cue);
        return;
    }
    audio->StopAllMusic();
    audio->PlayMusic(general->Sounds[static_cast<std::size_t>(cue)].value, 1.0f, false, true);
}

// May return null when no template is set. The helpers accept that, so the reward is still worked
// out and paid without a window.
engine::GameObject* GameManagerScr::OpenOutcome(const engine::TemplateRef& windowTemplate) {
    engine::GameObject* window = nullptr;
    if (windowTemplate) {
        window = UniScrs::CreateUIObject(world(), windowTemplate, 0, 0, 0, 0, 0, 0, 0);
    } else {
        spdlog::error("wave director: no window template to show");
    }
    CountTo(Listed(window, OutcomeWindow::KillsCounter), KilledZombies);
    // Integer division drops the remainder before the conversion: 29 kills give 0 and 59 give 1.
    AlmazesCollected = static_cast<float>(KilledZombies / kKillsPerDiamond);
    return window;
}

// Adds to the general controller's balance first, then stores the resulting balance, not the
// amount added. Without a store the balance changes only in the controller.
void GameManagerScr::AddDiamonds(std::int64_t diamonds) {
    GeneralScr* general = _GeneralScr.get();
    if (general == nullptr) return;
    general->AddAlmazes(diamonds);
    if (prefs::PrefStore* store = world().service<prefs::PrefStore>()) {
        store->SetInt(SaveKeys::Almazes.key, general->Almazes);
        store->Save();
    }
}

// ----- supply boxes -----

void GameManagerScr::BoxSpawn() {
    // Scheduled before anything can return, so a pause or a lack of allowed boxes skips one drop
    // without ending the chain.
    Invoke("BoxSpawn", world().random().Range(kBoxDelayMin, kBoxDelayMax));
    WhatSeeToSpawn.clear();
    WhatSeeToSpawnChance.clear();
    for (const BoxStat& box : Boxes) {
        if (box.StartWave > CurrentWave) continue;
        // Both lists grow together, so an index chosen from the weights also names the box.
        WhatSeeToSpawn.push_back(box);
        WhatSeeToSpawnChance.push_back(box.Chance);
    }
    BoxesWeights = WhatSeeToSpawnChance;
    SelectedBoxIdx = UniScrs::RandomWeightedChoose(world().random(), BoxesWeights);
    const bool paused = _GeneralScr && (_GeneralScr->isPaused || _GeneralScr->LevelHeld());
    // The empty-list test must stay ahead of the indexing below, since early waves may allow no
    // box.
    if (isWin || isDef || paused || WhatSeeToSpawn.empty()) return;
    const float x = static_cast<float>(world().random().Range(kBoxDropMinX, kBoxDropMaxX));
    UniScrs::CreateObject(world(), WhatSeeToSpawn[static_cast<std::size_t>(SelectedBoxIdx)].BoxObj, {x, kBoxDropY, 0}, 0,
                          false);
}

// ----- registration -----

GameManagerScr* GameManagerScr::Of(engine::World& world) { return SharedObjects::Get<GameManagerScr>(world, kObjectName); }

// Names passed to Invoke in this class must match a method entry here, so renaming one means
// changing both places.
void GameManagerScr::Register(engine::Registry& r) {
    r.Add<GameManagerScr>("GameManagerScr")
        .field("Boxes", &GameManagerScr::Boxes)
        .field("WavesFileName", &GameManagerScr::WavesFileName)
        .field("CurrentWave", &GameManagerScr::CurrentWave)
        .field("CurrentWaveObject", &GameManagerScr::CurrentWaveObject)
        .field("CurrentZombiesCountObject", &GameManagerScr::CurrentZombiesCountObject)
        .field("SumZombies", &GameManagerScr::SumZombies)
        .field("MaxSumZombies", &GameManagerScr::MaxSumZombies)
        .field("SpawnPoints", &GameManagerScr::SpawnPoints)
        .field("MaxWaves", &GameManagerScr::MaxWaves)
        .field("MaxObjects", &GameManagerScr::MaxObjects)
        .field("MaxDifficul", &GameManagerScr::MaxDifficul)
        .field("CountSpawnPoints", &GameManagerScr::CountSpawnPoints)
        .field("TimeToWave", &GameManagerScr::TimeToWave)
        .field("FailedObj", &GameManagerScr::FailedObj)
        .field("WinObj", &GameManagerScr::WinObj)
        .field("KilledZombies", &GameManagerScr::KilledZombies)
        .field("isWin", &GameManagerScr::isWin)
        .field("isDef", &GameManagerScr::isDef)
        .field("AlmazesCollected", &GameManagerScr::AlmazesCollected)
        .field("WavesError", &GameManagerScr::WavesError)
        .method("StartWave", &GameManagerScr::StartWave)
        .method("SetSpawns", &GameManagerScr::SetSpawns)
        .method("CheckWave", &GameManagerScr::CheckWave)
        .method("CheckTimeToWave", &GameManagerScr::CheckTimeToWave)
        .method("CheckHeroes", &GameManagerScr::CheckHeroes)
        .method("BoxSpawn", &GameManagerScr::BoxSpawn)
        .method("SendToClient", &GameManagerScr::SendToClient)
        .method("ClientWin", &GameManagerScr::ClientWin);
}

}  // namespace holdout
