// MakePlatformSpeech, and the browser's speech over the page's speechSynthesis.
#include "platform/sdl/platform_speech.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>
#else
#include "platform/sdl/espeak_speech.h"
#endif

namespace pl {

#ifdef __EMSCRIPTEN__
namespace {

// Each line an utterance in the page's queue, so lines follow one another as with espeak-ng;
// the browser picks its voice for the language. Pages without speechSynthesis (some embedded
// browsers) leave reading aloud off, and the settings say so.
class BrowserSpeech : public Speech {
 public:
  bool IsAvailable() const override {
    return EM_ASM_INT({
             return typeof speechSynthesis !== 'undefined' && typeof SpeechSynthesisUtterance !== 'undefined';
           }) != 0;
  }
  void Speak(const std::string& text, const std::string& languageCode) override {
    if (!IsAvailable()) return;
    EM_ASM(
        {
          var utterance = new SpeechSynthesisUtterance(UTF8ToString($0));
          utterance.lang = UTF8ToString($1);
          speechSynthesis.speak(utterance);
        },
        text.c_str(), languageCode.c_str());
  }
  void Stop() override {
    EM_ASM({
      if (typeof speechSynthesis !== 'undefined') speechSynthesis.cancel();
    });
  }
};

}  // namespace

std::unique_ptr<Speech> MakePlatformSpeech(Audio* /*audio*/) { return std::make_unique<BrowserSpeech>(); }
#else
std::unique_ptr<Speech> MakePlatformSpeech(Audio* audio) { return std::make_unique<EspeakSpeech>(audio); }
#endif

}  // namespace pl
