// What every phone view is dressed with: the story's interface icons and texts, and the
// windows that bubbles open, which live in layers above the phone.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/interface_texts.h"
#include "content/localized_text.h"
#include "content/records.h"
#include "content/story.h"
#include "localization/localized_ui.h"

namespace pl {

// The story's optional interface icons (images/ui/NAME.png, white on clear, tinted when
// drawn), as full paths; an empty path means the story has none and the view draws a stand-in.
struct PhoneIcons {
  std::string back, close, messages, gallery, chapters, statistics, storage, settings, photo,
      video, live, typing, play, sun, moon, pause, sound, heart;

  static PhoneIcons Find(const std::filesystem::path& storyRoot);
  // The full path of the story's file at `relative`, or empty when there is none.
  static std::string Path(const std::filesystem::path& storyRoot, const std::string& relative);
};

// The story's optional interface sounds (sounds/NAME.wav, else sounds/NAME.ogg); empty: none.
struct PhoneSounds {
  std::string answer, chat, notification;

  static PhoneSounds Find(const std::filesystem::path& storyRoot);
};

// The windows a bubble opens. Unset: the tap does nothing.
struct MediaOpeners {
  // The photo tapped, and the photos beside it that the viewer may move to (a pair's two).
  std::function<void(const Photo&, std::vector<const Photo*>)> photo;
  std::function<void(const VideoFrames&)> video;
  std::function<void(const VideoFrames&)> live;
};

struct PhoneLook {
  PhoneIcons icons;
  PhoneSounds sounds;
  // The interface's fixed words (the engine's, with the story's in their place). Unset: none.
  const InterfaceTexts* texts = nullptr;
  MediaOpeners open;

  // The text of `key` in the current language, or empty when there are no texts. A view
  // that stays on screen while the language may change puts a LocalizedUI on its label
  // instead (Localize).
  std::string Label(std::string_view key) const;
  // Puts a LocalizedUI showing `key` on `view` (a label or a button) and returns it.
  LocalizedUI& Localize(View& view, std::string key) const;
  // Keeps `view` showing `names` in the current language, as a language change rewrites it;
  // a view shown again for another contact or chapter reuses its component.
  void ShowNames(View& view, LocalizedText names) const;
};

}  // namespace pl
