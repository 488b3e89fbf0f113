// Fuzz target: the saved-text reader. Any text either is refused with a reason or reads as a
// record whose saved text reads back as the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "progress/game_state_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const pl::GameStateParseResult parsed = pl::ParseGameStateData(text);
  if (!parsed.data) {
    if (parsed.error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  const std::string saved = pl::SerializeGameStateData(*parsed.data);
  const pl::GameStateParseResult again = pl::ParseGameStateData(saved);
  if (!again.data || pl::SerializeGameStateData(*again.data) != saved) __builtin_trap();
  return 0;
}
