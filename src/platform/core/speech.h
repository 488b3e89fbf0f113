// Speech: reads texts aloud for a player who cannot see the screen (self-voicing). On a
// desktop the text is synthesised in-process and played as a sound; a browser has its own.
#pragma once

#include <string>

namespace pl {

class Speech {
 public:
  virtual ~Speech() = default;
  // Whether an engine is there to speak: reading aloud is offered only then.
  virtual bool IsAvailable() const = 0;
  // Says `text` after what is being said, in the language of `languageCode`, a two-letter
  // ISO 639-1 code ("en", "ru", ...).
  virtual void Speak(const std::string& text, const std::string& languageCode) = 0;
  virtual void Stop() = 0;
};

}  // namespace pl
