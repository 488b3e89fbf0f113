// Fuzz target: reading the player's settings and save slots from a preferences file made of
// the input, as a damaged or foreign file on disk would be.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/core/sqlite_preferences_store.h"
#include "progress/game_settings.h"
#include "progress/save_load_service.h"
#include "support/temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static const pl::testing::TempFolder folder;  // removed when the fuzzer exits
  const fs::path file = folder / "preferences.sqlite3";
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                              static_cast<std::streamsize>(size));
  pl::SqlitePreferencesStore::OpenResult opened = pl::SqlitePreferencesStore::Open(file);
  if (!opened.store) return 0;
  pl::PlayerSettings settings(*opened.store);
  const pl::GameSettings::Binding settingsBinding(settings);
  (void)pl::GameSettings::Locale();
  (void)pl::GameSettings::Sounds();
  (void)pl::GameSettings::Vibration();
  (void)pl::GameSettings::LimitFPS();
  (void)pl::GameSettings::FastMode();
  (void)pl::GameSettings::ShowClock();
  for (int slot = 0; slot < 4; ++slot) (void)pl::SaveLoadService::SlotText(*opened.store, slot);
  return 0;
}
