// The bindings of the services reached statically (the settings, the save slots), and what
// such a service says when it is reached with nothing bound: an error naming the call.
// Nothing answers in the binding's place, so a caller that forgot its binding reads defaults
// and writes nothing; the test runner fails any test that logs this line without capturing it.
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

// The base of a service's binding (`class Binding : public ScopedBinding<Binding>`): the
// newest binding alive is the current one, and the one it stood in for is current again
// when it dies.
template <typename Self>
class ScopedBinding {
 public:
  ScopedBinding(const ScopedBinding&) = delete;
  ScopedBinding& operator=(const ScopedBinding&) = delete;

  // The current binding or none, saying nothing: the service logs the unbound call itself.
  static Self* Existing() { return current_; }

 protected:
  ScopedBinding() : previous_(current_) { current_ = static_cast<Self*>(this); }
  ~ScopedBinding() { current_ = previous_; }

 private:
  static inline Self* current_ = nullptr;
  Self* previous_;
};

}  // namespace pl
