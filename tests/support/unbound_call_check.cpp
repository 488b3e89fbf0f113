// Fails any test that reaches the settings or the save slots with nothing bound to them,
// unless the test captures the log to look at that error itself.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "progress/unbound_call.h"

namespace pl::testing {
namespace {

class UnboundCallCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    previous_ = Log::SetSink([this](const LogLine& line) {
      previous_(line);
      if (line.level == LogLevel::Error && line.text.find(kUnboundCall) != std::string::npos)
        ADD_FAILURE() << line.text << ": the test needs a binding (see tests/support)";
    });
  }
  void TearDown() override { Log::SetSink(std::move(previous_)); }

 private:
  Log::Sink previous_;
};

[[maybe_unused]] ::testing::Environment* const check =
    ::testing::AddGlobalTestEnvironment(new UnboundCallCheck);

}  // namespace
}  // namespace pl::testing
