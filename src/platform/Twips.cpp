/*
 * Converts twips to whole pixels and back by one fixed ratio.
 */
#include "platform/Twips.h"

#include <cmath>

namespace platform::Twips {

int ToPixels(double twips) {
    // Halves round away from zero: 22.5 twips give 2, -22.5 give -2.
    return static_cast<int>(std::lround(twips / PerPixel));
}

int FromPixels(int pixels) {
    return pixels * PerPixel;
}

QRect Rect(int left, int top, int width, int height) {
    return {ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height)};
}

} // namespace platform::Twips
