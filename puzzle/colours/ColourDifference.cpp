/*
 * Measures how far apart two colours look. ToLab takes sRGB through linear light and XYZ to Lab,
 * and DeltaE2000 weighs the lightness, chroma and hue differences there. Hues are angles, so their
 * difference and mean need care where 360 wraps to 0 and where a grey has no hue.
 */
#include "puzzle/colours/ColourDifference.h"

#include <cmath>
#include <numbers>

namespace ColourDifference {
namespace {
constexpr double PI = std::numbers::pi;

double Linear(float channel) {
    // Undoes the sRGB curve for a channel in 0..1: 0.5 becomes about 0.214.
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LabCurve(double t) {
    constexpr double DELTA = 6.0 / 29.0;
    // The straight part near black meets the cube root at 6/29, so the curve has no jump and its
    // slope stays finite at 0.
    return t > DELTA * DELTA * DELTA ? std::cbrt(t) : t / (3 * DELTA * DELTA) + 4.0 / 29.0;
}

double Degrees(double radians) { return radians * 180 / PI; }
double Radians(double degrees) { return degrees * PI / 180; }

// Hue angle in degrees, 0..360.
double Hue(double b, double a) {
    if (a == 0 && b == 0) return 0;
    const double hue = Degrees(std::atan2(b, a));
    return hue < 0 ? hue + 360 : hue;
}
} // namespace

Lab ToLab(const Engine::Color& colour) {
    const double r = Linear(colour.r), g = Linear(colour.g), b = Linear(colour.b);
    // sRGB to XYZ, relative to the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    // White has x, y and z of about 1, so it comes out near L 100 with a and b near 0.
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Sharma, Wu and Dalal's statement of the formula (2005), with their conventions for hues at
// zero chroma and for the mean hue.
double DeltaE2000(const Lab& first, const Lab& second) {
    const double c1 = std::hypot(first.a, first.b), c2 = std::hypot(second.a, second.b);
    const double meanC7 = std::pow((c1 + c2) / 2, 7);
    // Stretches a for dull colours: g is 0.5 at zero chroma and falls towards 0 as chroma grows.
    const double g = 0.5 * (1 - std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * first.a, a2 = (1 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b), cp2 = std::hypot(a2, second.b);
    const double h1 = Hue(first.b, a1), h2 = Hue(second.b, a2);

    const double dL = second.L - first.L;
    const double dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        // Takes the short way round the circle: from 350 to 10 the raw -340 becomes 20.
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));

    const double meanL = (first.L + second.L) / 2, meanCp = (cp1 + cp2) / 2;
    // If either colour is grey its hue is 0, so the undivided sum is simply the other colour's
    // hue. Otherwise 350 and 10 average to (360 - 360) / 2 = 0, not 180.
    double meanH = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::abs(h1 - h2) <= 180) meanH /= 2;
        else meanH = h1 + h2 < 360 ? (meanH + 360) / 2 : (meanH - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
                     0.32 * std::cos(Radians(3 * meanH + 6)) - 0.20 * std::cos(Radians(4 * meanH - 63));
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double meanCp7 = std::pow(meanCp, 7);
    const double rc = 2 * std::sqrt(meanCp7 / (meanCp7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sc = 1 + 0.045 * meanCp;
    const double sh = 1 + 0.015 * meanCp * t;
    // Couples chroma and hue differences for strong colours near hue 275, the blues; elsewhere
    // dTheta, and with it this term, fades to almost nothing.
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double DeltaE2000(const Engine::Color& first, const Engine::Color& second) { return DeltaE2000(ToLab(first), ToLab(second)); }
} // namespace ColourDifference
