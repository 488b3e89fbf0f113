// What a service reached with nothing bound to it says: an error naming the call. Nothing
// answers in the binding's place, so a caller that forgot its binding reads defaults and
// writes nothing; the test runner fails any test that logs this line without capturing it.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace pl {

inline constexpr std::string_view kUnboundCall = " was called with nothing bound";

inline void LogUnboundCall(std::string_view call, std::string_view argument = {}) {
  std::string text(call);
  if (!argument.empty()) text += "(\"" + std::string(argument) + "\")";
  text += kUnboundCall;
  Log::Error(text);
}

}  // namespace pl
