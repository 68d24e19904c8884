#pragma once

#include "core/IniParser2.h"
#include "core/LanguageFollower.h"
#include "core/WaveStatus.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"
#include "toolkit/BluetoothWritePackage.h"
#include "waves/BoxStat.h"
#include "waves/SpawnPointScr.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

class GeneralScr;

/// The wave director on "GameManager": runs one level. It reads the level's wave table and drives
/// the wave clock (countdown, wave start handing the spawn points their quotas, the check that the
/// wave is over, the pause before the next one, the win after the last), watches the heroes for
/// the defeat, pays the diamonds of either outcome, drops supply boxes at random times and keeps
/// the labels "WaveTx" and "ZombiesTx" up to date.
///
/// On a two-device client it reads no table and runs no wave clock: the receiver writes its wave
/// fields and calls ClientWin; it still watches the heroes and drops boxes.
///
/// A wave table or level data that cannot be used is reported in the log and on the wave label,
/// and the level then runs without waves. The general controller reads it through WaveStatus.
class GameManagerScr : public engine::Component, public WaveStatus, public LanguageFollower {
public:
    /// The box kinds of the level.
    std::vector<BoxStat> Boxes;
    /// Name of the wave-table text resource.
    std::string WavesFileName = "WavesArray";
    /// The current (or next) wave, 1-based.
    std::int32_t CurrentWave = 1;
    /// The wave label "WaveTx" and the zombie label "ZombiesTx".
    engine::Ref<engine::GameObject> CurrentWaveObject;
    engine::Ref<engine::GameObject> CurrentZombiesCountObject;
    /// Zombies of the current wave not yet killed, as the active spawn points count them.
    std::int32_t SumZombies = 0;
    /// The wave's total for the zombie label; 0 while not fixed.
    std::int32_t MaxSumZombies = 0;
    /// The spawn points in activation order: wave w uses the first CountSpawnPoints[w - 1].
    std::vector<engine::Ref<engine::GameObject>> SpawnPoints;
    /// Their spawn-point components, same order; built on start.
    std::vector<engine::Ref<SpawnPointScr>> SpawnPointsScr;
    /// The wave table as read; null on a client or when it could not be read.
    std::shared_ptr<const IniParser2> Arrays;
    /// Number of waves of the level; 0 when the level runs without waves.
    std::int32_t MaxWaves = 0;
    /// The wave table's columns, entry w - 1 for wave w.
    std::vector<std::int32_t> MaxObjects;
    std::vector<std::int32_t> MaxDifficul;
    std::vector<std::int32_t> CountSpawnPoints;
    /// ZombToSpawn[k - 1]: the column of zombie kind k (Zomb1ToSpawn ... Zomb20ToSpawn).
    std::vector<std::vector<std::int32_t>> ZombToSpawn;
    /// Seconds before the next wave starts; 0 or below while a wave runs. The data's value is the
    /// delay before the first wave.
    std::int32_t TimeToWave = 1;
    /// The defeat and win windows.
    engine::TemplateRef FailedObj;
    engine::TemplateRef WinObj;
    /// Zombies destroyed in this level (the zombies count themselves).
    std::int32_t KilledZombies = 0;
    bool isWin = false;
    bool isDef = false;
    /// "GeneralObj" and its general controller.
    engine::Ref<engine::GameObject> General;
    engine::Ref<GeneralScr> _GeneralScr;
    /// A 9-byte message package, made on start.
    std::optional<BluetoothWritePackage> WritePackage;
    /// Scratch of the box drop: the kinds allowed at the current wave and their weights.
    std::vector<BoxStat> WhatSeeToSpawn;
    std::vector<float> WhatSeeToSpawnChance;
    std::vector<float> BoxesWeights;
    /// The defeat and win windows shown, if any.
    engine::Ref<engine::GameObject> FailedCreatedObj;
    engine::Ref<engine::GameObject> WinCreatedObj;
    /// KilledZombies / 30 (integer division): the base of the diamond reward.
    float AlmazesCollected = 0;
    /// What made the level run without waves; empty when the table and the spawn points are fine.
    std::string WavesError;

    void Start() override;
    /// A wave under way shows its word again.
    void RefreshTexts() override;

    // Scheduled by name.
    void StartWave();
    void SetSpawns();
    void CheckWave();
    void CheckTimeToWave();
    void CheckHeroes();
    void BoxSpawn();
    void SendToClient();

    /// The win on a two-device client, when the server reports it.
    void ClientWin();

    /// Whether at least one hero was alive at the last hero check.
    bool anyHeroAlive() const { return isHeroDied; }

    std::int32_t SecondsToWave() const override { return TimeToWave; }
    std::int32_t WaveNumber() const override { return CurrentWave; }
    std::int32_t ZombiesKilled() const override { return KilledZombies; }
    void SetDiamondsCollected(std::int32_t diamonds) override { AlmazesCollected = static_cast<float>(diamonds); }

    /// The name of its object in every level.
    static constexpr std::string_view kObjectName = "GameManager";
    /// The wave director of the scene, or nullptr; kept and found again as SharedObjects does.
    static GameManagerScr* Of(engine::World& world);
    static void Register(engine::Registry& r);

private:
    bool RunsWaves() const;
    /// The level waits behind the disconnect window.
    bool Held() const;
    bool ReadWaves();
    bool CheckLevelData();
    void FailWaves(const std::string& why);
    bool ValidWave() const;
    std::int32_t ActivePoints() const;
    std::int32_t CountZombies() const;
    void ShowWave();
    /// "Next wave in 13" in the player's language.
    std::string CountdownText() const;
    void ShowCountdown();
    void ShowZombies();
    void Win();
    void ShowWin(bool client);
    void Defeat();
    void PlayTune(int cue);
    /// Shows an outcome's window with its kill counter and works out the base of the reward.
    engine::GameObject* OpenOutcome(const engine::TemplateRef& windowTemplate);
    void AddDiamonds(std::int64_t diamonds);
    std::int32_t LevelNumber() const;

    std::int32_t SelectedBoxIdx = 0;
    std::vector<engine::Ref<engine::GameObject>> Heroes;
    std::vector<engine::GameObject*> heroScratch_;  // the heroes by tag, room kept between checks
    bool isHeroDied = false;
};

}  // namespace holdout
