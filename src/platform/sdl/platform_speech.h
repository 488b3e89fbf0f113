// The speech engine of the platform the game runs on: in a browser the page's own speech
// synthesis, on the desktop espeak-ng (EspeakSpeech).
#pragma once

#include <memory>

#include "platform/core/speech.h"
#include "platform/ui/audio.h"

namespace pl {

// `audio` plays what espeak-ng synthesises; a browser speaks by itself.
std::unique_ptr<Speech> MakePlatformSpeech(Audio* audio);

}  // namespace pl
