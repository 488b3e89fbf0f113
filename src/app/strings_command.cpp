// `pocketline strings`: export, import and status of the story's translatable texts.
#include "app/strings_command.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/command_options.h"
#include "content/story_strings.h"
#include "platform/core/text_file.h"

namespace pl {
namespace {

// Moves a story's translatable texts between its folder and a CSV table, and counts what is still
// untranslated. RunStringsCommand parses the words against the table below, answers help and usage
// errors, and checks the number of words before it picks an action. Export and Status both start
// from ReadStoryStrings and give up on any story error; Import reads and parses the whole table
// before it touches the story. Results go to `out` and complaints to `err`, and each action's
// return value is the exit code of the command.
CommandTable StringsTable() {
  return {"pocketline strings DIR export FILE.csv\n"
          "       pocketline strings DIR import FILE.csv\n"
          "       pocketline strings DIR status",
          "export writes every translatable text of the story in DIR (node texts, replies, live\n"
          "stream subtitles and options, names of contacts and chapters, interface labels, time-skip\n"
          "texts) as one CSV row: the key (file, node, field), the English text and one column per\n"
          "language.\n"
          "import writes the translations of such a file back into the story's JSON files, changing\n"
          "nothing else in them; an empty cell leaves a text as it is. Rows whose English text has\n"
          "changed since the export are refused and listed (exit 1): translate them again. A table\n"
          "with one text on two rows, a cell that is not UTF-8 or a column named twice is refused\n"
          "whole, and so is anything but a regular file of at most 256 MiB.\n"
          "status prints, per language, how many texts have no translation.",
          {},
          "DIR ACTION [FILE.csv]"};
}

// Ties the command's name and table to UsageError, so that each refusal here differs only in
// `why`; the value returned is passed on as the exit code.
int Usage(std::ostream& err, const std::string& why) { return UsageError("strings", StringsTable(), why, err); }

// All story errors are printed before the return, and the return comes before the output file is
// opened, so a story with errors leaves an earlier table at that path untouched.
int Export(const std::string& folder, const std::string& file, std::ostream& out, std::ostream& err) {
  const StringsRead read = ReadStoryStrings(folder);
  for (const std::string& error : read.errors) err << folder << ": " << error << '\n';
  if (!read.errors.empty()) return 1;
  // Binary mode keeps the line ends exactly as WriteStringsCsv made them; text mode on Windows
  // would rewrite them. A failed open needs no check here: the stream stays in its failed state,
  // the write does nothing and the test after close() reports it.
  std::ofstream csv(file, std::ios::binary);
  csv << WriteStringsCsv(read.rows);
  // Closing flushes what is still buffered, so a full disk may show up only now. Testing the
  // stream before this call could report success for a table that was cut short.
  csv.close();
  if (!csv) {
    err << "pocketline strings: cannot write " << file << '\n';
    return 1;
  }
  out << read.rows.size() << " texts written to " << file << '\n';
  return 0;
}

// A text takes about 600 bytes of the table in six languages (the demo's), so a story of
// 100,000 nodes makes one of some 90 MB.
constexpr std::uintmax_t kMaxTableBytes = 256 * 1024 * 1024;

// Works in three stages: read the file, parse it, apply the rows. A failure in either of the first
// two returns before ImportStoryStrings is called, so the story's files are as they were.
int Import(const std::string& folder, const std::string& file, std::ostream& out, std::ostream& err) {
  std::string readError;
  const std::optional<std::string> text = ReadUserFile(file, kMaxTableBytes, "a table of texts", readError);
  if (!text) {
    err << "pocketline strings: " << readError << '\n';
    return 1;
  }
  const CsvRead csv = ReadStringsCsv(*text);
  if (!csv.error.empty()) {
    // The error text may hold several lines. Each is printed with its own prefix, so "a\nb" gives
    // two complete messages that both name the file.
    std::istringstream lines(csv.error);
    for (std::string line; std::getline(lines, line);) err << "pocketline strings: " << file << ": " << line << '\n';
    err << "pocketline strings: nothing was imported\n";
    return 1;
  }
  const ImportResult result = ImportStoryStrings(folder, csv.rows);
  // Errors, stale rows and unknown rows are independent lists, and one import can fill all three;
  // each is reported before the summary.
  for (const std::string& error : result.errors) err << folder << ": " << error << '\n';
  if (!result.stale.empty()) {
    err << "Refused, the English text changed since the export (translate these again):\n";
    for (const std::string& row : result.stale) err << "  " << row << '\n';
  }
  if (!result.unknown.empty()) {
    err << "Refused, the story has no such text any more:\n";
    for (const std::string& row : result.unknown) err << "  " << row << '\n';
  }
  // Printed whether or not rows were refused, so the count has to be read together with the exit
  // code.
  out << result.textsChanged << (result.textsChanged == 1 ? " text" : " texts") << " changed in "
      << result.changedFiles.size() << (result.changedFiles.size() == 1 ? " file" : " files") << '\n';
  // The whole && chain is the condition of the ?:. One stale row is enough for 1, even if the line
  // above reported changed texts.
  return result.errors.empty() && result.stale.empty() && result.unknown.empty() ? 0 : 1;
}

int Status(const std::string& folder, std::ostream& out, std::ostream& err) {
  const StringsRead read = ReadStoryStrings(folder);
  for (const std::string& error : read.errors) err << folder << ": " << error << '\n';
  if (!read.errors.empty()) return 1;
  out << read.rows.size() << " translatable texts\n";
  // Starts at 1 because column 0 is the English source text, which has nothing to be translated
  // from.
  for (std::size_t i = 1; i < kLanguageCount; ++i) {
    // Counts texts that are empty or hold only spaces, tabs and line ends: for these
    // find_first_not_of gives npos, and the comparison adds 1 as a bool.
    std::size_t missing = 0;
    for (const StoryString& row : read.rows)
      missing += row.texts[i].find_first_not_of(" \t\r\n") == std::string::npos;
    const std::string_view language = kLanguageTable[i].name;
    // Pads the name to 12 columns, so a 6-letter name gets 6 spaces. Names in kLanguageTable must
    // not be longer than 12: the subtraction is unsigned and would wrap to a huge length.
    out << language << std::string(12 - language.size(), ' ') << missing << " missing or blank\n";
  }
  // Missing translations are a result, not a failure; only a story that cannot be read without
  // errors gives 1.
  return 0;
}

}  // namespace

// Binds the process's standard streams; the other overload does the work and lets a caller supply
// its own streams.
int RunStringsCommand(const std::vector<std::string>& args) { return RunStringsCommand(args, std::cout, std::cerr); }

int RunStringsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const CommandTable table = StringsTable();
  const CommandParse parse = ParseCommand(table, args);
  // A value here means the command is already answered and is its exit code; an empty optional
  // means the words can be used.
  if (const std::optional<int> exit = AnswerHelpOrUsageError("strings", table, parse.help, parse.error, out, err))
    return *exit;
  const std::vector<std::string>& words = parse.words;
  // Must come before words[0] and words[1] are read, since a shorter list has no such elements.
  if (words.size() < 2) return Usage(err, "give a story folder and export, import or status");
  const std::string& folder = words[0];
  const std::string& action = words[1];
  if (action == "status") {
    if (words.size() != 2) return Usage(err, "status takes nothing more");
    return Status(folder, out, err);
  }
  // The action's name is checked before the number of words, so "DIR exprt" is told that the
  // action is unknown rather than that a CSV file is needed.
  if (action != "export" && action != "import") return Usage(err, "unknown action '" + action + "'");
  if (words.size() != 3) return Usage(err, action + " needs one CSV file");
  // Only export and import get this far, so anything that is not export is an import, and words[2]
  // exists.
  return action == "export" ? Export(folder, words[2], out, err) : Import(folder, words[2], out, err);
}

}  // namespace pl
