// InterfaceTexts: the engine's table with a story's replacements.
#include "content/interface_texts.h"

#include <algorithm>

namespace pl {
namespace {

// One language with text is enough to make the record count, even if its English is blank.
bool IsEmptyRecord(const LocalizedText& text) {
  for (const Language language : kLanguages)
    if (!IsBlank(FieldOf(text, text.Text, language))) return false;
  return true;
}

}  // namespace

// Copies both default tables, so a story's overrides stay within this object.
InterfaceTexts::InterfaceTexts(std::function<Language()> currentLanguage)
    : currentLanguage_(std::move(currentLanguage)), timeSkips_(DefaultTimeSkips()) {
  for (const Entry& entry : Defaults()) records_.emplace(std::string(entry.key), entry.text);
}

// The whole record is replaced, blank languages included, and a key the engine lacks is added.
void InterfaceTexts::Override(const std::string& key, const LocalizedText& text) {
  if (IsEmptyRecord(text)) return;
  records_[key] = text;
}

void InterfaceTexts::OverrideTimeSkips(Language language, const DelayTextGroup& group) {
  DelayTextGroup& own = timeSkips_[static_cast<std::size_t>(language)];
  // Goes through the fields by member pointer; a field missing from this list could not be
  // replaced by a story.
  for (auto field : {&DelayTextGroup::NextMorning, &DelayTextGroup::NextDay,
                     &DelayTextGroup::NextEvening, &DelayTextGroup::HoursLater,
                     &DelayTextGroup::OneHourLater, &DelayTextGroup::MinutesLater,
                     &DelayTextGroup::OneMinuteLater, &DelayTextGroup::SomeTimeLater})
    if (!IsBlank(group.*field)) own.*field = group.*field;
}

Language InterfaceTexts::CurrentLanguage() const {
  return currentLanguage_ ? currentLanguage_() : Language::English;
}

const LocalizedText& InterfaceTexts::Record(std::string_view key) const {
  // A static record, so the reference returned for an unknown key stays valid after the call.
  static const LocalizedText kNone;
  // The map's std::less<> lets it search by view without building a string.
  const auto it = records_.find(key);
  return it == records_.end() ? kNone : it->second;
}

std::string InterfaceTexts::Get(std::string_view key) const {
  return ChooseRecordText(CurrentLanguage(), Record(key));
}

const DelayTextGroup& InterfaceTexts::TimeSkips(Language language) const {
  // The language's number is the index, unchecked, so it must lie from 0 to 5.
  return timeSkips_[static_cast<std::size_t>(language)];
}

bool InterfaceTexts::IsKnownKey(std::string_view key) {
  // Asks the engine's table and not `records_`, so a key that only a story added stays unknown.
  const auto& defaults = Defaults();
  return std::any_of(defaults.begin(), defaults.end(),
                     [key](const Entry& entry) { return entry.key == key; });
}

LocalizedText InterfaceTexts::Untranslated(std::string_view english) {
  const std::string word(english);
  return {word, word, word, word, word, word};
}

bool InterfaceTexts::IsUntranslated(std::string_view key) {
  const auto& defaults = Defaults();
  const auto entry = std::find_if(defaults.begin(), defaults.end(), [key](const Entry& e) { return e.key == key; });
  if (entry == defaults.end()) return false;
  // Judged by comparing the texts: an entry whose translations all equal the English counts,
  // whether or not Untranslated made it. Overrides play no part.
  const LocalizedText& t = entry->text;
  return t.Russian == t.Text && t.French == t.Text && t.German == t.Text && t.Portuguese == t.Text &&
         t.Spanish == t.Text;
}

}  // namespace pl
