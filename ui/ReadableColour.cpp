#include "ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace {

// One sRGB channel, 0 to 255, as linear light.
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

// Steps of the mixing search: 1/256 of the way to white, finer than a channel's
// unit for any colour.
constexpr int kMixSteps = 256;

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDark(const QColor& background) {
    return ContrastRatio(background, Qt::white) > ContrastRatio(background, Qt::black);
}

QColor Lightened(const QColor& colour, double share) {
    const QColor rgb = colour.toRgb();
    auto mix = [share](int channel) {
        return static_cast<int>(std::lround(channel + (255 - channel) * share));
    };
    return QColor(mix(rgb.red()), mix(rgb.green()), mix(rgb.blue()));
}

double LighteningFor(const QColor& colour, const QColor& background, double contrast) {
    if (!IsDark(background)) return 0;
    // Mixing with white only raises the luminance, so the first step that
    // reaches the contrast is the least; white itself always does on a dark
    // background (its contrast is above 4.58 there) for text and graphics.
    for (int step = 0; step < kMixSteps; ++step) {
        const double share = static_cast<double>(step) / kMixSteps;
        if (ContrastRatio(Lightened(colour, share), background) >= contrast) return share;
    }
    return 1;
}

QColor ReadableOn(const QColor& colour, const QColor& background) {
    return Lightened(colour, LighteningFor(colour, background));
}
