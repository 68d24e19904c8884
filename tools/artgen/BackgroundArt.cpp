/*
 * Draws the street backdrops as flat coloured shapes, in three layers for each mood: sky, city and
 * ground. Moods supplies colours, switches and a seed, and Build hands each mood to Sky, City and
 * Ground in turn. Every layer starts its own generator from the mood's seed, so a change to the
 * draws in one leaves the others alone, but within a layer an added or removed draw shifts
 * everything random after it. Heights grow upwards from the bottom edge, and the code counts on
 * later shapes covering earlier ones.
 */
#include "tools/artgen/BackgroundArt.h"

#include "tools/artgen/ArtRandom.h"
#include "tools/artgen/Palette.h"

#include <cmath>
#include <numbers>
#include <string>

namespace artgen {

namespace {

using P = Palette;
using Color = skeleton::Color;

constexpr int kWidth = 4400;
constexpr float kPi = std::numbers::pi_v<float>;

// The settings that tell one backdrop from another. The flags switch whole groups of shapes on,
// and the orb defaults are the values Dusk uses, since it sets none of its own.
struct Mood {
    std::string name;
    Color skyLow, skyHigh, orb, farCity, nearCity, window, road, kerb, marking, rubble, accent;
    bool stars = false, smoke = false, fires = false, puddles = false, haze = false;
    float orbX = 3000, orbY = 520, orbRadius = 150;
    std::uint64_t seed = 1;
};

// The order here is the order of the sprites Build returns. Each name becomes a suffix, as in
// "SkyDusk", so it must be unique or the sprite names would clash.
std::vector<Mood> Moods() {
    std::vector<Mood> moods;
    Mood dusk;
    dusk.name = "Dusk";
    dusk.skyLow = {0.93f, 0.58f, 0.42f};
    dusk.skyHigh = {0.24f, 0.20f, 0.38f};
    dusk.orb = {1.0f, 0.80f, 0.55f};
    dusk.farCity = {0.42f, 0.32f, 0.44f};
    dusk.nearCity = {0.22f, 0.18f, 0.28f};
    dusk.window = {0.95f, 0.70f, 0.40f};
    dusk.road = {0.30f, 0.28f, 0.32f};
    dusk.kerb = {0.46f, 0.42f, 0.44f};
    dusk.marking = {0.70f, 0.62f, 0.45f};
    dusk.rubble = {0.36f, 0.33f, 0.36f};
    dusk.accent = {0.55f, 0.38f, 0.34f};
    dusk.seed = 11;
    moods.push_back(dusk);

    Mood night;
    night.name = "Night";
    night.skyLow = {0.16f, 0.20f, 0.34f};
    night.skyHigh = {0.03f, 0.05f, 0.12f};
    night.orb = {0.92f, 0.94f, 0.85f};
    night.farCity = {0.14f, 0.17f, 0.27f};
    night.nearCity = {0.07f, 0.09f, 0.15f};
    night.window = {1.0f, 0.85f, 0.45f};
    night.road = {0.15f, 0.16f, 0.21f};
    night.kerb = {0.27f, 0.29f, 0.35f};
    night.marking = {0.55f, 0.55f, 0.50f};
    night.rubble = {0.21f, 0.22f, 0.28f};
    night.accent = {0.25f, 0.30f, 0.42f};
    night.stars = true;
    night.orbX = 900;
    night.orbY = 1050;
    night.orbRadius = 70;
    night.seed = 23;
    moods.push_back(night);

    Mood toxic;
    toxic.name = "Toxic";
    toxic.skyLow = {0.62f, 0.66f, 0.36f};
    toxic.skyHigh = {0.18f, 0.26f, 0.22f};
    toxic.orb = {0.85f, 0.90f, 0.55f};
    toxic.farCity = {0.34f, 0.42f, 0.30f};
    toxic.nearCity = {0.17f, 0.23f, 0.17f};
    toxic.window = {0.70f, 0.95f, 0.35f};
    toxic.road = {0.26f, 0.29f, 0.24f};
    toxic.kerb = {0.40f, 0.44f, 0.36f};
    toxic.marking = {0.62f, 0.66f, 0.42f};
    toxic.rubble = {0.32f, 0.35f, 0.28f};
    toxic.accent = P::kAcidGreen;
    toxic.puddles = true;
    toxic.haze = true;
    toxic.orbX = 2000;
    toxic.orbY = 700;
    toxic.orbRadius = 110;
    toxic.seed = 37;
    moods.push_back(toxic);

    Mood blaze;
    blaze.name = "Blaze";
    blaze.skyLow = {0.82f, 0.36f, 0.16f};
    blaze.skyHigh = {0.16f, 0.10f, 0.11f};
    blaze.orb = {1.0f, 0.55f, 0.25f};
    blaze.farCity = {0.36f, 0.20f, 0.18f};
    blaze.nearCity = {0.15f, 0.10f, 0.10f};
    blaze.window = P::kFireOrange;
    blaze.road = {0.24f, 0.20f, 0.20f};
    blaze.kerb = {0.38f, 0.31f, 0.29f};
    blaze.marking = {0.62f, 0.50f, 0.36f};
    blaze.rubble = {0.30f, 0.24f, 0.22f};
    blaze.accent = P::kFireOrange;
    blaze.smoke = true;
    blaze.fires = true;
    blaze.orbX = 1400;
    blaze.orbY = 420;
    blaze.orbRadius = 190;
    blaze.seed = 41;
    moods.push_back(blaze);
    return moods;
}

SpriteDrawing Sky(const Mood& m) {
    SpriteDrawing s("Sky" + m.name, kWidth, 1400, {0, 0});
    s.Bands(0, 0, kWidth, 1400, m.skyLow, m.skyHigh, 14);
    ArtRandom random(m.seed);
    if (m.stars) {
        for (int i = 0; i < 90; ++i) {
            s.Circle(random.Range(0, kWidth), random.Range(600, 1390), random.Range(1.2f, 3.0f),
                     P::WithAlpha(P::kWhite, random.Range(0.5f, 0.95f)));
        }
    }
    // A soft halo of three rings, then the disc.
    for (int ring = 3; ring >= 1; --ring) {
        // The largest ring comes first, and each adds a faint 0.08 layer, so the glow thickens
        // towards the disc. With a radius of 150 the rings measure 307.5, 255 and 202.5.
        s.Circle(m.orbX, m.orbY, m.orbRadius * (1 + 0.35f * static_cast<float>(ring)), P::WithAlpha(m.orb, 0.08f));
    }
    s.Circle(m.orbX, m.orbY, m.orbRadius, m.orb);
    if (m.stars) {
        // A smaller disc in a sky colour covers the upper right of the orb and leaves a crescent.
        // For Night, with radius 70, it has radius 59.5 and is shifted by 24.5 and 14.
        s.Circle(m.orbX + m.orbRadius * 0.35f, m.orbY + m.orbRadius * 0.2f, m.orbRadius * 0.85f, P::Mix(m.skyHigh, m.skyLow, 0.55f));
    }
    const Color cloud = P::WithAlpha(P::Mix(m.skyHigh, m.skyLow, 0.6f), 0.6f);
    for (int i = 0; i < 9; ++i) {
        const float x = random.Range(0, kWidth), y = random.Range(700, 1250), w = random.Range(260, 620);
        s.Fill(Shapes::RoundRect(x, y, w, random.Range(26, 46), 20), cloud);
        s.Fill(Shapes::RoundRect(x + w * 0.2f, y + 18, w * 0.5f, 40, 20), cloud);
    }
    if (m.smoke) {
        for (int i = 0; i < 6; ++i) {
            const float x = random.Range(200, kWidth - 200);
            // One column of smoke: five discs climb from 380 to 980, drift 240 to the right and
            // swell from radius 90 to 210.
            for (int k = 0; k < 5; ++k) {
                s.Circle(x + 60.0f * static_cast<float>(k) + random.Range(-20, 20), 380 + 150.0f * static_cast<float>(k),
                         90.0f + 30.0f * static_cast<float>(k), P::WithAlpha(P::kSmoke, 0.35f));
            }
        }
    }
    return s;
}

/// One row of buildings along the bottom of the city layer.
void Skyline(SpriteDrawing& s, ArtRandom& random, const Mood& m, Color color, float base, float low, float high,
             bool windows, float litShare) {
    // Starts up to 80 units outside the left edge, so the row does not always begin with a whole
    // building flush to the border.
    float x = -random.Range(0, 80);
    while (x < kWidth) {
        const float w = random.Range(90, 230), h = random.Range(low, high);
        const bool broken = random.Range(0, 1) < 0.3f;
        if (broken) {
            // A jagged roof whose peak of h lies at 0.3 of the width and whose deepest notch, 0.78
            // of h, lies at 0.55.
            s.Fill({{x, base}, {x + w, base}, {x + w, base + h * 0.8f}, {x + w * 0.7f, base + h * 0.95f},
                    {x + w * 0.55f, base + h * 0.78f}, {x + w * 0.3f, base + h}, {x, base + h * 0.9f}},
                   color);
        } else {
            s.Rect(x, base, w, h, color);
            // Only intact buildings may carry a mast. Broken ones skip this draw as well, so the
            // number of draws differs from building to building.
            if (random.Range(0, 1) < 0.35f) {
                s.Rect(x + w * 0.6f, base + h, 4, random.Range(30, 80), color);
            }
        }
        if (windows) {
            // Window bottoms stay under 0.75 of h, below the deepest notch of a broken roof. A
            // building 100 wide and 200 high gets columns at 14, 40 and 66 and rows at 30, 64, 98
            // and 132.
            for (float wy = base + 30; wy < base + h * 0.75f; wy += 34) {
                for (float wx = x + 14; wx < x + w - 20; wx += 26) {
                    // Every window slot takes a draw, lit or not, so changing litShare alone
                    // leaves the shapes of the later buildings as they were.
                    if (random.Range(0, 1) < litShare) {
                        s.Rect(wx, wy, 10, 14, P::WithAlpha(m.window, 0.85f));
                    }
                }
            }
        }
        if (m.fires && random.Range(0, 1) < 0.18f) {
            // The flames sit at mid-width, where the broken roof is about 0.82 of h high, so a
            // base at 0.8 keeps them rooted in the building.
            const float fx = x + w * 0.5f, fy = base + h * (broken ? 0.8f : 1.0f);
            s.Fill({{fx - 30, fy - 4}, {fx + 30, fy - 4}, {fx + 18, fy + 40}, {fx + 4, fy + 22}, {fx - 8, fy + 60},
                    {fx - 16, fy + 18}},
                   P::WithAlpha(P::kFireOrange, 0.85f));
        }
        // A negative gap lets neighbours overlap by up to 10 units. As w is at least 90, x
        // advances by at least about 80 each time and the loop ends.
        x += w + random.Range(-10, 30);
    }
}

SpriteDrawing City(const Mood& m) {
    SpriteDrawing s("City" + m.name, kWidth, 700, {0, 0});
    ArtRandom random(m.seed * 3 + 1);
    // The far row is drawn first and reaches higher than the near one, so it shows above it. Its
    // tallest building, 560 plus a mast of 80, still fits the 700 units of the layer.
    Skyline(s, random, m, m.farCity, 0, 220, 560, false, 0);
    if (m.haze) {
        // Drawn between the two rows so that the haze veils only the far buildings.
        s.Rect(0, 0, kWidth, 260, P::WithAlpha(m.skyLow, 0.35f));
    }
    // Starry moods light about 35 percent of the window slots, the others about 12 percent.
    Skyline(s, random, m, m.nearCity, 0, 120, 380, true, m.stars ? 0.35f : 0.12f);
    return s;
}

SpriteDrawing Ground(const Mood& m) {
    SpriteDrawing s("Ground" + m.name, kWidth, 520, {0, 0});
    ArtRandom random(m.seed * 7 + 3);
    s.Rect(0, 0, kWidth, 520, m.road);
    s.Rect(0, 470, kWidth, 50, m.kerb);
    // Overlaps the kerb's lower edge by 2 units, so no strip of road shows between the kerb and
    // its shadow. The near kerb below does the same.
    s.Rect(0, 462, kWidth, 10, P::Shade(m.kerb, 0.7f));
    s.Rect(0, 0, kWidth, 40, m.kerb);
    s.Rect(0, 38, kWidth, 8, P::Shade(m.kerb, 0.7f));
    // Dashes of 130 with equal gaps run midway between the kerbs. The last starts at 4200 and ends
    // at 4330, inside the layer.
    for (float x = 40; x < kWidth; x += 260) {
        s.Rect(x, 250, 130, 12, P::WithAlpha(m.marking, 0.8f));
    }
    for (float x = 0; x < kWidth; x += 90) {
        s.Rect(x, 474, 3, 44, P::Shade(m.kerb, 0.8f));
    }
    for (int i = 0; i < 26; ++i) {
        const float x = random.Range(0, kWidth), y = random.Range(60, 440);
        const float a = random.Range(0, kPi);
        // A thin sliver that widens away from (x, y). At a = 0 its far end runs from y + 2 to y -
        // 1, so it is 3 units thick. The factor 12 against 60 flattens it onto the road.
        s.Fill({{x, y}, {x + 60 * std::cos(a), y + 12 * std::sin(a) + 2}, {x + 62 * std::cos(a), y + 12 * std::sin(a) - 1}},
               P::Shade(m.road, 0.7f));
    }
    for (int i = 0; i < 40; ++i) {
        const float x = random.Range(0, kWidth), y = random.Range(50, 460), r = random.Range(5, 16);
        s.Fill(Shapes::Blob(x, y, r, {1.0f, 0.7f, 1.2f, 0.8f}), i % 2 == 0 ? m.rubble : P::Shade(m.rubble, 1.2f));
    }
    if (m.puddles) {
        for (int i = 0; i < 8; ++i) {
            const float x = random.Range(100, kWidth - 100), y = random.Range(80, 420);
            // The unit blob is stretched at the origin and moved afterwards, so the stretch does
            // not touch x and y.
            s.Fill(Shapes::Translate(Shapes::Scale(Shapes::Blob(0, 0, 1, {1.0f, 0.85f, 1.1f, 0.9f}), 70, 16), x, y),
                   P::WithAlpha(m.accent, 0.55f));
        }
    }
    if (m.fires) {
        // Moods with fires also get dark patches on the road, flattened in the same way as the
        // puddles.
        for (int i = 0; i < 10; ++i) {
            const float x = random.Range(100, kWidth - 100), y = random.Range(80, 420);
            s.Fill(Shapes::Translate(Shapes::Scale(Shapes::Blob(0, 0, 1, {1.0f, 0.8f, 1.1f, 0.85f}), 60, 14), x, y),
                   P::Shade(m.road, 0.55f));
        }
    }
    // Abandoned cars on the far kerb give the street a scale.
    for (int i = 0; i < 5; ++i) {
        // Cars start 850 apart and shift by at most 120 either way, so at least about 610 lies
        // between two starts and cars 200 long cannot overlap. The last one ends by about 4020,
        // within the width.
        const float x = 300.0f + 850.0f * static_cast<float>(i) + random.Range(-120, 120);
        const Color body = P::Mix(m.accent, m.road, 0.7f);
        s.Fill({{x, 440}, {x + 200, 440}, {x + 200, 480}, {x + 150, 485}, {x + 125, 515}, {x + 50, 515},
                {x + 25, 485}, {x, 480}},
               body);
        s.Fill({{x + 58, 488}, {x + 120, 488}, {x + 108, 508}, {x + 62, 508}}, P::Shade(m.skyLow, 0.6f));
        // The wheels come after the body so that they cover its lower edge. They reach down to
        // 422, below the kerb line at 470, which puts the car partly on the road.
        s.Circle(x + 40, 440, 18, P::kInk);
        s.Circle(x + 160, 440, 18, P::kInk);
    }
    return s;
}

}  // namespace

// Four moods with three layers each give twelve sprites, grouped by mood.
std::vector<SpriteDrawing> BackgroundArt::Build() {
    std::vector<SpriteDrawing> out;
    for (const Mood& m : Moods()) {
        out.push_back(Sky(m));
        out.push_back(City(m));
        out.push_back(Ground(m));
    }
    return out;
}

}  // namespace artgen
