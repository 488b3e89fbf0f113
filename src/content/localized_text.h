// The records of a text kept in the six languages.
#pragma once

#include <string>

namespace pl {

// One text of the interface in the six languages (`Text` is English and the fallback).
struct LocalizedText {
  std::string Text, Russian, French, German, Portuguese, Spanish;
};

// The texts a time-skip bubble chooses from; one group per language.
struct DelayTextGroup {
  std::string NextMorning, NextDay, NextEvening, HoursLater, OneHourLater, MinutesLater,
      OneMinuteLater, SomeTimeLater;
};

// The six texts of a record whose English text is its Name (a contact, a chapter).
template <typename Record>
LocalizedText NamesOf(const Record& record) {
  return {record.Name, record.Russian, record.French, record.German, record.Portuguese, record.Spanish};
}

}  // namespace pl
