/*
 * Recolours pictures to show them as a viewer with one kind of colour blindness sees them. A
 * colour goes from sRGB bytes to linear light, through a 3x3 matrix for the chosen kind, and back
 * to bytes. SaveSimulatedPng does this pixel by pixel on a copy of a surface and writes the result
 * as a PNG.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

// How a picture looks to a viewer without working red (protanopia) or green (deuteranopia) cones:
// the full-severity matrices of Machado, Oliveira and Fernandes (2009), applied in linear RGB.
namespace ColourVision {
enum class Kind { Protanopia,
                  Deuteranopia };
using Matrix = std::array<std::array<double, 3>, 3>;

// Each row sums to 1 within rounding, so greys stay grey.
inline const Matrix& MatrixOf(Kind kind) {
    static const Matrix protanopia{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static const Matrix deuteranopia{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    return kind == Kind::Protanopia ? protanopia : deuteranopia;
}

inline double ToLinear(Uint8 value) {
    double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline Uint8 ToByte(double linear) {
    // The matrices can leave the range: under protanopia, pure green gives red 1.052583, which
    // becomes 255, and pure red gives blue -0.003882, which becomes 0.
    linear = std::clamp(linear, 0.0, 1.0);
    double c = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<Uint8>(std::lround(c * 255));
}

inline SDL_Color Simulate(SDL_Color colour, Kind kind) {
    const Matrix& m = MatrixOf(kind);
    const double rgb[3] = {ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b)};
    Uint8 out[3];
    for (int row = 0; row < 3; ++row) out[row] = ToByte(m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2]);
    return {out[0], out[1], out[2], colour.a};
}

// Writes the surface as the viewer would see it.
inline bool SaveSimulatedPng(const SDL_Surface& picture, Kind kind, const std::string& path) {
    // RGBA32 puts the bytes in the order r, g, b, a on little- and big-endian machines alike. The
    // conversion makes a new surface, so the caller's picture keeps its colours.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&picture), SDL_PIXELFORMAT_RGBA32, 0);
    if (!copy) return false;
    for (int y = 0; y < copy->h; ++y) {
        // The pitch is the row length in bytes and can exceed 4 * w.
        auto* row = static_cast<Uint8*>(copy->pixels) + y * copy->pitch;
        for (int x = 0; x < copy->w; ++x) {
            Uint8* p = row + 4 * x;
            SDL_Color seen = Simulate({p[0], p[1], p[2], p[3]}, kind);
            p[0] = seen.r;
            p[1] = seen.g;
            p[2] = seen.b;
        }
    }
    bool saved = IMG_SavePNG(copy, path.c_str()) == 0;
    SDL_FreeSurface(copy);
    return saved;
}
} // namespace ColourVision
