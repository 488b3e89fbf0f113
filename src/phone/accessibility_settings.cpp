// The accessibility settings read into the screen's terms.
#include "phone/accessibility_settings.h"

#include "progress/game_settings.h"

namespace pl {

Accessibility AccessibilityFromSettings(const PlayerSettings& settings) {
  Accessibility accessibility;
  accessibility.text.scale = static_cast<float>(settings.TextSize()) / 100.f;
  accessibility.text.highContrast = settings.HighContrast();
  accessibility.reducedMotion = settings.ReducedMotion();
  return accessibility;
}

}  // namespace pl
