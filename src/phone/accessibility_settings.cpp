// The accessibility settings read into the screen's terms.
#include "phone/accessibility_settings.h"

#include "progress/game_settings.h"

namespace pl {

Accessibility AccessibilityFromSettings() {
  Accessibility accessibility;
  accessibility.text.scale = static_cast<float>(GameSettings::TextSize()) / 100.f;
  accessibility.text.highContrast = GameSettings::HighContrast();
  accessibility.reducedMotion = GameSettings::ReducedMotion();
  return accessibility;
}

}  // namespace pl
