#pragma once

#include <optional>

// Whether the caps lock and num lock lights are on, where the window system
// tells (an X11 display); no answer elsewhere.
namespace KeyboardLocks {

std::optional<bool> CapsLockOn();
std::optional<bool> NumLockOn();

} // namespace KeyboardLocks
