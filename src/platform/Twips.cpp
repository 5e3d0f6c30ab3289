#include "platform/Twips.h"

#include <cmath>

namespace platform::Twips {

int ToPixels(double twips) {
    return static_cast<int>(std::lround(twips / PerPixel));
}

int FromPixels(int pixels) {
    return pixels * PerPixel;
}

} // namespace platform::Twips
