// The option table of a command: each option's name, value and help text in one line, from
// which both the parsing and the --help text come. A command adds an option with one entry:
//
//   {"--after", "SECONDS", "virtual seconds of play before the view opens (default 30)",
//    SecondsInto(options.after)},
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/choice_picker.h"
#include "content/language.h"

namespace pl {

struct CommandOption {
  std::string_view name;   // "--content"
  std::string_view value;  // what the value is called in the help ("DIR"); empty for a flag
  std::string_view help;   // one or more lines ('\n' between them)
  // Takes the value (empty for a flag): nothing when it is good, else what the option takes.
  std::function<std::optional<std::string>(const std::string& value)> read;
};

struct CommandTable {
  std::string_view usage;  // the synopsis lines, without "usage: "
  std::string_view about;  // what the command does, in a paragraph (may be empty)
  std::vector<CommandOption> options;
  // Names what the words that are not options mean ("DIR"); empty: the command takes none.
  std::string_view words;
};

struct CommandParse {
  bool help = false;   // --help or -h was given
  std::string error;   // what was wrong, naming the option; empty when all was read
  std::vector<std::string> words;  // the arguments that are not options, in order
  bool Ok() const { return !help && error.empty(); }
};

// Reads `args` against the table. Stops at the first bad argument.
CommandParse ParseCommand(const CommandTable& table, const std::vector<std::string>& args);

// A command's options read into their struct: none when the arguments were wrong (see
// error) or help was asked for.
template <typename Options>
struct OptionsParse {
  std::optional<Options> options;
  std::string error;
  bool help = false;
};

// Reads `args` into a copy of `defaults` through the table `specOf` makes over it.
template <typename Options, typename SpecOf>
OptionsParse<Options> ParseOptions(const std::vector<std::string>& args, Options defaults, SpecOf specOf) {
  OptionsParse<Options> parse;
  const CommandParse read = ParseCommand(specOf(defaults), args);
  parse.help = read.help;
  parse.error = read.error;
  if (read.Ok()) parse.options = std::move(defaults);
  return parse;
}

// For a command that takes one word (a story folder): the parse's error, else "no <what>
// given" or "unexpected argument" when there are none or more; empty when there is one.
std::string OneWordError(const CommandParse& parse, std::string_view what);

// "usage: …", the paragraph and one line per option, as --help prints it.
std::string CommandHelp(const CommandTable& table);

// A wrong use of the command `name`: "pocketline NAME: why", a blank line and the help, on
// `err`. Returns 2, the exit status of a usage error.
int UsageError(std::string_view name, const CommandTable& table, std::string_view why, std::ostream& err);

// What a command answers before it runs: when help was asked for, the help on `out` (status
// 0); for a wrong argument, `wrong` (the parse's error, or what the command found wrong with
// its words) as a UsageError. None when the command goes on.
std::optional<int> AnswerHelpOrUsageError(std::string_view name, const CommandTable& table, bool help,
                                          std::string_view wrong, std::ostream& out, std::ostream& err);

// The arguments of a command over one story folder (check, graph, coverage), read against its
// table: the folder, or the exit status when --help or a wrong use was already answered.
struct StoryFolderArgs {
  std::string folder;
  std::optional<int> exit;
};
StoryFolderArgs ReadStoryFolderArgs(std::string_view name, const CommandTable& table,
                                    const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// ----- readers for the values the commands share -----
using OptionReader = std::function<std::optional<std::string>(const std::string& value)>;

OptionReader FlagInto(bool& target);
// A value kept as given: a path or a text, or an optional one.
template <typename Target>
OptionReader ValueInto(Target& target) {
  return [&target](const std::string& value) -> std::optional<std::string> {
    target = value;
    return std::nullopt;
  };
}
// A language by its name in any case ("russian", "RUSSIAN").
OptionReader LanguageInto(std::optional<Language>& target);
OptionReader PickInto(PickPolicy& target);
OptionReader SeedInto(std::uint32_t& target);
// A plain decimal number of seconds from 0 to a day (kMaxVirtualSeconds).
OptionReader SecondsInto(double& target);
// A whole number above 0.
OptionReader CountInto(std::optional<std::int64_t>& target);

// The options several commands share, with one help text each.
CommandOption ContentOption(std::filesystem::path& target);
CommandOption LanguageOption(std::optional<Language>& target, std::string_view help =
    "English, Russian, French, German, Portuguese or Spanish (any case)");
CommandOption PickOption(PickPolicy& target);
CommandOption SeedOption(std::uint32_t& target);
CommandOption FastOption(bool& target);
CommandOption VerboseOption(bool& target, std::string_view help =
    "write the debug log's information lines to standard error");
// The game's own log (warnings included) kept off a headless tool's output unless --verbose.
inline constexpr std::string_view kHeadlessVerboseHelp =
    "write the game's debug log to standard error; without it only\n"
    "the log's errors are written there";

}  // namespace pl
