// `pocketline saves` through its function: listing, showing and importing slots.
#include "app/saves_command.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/core/data_folder.h"
#include "platform/core/system.h"
#include "progress/game_state_data.h"
#include "progress/save_load_service.h"
#include "support/temp_folder.h"

namespace pl::testing {
namespace {

// Runs RunSavesCommand inside the test process, with string streams for its output, and compares
// the status, the texts and what the preferences store holds afterwards. Run points the command at
// the fixture's temporary data folder, and Store opens the same folder to fill it beforehand or
// read it back. The tests let go of the store before they call the command, so the two do not hold
// the database open together. Status 1 means that a file or store was refused, 2 that the command
// line or slot was wrong. The record below is what `show` prints for an empty slot.
constexpr const char* kNewRecord =
    R"({"Playtime":0,"GameHours":10,"GameMinutes":55,"Wallpaper":null,"Contacts":{},"Chapters":[],"Gallery":[],"Triggers":[],"LiveEnded":[],"NodeHistory":[],"SecondChoicesHistory":[],"Relationships":{}})";

class SavesCommandTest : public ::testing::Test {
 protected:
  struct Outcome {
    int status;
    std::string out, err;
  };
  // Puts --data after the arguments, so an empty list still asks for the plain listing. A test of
  // another data folder, or of none, has to call RunSavesCommand itself.
  Outcome Run(std::vector<std::string> args) {
    args.push_back("--data");
    args.push_back(data.Path().string());
    std::ostringstream out, err;
    const int status = RunSavesCommand(args, out, err, system);
    return {status, out.str(), err.str()};
  }
  // Opens the store of the folder that Run uses. A failure is reported with EXPECT because ASSERT
  // cannot be used in a function that returns a value.
  std::unique_ptr<SqlitePreferencesStore> Store() {
    auto opened = DataFolder::OpenPreferences(data.Path());
    EXPECT_TRUE(opened.store) << opened.error;
    return std::move(opened.store);
  }
  // Binary mode keeps line ends such as "\r\n" as given. The file is closed before its path is
  // returned, so the command reads the whole text.
  std::string WriteFile(const std::string& name, const std::string& text) {
    const auto file = files / name;
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }

  // These stand before `xdg` because members are built in the order of their declaration and `xdg`
  // needs the path of `home`. They are destroyed in reverse, so the variable is given up before
  // its folder goes.
  TempFolder data, files, home;
  // Whatever goes wrong, nothing reaches the real data folder of the one running the tests.
  ScopedEnv xdg{"XDG_DATA_HOME", home.Path().c_str()};
  FixedClockSystem system;
};

TEST_F(SavesCommandTest, ListsTheStorageWindowSlotsAndAnyOtherSlotWithAnEntry) {
  {
    // Slot 2 gets a date without a record and slot 9 a record without a date. The listing goes by
    // the date, so slot 2 shows one and slot 9 reads as "empty". The last two keys must not be
    // taken for slots: one is a text kept aside, the other a setting.
    auto store = Store();
    store->SetString("SAVE_SLOT_0", kNewRecord);
    store->SetString("SAVE_DATETIME_0", "01.02.2024 03:04");
    store->SetString("SAVE_DATETIME_2", "05.06.2024 07:08");
    store->SetString("SAVE_SLOT_9", kNewRecord);
    store->SetString("SAVE_SLOT_0_UNREADABLE_20240101_1000", "junk");
    store->SetInt("SETTING_Sounds", 1);
  }
  const Outcome listed = Run({});
  EXPECT_EQ(listed.status, 0) << listed.err;
  const std::string file = DataFolder::PreferencesFile(data.Path()).string();
  // Slots 0 to 3 are listed whether or not they hold anything; slot 9 appears only because it has
  // an entry.
  EXPECT_EQ(listed.out, "save slots in " + file + "\n"
                        "slot 0 (automatic)  01.02.2024 03:04\n"
                        "slot 1              empty\n"
                        "slot 2              05.06.2024 07:08\n"
                        "slot 3              empty\n"
                        "slot 9              empty   (not shown in the game)\n"
                        "kept aside, unreadable: SAVE_SLOT_0_UNREADABLE_20240101_1000\n");
  // `saves list`, as the README writes it, is the same.
  EXPECT_EQ(Run({"list"}).out, listed.out);
}

TEST_F(SavesCommandTest, LookingAtAFolderNeverPlayedMakesNothing) {
  // With the folder gone, opening the store in the usual way could create it again. Listing and
  // showing have to answer without doing so, which the last check proves.
  std::filesystem::remove_all(data.Path());
  const Outcome listed = Run({});
  EXPECT_EQ(listed.status, 0);
  EXPECT_NE(listed.out.find("(not made yet)"), std::string::npos);
  EXPECT_NE(listed.out.find("slot 3              empty\n"), std::string::npos);
  const Outcome shown = Run({"show", "1"});
  EXPECT_EQ(shown.out, std::string(kNewRecord) + "\n");
  EXPECT_FALSE(std::filesystem::exists(data.Path()));
}

TEST_F(SavesCommandTest, ShowPrintsTheTextExactlyAsStored) {
  // The odd spacing and the unknown field would be lost if the text were parsed and written out
  // again.
  const std::string stored = R"({ "Playtime" : 5, "Odd": [1] })";
  Store()->SetString("SAVE_SLOT_4", stored);
  EXPECT_EQ(Run({"show", "4"}).out, stored + "\n");
  EXPECT_EQ(Run({"show", "2"}).out, std::string(kNewRecord) + "\n");
}

TEST_F(SavesCommandTest, ImportStoresTheTextWithTodaysDateAndShowGivesItBack) {
  GameStateData record;
  record.Playtime = 777;
  record.Gallery->Add("photo.beach");
  const std::string text = SerializeGameStateData(record);
  // The line end added here is not part of the record and must not be stored. Since `show` prints
  // one of its own, keeping it would make the text grow with every round of show and import.
  const Outcome imported = Run({"import", "2", WriteFile("save.json", text + "\r\n")});
  EXPECT_EQ(imported.status, 0) << imported.err;
  {
    auto store = Store();
    EXPECT_EQ(store->GetString("SAVE_SLOT_2"), text);
    // The date is that of the fixture's fixed clock, not of the file or the machine.
    EXPECT_EQ(store->GetString("SAVE_DATETIME_2"), "07.03.2024 21:05");
  }
  // show → import → show gives the same text.
  const std::string shown = Run({"show", "2"}).out;
  EXPECT_EQ(Run({"import", "3", WriteFile("again.json", shown)}).status, 0);
  EXPECT_EQ(Run({"show", "3"}).out, shown);
}

TEST_F(SavesCommandTest, ImportRefusesWhatIsNotAProgressRecordAndKeepsTheSlot) {
  Store()->SetString("SAVE_SLOT_1", kNewRecord);
  // The first text is valid JSON with a wrong type, so the reason names the field. An empty file
  // is refused like any other text that is not JSON, and does not clear the slot.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"Playtime":"soon"})", "/Playtime: expected a whole number"},
      {"not json", "not valid JSON"},
      {"", "not valid JSON"},
  };
  for (const auto& [content, reason] : cases) {
    const Outcome refused = Run({"import", "1", WriteFile("bad.json", content)});
    EXPECT_EQ(refused.status, 1) << content;
    EXPECT_NE(refused.err.find("is not a progress record"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find(reason), std::string::npos) << refused.err;
  }
  const Outcome missing = Run({"import", "1", (files / "none.json").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
  // Checked after the four refusals, so a slot overwritten by any one of them would show.
  EXPECT_EQ(Store()->GetString("SAVE_SLOT_1"), kNewRecord);
}

TEST_F(SavesCommandTest, ImportRefusesFoldersDevicesAndHugeFilesBeforeReadingThem) {
  Store()->SetString("SAVE_SLOT_1", kNewRecord);
  const auto fifo = files / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // reading it would wait for a writer forever
  const auto huge = files / "huge.json";
  WriteFile("huge.json", "{");
  // The file is stretched to 17 × 1024 × 1024 = 17825792 bytes, just over the limit of 16 MiB,
  // without the test having to hold or write that much text.
  std::filesystem::resize_file(huge, 17 * 1024 * 1024);
  // /dev/zero has no end and would fill the memory if it were read, so the kind of file must be
  // tested first, not only its size.
  const std::pair<std::string, std::string> cases[] = {
      {files.Path().string(), "is a folder"},
      {"/dev/zero", "is not a regular file"},
      {fifo.string(), "is not a regular file"},
      {huge.string(), "holds 17825792 bytes; a saved text is at most 16 MiB"},
  };
  for (const auto& [file, reason] : cases) {
    const Outcome refused = Run({"import", "1", file});
    EXPECT_EQ(refused.status, 1) << file;
    EXPECT_NE(refused.err.find("\"" + file + "\" " + reason), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("slot 1 is unchanged"), std::string::npos) << refused.err;
  }
  EXPECT_EQ(Store()->GetString("SAVE_SLOT_1"), kNewRecord);
}

// Each was taken without a word: a loop aborted the command, a slot the storage window does
// not show took a text no one could load, and a file given as --data read as "not made yet".
TEST_F(SavesCommandTest, ASymlinkLoopAHiddenSlotAndAFileAsDataAreRefusedWithTheirCause) {
  // The link points to itself, so any attempt to follow it fails. Listing and showing must both
  // report this as an error, not as a folder without saves.
  const auto loop = data / "preferences.sqlite3";
  std::filesystem::create_symlink(loop, loop);
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"show", "1"}}) {
    const Outcome refused = Run(args);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("cannot read \"" + loop.string() + "\": Too many levels of symbolic links"),
              std::string::npos) << refused.err;
  }
  // Removes the link itself without following it, so that the import into slot 3 below can make a
  // real store at this path.
  std::filesystem::remove(loop);

  const std::string record = WriteFile("record.json", kNewRecord);
  // Slot 4 is the first beyond the storage window. The import into slot 3 afterwards, with the
  // same file, shows that the slot number alone was the cause.
  for (const char* slot : {"4", "5"}) {
    const Outcome refused = Run({"import", slot, record});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("the game shows slots 0 (automatic) to 3; slot " + std::string(slot) +
                               " could never be loaded"),
              std::string::npos) << refused.err;
  }
  EXPECT_EQ(Run({"import", "3", record}).status, 0);

  // Called directly because Run would add a second --data after this one.
  std::ostringstream out, err;
  EXPECT_EQ(RunSavesCommand({"list", "--data", record}, out, err, system), 1);
  EXPECT_EQ(err.str(), "pocketline saves: --data \"" + record +
                           "\" is not a folder; give the data folder that holds preferences.sqlite3\n");
}

TEST_F(SavesCommandTest, UsageErrors) {
  // Run adds --data to each of these, so a bare "show" also checks that the option is not taken
  // for the missing slot number.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"show"}, {"show", "-1"}, {"show", "x"}, {"import", "1"},
        {"delete", "1"}, {"--bogus"}}) {
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 2) << args[0];
    EXPECT_NE(outcome.err.find("usage: pocketline saves"), std::string::npos) << outcome.err;
  }
  // Help that was asked for goes to the normal output with status 0, unlike the same text after a
  // mistake, which goes to the error stream.
  const Outcome help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: pocketline saves"), std::string::npos);
}

TEST_F(SavesCommandTest, ADamagedStoreIsReportedNotCrashedOn) {
  // The bytes do not begin with SQLite's header, so the file exists but cannot be read as a
  // database. The message must name it.
  std::ofstream(DataFolder::PreferencesFile(data.Path()), std::ios::binary) << std::string(9000, 'z');
  const Outcome listed = Run({});
  EXPECT_EQ(listed.status, 1);
  EXPECT_NE(listed.err.find(DataFolder::PreferencesFile(data.Path()).string()), std::string::npos);
}

TEST_F(SavesCommandTest, WithoutDataTheStoryFolderNamesTheDataFolder) {
  std::ostringstream out, err;
  const std::string record = WriteFile("save.json", kNewRecord);
  // Without --data the folder is named after the last part of the story's path, with the space
  // turned into an underscore. It lies under XDG_DATA_HOME, which the fixture has pointed at
  // `home`.
  EXPECT_EQ(RunSavesCommand({"import", "1", record, "--content", "stories/Night Shift"}, out, err,
                            system),
            0)
      << err.str();
  EXPECT_TRUE(std::filesystem::exists(home / "pocketline/Night_Shift/preferences.sqlite3"));
}

}  // namespace
}  // namespace pl::testing
