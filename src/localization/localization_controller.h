// The language change event and the start-up line about the system's language.
#pragma once

#include "content/language.h"
#include "platform/core/signal.h"

namespace pl {

class System;

class LocalizationController {
 public:
  // Writes one log line chosen by the system's language; changes nothing else.
  explicit LocalizationController(const System& system);

  static Language GetDefaultLocale() { return Language::English; }
  // Fired once each time a language is stored. Firing it with no listener is safe.
  static Signal<>& OnChange();
  static const char* SystemLanguageLine(std::string_view systemLanguage);
};

}  // namespace pl
