#pragma once
// The process-wide state of the original lives in module globals and single form instances.
// Tests need a clean process between cases, so every module that keeps such state offers a
// Reset and this one call runs them all (listed in ProcessState.cpp).

namespace platform::ProcessState {
void ResetAll();
}
