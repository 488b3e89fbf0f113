// Speech synthesised by espeak-ng: a line comes out as sound, not silence, in each of two
// languages, and Speak hands it to the audio's voice.
#include "platform/sdl/espeak_speech.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pl {
namespace {

// Root mean square: squaring keeps swings above and below zero from cancelling. The sum is a
// double because a few loud samples would overflow an int (30000 squared is already 900 million).
// No samples give 0 instead of a division by zero.
double Rms(const std::vector<std::int16_t>& samples) {
  double sum = 0;
  for (const std::int16_t s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

#ifdef POCKETLINE_HAVE_ESPEAK
TEST(EspeakSpeech, ALineIsSynthesisedAsAudibleSoundInEachLanguage) {
  EspeakSpeech speech(nullptr);
  ASSERT_TRUE(speech.IsAvailable()) << "espeak-ng is built in but found no voice data";
  ASSERT_GT(speech.SampleRate(), 8000);
  for (const auto& [text, code] : {std::pair{"Rosa: the lantern is gone.", "en"},
                                   std::pair{"Роза: фонарь пропал.", "ru"}}) {
    SCOPED_TRACE(code);
    const std::vector<std::int16_t> samples = speech.Synthesize(text, code);
    // Half the rate is half a second of samples: at 16000 Hz, more than 8000 are needed.
    EXPECT_GT(samples.size(), static_cast<std::size_t>(speech.SampleRate()) / 2) << "half a second at least";
    EXPECT_GT(Rms(samples), 300) << "not silent";
  }
}

TEST(EspeakSpeech, SpeakPlaysTheLineOnTheAudiosVoiceAndStopSilencesIt) {
  // Declared before speech, so it outlives the object that was given its address.
  SilentAudio audio;
  EspeakSpeech speech(&audio);
  speech.Speak("Hello", "en");
  speech.Stop();
  const auto played = audio.CallsOf("PlayVoice");
  ASSERT_EQ(played.size(), 1u);
  // For PlayVoice the position field carries the length in seconds.
  EXPECT_GT(played[0].position, 0.1) << "seconds of sound";
  EXPECT_EQ(audio.CallsOf("StopVoice").size(), 1u);
}
#else
TEST(EspeakSpeech, WithoutTheLibraryNothingIsAvailable) {
  EspeakSpeech speech(nullptr);
  EXPECT_FALSE(speech.IsAvailable());
  // An empty result passes too, since Rms gives 0 for one.
  EXPECT_EQ(Rms(speech.Synthesize("Hello", "en")), 0);
}
#endif

}  // namespace
}  // namespace pl
