/*
 * Turns a table of looks into jointed zombie figures with their drawings and animations. For each
 * Look, BuildZombie adds the bones, then the slots, then the outlines, and only then lets an
 * Animator work out the motions from the same Look and rig. The figure is drawn and posed facing
 * right throughout and mirrored as the last step. Optional features such as the glow, belly, sac
 * and armour are tested separately where slots are added, where outlines are drawn and where
 * motions are decorated, so those conditions have to stay in step.
 */
#include "tools/artgen/ZombieArt.h"

#include "tools/artgen/BodyParts.h"
#include "tools/artgen/HumanoidRig.h"
#include "tools/artgen/Palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace artgen {

namespace {

using P = Palette;
using Color = skeleton::Color;

constexpr float kPi = std::numbers::pi_v<float>;

// The way a look attacks; Animator::Attack has one case for each. That method hides this name
// inside Animator, yet Attack::Claw still compiles there, because a name before :: is looked up
// among types and namespaces only.
enum class Attack { Claw, Smash, Spit, Swell };
// Shares its name with the function Headwear further down. After that function is declared,
// Headwear::Cap still means the enumerator, but a variable of this type would have to be written
// with "enum Headwear".
enum class Headwear { Tufts, Bald, Cap, PoliceCap, Mohawk, Hood, Bun, LongHair, Helmet };
// Picks the glow colour and the added slots; Acid and Frost also pick the colour of a sac.
enum class Extra { None, Acid, Fire, Frost };

/// What one look wears; kinds with random looks have several.
struct Outfit {
    // The skin the outfit is drawn into. The tables fill this struct by position, so moving a
    // field would silently swap colours.
    std::string skin;
    // Shins have a colour of their own so that trousers can end at the knee: an outfit with bare
    // shins passes a skin colour here.
    Color shirt, pants, shins, shoes, hair;
    Headwear headwear = Headwear::Tufts;
    // When true, the foot takes the look's skin colour and the shoes colour is ignored.
    bool bareFeet = false;
};

struct Look {
    std::string name;
    HumanoidRig::Proportions body;
    // Thicknesses in units, not scaled by Body, so a bigger look has to set them itself. depth is
    // the front-to-back size of the torso and also sets the width of shirt, shadow and glow. A
    // belly of 0 means that no belly is drawn.
    float depth = 19, armWidth = 7, legWidth = 9, belly = 0;
    Color skin = P::kZombieSkin, eye = P::kZombieEye;
    std::vector<Outfit> outfits;
    Extra extra = Extra::None;
    Attack attack = Attack::Claw;
    bool armour = false, sac = false, spots = false;
    /// Walking: seconds a cycle, thigh swing, knee lift, forward lean; limping drags the far leg.
    float walk = 1.0f, stride = 24, lift = 30, lean = -12;
    bool limp = true;
    // Seconds: the length of the attack and the moment in it when the blow lands. strike must lie
    // between 0 and attackTime, because Animator::Attack places its keys at fractions of the time
    // before and after it.
    float attackTime = 0.8f, strike = 0.5f;
};

// Every length of the rig grows by the same factor, so 0.78 gives a head radius of 8.97 and a
// torso of 26.52. Designated initialisers have to follow the order in which Proportions declares
// its fields.
HumanoidRig::Proportions Body(float s) {
    return {.thigh = 24 * s, .shin = 22 * s, .ankle = 5 * s, .foot = 13 * s, .torso = 34 * s, .neck = 2 * s,
            .headRadius = 11.5f * s, .upperArm = 19 * s, .forearm = 18 * s, .shoulderX = 2 * s,
            .shoulderY = 30 * s, .legSpread = 2 * s};
}

// The single outfit of a look without random clothes. Shins get the trouser colour and feet get
// boots; a look that wants bare legs changes outfits[0] afterwards.
Outfit Rags(Color shirt, Color pants, Headwear headwear = Headwear::Tufts, Color hair = P::kHair) {
    return {"default", shirt, pants, pants, P::kBoot, hair, headwear, false};
}

// Each block starts from a fresh Look and sets only what differs from the defaults. The order here
// is the order in which Build returns the zombies.
std::vector<Look> Looks() {
    std::vector<Look> looks;
    {
        Look l;
        l.name = "Zombie1";
        l.body = Body(1);
        // The first outfit is also the one drawn into the "default" skin, so its place in the list
        // matters.
        l.outfits = {
            {"Worker", P::kRagOchre, P::kRagBlue, P::kRagBlue, P::kBoot, P::kHair, Headwear::Cap, false},
            {"Office", P::Shade(P::kRagGrey, 1.5f), P::Shade(P::kRagGrey, 0.6f), P::Shade(P::kRagGrey, 0.6f),
             P::kInk, P::kHair, Headwear::Tufts, false},
            {"Police", P::Shade(P::kRagBlue, 1.15f), P::Shade(P::kRagBlue, 0.6f), P::Shade(P::kRagBlue, 0.6f),
             P::kInk, P::kHair, Headwear::PoliceCap, false},
            {"Tourist", P::kRagRed, P::kRagBrown, P::kZombieSkin, P::kRagBrown, P::kHairBlond, Headwear::Bald,
             true},
        };
        looks.push_back(l);
    }
    {
        Look l;
        l.name = "Zombie2";
        l.body = Body(0.78f);
        l.depth = 14;
        l.armWidth = 5.5f;
        l.legWidth = 6.5f;
        l.skin = P::kZombieSkinPale;
        l.outfits = {Rags(P::kRagPurple, P::Shade(P::kRagGrey, 0.7f), Headwear::Tufts, P::kRagBrown)};
        // Shins and feet both have to be changed, and the shin colour has to equal l.skin, or the
        // leg would change colour at the ankle.
        l.outfits[0].bareFeet = true;
        l.outfits[0].shins = P::kZombieSkinPale;
        l.walk = 0.5f;
        l.stride = 36;
        l.lift = 60;
        l.lean = -24;
        // Without the limp, Walk takes the rig's even gait in place of the dragging step; with a
        // cycle of 0.5 seconds and a long stride it becomes a run.
        l.limp = false;
        l.attackTime = 0.55f;
        l.strike = 0.33f;
        looks.push_back(l);
    }
    {
        Look l;
        l.name = "Zombie3";
        l.body = Body(1.4f);
        // Longer arms on top of the overall size, so these lines must come after Body: the upper
        // arm is 19 * 1.4 * 1.1 = 29.26 units.
        l.body.upperArm *= 1.1f;
        l.body.forearm *= 1.1f;
        l.depth = 42;
        l.armWidth = 14;
        l.legWidth = 16;
        l.belly = 7;
        l.skin = P::kZombieSkinDark;
        l.outfits = {Rags(P::Shade(P::kRagBrown, 0.9f), P::Shade(P::kRagBlue, 0.7f), Headwear::Bald)};
        l.attack = Attack::Smash;
        l.walk = 1.5f;
        l.stride = 18;
        l.lift = 20;
        l.lean = -6;
        l.attackTime = 1.1f;
        l.strike = 0.65f;
        looks.push_back(l);
    }
    {
        Look l;
        l.name = "Zombie4";
        l.body = Body(1);
        l.skin = P::Mix(P::kZombieSkin, P::kAcidGreen, 0.25f);
        l.eye = P::kAcidGreen;
        l.outfits = {Rags(P::kRagBrown, P::kRagGrey, Headwear::Bald)};
        // The same mix as l.skin above; change both together so that the bare shins match the
        // feet.
        l.outfits[0].shins = P::Mix(P::kZombieSkin, P::kAcidGreen, 0.25f);
        l.outfits[0].bareFeet = true;
        l.extra = Extra::Acid;
        looks.push_back(l);
    }
    {
        Look l;
        l.name = "Zombie5";
        l.body = Body(1);
        l.skin = P::kCharred;
        l.eye = P::kFireYellow;
        l.outfits = {Rags(P::Shade(P::kCharred, 1.5f), P::Shade(P::kCharred, 1.2f), Headwear::Bald)};
        l.extra = Extra::Fire;
        l.walk = 0.85f;
        looks.push_back(l);
    }
    {
        Look l;
        l.name = "Zombie6";
        l.body = Body(0.95f);
        l.depth = 16;
        l.armWidth = 6;
        l.legWidth = 8;
        l.outfits = {
            {"Nurse", P::Shade(P::kIceBlue, 0.85f), P::Shade(P::kIceBlue, 0.85f), P::kZombieSkin, P::kMedicWhite,
             P::kHairBlond, Headwear::LongHair, false},
            {"Punk", P::kInk, P::Shade(P::kRagBlue, 0.8f), P::Shade(P::kRagBlue, 0.8f), P::kBoot, P::kMedicRed,
             Headwear::Mohawk, false},
            {"Hoodie", P::kRagGrey, P::Shade(P::kRagBlue, 0.9f), P::Shade(P::kRagBlue, 0.9f), P::kMedicWhite,
             P::kRagGrey, Headwear::Hood, false},
            {"Granny", P::kRagPurple, P::Shade(P::kRagBrown, 1.2f), P::kZombieSkinPale, P::kRagBrown,
             P::kMedicWhite, Headwear::Bun, false},
        };
        l.walk = 1.15f;
        looks.push_back(l);
    }
    {
        Look l;
        l.name = "Zombie7";
        l.body = Body(1.02f);
        l.skin = P::Mix(P::kZombieSkinPale, P::kAcidGreen, 0.2f);
        l.eye = P::kAcidGreen;
        l.outfits = {Rags(P::kRagOchre, P::kRagBrown, Headwear::Tufts, P::kRagBrown)};
        // The pouch hangs on the head bone, so the head scaling in the Spit attack makes it swell
        // and shrink too.
        l.sac = true;
        l.extra = Extra::Acid;
        l.attack = Attack::Spit;
        l.attackTime = 0.9f;
        l.strike = 0.55f;
        looks.push_back(l);
    }
    {
        Look l;
        l.name = "Zombie8";
        l.body = Body(1.08f);
        l.depth = 30;
        l.belly = 9;
        l.armWidth = 8;
        l.legWidth = 10;
        l.skin = P::kBloatPurple;
        l.eye = P::kFireYellow;
        l.outfits = {Rags(P::kRagRed, P::kRagGrey, Headwear::Bald)};
        l.spots = true;
        // Swell scales the belly bone, so it needs a belly above 0 to have anything to show. With
        // strike at 0.95 of 1.0 seconds the event comes when the belly is almost at its largest.
        l.attack = Attack::Swell;
        l.walk = 1.3f;
        l.stride = 18;
        l.lean = -4;
        l.attackTime = 1.0f;
        l.strike = 0.95f;
        looks.push_back(l);
    }
    {
        Look l;
        l.name = "Zombie9";
        l.body = Body(1.02f);
        l.skin = P::Mix(P::kZombieSkinPale, P::kIceBlue, 0.45f);
        l.eye = P::kIceBlue;
        l.outfits = {Rags(P::kRagBlue, P::Shade(P::kRagGrey, 0.8f), Headwear::Tufts, P::kMedicWhite)};
        l.sac = true;
        l.extra = Extra::Frost;
        l.attack = Attack::Spit;
        l.attackTime = 0.9f;
        l.strike = 0.55f;
        looks.push_back(l);
    }
    {
        Look l;
        l.name = "Zombie10";
        l.body = Body(1.5f);
        l.depth = 40;
        l.armWidth = 15;
        l.legWidth = 17;
        l.belly = 3;
        l.skin = P::kZombieSkinDark;
        l.eye = P::kMedicRed;
        l.outfits = {Rags(P::Shade(P::kRagGrey, 0.8f), P::Shade(P::kRagBrown, 0.7f), Headwear::Helmet)};
        // Adds the chest plate and the shoulder piece. The helmet is separate and comes from the
        // outfit's headwear.
        l.armour = true;
        l.attack = Attack::Smash;
        l.walk = 1.6f;
        l.stride = 16;
        l.lift = 18;
        l.lean = -5;
        l.attackTime = 1.2f;
        l.strike = 0.7f;
        looks.push_back(l);
    }
    return looks;
}

// Limbs on the far side are darkened so that they stand apart from the near ones of the same
// colour.
Color Far(Color c) { return P::Shade(c, 0.72f); }

// The list runs from back to front: glow and shadow, far limbs, torso and clothes, near leg, head,
// near arm. A new slot has to go in at its depth, not at the end. The third argument is the
// attachment shown at first, and it must match a name that DrawBody or DrawOutfit attaches to that
// slot.
void AddSlots(FigureBuilder& f, const Look& l) {
    if (l.extra != Extra::None) {
        f.Slot("glow", "root", "glow");
        // On the torso bone, not the root, so the inner glow leans and falls with the body.
        f.Slot("glowCore", "torso", "glow");
    }
    f.Slot("shadow", "root", "shadow");
    f.Slot("armB1", "armB1", "sleeve");
    f.Slot("armB2", "armB2", "forearm");
    f.Slot("handB", "handB", "claw");
    f.Slot("legB1", "legB1", "thigh");
    f.Slot("legB2", "legB2", "shin");
    f.Slot("footB", "footB", "foot");
    if (l.extra == Extra::Fire) {
        f.Slot("flameBack", "torso", "flame_a");
    }
    f.Slot("torso", "torso", "torso");
    // The slot exists for every look, but names no attachment when belly is 0, since DrawBody then
    // draws none.
    f.Slot("belly", "belly", l.belly > 0 ? "belly" : "");
    f.Slot("shirt", "torso", "shirt");
    f.Slot("wound", "torso", "wound");
    if (l.spots) {
        // On the belly bone, so the spots spread with the belly as it swells.
        f.Slot("spots", "belly", "spots");
    }
    if (l.armour) {
        f.Slot("armour", "torso", "plate");
    }
    f.Slot("legF1", "legF1", "thigh");
    f.Slot("legF2", "legF2", "shin");
    f.Slot("footF", "footF", "foot");
    f.Slot("waist", "hip", "waist");
    if (l.sac) {
        // Before the head, so the head covers the upper part of the pouch and only the bulge at
        // the throat stands out.
        f.Slot("sac", "head", "sac");
    }
    f.Slot("head", "head", "head");
    f.Slot("hair", "head", "hair");
    f.Slot("eye", "head", "eye");
    f.Slot("mouth", "head", "mouth");
    if (l.extra == Extra::Acid) {
        f.Slot("drip", "head", "drip_a");
    }
    if (l.extra == Extra::Fire) {
        f.Slot("flameHead", "head", "flame_a");
    }
    if (l.extra == Extra::Frost) {
        f.Slot("frost", "head", "frost");
    }
    f.Slot("armF1", "armF1", "sleeve");
    f.Slot("armF2", "armF2", "forearm");
    f.Slot("handF", "handF", "claw");
    if (l.armour) {
        // After the near sleeve and on the same bone, so the piece lies over the shoulder and
        // turns with the upper arm.
        f.Slot("pauldron", "armF1", "pauldron");
    }
    if (l.extra == Extra::Frost) {
        f.Slot("frostArm", "armF1", "frost");
    }
}

// Two outlines of one flame for flickering. Both stand on the same two base corners, so switching
// them moves only the tips: the first peaks at 1.3 sizes above base, the second at 1.15.
Polygon Flame(float cx, float base, float size, bool second) {
    const float s = size;
    if (!second) {
        return {{cx - s * 0.5f, base}, {cx + s * 0.5f, base}, {cx + s * 0.45f, base + s * 0.6f},
                {cx + s * 0.15f, base + s * 0.45f}, {cx + s * 0.1f, base + s * 1.3f}, {cx - s * 0.15f, base + s * 0.5f},
                {cx - s * 0.35f, base + s * 0.85f}};
    }
    return {{cx - s * 0.5f, base}, {cx + s * 0.5f, base}, {cx + s * 0.3f, base + s * 0.9f},
            {cx + s * 0.05f, base + s * 0.5f}, {cx - s * 0.2f, base + s * 1.15f}, {cx - s * 0.3f, base + s * 0.45f},
            {cx - s * 0.5f, base + s * 0.6f}};
}

// Outlines in the head bone's space, where the skull reaches from about 0 to twice the radius.
// Nearly all points are multiples of r, so one shape fits every head size.
Polygon Headwear(const Look& l, const Outfit& o) {
    const float r = l.body.headRadius;
    switch (o.headwear) {
    case Headwear::Tufts:
        return {{-r * 0.9f, r * 1.2f}, {-r * 0.6f, r * 2.15f}, {-r * 0.3f, r * 1.8f}, {0, r * 2.3f},
                {r * 0.25f, r * 1.85f}, {r * 0.6f, r * 2.1f}, {r * 0.7f, r * 1.6f}, {0, r * 1.55f}};
    case Headwear::Bald:
        // A bald head still gets an outline, a small patch that DrawOutfit paints in a darker skin
        // tone, so the "hair" attachment is there for every outfit.
        return Shapes::Ellipse(-r * 0.3f, r * 1.25f, r * 0.35f, r * 0.22f, 10);
    case Headwear::Cap:
        return BodyParts::Dome(0, r * 1.35f, r * 0.92f, r * 0.6f, 0.5f, 1.8f);
    case Headwear::PoliceCap:
        return {{-r * 0.9f, r * 1.35f}, {r * 1.5f, r * 1.3f}, {r * 1.5f, r * 1.5f}, {r * 0.9f, r * 1.6f},
                {r * 1.1f, r * 2.2f}, {-r * 1.0f, r * 2.15f}};
    case Headwear::Mohawk:
        return {{-r * 0.9f, r * 1.6f}, {-r * 1.2f, r * 2.4f}, {-r * 0.5f, r * 2.1f}, {-r * 0.3f, r * 2.9f},
                {0.1f, r * 2.2f}, {r * 0.3f, r * 2.8f}, {r * 0.5f, r * 1.9f}, {r * 0.4f, r * 1.7f}};
    case Headwear::Hood:
        return {{-r * 1.2f, -r * 0.3f}, {-r * 0.4f, -r * 0.2f}, {-r * 0.6f, r * 1.0f}, {r * 0.2f, r * 1.8f},
                {r * 0.9f, r * 1.5f}, {r * 1.1f, r * 1.9f}, {0, r * 2.35f}, {-r * 1.2f, r * 1.7f}};
    case Headwear::Bun:
        return {{-r * 1.0f, r * 1.0f}, {-r * 0.9f, r * 1.7f}, {-r * 1.4f, r * 2.0f}, {-r * 1.3f, r * 2.5f},
                {-r * 0.7f, r * 2.5f}, {-r * 0.5f, r * 2.05f}, {r * 0.6f, r * 2.0f}, {r * 0.8f, r * 1.5f}};
    case Headwear::LongHair:
        return {{-r * 1.1f, -r * 0.6f}, {-r * 0.5f, -r * 0.4f}, {-r * 0.3f, r * 1.1f}, {r * 0.5f, r * 1.5f},
                {r * 0.9f, r * 1.3f}, {r * 0.9f, r * 1.9f}, {0, r * 2.15f}, {-r * 1.0f, r * 1.8f}};
    case Headwear::Helmet:
        return BodyParts::Dome(0.5f, r * 1.2f, r + 3, 3, 3, 4);
    }
    return {};
}

/// Attachments that depend on the look, into skin.
void DrawOutfit(FigureBuilder& f, const Look& l, const Outfit& o, const std::string& skin) {
    const auto& b = l.body;
    const float d = l.depth;
    // B is the far side and F the near one; the letter also completes the slot names, as in "arm"
    // + "B" + "1".
    for (char side : {'B', 'F'}) {
        const bool far = side == 'B';
        const auto tone = [far](Color c) { return far ? Far(c) : c; };
        const std::string s(1, side);
        // The near sleeve is a little darker than the shirt (0.88), or it would vanish where the
        // arm crosses the chest. The far one gets the stronger darkening of Far.
        f.Attach(skin, "arm" + s + "1", "sleeve", Shapes::Limb(b.upperArm, l.armWidth * 1.2f, l.armWidth * 1.05f),
                 tone(far ? o.shirt : P::Shade(o.shirt, 0.88f)));
        f.Attach(skin, "leg" + s + "1", "thigh", Shapes::Limb(b.thigh, l.legWidth * 1.2f, l.legWidth), tone(o.pants));
        // One unit longer than the bone, so no gap opens at the ankle when the foot turns.
        f.Attach(skin, "leg" + s + "2", "shin", Shapes::Limb(b.shin + 1, l.legWidth, l.legWidth * 0.8f), tone(o.shins));
        f.Attach(skin, "foot" + s, "foot",
                 o.bareFeet ? BodyParts::BareFoot(b, l.legWidth) : BodyParts::Boot(b, l.legWidth),
                 tone(o.bareFeet ? l.skin : o.shoes));
    }
    const float top = b.torso;
    // The count passed to Torn grows with the body but is at least 3: depth 42 gives 8, depth 19
    // gives 3, and depth 14 would give 2 and is raised to 3.
    f.Attach(skin, "shirt", "shirt",
             Shapes::Torn(-d / 2 - 1, top * 0.3f, d + 2.5f, top * 0.72f, std::max(3, static_cast<int>(d / 5)), 4),
             o.shirt);
    // Lies across the hip joint and hides the seam between torso and thighs when they turn against
    // each other.
    f.Attach(skin, "waist", "waist", Shapes::Rect(-d / 2 - 0.5f, -4, d + 1.5f, 6), P::Shade(o.pants, 0.9f));
    // Cap, police cap and hood take the shirt colour, the bald patch a darker skin and the helmet
    // steel; only the other styles use o.hair, so for those first ones the hair colour in the
    // table has no effect.
    f.Attach(skin, "hair", "hair", Headwear(l, o),
             o.headwear == Headwear::Cap || o.headwear == Headwear::PoliceCap || o.headwear == Headwear::Hood
                 ? o.shirt
                 : (o.headwear == Headwear::Bald ? P::Shade(l.skin, 0.8f)
                                                 : (o.headwear == Headwear::Helmet ? P::kSteelDark : o.hair)));
}

// Draws what all outfits of a look share into the "default" skin, then has DrawOutfit add the
// clothes.
void DrawBody(FigureBuilder& f, const Look& l) {
    const auto& b = l.body;
    const float d = l.depth, r = b.headRadius, top = b.torso;
    // Standing height from the ground to the top of the skull, used to fit the glow round the
    // whole figure.
    const float height = b.hipHeight() + top + b.neck + 2 * r;
    if (l.extra != Extra::None) {
        const Color glow = l.extra == Extra::Acid ? P::kAcidGlow : (l.extra == Extra::Fire ? P::kFireGlow : P::kIceGlow);
        // Two faint layers, a wide one round the whole figure and a tighter one round the chest, fake a falloff.
        f.Attach("default", "glow", "glow", Shapes::Ellipse(0, height * 0.5f, d * 1.1f + 8, height * 0.55f, 24),
                 P::WithAlpha(glow, glow.a * 0.5f));
        f.Attach("default", "glowCore", "glow", Shapes::Ellipse(0, top * 0.7f, d * 0.8f + 6, top * 0.85f, 20),
                 P::WithAlpha(glow, glow.a * 0.6f));
    }
    // Attached to the root bone at ground level, so it stays on the ground while the hip bobs,
    // leaps or falls.
    f.Attach("default", "shadow", "shadow", Shapes::Ellipse(0, 0, d * 1.3f, 4, 16), P::kShadow);
    for (char side : {'B', 'F'}) {
        const bool far = side == 'B';
        const Color skin = far ? Far(l.skin) : l.skin;
        const std::string s(1, side);
        f.Attach("default", "arm" + s + "2", "forearm", Shapes::Limb(b.forearm, l.armWidth, l.armWidth * 0.8f), skin);
        f.Attach("default", "hand" + s, "claw", BodyParts::Claw(l.armWidth * 0.75f), skin);
    }
    f.Attach("default", "torso", "torso", BodyParts::Torso(d, top, 2, l.belly * 0.4f), l.skin);
    if (l.belly > 0) {
        // Centred on the origin of the belly bone, so scaling that bone swells it evenly. For
        // depth 30, belly 9 and size 1.08 the radii are 21.6 and about 16.4, and at the full swell
        // of 1.9 the wider one is about 41.
        f.Attach("default", "belly", "belly", Shapes::Ellipse(0, 0, d * 0.42f + l.belly, top * 0.3f + l.belly * 0.6f, 20),
                 P::Shade(l.skin, 1.08f));
    }
    f.Attach("default", "wound", "wound",
             Shapes::Blob(d * 0.1f, top * 0.55f, d * 0.12f + 1.5f, {1.0f, 0.7f, 1.2f, 0.8f, 1.1f}), P::kZombieWound);
    if (l.spots) {
        f.Attach("default", "spots", "spots",
                 Shapes::Blob(d * 0.25f, top * 0.05f, d * 0.12f, {1.0f, 0.6f, 1.1f, 0.9f}),
                 P::Mix(P::kAcidGreen, P::kBloatPurple, 0.5f));
    }
    if (l.armour) {
        f.Attach("default", "armour", "plate",
                 {{-d / 2 + 2, top * 0.35f}, {d / 2 + 3.5f, top * 0.38f}, {d / 2 + 2.5f, top * 0.92f},
                  {-d / 2 + 4, top * 0.95f}},
                 P::kSteelDark);
        f.Attach("default", "pauldron", "pauldron", Shapes::Ellipse(2, 0, l.armWidth * 0.95f, l.armWidth * 0.75f, 14),
                 P::kSteel);
    }
    if (l.sac) {
        const Color sac = l.extra == Extra::Frost ? P::kIceBlue : P::kAcidGreen;
        f.Attach("default", "sac", "sac", Shapes::Ellipse(r * 0.35f, -r * 0.05f, r * 0.75f, r * 0.6f, 16),
                 P::Mix(l.skin, sac, 0.55f));
    }
    f.Attach("default", "head", "head", BodyParts::Head(r, 0.14f, 1.05f), l.skin);
    f.Attach("default", "eye", "eye", Shapes::Ellipse(r * 0.5f, r * 1.1f, 2.2f, 2.0f, 10), l.eye);
    f.Attach("default", "mouth", "mouth",
             {{r * 0.25f, r * 0.35f}, {r * 0.95f, r * 0.45f}, {r * 0.9f, r * 0.3f}, {r * 0.3f, r * 0.2f}},
             P::kZombieWound);
    // A second attachment in the same slot. The motions switch between the two by name, and one
    // started with an open mouth keeps it until a Show says otherwise.
    f.Attach("default", "mouth", "mouth_open", Shapes::Ellipse(r * 0.6f, r * 0.35f, r * 0.38f, r * 0.3f, 12),
             P::kBloodDark);
    if (l.extra == Extra::Acid) {
        f.Attach("default", "drip", "drip_a",
                 {{r * 0.55f, r * 0.3f}, {r * 0.7f, r * 0.3f}, {r * 0.68f, -r * 0.25f}, {r * 0.6f, -r * 0.35f}},
                 P::kAcidGreen);
        // The same drop pulled up: it ends at -0.1 r where the other hangs down to -0.35 r, so
        // switching between them looks like dripping.
        f.Attach("default", "drip", "drip_b",
                 {{r * 0.55f, r * 0.3f}, {r * 0.7f, r * 0.3f}, {r * 0.66f, -r * 0.05f}, {r * 0.58f, -r * 0.1f}},
                 P::kAcidGreen);
    }
    if (l.extra == Extra::Fire) {
        f.Attach("default", "flameHead", "flame_a", Flame(-r * 0.1f, r * 1.2f, r * 1.6f, false), P::kFireOrange);
        f.Attach("default", "flameHead", "flame_b", Flame(-r * 0.1f, r * 1.2f, r * 1.6f, true), P::kFireYellow);
        // The shapes are swapped against the head flame, so in any one frame the two flames differ
        // although both show the same attachment name.
        f.Attach("default", "flameBack", "flame_a", Flame(-d * 0.45f, top * 0.55f, top * 0.6f, true), P::kFireYellow);
        f.Attach("default", "flameBack", "flame_b", Flame(-d * 0.45f, top * 0.55f, top * 0.6f, false), P::kFireOrange);
    }
    if (l.extra == Extra::Frost) {
        f.Attach("default", "frost", "frost",
                 {{-r * 0.9f, r * 1.5f}, {-r * 0.7f, r * 2.4f}, {-r * 0.35f, r * 1.75f}, {0, r * 2.6f},
                  {r * 0.3f, r * 1.8f}, {r * 0.6f, r * 2.2f}, {r * 0.7f, r * 1.55f}},
                 P::kIceBlue);
        f.Attach("default", "frostArm", "frost",
                 {{-2, 0}, {12, 0}, {11, -l.armWidth * 1.1f}, {8, -l.armWidth * 0.5f}, {5, -l.armWidth * 1.4f},
                  {2, -l.armWidth * 0.5f}, {-1, -l.armWidth * 1.0f}},
                 P::kIceBlue);
    }
    // "default" is fully dressed with the first outfit whatever name that outfit has.
    DrawOutfit(f, l, l.outfits.front(), "default");
    // With several outfits, each also gets a skin of its own, the first one included: four outfits
    // make four named skins besides "default". A lone outfit is already complete in "default".
    if (l.outfits.size() > 1) {
        for (const Outfit& o : l.outfits) {
            DrawOutfit(f, l, o, o.skin);
        }
    }
}

// Works out the motions of one look. It only holds references, so the figure, rig and look must
// outlive it, and Mouth needs the bones to be in the figure already. Angles are in degrees for a
// figure facing right, so a negative torso angle leans it forward.
class Animator {
public:
    Animator(const FigureBuilder& f, const HumanoidRig& rig, const Look& l) : f_(f), rig_(rig), l_(l) {}

    // Sets all six arm bones, so merging it into a pose settles both arms; the hands keep a fixed
    // bend.
    Pose Arms(float front, float frontElbow, float back, float backElbow) const {
        Pose p;
        p.Rotate("armF1", front).Rotate("armF2", frontElbow).Rotate("handF", -10);
        p.Rotate("armB1", back).Rotate("armB2", backElbow).Rotate("handB", -10);
        return p;
    }

    // The legs must be posed first: GroundOffset reads their angles to find how far the hip has to
    // move for the feet to stay on the ground.
    Pose Stance() const {
        Pose pose = HumanoidRig::Leg('F', 8, 10).Merge(HumanoidRig::Leg('B', -6, 8));
        pose.Move("hip", 0, rig_.GroundOffset(pose));
        return pose;
    }

    // The pose at ease that the other motions start from or return to, so that one can follow
    // another without a jump. It has 80% of the walking lean, -9.6 degrees for the default of -12.
    Pose Rest() const {
        return Stance().Rotate("torso", l_.lean * 0.8f).Rotate("head", -8).Merge(Arms(30, 25, 18, 30));
    }

    Motion Idle() const {
        const float duration = 1.4f;
        Motion m(duration);
        // Five keys at quarter cycles give a sway of 0, 1, 0, -1, 0, so the last pose equals the
        // first and the loop closes. At 0.35 seconds a default look has its torso at -7.6 degrees
        // and its head at -1.
        for (int i = 0; i <= 4; ++i) {
            const float t = static_cast<float>(i) / 4.0f;
            const float sway = std::sin(2 * kPi * t);
            Pose pose = Rest();
            pose.Rotate("torso", l_.lean * 0.8f + 2 * sway).Rotate("head", -8 + 7 * sway);
            pose.Merge(Arms(30 + 6 * sway, 25 - 5 * sway, 18 - 4 * sway, 30 + 4 * sway));
            m.Key(duration * t, pose);
        }
        return m;
    }

    Motion Walk() const {
        Motion m(l_.walk);
        constexpr int kSteps = 8;
        for (int i = 0; i <= kSteps; ++i) {
            // The remainder makes key 8 repeat the pose of key 0, which closes the loop, while the
            // key's time further down uses i itself and so reaches the full cycle.
            const float phase = static_cast<float>(i % kSteps) / kSteps;
            const float phi = 2 * kPi * phase;
            Pose pose;
            if (l_.limp) {
                // The near leg steps; the far one drags behind, stiff, its toes scraping.
                pose.Merge(HumanoidRig::Leg('F', l_.stride * std::sin(phi), 8 + l_.lift * std::max(0.0f, std::cos(phi))));
                // The far leg swings against the near one with about half its reach and bends far
                // less: with stride 24 and lift 30 the near thigh swings 24 degrees and its knee
                // bends up to 38, the far one 13.2 and 14. Each knee bends only while its own
                // thigh moves forward.
                pose.Merge(HumanoidRig::Leg('B', -0.55f * l_.stride * std::sin(phi),
                                            5 + 0.3f * l_.lift * std::max(0.0f, -std::cos(phi)), -8));
                // Has to follow both legs, because the offset depends on them. The doubled phase
                // makes the body bob twice a cycle, once for each step.
                pose.Move("hip", 0, rig_.GroundOffset(pose) + 1.2f * std::cos(2 * phi));
            } else {
                pose = rig_.Gait(phase, l_.stride, l_.lift, 2.5f);
            }
            // The head turns against the torso, half as much again, so it lolls instead of riding
            // stiffly along.
            const float lurch = 4 * std::sin(phi);
            pose.Rotate("torso", l_.lean + lurch).Rotate("head", -6 - lurch * 1.5f);
            // Shifted by one radian from the steps, so the raised arms do not move in time with
            // the legs.
            const float wobble = 7 * std::sin(phi + 1);
            pose.Merge(Arms(78 + wobble, 12, 68 - wobble, 18));
            m.Key(l_.walk * static_cast<float>(i) / kSteps, pose);
        }
        return m;
    }

    Motion Attack() const {
        const float d = l_.attackTime, s = l_.strike;
        Motion m(d);
        // The game event goes off at strike, the same time as the key of the blow in the claw,
        // smash and spit cases, so drawing and effect agree.
        m.Fire(s, "Attack");
        Pose ready = Stance().Rotate("torso", l_.lean).Rotate("head", -6).Merge(Arms(75, 12, 65, 18));
        switch (l_.attack) {
        // With the default times of 0.5 and 0.8 seconds, the arms are up at 0.3 and strike at 0.5.
        // The strike pose is keyed again at 0.62, which holds it for a moment before the return to
        // rest at 0.8.
        case Attack::Claw: {
            m.Key(0, ready);
            Pose wind = Stance().Rotate("torso", l_.lean * 0.3f + 6).Rotate("head", 4).Merge(Arms(150, 25, 135, 30));
            m.Key(s * 0.6f, wind);
            Pose strike = HumanoidRig::Leg('F', 25, 20).Merge(HumanoidRig::Leg('B', -15, 8));
            strike.Move("hip", 5, rig_.GroundOffset(strike));
            strike.Rotate("torso", l_.lean - 16).Rotate("head", -12).Merge(Arms(55, 5, 40, 10));
            m.Key(s, strike);
            m.Key(s + (d - s) * 0.4f, strike);
            m.Key(d, Rest());
            m.Show("mouth", 0, "mouth");
            m.Show("mouth", s * 0.6f, "mouth_open");
            m.Show("mouth", s + (d - s) * 0.5f, "mouth");
            break;
        }
        // The wind-up takes 70% of the time before the blow, which leaves a short, heavy fall. For
        // strike 0.65 and length 1.1 the arms are up at 0.455, land at 0.65 and stay down until
        // about 0.81.
        case Attack::Smash: {
            m.Key(0, ready);
            Pose raise = Stance().Rotate("torso", 8).Rotate("head", 10).Merge(Arms(170, 20, 160, 25));
            m.Key(s * 0.7f, raise);
            Pose slam = HumanoidRig::Leg('F', 28, 35).Merge(HumanoidRig::Leg('B', -12, 15));
            slam.Move("hip", 4, rig_.GroundOffset(slam));
            slam.Rotate("torso", -30).Rotate("head", -15).Merge(Arms(35, 5, 28, 8));
            m.Key(s, slam);
            m.Key(s + (d - s) * 0.35f, slam);
            m.Key(d, Rest());
            m.Show("mouth", 0, "mouth");
            m.Show("mouth", s * 0.7f, "mouth_open");
            m.Show("mouth", s + (d - s) * 0.5f, "mouth");
            break;
        }
        case Attack::Spit: {
            m.Key(0, Rest());
            Pose back = Stance().Rotate("torso", 10).Rotate("head", 28).Merge(Arms(20, 35, 10, 40));
            m.Key(s * 0.7f, back);
            Pose lunge = HumanoidRig::Leg('F', 18, 18).Merge(HumanoidRig::Leg('B', -10, 8));
            lunge.Move("hip", 3, rig_.GroundOffset(lunge));
            lunge.Rotate("torso", l_.lean - 10).Rotate("head", -14).Merge(Arms(40, 20, 30, 25));
            m.Key(s, lunge);
            m.Key(s + (d - s) * 0.4f, lunge);
            m.Key(d, Rest());
            // Keys for the head's scale alone, at the same times as the poses above: it swells
            // while leaning back and shrinks as the spit leaves.
            m.Key(0, Pose().Scale("head", 1, 1));
            m.Key(s * 0.7f, Pose().Scale("head", 1.08f, 1.08f));
            m.Key(s, Pose().Scale("head", 0.95f, 0.95f));
            m.Key(d, Pose().Scale("head", 1, 1));
            m.Show("mouth", 0, "mouth");
            // The mouth opens just ahead of the event, so it is already open when the spit leaves.
            // This needs a strike later than 0.05 seconds.
            m.Show("mouth", s - 0.05f, "mouth_open");
            m.Show("mouth", s + (d - s) * 0.6f, "mouth");
            break;
        }
        case Attack::Swell: {
            // It swells, trembling, and bursts at the event: the zombie dies in the next frame.
            constexpr int kShakes = 10;
            for (int i = 0; i <= kShakes; ++i) {
                const float t = static_cast<float>(i) / kShakes;
                // The sign flips at each key and the size grows from 0 to 5 degrees, so the
                // trembling gets worse towards the end.
                const float shake = (i % 2 == 0 ? 1.0f : -1.0f) * 5 * t;
                // Growth is squared, slow at first: 1.225 at half time and 1.9 at the end. Die
                // starts from the same 1.9, so keep the two equal.
                const float swell = 1 + 0.9f * t * t;
                Pose pose = Stance().Rotate("torso", 4 + shake).Rotate("head", 10 - shake).Merge(
                    Arms(60 + 40 * t, 20, 50 + 40 * t, 25));
                pose.Scale("belly", swell, swell);
                m.Key(d * t, pose);
            }
            m.Show("mouth", 0, "mouth_open");
            break;
        }
        }
        return m;
    }

    Motion Hit() const {
        Motion m(0.3f);
        m.Key(0, Rest());
        Pose jerk = Stance().Rotate("torso", 14).Rotate("head", 20).Merge(Arms(55, 40, 45, 45));
        // The figure faces right while it is posed, so a negative x throws it backwards.
        jerk.Move("hip", -3, rig_.GroundOffset(jerk));
        m.Key(0.08f, jerk);
        m.Key(0.3f, Rest());
        m.Show("mouth", 0, "mouth_open");
        m.Show("mouth", 0.2f, "mouth");
        return m;
    }

    // Falls on its back in 0.9 seconds and hands the final pose out through last, which
    // BuildZombie needs for the "Dead" animation.
    Motion Die(Pose& last) const {
        // The hip's shift from standing to lying. It cancels the hip height and leaves 0.3 of the
        // depth plus 3 units, so a default body comes to rest with its hip 8.7 above the ground
        // and a thicker one higher.
        const float lying = 0.3f * l_.depth + 3 - rig_.proportions().hipHeight();
        Motion m(0.9f);
        m.Key(0, Rest());
        Pose hit = Stance().Rotate("torso", 18).Rotate("head", 25).Merge(Arms(80, 30, 70, 35));
        hit.Move("hip", -4, rig_.GroundOffset(hit)).Rotate("hip", 5);
        m.Key(0.15f, hit);
        Pose fall = HumanoidRig::Leg('F', 50, 65).Merge(HumanoidRig::Leg('B', 30, 40));
        fall.Move("hip", -14, lying * 0.55f).Rotate("hip", 48).Rotate("torso", 8).Rotate("head", 15);
        fall.Merge(Arms(130, 20, 120, 25));
        m.Key(0.42f, fall);
        Pose down = HumanoidRig::Leg('F', 30, 35).Merge(HumanoidRig::Leg('B', 12, 20));
        // The hip turns to 94 degrees, a little past flat, and settles back to 90 in the last key,
        // which gives the landing some weight.
        down.Move("hip", -26, lying).Rotate("hip", 94).Rotate("torso", 0).Rotate("head", 12);
        down.Merge(Arms(160, 10, 150, 15));
        m.Key(0.68f, down);
        Pose rest = HumanoidRig::Leg('F', 15, 20).Merge(HumanoidRig::Leg('B', 5, 10));
        rest.Move("hip", -27, lying).Rotate("hip", 90).Rotate("torso", 0).Rotate("head", 6);
        rest.Merge(Arms(170, 5, 160, 10));
        if (l_.belly > 0) {
            // A swollen zombie starts to die at the size its attack ended with; others start at 1.
            // Both sag to 0.8, and rest has to get that scale before it is keyed and copied to
            // last, or the corpse would lack it.
            m.Key(0, Pose().Scale("belly", l_.attack == Attack::Swell ? 1.9f : 1, l_.attack == Attack::Swell ? 1.9f : 1));
            m.Key(0.42f, Pose().Scale("belly", 0.8f, 0.8f));
            rest.Scale("belly", 0.8f, 0.8f);
        }
        m.Key(0.9f, rest);
        m.Show("mouth", 0, "mouth_open");
        last = rest;
        return m;
    }

    // The point just in front of the lips in the resting pose, still facing right; BuildZombie
    // flips its x.
    skeleton::Point Mouth() const {
        const float r = l_.body.headRadius;
        return f_.Place("head", Rest()).Apply({r * 0.9f, r * 0.4f});
    }

    /// Flames flicker and acid drips in every animation; glows breathe, and die out with the zombie.
    enum class Glow { Breathe, FadeOut, Off };
    void Decorate(Motion& m, Glow glow) const {
        const float step = 0.1f;
        // Rounding down keeps the last switch inside the motion: a walk of 0.85 seconds gives 8,
        // so the switches run from 0 to 0.8.
        const int switches = static_cast<int>(std::floor(m.duration() / step));
        for (int i = 0; i <= switches; ++i) {
            const float t = step * static_cast<float>(i);
            if (l_.extra == Extra::Fire) {
                m.Show("flameHead", t, i % 2 == 0 ? "flame_a" : "flame_b");
                m.Show("flameBack", t, i % 2 == 0 ? "flame_a" : "flame_b");
            }
            // A third of the flames' pace: the drop changes every 0.3 seconds.
            if (l_.extra == Extra::Acid && i % 3 == 0) {
                m.Show("drip", t, (i / 3) % 2 == 0 ? "drip_a" : "drip_b");
            }
        }
        if (l_.extra != Extra::None) {
            // One row for each Glow in the order of the enum, holding the alpha at the start, the
            // middle and the end. The Breathe row starts and ends at 0.6, so looping animations
            // show no jump.
            const float levels[3][3] = {{0.6f, 1.0f, 0.6f}, {1.0f, 0.3f, 0.0f}, {0.0f, 0.0f, 0.0f}};
            const float* level = levels[static_cast<int>(glow)];
            for (const char* slot : {"glow", "glowCore"}) {
                m.Tint(slot, 0, {1, 1, 1, level[0]});
                m.Tint(slot, m.duration() * 0.5f, {1, 1, 1, level[1]});
                m.Tint(slot, m.duration(), {1, 1, 1, level[2]});
            }
        }
    }

private:
    const FigureBuilder& f_;
    const HumanoidRig& rig_;
    const Look& l_;
};

// The order is fixed: bones before the slots that hang on them, drawings next, the motions from
// the finished rig, and mirroring at the end. f refers to the figure inside z, so all the work
// lands directly in the result.
ZombieArt::Zombie BuildZombie(const Look& l) {
    ZombieArt::Zombie z;
    z.name = l.name;
    FigureBuilder& f = z.figure;
    const HumanoidRig rig(l.body);
    rig.AddBones(f);
    // Not part of the rig, so it is added here for every look, as AddSlots puts the belly slot on
    // it even when the belly is 0. It needs the torso bone to exist first.
    f.Bone("belly", "torso", l.depth * 0.25f, l.body.torso * 0.3f);
    AddSlots(f, l);
    DrawBody(f, l);
    f.Event("Attack");

    const Animator a(f, rig, l);
    Pose last;
    // Elements in braces are evaluated from left to right, and Die fills last here, so last may be
    // read only after this statement.
    std::vector<std::pair<std::string, Motion>> motions = {
        {"Idle", a.Idle()}, {"Walk", a.Walk()}, {"Attack", a.Attack()}, {"Hit", a.Hit()}, {"Die", a.Die(last)}};
    Motion dead(1);
    // A single key holds the pose in which Die ended, so the change from "Die" to "Dead" does not
    // show.
    dead.Key(0, last);
    dead.Show("mouth", 0, "mouth_open");
    motions.emplace_back("Dead", std::move(dead));
    for (auto& [name, motion] : motions) {
        a.Decorate(motion, name == "Die"    ? Animator::Glow::FadeOut
                           : name == "Dead" ? Animator::Glow::Off
                                            : Animator::Glow::Breathe);
        f.Animation(name, std::move(motion));
    }
    z.mouth = a.Mouth();
    // MirrorX below works on the figure and not on this separate point, so the point is flipped by
    // hand.
    z.mouth.x = -z.mouth.x;
    z.strike = l.strike;
    if (l.outfits.size() > 1) {
        // Lists the skins to choose from; it stays empty for a look with one outfit, which has
        // only "default".
        for (const Outfit& o : l.outfits) {
            z.looks.push_back(o.skin);
        }
    }
    // Zombies come from the right and face left: the figure was drawn facing right.
    f.MirrorX();
    return z;
}

}  // namespace

std::vector<ZombieArt::Zombie> ZombieArt::Build() {
    std::vector<Zombie> zombies;
    // The list returned by Looks lives until the loop ends, and BuildZombie keeps no reference to
    // a Look in its result.
    for (const Look& l : Looks()) {
        zombies.push_back(BuildZombie(l));
    }
    return zombies;
}

}  // namespace artgen
