// EspeakSpeech: espeak-ng set up once per process, synthesising synchronously into a buffer.
#include "platform/sdl/espeak_speech.h"

#include "platform/core/log.h"

#ifdef POCKETLINE_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>
#endif

namespace pl {

#ifdef POCKETLINE_HAVE_ESPEAK
namespace {

// The library keeps one engine per process: set up at the first use, ended at exit.
class Engine {
 public:
  static Engine& Get() {
    static Engine engine;
    return engine;
  }
  // `rate_` doubles as the health flag: espeak_Initialize returns the sample rate, or a negative
  // value on failure. The constructor runs once, so a failed start is not tried again in this
  // process.
  bool Ok() const { return rate_ > 0; }
  int Rate() const { return rate_; }

  std::vector<std::int16_t> Synthesize(const std::string& text, const std::string& code) {
    std::vector<std::int16_t> samples;
    if (!Ok() || text.empty()) return samples;
    // The voice is switched only when the code differs from the last one asked for. The code is
    // remembered even when no voice matches, so a run of lines in such a language warns once and
    // keeps the voice already set.
    if (code != voice_) {
      espeak_VOICE wanted{};
      wanted.languages = code.c_str();
      if (espeak_SetVoiceByProperties(&wanted) != EE_OK) {
        Log::Warning("no voice for the language \"" + code + "\"; reading in the last one");
      }
      voice_ = code;
    }
    // The size counts the terminating zero. The address of `samples` goes in as user data and
    // comes back in the events, which is how Collect finds this call's buffer.
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &samples);
    espeak_Synchronize();
    return samples;
  }

 private:
  Engine() {
    // Without DONT_EXIT the library would end the whole process when its data is missing.
    rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate_ <= 0) {
      Log::Warning("espeak-ng could not start (no voice data?): reading aloud is off");
      return;
    }
    espeak_SetSynthCallback(&Engine::Collect);
  }
  ~Engine() {
    if (Ok()) espeak_Terminate();
  }
  // The library hands over the sound piece by piece, so each piece is appended; a null `wav` marks
  // the end. Returning 0 lets the synthesis go on, 1 would abort it.
  static int Collect(short* wav, int count, espeak_EVENT* events) {
    if (!wav || count <= 0 || !events) return 0;
    auto* samples = static_cast<std::vector<std::int16_t>*>(events->user_data);
    if (samples) samples->insert(samples->end(), wav, wav + count);
    return 0;
  }

  int rate_ = 0;
  std::string voice_;
};

}  // namespace

EspeakSpeech::EspeakSpeech(Audio* audio) : audio_(audio) {}

bool EspeakSpeech::IsAvailable() const { return Engine::Get().Ok(); }

int EspeakSpeech::SampleRate() const { return Engine::Get().Rate(); }

std::vector<std::int16_t> EspeakSpeech::Synthesize(const std::string& text, const std::string& languageCode) {
  return Engine::Get().Synthesize(text, languageCode);
}

#else

EspeakSpeech::EspeakSpeech(Audio* audio) : audio_(audio) {}
bool EspeakSpeech::IsAvailable() const { return false; }
int EspeakSpeech::SampleRate() const { return 0; }
std::vector<std::int16_t> EspeakSpeech::Synthesize(const std::string&, const std::string&) { return {}; }

#endif

// The caller waits while the whole line is synthesised. Only the playback runs on afterwards, so
// Stop() has just the audio to silence.
void EspeakSpeech::Speak(const std::string& text, const std::string& languageCode) {
  if (!IsAvailable()) return;
  std::vector<std::int16_t> samples = Synthesize(text, languageCode);
  if (audio_ && !samples.empty()) audio_->PlayVoice(std::move(samples), SampleRate());
}

void EspeakSpeech::Stop() {
  if (audio_) audio_->StopVoice();
}

}  // namespace pl
