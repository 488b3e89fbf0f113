// The language change event and the start-up line.
#include "localization/localization_controller.h"

#include "platform/core/log.h"
#include "platform/core/system.h"

namespace pl {

LocalizationController::LocalizationController(const System& system) {
  Log::Info(SystemLanguageLine(system.SystemLanguage()));
}

Signal<>& LocalizationController::OnChange() {
  static Signal<> onChange;
  return onChange;
}

const char* LocalizationController::SystemLanguageLine(std::string_view systemLanguage) {
  // A language the game does not speak reads as English. Every language must have its line.
  switch (LanguageFromName(systemLanguage).value_or(Language::English)) {
    case Language::English: break;
    case Language::Russian: return "Эта система на русском языке.";
    case Language::French: return "Cette système est en français.";
    case Language::German: return "Dieses System ist auf Deutsch.";
    case Language::Portuguese: return "Este sistema está em português.";
    case Language::Spanish: return "Este sistema está en español.";
  }
  return "This system is in English.";
}

}  // namespace pl
