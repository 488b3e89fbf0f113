// Fuzz target: the CSV reader of `strings import`, on a table as a spreadsheet (or anyone)
// may have saved it. A table it reads writes back into one it reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/story_strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const pl::CsvRead read = pl::ReadStringsCsv(text);
  if (!read.error.empty()) return 0;
  const pl::CsvRead again = pl::ReadStringsCsv(pl::WriteStringsCsv(read.rows));
  if (!again.error.empty() || again.rows.size() != read.rows.size()) std::abort();
  for (std::size_t i = 0; i < read.rows.size(); ++i) {
    const pl::StoryString& a = read.rows[i];
    const pl::StoryString& b = again.rows[i];
    if (a.file != b.file || a.node != b.node || a.field != b.field || a.texts != b.texts) std::abort();
  }
  return 0;
}
