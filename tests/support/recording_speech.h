// A speech engine that says nothing and records every line handed to it, with its language.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/speech.h"

namespace pl::testing {

class RecordingSpeech : public Speech {
 public:
  using Line = std::pair<std::string, std::string>;  // the text, the language's code

  bool IsAvailable() const override {
    ++asked;
    return available;
  }
  void Speak(const std::string& text, const std::string& languageCode) override {
    lines.emplace_back(text, languageCode);
  }
  void Stop() override { ++stops; }

  bool available = true;
  std::vector<Line> lines;
  int stops = 0;
  mutable int asked = 0;  // how often IsAvailable was called
};

}  // namespace pl::testing
