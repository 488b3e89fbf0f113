// What the media windows are dressed with: the story's icons, its interface texts and the
// audio backend, handed down by the scene that builds them.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/audio.h"

namespace pl {

struct MediaLook {
  // Full paths of white-on-clear icons; empty: the window draws a glyph instead.
  std::string playIcon, pauseIcon, soundIcon, closeIcon, likeIcon;
  // May be null: the players stay silent.
  Audio* audio = nullptr;
  // The interface text of a label key in the current language; unset: empty texts.
  std::function<std::string(const std::string&)> label;

  std::string Label(const std::string& key) const { return label ? label(key) : std::string(); }
};

}  // namespace pl
