// What the media windows are dressed with: the story's icons, its interface texts and the
// audio backend, handed down by the scene that builds them.
#pragma once

#include <string>
#include <string_view>

#include "content/interface_texts.h"
#include "platform/ui/audio.h"

namespace pl {

struct MediaLook {
  // Full paths of white-on-clear icons; empty: the window draws a glyph instead.
  std::string playIcon, pauseIcon, soundIcon, closeIcon, likeIcon;
  // May be null: the players stay silent.
  Audio* audio = nullptr;
  // The interface's fixed words; unset: the windows show no words. A label that stays on
  // screen while the language may change gets a LocalizedUI over these.
  const InterfaceTexts* texts = nullptr;

  // The text of `key` in the current language, or empty without texts.
  std::string Label(std::string_view key) const { return texts ? texts->Get(key) : std::string(); }
};

}  // namespace pl
