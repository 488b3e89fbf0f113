// The text of a time-skip bubble in a language, with the Russian number agreement mended.
#pragma once

#include <string>

#include "content/interface_texts.h"
#include "content/language.h"
#include "content/records.h"

namespace pl {

// The six groups of time-skip texts a time-skip bubble chooses from.
struct DelayTextGroups {
  DelayTextGroup English, Russian, French, German, Portuguese, Spanish;

  static DelayTextGroups From(const InterfaceTexts& texts);
  const DelayTextGroup& For(Language language) const;
  DelayTextGroup& For(Language language);
};

// The first matching text of the group (next evening, next day, next morning, hours, one
// hour, minutes, one minute, some time), "{0}" filled with the number; in Russian the
// genitive plural of the authored texts is mended for the numbers that need another form.
std::string LocalizedDelayText(const AttachmentDelay& delay, Language language,
                               const DelayTextGroups& groups);

}  // namespace pl
