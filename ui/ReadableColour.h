#pragma once

#include <QColor>

// Colours chosen for the light button face of a classic desktop (the blue web
// address, the navy halves of the arrows) nearly vanish on the dark one of a
// dark desktop theme. These keep such a colour exactly on a light background
// and lighten it, on a dark one, until it stands out as text must.

// The contrast that text needs against its background: the ratio of the
// lighter colour's relative luminance to the darker's, each plus 0.05.
constexpr double kTextContrast = 4.5;
// The contrast that a graphic's parts need (a line of a button picture).
constexpr double kGraphicsContrast = 3.0;

// The contrast ratio of two colours, from 1 (the same luminance) to 21 (black
// and white), with the sRGB relative luminance.
//   (0, 0, 255) on (240, 240, 240)  -> 7.5
//   (0, 0, 255) on (53, 53, 53)     -> 1.4
double ContrastRatio(const QColor& a, const QColor& b);

// True when a background is dark: white stands out more on it than black.
bool IsDark(const QColor& background);

// How far `colour` must be mixed with white (0 none, 1 all white) to reach
// `contrast` against a dark `background`; 0 on a light one, or where it
// already stands out.
double LighteningFor(const QColor& colour, const QColor& background,
                     double contrast = kTextContrast);

// `colour` mixed with white by `share` (0 to 1).
QColor Lightened(const QColor& colour, double share);

// `colour` as it stands on a light background; on a dark one, lightened just
// enough for kTextContrast.
//   (0, 0, 255) on (240, 240, 240)  -> (0, 0, 255)
//   (0, 0, 255) on (53, 53, 53)     -> (146, 146, 255)
QColor ReadableOn(const QColor& colour, const QColor& background);
