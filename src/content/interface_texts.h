// InterfaceTexts: every fixed word of the interface in the six languages, by key ("app.messages",
// "common.close", ...): the engine's own texts, with the keys a story's ui.json sets in their
// place, and the current language to choose by.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/language.h"
#include "content/localized_text.h"

namespace pl {

class InterfaceTexts {
 public:
  struct Entry {
    std::string_view key;
    LocalizedText text;
  };

  // The engine's texts. `currentLanguage` is asked at every lookup (the settings store keeps
  // the language; nothing here copies it); without one, English.
  explicit InterfaceTexts(std::function<Language()> currentLanguage = {});

  // A story's text for `key` replaces the engine's in all six languages: a language the story
  // leaves blank shows the story's English text, not the engine's translation of another
  // word. A record with no text at all changes nothing.
  void Override(const std::string& key, const LocalizedText& text);
  // A story's time-skip texts replace the engine's one by one; blank ones keep the engine's.
  void OverrideTimeSkips(Language language, const DelayTextGroup& group);

  Language CurrentLanguage() const;
  // The record of `key`, or an empty one for a key nobody defines.
  const LocalizedText& Record(std::string_view key) const;
  // The text rule applied to the record of `key` in the current language.
  std::string Get(std::string_view key) const;
  const DelayTextGroup& TimeSkips(Language language) const;

  // The engine's table: every key the interface shows, in all six languages.
  static const std::vector<Entry>& Defaults();
  static const std::array<DelayTextGroup, 6>& DefaultTimeSkips();
  static bool IsKnownKey(std::string_view key);
  // A word the engine shows in English in every language (a fixed word of the statistics
  // or the version line): a story that translates its texts should set it.
  static LocalizedText Untranslated(std::string_view english);
  static bool IsUntranslated(std::string_view key);

 private:
  std::function<Language()> currentLanguage_;
  std::map<std::string, LocalizedText, std::less<>> records_;
  std::array<DelayTextGroup, 6> timeSkips_;
};

}  // namespace pl
