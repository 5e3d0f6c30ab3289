#pragma once
// Sizes and positions in the original's unit: a twip is 1/1440 inch, so 15 twips make one
// pixel at 96 dpi. Screens that carry design sizes in twips convert them here, in one place.
//
// Platform layer:
// - `Twips` (replaces the unit of the original's sizes): 15 twips = 1 pixel at 96 dpi:
//   `Twips::ToPixels`, `Twips::FromPixels`, `Twips::Rect` (a design rectangle)

#include <QRect>

namespace platform::Twips {

inline constexpr int PerPixel = 15;

// Twips to whole pixels, rounded to the nearest pixel.
int ToPixels(double twips);
// Pixels to twips.
int FromPixels(int pixels);
// A design rectangle in twips as pixels, each value rounded on its own.
QRect Rect(int left, int top, int width, int height);

} // namespace platform::Twips
