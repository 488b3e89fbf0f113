// Template part of libraries.h.
#pragma once

#include <string>

#include "platform/core/log.h"

namespace pl {

template <typename Record>
void AppLibrary::CheckDuplicate(std::string_view libName, const std::vector<const Record*>& records) {
  // The inner count includes the record itself, so a unique Id gives 1. An Id listed three times
  // logs three lines.
  for (const Record* record : records) {
    int count = 0;
    for (const Record* other : records)
      if (other->Id == record->Id) ++count;
    if (count >= 2) Log::Error(DuplicateLine(libName, record->Id));
  }
}

}  // namespace pl
