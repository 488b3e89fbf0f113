// Time-skip texts and the Russian replacements.
#include "phone/localized_delay_text.h"

#include <string_view>

namespace pl {
namespace {

// Turns a time skip into the text of its bubble. The language's group of texts is looked up, the
// first text that matches the delay is picked and filled with its number, and a Russian text then
// has its number forms mended in place. ReplaceAll resumes its search behind the text it has just
// inserted, so a replacement is never searched again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string PickText(const AttachmentDelay& delay, const DelayTextGroup& group) {
  // A day value wins over hours and minutes: NextMorning with 8 hours gives the next-morning text,
  // without a number.
  switch (delay.NextDay) {
    case NextDayTime::NextEvening: return group.NextEvening;
    case NextDayTime::NextDay: return group.NextDay;
    case NextDayTime::NextMorning: return group.NextMorning;
    case NextDayTime::None: break;
  }
  // Hours win over minutes, which are then dropped: 2 hours 30 minutes fills HoursLater with "2".
  if (delay.Hours > 1) return FormatWithValue(group.HoursLater, std::to_string(delay.Hours));
  if (delay.Hours == 1) return group.OneHourLater;
  if (delay.Minutes > 1)
    return FormatWithValue(group.MinutesLater, std::to_string(delay.Minutes));
  if (delay.Minutes == 1) return group.OneMinuteLater;
  return group.SomeTimeLater;
}

// Russian texts are authored with the genitive plural ("{0} часов", "{0} минут"); these
// numbers take another form. The order matters and every occurrence is replaced.
void MendRussian(std::string& text, const AttachmentDelay& delay) {
  // "12 часов" contains "2 часов" and would come out as "1Два часа", so these replacements are
  // kept to single-digit hours.
  if (delay.Hours <= 9) {
    ReplaceAll(text, "2 часов", "Два часа");
    ReplaceAll(text, "3 часов", "Три часа");
    ReplaceAll(text, "4 часов", "4 часа");
  }
  ReplaceAll(text, "21 часов", "21 час");
  ReplaceAll(text, "22 часов", "22 часа");
  ReplaceAll(text, "23 часов", "23 часа");
  ReplaceAll(text, "24 часов", "24 часа");
  // The same overlap with minutes: "21 минут" becomes "21 минуту", but 11 must keep "11 минут".
  // The lines below spare 12, 13 and 14 likewise.
  if (delay.Minutes != 11) ReplaceAll(text, "1 минут", "1 минуту");
  if (delay.Minutes != 12) ReplaceAll(text, "2 минут", "2 минуты");
  if (delay.Minutes != 13) ReplaceAll(text, "3 минут", "3 минуты");
  if (delay.Minutes != 14) ReplaceAll(text, "4 минут", "4 минуты");
}

}  // namespace

DelayTextGroups DelayTextGroups::From(const InterfaceTexts& texts) {
  DelayTextGroups groups;
  for (const Language language : kLanguages) groups.For(language) = texts.TimeSkips(language);
  return groups;
}

const DelayTextGroup& DelayTextGroups::For(Language language) const {
  return FieldOf(*this, English, language);
}

DelayTextGroup& DelayTextGroups::For(Language language) { return FieldOf(*this, English, language); }

std::string LocalizedDelayText(const AttachmentDelay& delay, Language language,
                               const DelayTextGroups& groups) {
  std::string text = PickText(delay, groups.For(language));
  // Mending has to come after the number is filled in, because its patterns contain the digits.
  if (language == Language::Russian) MendRussian(text, delay);
  return text;
}

}  // namespace pl
