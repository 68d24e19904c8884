/*
 * Derives colours from the palette and writes them as hex text. Shade and WithAlpha clamp what
 * they change, Mix does not, and Hex clamps every channel through Byte.
 */
#include "tools/artgen/Palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace artgen {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Rounds to the nearest step, so 0.5 gives 127.5 and then 128.
int Byte(float v) { return static_cast<int>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

Palette::Color Palette::Shade(Color c, float factor) {
    return {Clamp01(c.r * factor), Clamp01(c.g * factor), Clamp01(c.b * factor), c.a};
}

Palette::Color Palette::Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Palette::Color Palette::WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, Clamp01(alpha)}; }

std::string Palette::Hex(Color c) {
    char text[10];
    // Tests the rounded byte, so an alpha of 0.999 becomes 255 and takes the short form. The
    // buffer fits nine characters and the terminator.
    if (Byte(c.a) < 255) {
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    } else {
        std::snprintf(text, sizeof text, "#%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b));
    }
    return text;
}

}  // namespace artgen
