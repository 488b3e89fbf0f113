// The interface-text table: the engine's texts are complete in six languages, and a story's
// ui.json replaces whole keys (labels) or single texts (time skips).
#include "content/interface_texts.h"

#include <gtest/gtest.h>

#include <set>

namespace pl {
namespace {

// Checks the built-in interface texts for gaps and then how a story's own texts are laid over
// them. Labels are replaced by whole key, so a language the story leaves out falls back to the
// story's English; time skips are replaced text by text, within one language. Lookups ask a
// language callback each time, and without one they answer in English.
TEST(InterfaceTexts, EveryEngineTextExistsOnceInAllSixLanguages) {
  std::set<std::string_view> keys;
  for (const auto& [key, text] : InterfaceTexts::Defaults()) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(keys.insert(key).second) << "twice in the table";
    for (const std::string* field : {&text.Text, &text.Russian, &text.French, &text.German,
                                     &text.Portuguese, &text.Spanish})
      EXPECT_FALSE(IsBlank(*field));
  }
  for (const DelayTextGroup& group : InterfaceTexts::DefaultTimeSkips())
    for (const std::string* text : {&group.NextMorning, &group.NextDay, &group.NextEvening,
                                    &group.HoursLater, &group.OneHourLater, &group.MinutesLater,
                                    &group.OneMinuteLater, &group.SomeTimeLater})
      EXPECT_FALSE(IsBlank(*text)) << group.NextDay;
}

TEST(InterfaceTexts, AStoryReplacesTheKeysItSetsAndNoOthers) {
  Language language = Language::Russian;
  // The lambda holds a reference to `language`, so the assignment further down changes later
  // lookups without a new table.
  InterfaceTexts texts([&language] { return language; });
  texts.Override("comingSoon.text", {"The end of part one.", "Конец первой части."});
  texts.Override("contacts.title", {"Inbox"});        // English only
  // Blank in every language, spaces included, so the override is ignored and the engine's text
  // stays.
  texts.Override("app.gallery", {"", "  ", "", ""});  // nothing in it

  EXPECT_EQ(texts.Get("comingSoon.text"), "Конец первой части.");
  EXPECT_EQ(texts.Get("contacts.title"), "Inbox") << "the story's word, not the engine's Чаты";
  EXPECT_EQ(texts.Get("app.gallery"), "Галерея");
  EXPECT_EQ(texts.Get("app.messages"), "Сообщения") << "keys the story leaves keep the engine's";
  EXPECT_EQ(texts.Get("no.such.key"), "");

  language = Language::German;
  EXPECT_EQ(texts.Get("app.messages"), "Nachrichten") << "the language is read at each lookup";
  EXPECT_EQ(InterfaceTexts().Get("app.messages"), "Messages") << "no language source: English";
}

TEST(InterfaceTexts, AStoryReplacesTimeSkipTextsOneByOne) {
  InterfaceTexts texts;
  DelayTextGroup ours;
  // Only this member is set. NextEvening therefore keeps the engine's French text, and the English
  // group stays untouched.
  ours.NextDay = "Morning came";
  texts.OverrideTimeSkips(Language::French, ours);
  EXPECT_EQ(texts.TimeSkips(Language::French).NextDay, "Morning came");
  EXPECT_EQ(texts.TimeSkips(Language::French).NextEvening, "Le lendemain soir");
  EXPECT_EQ(texts.TimeSkips(Language::English).NextDay, "The next day");
}

}  // namespace
}  // namespace pl
