/*
 * Builds the four playable figures, from a table of looks to finished skeletons with animations
 * and muzzle positions. BuildHero takes one look and adds bones, slots, body polygons and weapon
 * polygons to the FigureBuilder, in that order, since each step refers to the one before. Body
 * parts go into the "default" skin, and each weapon gets a skin of its own that fills the same
 * slots. Animator then composes poses by measuring the bones already in the builder and bending
 * the arms to reach the gun. One index from 0 to 5 links weapon name, design, skin, animations and
 * muzzle.
 */
#include "tools/artgen/HeroArt.h"

#include "tools/artgen/BodyParts.h"
#include "tools/artgen/Palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace artgen {

namespace {

using P = Palette;
using Color = skeleton::Color;
using Design = WeaponArt::Design;

constexpr float kPi = std::numbers::pi_v<float>;

// The values of these three enums each pick one branch in DrawBody. A new value needs a case
// there, otherwise its slot names an attachment that no skin provides.
enum class Headgear { Helmet, Cap, Visor, Headband };
enum class BackGear { Pack, MedBag, Generator, Scarf };
enum class Badge { Pouches, Cross, Stripe, Sash };

// Everything that sets one hero apart from the others. The colours have no default here, so each
// entry in Looks sets all twelve; the sizes and kinds fall back to the values below.
struct Look {
    std::string name;
    HumanoidRig::Proportions body;
    /// Front-to-back width of the torso, and of the arms and legs.
    float depth = 19, armWidth = 7, legWidth = 9;
    Color skin, hair, shirt, sleeve, forearm, pants, boots, vest, belt, gear, back, badge;
    Headgear headgear = Headgear::Helmet;
    BackGear backGear = BackGear::Pack;
    Badge badgeKind = Badge::Pouches;
    float weaponScale = 1;
};

// Darkens the limbs on the side away from the viewer, so they separate from the near ones of the
// same colour.
Color Far(Color c) { return P::Shade(c, 0.72f); }

// The order counts: Build numbers the entries from 1 and uses that number to choose the row of
// weapons.
std::vector<Look> Looks() {
    std::vector<Look> looks;
    {
        // A block of its own gives each hero a fresh Look, so a value set for one cannot leak into
        // the next.
        Look l;
        l.name = "Hero1";
        // Designated initialisers must follow the order in which Proportions declares its members.
        l.body = {.thigh = 24, .shin = 22, .ankle = 5, .foot = 13, .torso = 34, .neck = 3, .headRadius = 11,
                  .upperArm = 18, .forearm = 17, .shoulderX = 2, .shoulderY = 30, .legSpread = 2};
        l.depth = 19;
        l.skin = P::kSkinTan;
        l.hair = P::kHair;
        l.shirt = P::kSoldierGreen;
        l.sleeve = P::kSoldierGreen;
        l.forearm = P::kSoldierGreen;
        l.pants = P::kSoldierDark;
        l.boots = P::kBoot;
        l.vest = P::kSoldierTan;
        l.belt = P::Shade(P::kSoldierTan, 0.6f);
        l.gear = P::Shade(P::kSoldierGreen, 0.85f);
        l.back = P::Shade(P::kSoldierTan, 0.8f);
        l.badge = P::Shade(P::kSoldierTan, 0.75f);
        l.headgear = Headgear::Helmet;
        l.backGear = BackGear::Pack;
        l.badgeKind = Badge::Pouches;
        looks.push_back(l);
    }
    {
        Look l;
        l.name = "Hero2";
        l.body = {.thigh = 23, .shin = 21.5f, .ankle = 5, .foot = 12, .torso = 33, .neck = 3, .headRadius = 11,
                  .upperArm = 17.5f, .forearm = 17, .shoulderX = 2, .shoulderY = 29, .legSpread = 2};
        l.depth = 18;
        l.armWidth = 6.5f;
        l.legWidth = 8.5f;
        l.skin = P::kSkinLight;
        l.hair = P::kHairBlond;
        l.shirt = P::kMedicTeal;
        l.sleeve = P::kMedicTeal;
        l.forearm = P::kSkinLight;
        l.pants = P::Shade(P::kMedicTeal, 0.7f);
        l.boots = P::kMedicWhite;
        l.vest = P::kMedicWhite;
        l.belt = P::Shade(P::kMedicTeal, 0.5f);
        l.gear = P::kMedicWhite;
        l.back = P::kMedicWhite;
        l.badge = P::kMedicRed;
        l.headgear = Headgear::Cap;
        l.backGear = BackGear::MedBag;
        l.badgeKind = Badge::Cross;
        looks.push_back(l);
    }
    {
        Look l;
        l.name = "Hero3";
        l.body = {.thigh = 26, .shin = 24, .ankle = 6, .foot = 15, .torso = 40, .neck = 3, .headRadius = 12.5f,
                  .upperArm = 21, .forearm = 19.5f, .shoulderX = 3, .shoulderY = 35, .legSpread = 3};
        l.depth = 27;
        l.armWidth = 9.5f;
        l.legWidth = 11.5f;
        l.skin = P::kSkinDark;
        l.hair = P::kInk;
        l.shirt = P::kHeavyBlue;
        l.sleeve = P::kHeavyNavy;
        l.forearm = P::kHeavyBlue;
        l.pants = P::kHeavyNavy;
        l.boots = P::kBoot;
        l.vest = P::Shade(P::kHeavyBlue, 1.25f);
        l.belt = P::kHeavyYellow;
        l.gear = P::kHeavyBlue;
        l.back = P::kSteel;
        l.badge = P::kHeavyYellow;
        l.headgear = Headgear::Visor;
        l.backGear = BackGear::Generator;
        l.badgeKind = Badge::Stripe;
        // Larger hands and arms get a larger gun; the scale goes to WeaponArt::Draw for all six
        // weapons of this hero.
        l.weaponScale = 1.15f;
        looks.push_back(l);
    }
    {
        Look l;
        l.name = "Hero4";
        l.body = {.thigh = 25, .shin = 23.5f, .ankle = 5, .foot = 12, .torso = 32, .neck = 3.5f, .headRadius = 10.5f,
                  .upperArm = 18, .forearm = 17.5f, .shoulderX = 2, .shoulderY = 28.5f, .legSpread = 2};
        l.depth = 16;
        l.armWidth = 6;
        l.legWidth = 8;
        l.skin = P::kSkinLight;
        l.hair = P::kHairBlond;
        l.shirt = P::kAgileRed;
        l.sleeve = P::kAgileRed;
        l.forearm = P::kAgileBlack;
        l.pants = P::kAgileBlack;
        l.boots = P::Shade(P::kAgileRed, 0.6f);
        l.vest = P::Shade(P::kAgileRed, 0.75f);
        l.belt = P::kAgileGold;
        l.gear = P::kAgileGold;
        l.back = P::kAgileGold;
        l.badge = P::kAgileGold;
        l.headgear = Headgear::Headband;
        l.backGear = BackGear::Scarf;
        l.badgeKind = Badge::Sash;
        looks.push_back(l);
    }
    return looks;
}

/// Slots back to front: far limbs, back gear, torso, near leg, head, weapon, near arm.
void AddSlots(FigureBuilder& f) {
    // Slot names double as keys: DrawBody assembles "arm" + side + "1" and the like, and Attach
    // throws if a name here doesn't match.
    f.Slot("shadow", "root", "shadow");
    f.Slot("armB1", "armB1", "sleeve");
    f.Slot("armB2", "armB2", "forearm");
    f.Slot("handB", "handB", "fist");
    f.Slot("legB1", "legB1", "thigh");
    f.Slot("legB2", "legB2", "shin");
    f.Slot("footB", "footB", "boot");
    f.Slot("pack", "torso", "pack");
    f.Slot("torso", "torso", "torso");
    f.Slot("vest", "torso", "vest");
    f.Slot("badge", "torso", "badge");
    f.Slot("legF1", "legF1", "thigh");
    f.Slot("legF2", "legF2", "shin");
    f.Slot("footF", "footF", "boot");
    // The belt hangs on the hip, not the torso, so it stays level with the legs when the upper
    // body leans.
    f.Slot("belt", "hip", "belt");
    f.Slot("hair", "head", "hair");
    f.Slot("head", "head", "head");
    f.Slot("gear", "head", "gear");
    f.Slot("eye", "head", "eye");
    f.Slot("gun1", "weapon", "gun");
    f.Slot("gun2", "weapon", "gun_detail");
    f.Slot("gun3", "weapon", "gun_accent");
    // Starts empty, so no flash is seen until a Shoot animation shows the attachment.
    f.Slot("flash", "weapon", "");
    // The near arm comes after the gun so that its fist covers the grip.
    f.Slot("armF1", "armF1", "sleeve");
    f.Slot("armF2", "armF2", "forearm");
    f.Slot("handF", "handF", "fist");
}

void DrawBody(FigureBuilder& f, const Look& l) {
    const auto& b = l.body;
    const float d = l.depth, r = b.headRadius;
    f.Attach("default", "shadow", "shadow", Shapes::Ellipse(0, 0, d * 1.3f, 4, 16), P::kShadow);
    // Both sides get the same outlines; the far side just gets darker tones.
    for (char side : {'B', 'F'}) {
        const bool far = side == 'B';
        const auto tone = [far](Color c) { return far ? Far(c) : c; };
        const std::string s(1, side);
        // The near sleeve is a shade darker than the shirt so that the arm stands out against the chest.
        f.Attach("default", "arm" + s + "1", "sleeve", Shapes::Limb(b.upperArm, l.armWidth * 1.15f, l.armWidth),
                 far ? Far(l.sleeve) : P::Shade(l.sleeve, 0.86f));
        // Each limb piece begins with the width at which the one above it ends. For an armWidth of
        // 7 the arm goes from 8.05 to 7 at the elbow and to 5.95 at the wrist, with no step at the
        // joint.
        f.Attach("default", "arm" + s + "2", "forearm",
                 Shapes::Limb(b.forearm, l.armWidth, l.armWidth * 0.85f), tone(l.forearm));
        f.Attach("default", "hand" + s, "fist", Shapes::Ellipse(1.5f, 0, l.armWidth * 0.62f, l.armWidth * 0.6f, 10),
                 tone(l.skin));
        f.Attach("default", "leg" + s + "1", "thigh", Shapes::Limb(b.thigh, l.legWidth * 1.2f, l.legWidth),
                 tone(l.pants));
        // One unit longer than the bone, so the shin runs into the boot, whose top edge lies 2
        // above the ankle.
        f.Attach("default", "leg" + s + "2", "shin", Shapes::Limb(b.shin + 1, l.legWidth, l.legWidth * 0.85f),
                 tone(l.pants));
        f.Attach("default", "foot" + s, "boot", BodyParts::Boot(b, l.legWidth), tone(l.boots));
    }
    const float top = b.torso;
    f.Attach("default", "torso", "torso", BodyParts::Torso(d, top), l.shirt);
    // Spans 30 to 86 percent of the torso height, which for a torso of 34 is y = 10.2 to 29.2, so
    // the shirt shows above and below.
    f.Attach("default", "vest", "vest",
             {{-d / 2 + 1, top * 0.3f}, {d / 2 + 1.2f, top * 0.3f}, {d / 2 + 1.6f, top * 0.78f},
              {d / 2 - 2, top * 0.86f}, {-d / 2 + 1, top * 0.84f}},
             l.vest);
    switch (l.badgeKind) {
    case Badge::Pouches:
        f.Attach("default", "badge", "badge", Shapes::RoundRect(d / 2 - 6, top * 0.34f, 7, 7, 1.5f), l.badge);
        break;
    case Badge::Cross:
        f.Attach("default", "badge", "badge", BodyParts::Cross(d * 0.12f, top * 0.57f, 9), l.badge);
        break;
    case Badge::Stripe:
        f.Attach("default", "badge", "badge", Shapes::Rect(-d / 2 + 1, top * 0.5f, d + 0.8f, 4), l.badge);
        break;
    case Badge::Sash:
        f.Attach("default", "badge", "badge",
                 {{-d / 2, top * 0.9f}, {-d / 2 + 4, top * 0.95f}, {d / 2 + 1.5f, top * 0.15f},
                  {d / 2 - 2, top * 0.05f}},
                 l.badge);
        break;
    }
    switch (l.backGear) {
    case BackGear::Pack:
        // The pack slot lies behind the torso. A box that starts 9 behind the back and is 11 wide
        // tucks 2 units under it; the other two boxes keep the same overlap with 8 and 10, and 11
        // and 13.
        f.Attach("default", "pack", "pack", Shapes::RoundRect(-d / 2 - 9, top * 0.25f, 11, top * 0.62f, 3), l.back);
        break;
    case BackGear::MedBag:
        f.Attach("default", "pack", "pack", Shapes::RoundRect(-d / 2 - 8, top * 0.2f, 10, top * 0.5f, 2.5f), l.back);
        break;
    case BackGear::Generator:
        f.Attach("default", "pack", "pack", Shapes::RoundRect(-d / 2 - 11, top * 0.12f, 13, top * 0.82f, 3), l.back);
        break;
    case BackGear::Scarf:
        f.Attach("default", "pack", "pack",
                 {{-d / 2 + 3, top + 2}, {-d / 2 - 10, top - 3}, {-d / 2 - 19, top - 12}, {-d / 2 - 11, top - 9},
                  {-d / 2 - 1, top - 6}},
                 l.back);
        break;
    }
    // Covers y = -4 to 1 on the hip and so hides the lower edge of the torso, which ends at -3.
    f.Attach("default", "belt", "belt", Shapes::Rect(-d / 2 - 0.5f, -4, d + 1.5f, 5), l.belt);

    // The hair slot lies behind the head and shows just where it sticks out. With r = 11 it
    // reaches back to x = -12.3 and the head to -9.1, which leaves a rim of about 3 units at the
    // back of the skull.
    f.Attach("default", "hair", "hair", Shapes::Ellipse(-1.5f, r + 0.5f, r * 0.98f, r * 0.95f, 16), l.hair);
    f.Attach("default", "head", "head", BodyParts::Head(r), l.skin);
    switch (l.headgear) {
    case Headgear::Helmet:
        f.Attach("default", "eye", "eye", Shapes::Ellipse(r * 0.55f, r * 0.78f, 1.5f, 1.9f, 8), P::kInk);
        f.Attach("default", "gear", "gear", BodyParts::Dome(0.5f, r * 1.15f, r + 2.2f, 2.5f, 1.5f, 2.5f), l.gear);
        break;
    case Headgear::Cap:
        f.Attach("default", "eye", "eye", Shapes::Ellipse(r * 0.55f, r * 0.85f, 1.5f, 1.9f, 8), P::kInk);
        f.Attach("default", "gear", "gear", BodyParts::Dome(0, r * 1.2f, r * 0.95f, 7, 0.5f, 2), l.gear);
        break;
    case Headgear::Visor:
        f.Attach("default", "gear", "gear", BodyParts::Dome(0, r * 0.75f, r + 2, 0.5f, 1.5f, 5), l.gear);
        // The eye slot is drawn over the gear slot, so this hero uses it for the face plate in
        // place of an eye.
        f.Attach("default", "eye", "eye", Shapes::RoundRect(r * 0.15f, r * 0.55f, r * 1.05f, r * 0.55f, 2),
                 P::Shade(P::kHeavyNavy, 0.6f));
        break;
    case Headgear::Headband: {
        f.Attach("default", "eye", "eye", Shapes::Ellipse(r * 0.55f, r * 0.85f, 1.4f, 1.8f, 8), P::kInk);
        const float y0 = r * 1.3f;
        // The points beyond -r form the loose ends of the band, trailing up to 11 units behind the
        // head.
        f.Attach("default", "gear", "gear",
                 {{r + 0.2f, y0}, {r - 0.2f, y0 + 3.5f}, {-r + 1, y0 + 3.5f}, {-r - 8, y0 + 1}, {-r - 11, y0 - 5},
                  {-r - 6, y0 - 2.5f}, {-r + 1, y0}},
                 l.gear);
        break;
    }
    }
}

/// Puts one weapon drawing into skin.
void DrawWeapon(FigureBuilder& f, const std::string& skin, const WeaponArt::Drawing& w) {
    // The attachment names are the same in every weapon skin. Changing the skin therefore swaps
    // the gun while the slots and the flash keys of the animations stay as they are.
    static const std::array<std::pair<const char*, const char*>, 3> parts = {
        {{"gun1", "gun"}, {"gun2", "gun_detail"}, {"gun3", "gun_accent"}}};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        f.Attach(skin, parts[i].first, parts[i].second, w.parts[i].outline, w.parts[i].color);
    }
    f.Attach(skin, "flash", "flash", w.flash.outline, w.flash.color);
}

/// Builds the animations of one hero.
class Animator {
public:
    // Keeps references, so the builder and the rig must outlive the animator. The bones, including
    // "weapon", have to be in the builder before a pose is asked for.
    Animator(FigureBuilder& f, const HumanoidRig& rig) : f_(f), rig_(rig) {}

    /// The weapon bone where w's hold puts it, turned by angle and pushed back by kick, with both hands on it.
    Pose Hold(const WeaponArt::Drawing& w, float angle = 0, float kick = 0, float freeArmSwing = 0) const {
        Pose pose;
        const float c = std::cos(angle * kPi / 180), s = std::sin(angle * kPi / 180);
        // The kick runs backwards along the barrel, so it follows the angle: at 0 degrees a kick
        // of 4 moves the gun 4 to the left. A negative kick, as in the death poses, slides it
        // forwards.
        pose.Move("weapon", w.hold.x - kick * c, w.hold.y - kick * s);
        pose.Rotate("weapon", angle);
        // Measured within the torso, the frame the weapon bone hangs in, so the arms fit the gun
        // whatever the hips and the torso do in the rest of the pose.
        const auto place = f_.Place("weapon", pose, "torso");
        pose.Merge(rig_.Reach(f_, 'F', place.Apply({0, 0}), place.Angle()));
        if (w.twoHanded) {
            pose.Merge(rig_.Reach(f_, 'B', place.Apply(w.foreGrip), place.Angle()));
        } else {
            // With a one-handed gun the far arm gets fixed angles plus the swing. A two-handed gun
            // ignores freeArmSwing, because both hands are tied to it.
            pose.Rotate("armB1", 20 + freeArmSwing);
            pose.Rotate("armB2", 55);
            pose.Rotate("handB", 0);
        }
        return pose;
    }

    // Legs apart by the same angle to the front and the back. The hip shift is worked out last
    // because GroundOffset needs the leg angles that are already in the pose.
    Pose Stance(float spread) const {
        Pose pose = HumanoidRig::Leg('F', spread, 4).Merge(HumanoidRig::Leg('B', -spread, 4));
        pose.Move("hip", 0, rig_.GroundOffset(pose));
        return pose;
    }

    Motion Stand(const WeaponArt::Drawing& w) const {
        Motion m(1.6f);
        for (int i = 0; i <= 4; ++i) {
            // Five keys at quarter steps: the sine gives 0, 1, 0, -1, 0, so the first and last
            // pose agree and the loop has no jump.
            const float t = static_cast<float>(i) / 4.0f;
            const float breath = std::sin(2 * kPi * t);
            Pose pose = Stance(7);
            // The hip sinks by 0, 0.3, 0.6, 0.3, 0 over the breath, on top of the shift that puts
            // the feet on the ground.
            pose.Move("hip", 0, rig_.GroundOffset(pose) - 0.6f * (0.5f - 0.5f * std::cos(2 * kPi * t)));
            pose.Rotate("torso", 1.2f * breath);
            pose.Rotate("head", -1.5f * breath);
            // The weapon hangs on the torso, so turning it by the opposite angle keeps the barrel
            // level while the chest moves.
            pose.Merge(Hold(w, -1.2f * breath));
            m.Key(1.6f * t, pose);
        }
        return m;
    }

    /// Walking (frozen) and running share one gait of different strength.
    Motion Gait(const WeaponArt::Drawing& w, float duration, float stride, float lift, float bob, float lean) const {
        Motion m(duration);
        constexpr int kSteps = 8;
        for (int i = 0; i <= kSteps; ++i) {
            // The modulo makes the ninth key use phase 0 again, so the cycle closes exactly at its
            // end.
            const float phase = static_cast<float>(i % kSteps) / kSteps;
            Pose pose = rig_.Gait(phase, stride, lift, bob);
            // The cosine runs twice per cycle, once for each footfall. With a lean of -7 the torso
            // swings between -5.8 and -8.2 degrees; negative angles tip it forwards, as the figure
            // faces +x.
            const float sway = lean + 1.2f * std::cos(4 * kPi * phase);
            pose.Rotate("torso", sway);
            pose.Rotate("head", -sway * 0.6f);
            // Turning the gun by -sway cancels the lean, so the hero aims straight while running.
            // A free arm swings 35 degrees either way about its 20.
            pose.Merge(Hold(w, -sway, 0, 35 * std::sin(2 * kPi * phase)));
            m.Key(duration * static_cast<float>(i) / kSteps, pose);
        }
        return m;
    }

    /// The overlay of one shot: it keys only the weapon and the arms, so the legs keep running underneath.
    Motion Shoot(const WeaponArt::Drawing& w, float duration) const {
        Motion m(duration);
        // The first key already holds the full recoil, so the shot kicks at once. Half of it is
        // gone after 30 percent of the time, and the last key is the plain hold, from which the
        // next shot can start.
        m.Key(0, Hold(w, w.climb, w.kick));
        m.Key(duration * 0.3f, Hold(w, w.climb * 0.5f, w.kick * 0.5f));
        m.Key(duration, Hold(w));
        m.Show("flash", 0, "flash");
        // The flash goes out after 0.07 s, or earlier in the shortest overlays: 0.15 s gives 0.06.
        m.Show("flash", std::min(0.07f, duration * 0.4f), std::nullopt);
        return m;
    }

    /// Knocked backwards onto the back: the death of the light weapons. last receives the final pose.
    Motion DieBackwards(const WeaponArt::Drawing& w, Pose& last) const {
        const auto& b = rig_.proportions();
        // Hip movement is an offset from the setup pose, so this lowers the hip from its standing
        // height to 10 units above the ground, about half the thickness of a lying body.
        const float lying = 10 - b.hipHeight();
        Motion m(0.8f);
        Pose start = Stance(7).Merge(Hold(w));
        m.Key(0, start);
        // In this pose the feet still carry the body, so the hip height comes from GroundOffset.
        // From the next pose on the body is in the air or lying, and the height is set by hand.
        Pose hit = HumanoidRig::Leg('F', 15, 12).Merge(HumanoidRig::Leg('B', -4, 8));
        hit.Move("hip", -3, rig_.GroundOffset(hit));
        hit.Rotate("hip", 4).Rotate("torso", 16).Rotate("head", 16).Merge(Hold(w, 18, 4));
        m.Key(0.12f, hit);
        Pose fall = HumanoidRig::Leg('F', 55, 70).Merge(HumanoidRig::Leg('B', 35, 45));
        fall.Move("hip", -12, lying * 0.55f).Rotate("hip", 45).Rotate("torso", 6).Rotate("head", 12);
        fall.Merge(Hold(w, 35, 2));
        m.Key(0.38f, fall);
        Pose down = HumanoidRig::Leg('F', 35, 40).Merge(HumanoidRig::Leg('B', 12, 22));
        // Turns 3 degrees past flat and comes back to 90 in the last pose, which makes the body
        // settle after the impact.
        down.Move("hip", -24, lying).Rotate("hip", 93).Rotate("torso", 0).Rotate("head", 8);
        down.Merge(Hold(w, 8, -4));
        m.Key(0.62f, down);
        Pose rest = HumanoidRig::Leg('F', 18, 22).Merge(HumanoidRig::Leg('B', 6, 12));
        rest.Move("hip", -25, lying).Rotate("hip", 90).Rotate("torso", 0).Rotate("head", 5);
        rest.Merge(Hold(w, 5, -6));
        m.Key(0.8f, rest);
        // Hands the end pose to the caller, which builds "Dead" from it, so a body shown later
        // lies just as this animation left it.
        last = rest;
        return m;
    }

    /// Knees buckle, then face down: the death of the long guns.
    Motion DieForwards(const WeaponArt::Drawing& w) const {
        const auto& b = rig_.proportions();
        const float lying = 10 - b.hipHeight();
        Motion m(0.9f);
        m.Key(0, Stance(7).Merge(Hold(w)));
        // The feet stay on the ground in this pose and the next, so both take the hip height from
        // GroundOffset while the knees fold.
        Pose sag = HumanoidRig::Leg('F', 35, 60).Merge(HumanoidRig::Leg('B', -8, 50));
        sag.Move("hip", 2, rig_.GroundOffset(sag)).Rotate("torso", -14).Rotate("head", -12).Merge(Hold(w, -10));
        m.Key(0.18f, sag);
        Pose kneel = HumanoidRig::Leg('F', 70, 95).Merge(HumanoidRig::Leg('B', 5, 100));
        kneel.Move("hip", 4, rig_.GroundOffset(kneel)).Rotate("torso", -32).Rotate("head", -8);
        kneel.Merge(Hold(w, -30, 0));
        m.Key(0.42f, kneel);
        Pose topple = HumanoidRig::Leg('F', -5, 45).Merge(HumanoidRig::Leg('B', -15, 40));
        // The fall itself: the hip turns by -88 and drops to the lying height, and the torso goes
        // from -32 back to 0 so that the body stretches out. The gun turns further down relative
        // to the torso, from -30 to -60 and then -70.
        topple.Move("hip", 10, lying).Rotate("hip", -88).Rotate("torso", 0).Rotate("head", -4);
        topple.Merge(Hold(w, -60, -6));
        m.Key(0.7f, topple);
        Pose rest = HumanoidRig::Leg('F', -4, 20).Merge(HumanoidRig::Leg('B', -8, 25));
        rest.Move("hip", 12, lying).Rotate("hip", -90).Rotate("torso", 0).Rotate("head", 6);
        rest.Merge(Hold(w, -70, -8));
        m.Key(0.9f, rest);
        return m;
    }

    // Takes the standing pose without breath or recoil and maps the muzzle point from weapon space
    // to skeleton space. The result therefore fits a level gun at rest, not a moment in a run or a
    // shot.
    skeleton::Point Muzzle(const WeaponArt::Drawing& w) const {
        Pose pose = Stance(7).Merge(Hold(w));
        return f_.Place("weapon", pose).Apply(w.muzzle);
    }

private:
    FigureBuilder& f_;
    const HumanoidRig& rig_;
};

/// Seconds of one shot overlay per design: quick for the rapid-fire guns, long for the launcher.
float ShotDuration(Design d) {
    switch (d) {
    case Design::Smg:
    case Design::MachineGun: return 0.15f;
    case Design::Revolver:
    case Design::RayGun:
    case Design::Flamer: return 0.25f;
    case Design::Shotgun:
    case Design::Rifle:
    case Design::TripleGun:
    case Design::Sniper: return 0.35f;
    case Design::Launcher: return 0.45f;
    }
    // The switch has no default, so a design that is added without a case ends up with this
    // duration.
    return 0.25f;
}

// The animator and the rig live only as long as this call. That is enough, because the figure
// stores finished motions and the muzzles are plain points.
HeroArt::Hero BuildHero(const Look& l, int kind) {
    HeroArt::Hero hero;
    hero.name = l.name;
    FigureBuilder& f = hero.figure;
    const HumanoidRig rig(l.body);
    rig.AddBones(f);
    // Comes after AddBones because its parent must exist. It sits at the shoulder, so the hold of
    // a weapon is an offset from there.
    f.Bone("weapon", "torso", l.body.shoulderX, l.body.shoulderY, 0, 30);
    AddSlots(f);
    DrawBody(f, l);

    std::array<WeaponArt::Drawing, 6> weapons;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        weapons[i] = WeaponArt::Draw(HeroArt::Weapons(kind)[i], l.weaponScale);
        DrawWeapon(f, HeroArt::WeaponNames()[i], weapons[i]);
    }
    // A hero that never switched weapons holds the sidearm.
    DrawWeapon(f, "default", weapons[0]);

    const Animator a(f, rig);
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const std::string& w = HeroArt::WeaponNames()[i];
        f.Animation("Stand_" + w, a.Stand(weapons[i]));
        // Run and Walk differ just in these numbers: 0.4 s against 0.9 s per cycle, with longer
        // strides, higher feet and more lean for running.
        f.Animation("Run_" + w, a.Gait(weapons[i], 0.4f, 32, 55, 3, -7));
        f.Animation("Walk_" + w, a.Gait(weapons[i], 0.9f, 20, 30, 1, -3));
        f.Animation("Shoot_" + w, a.Shoot(weapons[i], ShotDuration(HeroArt::Weapons(kind)[i])));
        hero.muzzles[i] = a.Muzzle(weapons[i]);
    }
    // The plain names are what the copy of the other device's hero plays, whatever weapon it shows.
    f.Animation("Stand", a.Stand(weapons[1]));
    f.Animation("Walk", a.Gait(weapons[1], 0.9f, 20, 30, 1, -3));
    f.Animation("Run", a.Gait(weapons[1], 0.4f, 32, 55, 3, -7));
    Pose last;
    // Must come before "Dead", since this call fills last; an empty pose there would leave the
    // figure in its setup stance.
    f.Animation("Die", a.DieBackwards(weapons[1], last));
    f.Animation("Die_vintovka", a.DieForwards(weapons[2]));
    Motion dead(1);
    // A single key holds the pose for the whole second.
    dead.Key(0, last);
    f.Animation("Dead", dead);
    return hero;
}

}  // namespace

// The names serve as skin names and as endings of animation names, so a change here renames both.
// Their order is the weapon index used throughout.
const std::array<std::string, 6>& HeroArt::WeaponNames() {
    static const std::array<std::string, 6> names = {"Revolver", "Automat", "Vintovka", "Pulemet", "Blaster",
                                                     "Bazuka"};
    return names;
}

// Column i goes with WeaponNames()[i], though name and design may differ: for kind 3 the second
// weapon is called "Automat" and drawn as a shotgun.
const std::array<WeaponArt::Design, 6>& HeroArt::Weapons(int kind) {
    // Fans get wide-mouthed guns, bursts a flamethrower, the ray a ray gun and heavy shots a launcher.
    static const std::array<std::array<Design, 6>, 4> designs = {{
        {Design::Revolver, Design::Smg, Design::Shotgun, Design::MachineGun, Design::Sniper, Design::Launcher},
        {Design::Revolver, Design::Smg, Design::Shotgun, Design::MachineGun, Design::Flamer, Design::TripleGun},
        {Design::Revolver, Design::Shotgun, Design::Rifle, Design::Flamer, Design::RayGun, Design::Launcher},
        {Design::Revolver, Design::Smg, Design::Shotgun, Design::MachineGun, Design::TripleGun, Design::Launcher},
    }};
    // Clamping first means a kind out of range takes the nearest row, 0 the first and 9 the last,
    // and at() cannot throw.
    return designs.at(static_cast<std::size_t>(std::clamp(kind, 1, 4) - 1));
}

std::vector<HeroArt::Hero> HeroArt::Build() {
    std::vector<Hero> heroes;
    int kind = 1;
    for (const Look& l : Looks()) {
        // The counter moves in step with Looks, so the first look gets kind 1 and with it the
        // first row of designs.
        heroes.push_back(BuildHero(l, kind++));
    }
    return heroes;
}

}  // namespace artgen
