// `pocketline saves`: the save slots of a story's data folder, seen and filled from a shell.
#include "app/saves_command.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "app/command_options.h"
#include "app/command_support.h"
#include "platform/core/data_folder.h"
#include "platform/core/preferences_store.h"
#include "platform/core/system.h"
#include "platform/core/text_file.h"
#include "progress/game_state_data.h"
#include "progress/save_load_service.h"
#include "windows/storage_window.h"

namespace pl {
namespace {

// The storage window shows the automatic slot and its manual ones.
constexpr int kShownSlots = 1 + StorageWindow::kManualSlots;

struct Options {
  std::optional<std::filesystem::path> data;
  std::filesystem::path content = DefaultStoryFolder();
};

CommandTable SavesTable(Options& options) {
  return {"pocketline saves [list] [--data DIR] [--content DIR]   list the save slots\n"
          "       pocketline saves show N [--data DIR] [--content DIR]\n"
          "                                                          print slot N's saved text\n"
          "       pocketline saves import N FILE [--data DIR] [--content DIR]\n"
          "                                                          store FILE's text as slot N\n"
          "                                                          (a file of at most 16 MiB)",
          "",
          {
              {"--data", "DIR",
               "the data folder (default: $XDG_DATA_HOME/pocketline/STORY,\n"
               "else ~/.local/share/pocketline/STORY; a packaged game's own\n"
               "story: $XDG_DATA_HOME/ID)",
               ValueInto(options.data)},
              {"--content", "DIR", "the story folder that names STORY (default: the demo story)",
               ValueInto(options.content)},
          },
          "list | show N | import N FILE"};
}

std::optional<int> SlotNumber(std::string_view text) {
  const std::optional<int> slot = ParseWholeNumber<int>(text);
  if (!slot || *slot < 0) return std::nullopt;
  return slot;
}

// The slot number of a "SAVE_SLOT_n" or "SAVE_DATETIME_n" key.
std::optional<int> SlotOfKey(std::string_view key) {
  for (const std::string_view prefix : {"SAVE_SLOT_", "SAVE_DATETIME_"})
    if (key.starts_with(prefix)) return SlotNumber(key.substr(prefix.size()));
  return std::nullopt;
}

void List(const SqlitePreferencesStore* store, const std::filesystem::path& file,
          std::ostream& out) {
  out << "save slots in " << file.string() << (store ? "" : " (not made yet)") << "\n";
  const auto dateOf = [&](int slot) {
    return store ? store->GetString(SaveLoadService::DateTimeKey(slot)).value_or("") : "";
  };
  std::map<int, bool> slots;  // slot → shown whatever it holds
  for (int slot = 0; slot < kShownSlots; ++slot) slots[slot] = true;
  std::vector<std::string> keptAside;
  if (store)
    for (const std::string& key : store->Keys()) {
      if (key.find(SaveLoadService::kUnreadableMarker) != std::string::npos) keptAside.push_back(key);
      else if (const auto slot = SlotOfKey(key)) slots.emplace(*slot, false);
    }
  for (const auto& [slot, always] : slots) {
    const std::string date = dateOf(slot);
    std::string label = "slot " + std::to_string(slot) + (slot == 0 ? " (automatic)" : "");
    label.resize(std::max<std::size_t>(label.size() + 2, 20), ' ');
    out << label << (date.empty() ? "empty" : date);
    if (!always) out << "   (not shown in the game)";
    // Read whole, as the game would load it: a damaged slot is never listed as a save.
    if (const std::string problem = store ? SaveLoadService::SlotProblem(*store, slot) : ""; !problem.empty())
      out << "   damaged: " << problem;
    out << "\n";
  }
  for (const std::string& key : keptAside) out << "kept aside, unreadable: " << key << "\n";
}

// The largest file `saves import` reads: a saved text of 100,000 history keys is about
// 3 MB, so anything bigger is not one of the game's saves.
constexpr std::uintmax_t kMaxImportBytes = 16 * 1024 * 1024;

}  // namespace

int RunSavesCommand(const std::vector<std::string>& args) {
  const System system;
  return RunSavesCommand(args, std::cout, std::cerr, system);
}

int RunSavesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const System& system) {
  Options options;
  const CommandTable table = SavesTable(options);
  const CommandParse parse = ParseCommand(table, args);
  if (const std::optional<int> exit = AnswerHelpOrUsageError("saves", table, parse.help, parse.error, out, err))
    return *exit;
  std::vector<std::string> words = parse.words;
  if (!words.empty() && words[0] == "list" && words.size() == 1) words.clear();
  const bool list = words.empty();
  const bool show = !list && words[0] == "show" && words.size() == 2;
  const bool import = !list && words[0] == "import" && words.size() == 3;
  if (!list && !show && !import) {
    std::string use;
    for (const std::string& word : words) use += word + " ";
    return UsageError("saves", table, "unknown use: " + use, err);
  }
  std::optional<int> slot;
  if (!list) {
    slot = SlotNumber(words[1]);
    if (!slot) return UsageError("saves", table, "the slot must be a number from 0 up, not \"" + words[1] + "\"", err);
    // `show` reads any slot `list` names; a text imported into a slot the storage window
    // never shows could never be loaded.
    if (import && *slot >= kShownSlots)
      return UsageError("saves", table,
                        "the game shows slots 0 (automatic) to " + std::to_string(kShownSlots - 1) +
                            "; slot " + std::to_string(*slot) + " could never be loaded",
                        err);
  }
  if (options.data) {
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(*options.data, code);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
      err << "pocketline saves: --data \"" << options.data->string()
          << "\" is not a folder; give the data folder that holds preferences.sqlite3\n";
      return 1;
    }
  }

  // Looking needs no folder: a story never played has no saves, and nothing is made for it.
  std::optional<std::filesystem::path> folder = options.data;
  if (!folder) folder = DefaultDataFolder(options.content);
  if (import) {
    const DataFolder::Result prepared = DataFolder::Prepare(folder);
    if (!prepared.folder) {
      err << "pocketline saves: " << prepared.error << "\n";
      return 1;
    }
    folder = prepared.folder;
  }
  if (!folder) {
    err << "pocketline saves: no data folder: give one with --data DIR\n";
    return 1;
  }
  const std::filesystem::path file = DataFolder::PreferencesFile(*folder);
  std::unique_ptr<SqlitePreferencesStore> store;
  std::error_code missing;
  const bool exists = std::filesystem::exists(file, missing);
  if (missing) {
    // A symbolic-link loop, or a folder on the way that may not be searched.
    err << "pocketline saves: cannot read \"" << file.string() << "\": " << missing.message() << "\n";
    return 1;
  }
  if (import || exists) {
    // Looking only reads (a file the player may not write included); importing writes a
    // slot, which a game playing on the same folder would overwrite.
    SqlitePreferencesStore::OpenOptions options;
    options.readOnly = !import;
    options.exclusive = import;
    auto opened = SqlitePreferencesStore::Open(file, options);
    if (!opened.store) {
      err << "pocketline saves: " << opened.error << "\n";
      return 1;
    }
    store = std::move(opened.store);
  }

  if (list) {
    List(store.get(), file, out);
    return 0;
  }
  if (show) {
    if (const std::string problem = store ? SaveLoadService::SlotProblem(*store, *slot) : ""; !problem.empty()) {
      err << "pocketline saves: slot " << *slot << " is damaged: it " << problem
          << "; the game keeps it aside and plays on with a new record\n";
      return 1;
    }
    const std::string text =
        store ? SaveLoadService::SlotText(*store, *slot).value_or("") : "";
    // The game loads a slot without text as a new record, so that is what it holds.
    out << (text.empty() ? SerializeGameStateData(GameStateData()) : text) << "\n";
    return 0;
  }

  const std::filesystem::path source = words[2];
  std::string readError;
  std::optional<std::string> text = ReadUserFile(source, kMaxImportBytes, "a saved text", readError);
  if (!text) {
    err << "pocketline saves: " << readError << ", slot " << *slot << " is unchanged\n";
    return 1;
  }
  // The line break that `saves show` adds (and editors keep) is no part of the record.
  while (!text->empty() && (text->back() == '\n' || text->back() == '\r' ||
                            text->back() == ' ' || text->back() == '\t'))
    text->pop_back();
  const GameStateParseResult parsed = ParseGameStateData(*text);
  if (!parsed.data) {
    err << "pocketline saves: \"" << source.string()
        << "\" is not a progress record, slot " << *slot << " is unchanged: " << parsed.error
        << "\n";
    return 1;
  }
  const std::string date = SaveLoadService::WriteSlot(*store, *slot, *text, system.Now());
  if (!store->LastError().empty()) {
    err << "pocketline saves: " << store->LastError() << "\n";
    return 1;
  }
  out << "slot " << *slot << " now holds \"" << source.string() << "\", saved " << date << "\n";
  return 0;
}

}  // namespace pl
