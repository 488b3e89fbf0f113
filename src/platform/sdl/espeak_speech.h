// EspeakSpeech: speech synthesised in-process by espeak-ng into a buffer of samples, which the
// game's audio plays as a voice of its own: no speech daemon, and the dummy audio driver
// takes it like any sound. Without the library or its voice data it is unavailable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/speech.h"
#include "platform/ui/audio.h"

namespace pl {

class EspeakSpeech : public Speech {
 public:
  // `audio` plays what is synthesised; none: it is synthesised and dropped.
  explicit EspeakSpeech(Audio* audio);

  bool IsAvailable() const override;
  void Speak(const std::string& text, const std::string& languageCode) override;
  void Stop() override;

  // The samples (mono, 16-bit, SampleRate() per second) of `text` said in the language;
  // empty when unavailable.
  std::vector<std::int16_t> Synthesize(const std::string& text, const std::string& languageCode);
  int SampleRate() const;

 private:
  Audio* audio_;
};

}  // namespace pl
