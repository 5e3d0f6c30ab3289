#pragma once
// Mouse-wheel support: one screen at a time is hooked; a wheel notch over it runs its scroll
// rule (a grid screen's controller moves the grid one row, the preview scrolls). Hooking another
// screen takes the wheel from the one before. No notch reaches a rule while a row is being
// entered or changed.
//
// Grid controller:
// - Mouse wheel: `MousewheelExt` (src/shell) hooks one screen at a time with a scroll rule: the
//   controller hooks its screen at attaching with its own rule over the grid only (`Hook(form, rule,
//   grid, controller)`; a sibling control keeps its own wheel), the preview with `Hook(form, rule)`
//   anywhere over it; `UnHook()` when closing all. - Only the user's own scrolling runs the scroll
//   rule; the controller's own moves do not.

#include <functional>

class QWidget;

namespace MousewheelExt {

// Hooks a screen with its scroll rule (delta: +120 per notch away from the user). The wheel
// acts over `gebied` only (a grid; the whole screen when nullptr); `eigenaar` marks who hooked
// it, so that one can let go of its own hook only.
void Hook(QWidget* form, std::function<void(int)> scroller, QWidget* gebied = nullptr,
          const void* eigenaar = nullptr);
void UnHook();
QWidget* GehaakteForm();
// Who hooked the screen (nullptr when not given).
const void* GehaakteEigenaar();
// The wheel rule for one message of the hooked screen.
void MuisWielGedraaid(int delta);
void Reset();

} // namespace MousewheelExt
