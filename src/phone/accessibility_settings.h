// The screen's accessibility (text size, high contrast, reduced motion) as the player's
// settings have it, applied at once wherever a setting changes or a scene starts.
#pragma once

#include "platform/ui/screen.h"

namespace pl {

class PlayerSettings;

Accessibility AccessibilityFromSettings(const PlayerSettings& settings);
inline void ApplyAccessibilitySettings(Screen& screen, const PlayerSettings& settings) {
  screen.SetAccessibility(AccessibilityFromSettings(settings));
}

}  // namespace pl
