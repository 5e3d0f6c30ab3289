#pragma once
// Mouse-wheel support: one screen at a time is hooked; a wheel notch over it moves its grid one
// row (through its grid controller) or scrolls it by its own rule (preview, report forms).
// Hooking another screen takes the wheel from the one before.

#include <functional>

class QWidget;
class clsFlexgridTest;

namespace MousewheelExt {

// Hooks a grid screen: the wheel goes to its controller.
void Hook(QWidget* form, clsFlexgridTest* controller);
// Hooks a screen with a scroll rule of its own (delta: +120 per notch away from the user).
void Hook(QWidget* form, std::function<void(int)> scroller);
void UnHook();
QWidget* GehaakteForm();
// The grid controller the wheel goes to (nullptr for a screen with a rule of its own).
clsFlexgridTest* GehaakteController();
// The wheel rule for one message of the hooked screen.
void MuisWielGedraaid(int delta);
void Reset();

} // namespace MousewheelExt
