#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Template.h"

#include <cstdint>
#include <string>

namespace holdout {

/// A stick of dynamite a spell throws: it flies in an arc for 0.72 s, lands with its fuse
/// burning (child 0), and 2 s later sets off a row of three blasts 150 units apart and 0.7 s
/// after one another: left, middle, right. With CountBooms above 1 another row follows 1.1 s
/// after each; after the last row the dynamite is gone. A pause on a single device holds a blast
/// back until the game goes on.
///
/// The thrower sets isRight and CountBooms between creation and the start. The blasts are hero
/// blasts (BoomObj carries a HeroBoomScr): each goes off as it starts, with its template's damage
/// and reach.
class ShashkaScr : public engine::Component {
public:
    /// Not read.
    std::int32_t Level = 1;
    /// Flight direction: true = towards +x.
    bool isRight = true;
    /// The blast made at each explosion.
    engine::TemplateRef BoomObj;
    /// Flight offsets from the start point (world units).
    float X = 0;
    float Y = 0;
    /// Start point of the arc: the throw point raised by the height of the arc's top.
    float StartX = 0;
    float StartY = 0;
    /// How far along x the arc peaks (world units); the peak is MinusY² / 500 above the throw.
    float MinusY = 180;
    /// Landed.
    bool isStop = false;
    /// Rows of three blasts still to come.
    std::int32_t CountBooms = 1;

    /// Flight along x per frame (world units), whatever the frame time.
    static constexpr float kStep = 10;
    /// Seconds of flight, of burning fuse, between the blasts of a row, and between rows.
    static constexpr float kFlight = 0.72f;
    static constexpr float kFuse = 2;
    static constexpr float kBlastGap = 0.7f;
    static constexpr float kRowGap = 1.1f;
    /// Seconds between the checks of a blast held back by a pause.
    static constexpr float kPauseRetry = 0.1f;
    /// Distance of the row's outer blasts from the middle one (world units).
    static constexpr float kBlastSpacing = 150;

    void Start() override;
    void Update() override;

    /// Lands and lights the fuse.
    void StopSh();
    /// The three blasts of a row.
    void Boom1();
    void Boom2();
    void Boom3();

    static void Register(engine::Registry& r);

private:
    void Blast(float dx);
    /// Paused on a single device, the named blast waits: it is called again a moment later.
    bool HeldBack(const std::string& blast);
};

}  // namespace holdout
