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
  if (systemLanguage == "Russian") return "Эта система на русском языке.";
  if (systemLanguage == "German") return "Dieses System ist auf Deutsch.";
  if (systemLanguage == "French") return "Cette système est en français.";
  if (systemLanguage == "Portuguese") return "Este sistema está em português.";
  if (systemLanguage == "Spanish") return "Este sistema está en español.";
  return "This system is in English.";
}

}  // namespace pl
