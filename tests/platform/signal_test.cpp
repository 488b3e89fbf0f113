// Signals: connections end with either side, emissions are stable while handlers change.
#include "platform/core/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/log.h"

namespace pl {
namespace {

TEST(Signal, ConnectionDisconnectsWhenDestroyedOrReset) {
  Signal<int> signal;
  int sum = 0;
  {
    // The connection owns the registration: leaving this block destroys it and removes the
    // handler, so the later Emit(5) adds nothing and the sum stays 2.
    Connection c = signal.Connect([&](int v) { sum += v; });
    signal.Emit(2);
  }
  signal.Emit(5);
  EXPECT_EQ(sum, 2);
  EXPECT_EQ(signal.HandlerCount(), 0u);

  Connection c = signal.Connect([&](int v) { sum += v; });
  c.Disconnect();
  signal.Emit(7);
  EXPECT_EQ(sum, 2);
}

TEST(Signal, ConnectionOutlivingItsSignalIsHarmless) {
  Connection c;
  {
    Signal<> signal;
    // Assigning to the outer variable lets the connection outlive the signal, which is destroyed
    // at the end of this block.
    c = signal.Connect([] {});
    EXPECT_TRUE(c.Connected());
  }
  EXPECT_FALSE(c.Connected());
  c.Disconnect();
}

TEST(Signal, HandlerDisconnectedDuringEmissionIsNotCalledAfterwards) {
  Signal<> signal;
  int firstCalls = 0, secondCalls = 0;
  // Declared before the first handler, which captures it by reference; being optional, it can be
  // destroyed from inside an emission.
  std::optional<Connection> second;
  Connection first = signal.Connect([&] {
    ++firstCalls;
    second.reset();  // removes the handler that comes after this one
  });
  second = signal.Connect([&] { ++secondCalls; });
  signal.Emit();
  // The second reset finds the optional already empty and does nothing.
  signal.Emit();
  EXPECT_EQ(firstCalls, 2);
  EXPECT_EQ(secondCalls, 0);
}

TEST(Log, CaptureCollectsLinesAndRestoresThePreviousSink) {
  std::vector<LogLine> outer;
  auto previous = Log::SetSink([&](const LogLine& line) { outer.push_back(line); });
  {
    LogCapture capture;
    Log::Warning("a");
    Log::Error("b");
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(capture.Texts(LogLevel::Error), (std::vector<std::string>{"b"}));
  }
  Log::Info("c");
  // The outer sink refers to a local vector, so it must be replaced before the test returns.
  Log::SetSink(std::move(previous));
  ASSERT_EQ(outer.size(), 1u);
  EXPECT_EQ(outer[0], (LogLine{LogLevel::Info, "c"}));
}

}  // namespace
}  // namespace pl
