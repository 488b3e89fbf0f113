// Parsing a command's arguments against its option table, and the help text made from it.
#include "app/command_options.h"

#include <algorithm>

#include "app/command_support.h"

namespace pl {
namespace {

// The column at which the help texts of the options begin.
constexpr std::size_t kHelpColumn = 24;

// The match is on the whole argument, so "--seed=5" is an unknown option: a value has to be the
// next argument. The pointer leads into `table.options` and holds only while the table lives
// unchanged. Of two entries with one name the first wins.
const CommandOption* Find(const CommandTable& table, std::string_view name) {
  for (const CommandOption& option : table.options)
    if (option.name == name) return &option;
  return nullptr;
}

// Folds only A to Z, whatever the locale. The sizes are compared first because this form of
// std::equal reads as many characters from `b` as `a` has.
bool SameLetters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

// Words are collected here, while option values are written straight into the caller's variables
// by each entry's reader. An error therefore leaves the options before it already stored, which is
// why callers look at `error` and `help` before using what was read.
CommandParse ParseCommand(const CommandTable& table, const std::vector<std::string>& args) {
  CommandParse parse;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help ends the parsing at once, so the order matters: "--help --bogus" shows the help,
    // "--bogus --help" reports the unknown option.
    if (arg == "--help" || arg == "-h") {
      parse.help = true;
      return parse;
    }
    // Every argument with a leading dash is looked up as an option; a folder named "-old" has to
    // be written "./-old".
    const CommandOption* option = arg.starts_with("-") ? Find(table, arg) : nullptr;
    if (!option) {
      if (arg.starts_with("-")) parse.error = "unknown option '" + arg + "'";
      else if (table.words.empty()) parse.error = "unexpected argument '" + arg + "'";
      if (!parse.error.empty()) return parse;
      // Any number of words passes here when the table takes words at all; OneWordError is what
      // limits them to one.
      parse.words.push_back(arg);
      continue;
    }
    std::string value;
    // An empty value name in the table is what marks a flag. For the others the next argument is
    // taken whatever it looks like: "--seed -5" hands "-5" to the reader, which refuses it, and
    // "--content --help" reads "--help" as the folder.
    if (!option->value.empty()) {
      if (i + 1 >= args.size()) {
        parse.error = arg + " needs a value";
        return parse;
      }
      value = args[++i];
    }
    // The reader's message starts with its verb because the option's name is put before it:
    // "--seed takes a whole number from 0 to 4294967295, not 'x'".
    if (const std::optional<std::string> wrong = option->read(value)) {
      parse.error = arg + " " + *wrong;
      return parse;
    }
  }
  return parse;
}

// The parse's error comes first, since parsing stopped there and the word count would mislead.
// After --help this can still say that no word was given; AnswerHelpOrUsageError looks at help
// before it looks at this text.
std::string OneWordError(const CommandParse& parse, std::string_view what) {
  if (!parse.error.empty()) return parse.error;
  if (parse.words.empty()) return "no " + std::string(what) + " given";
  if (parse.words.size() > 1) return "unexpected argument '" + parse.words[1] + "'";
  return {};
}

std::string CommandHelp(const CommandTable& table) {
  std::string help = "usage: ";
  help.append(table.usage).append("\n");
  if (!table.about.empty()) help.append("\n").append(table.about).append("\n");
  if (!table.options.empty()) help.append("\n");
  for (const CommandOption& option : table.options) {
    std::string line = "  ";
    line.append(option.name);
    if (!option.value.empty()) line.append(" ").append(option.value);
    // At least two spaces part the name from its text. "  --content DIR" is 15 characters and is
    // filled up to 24; a line of 23 would grow to 25 and push its text past the column.
    line.resize(std::max(line.size() + 2, kHelpColumn), ' ');
    std::string_view text = option.help;
    // `first` makes an option with an empty help text still print its name.
    for (bool first = true; first || !text.empty(); first = false) {
      // Without a newline find gives npos, which min turns into the rest of the text.
      const std::size_t end = std::min(text.find('\n'), text.size());
      if (!first) line.assign(kHelpColumn, ' ');
      help.append(line).append(text.substr(0, end)).append("\n");
      // Steps over the newline as well, but not past the end on the last line.
      text.remove_prefix(std::min(end + 1, text.size()));
    }
  }
  return help;
}

int UsageError(std::string_view name, const CommandTable& table, std::string_view why, std::ostream& err) {
  err << "pocketline " << name << ": " << why << "\n\n" << CommandHelp(table);
  return 2;
}

std::optional<int> AnswerHelpOrUsageError(std::string_view name, const CommandTable& table, bool help,
                                          std::string_view wrong, std::ostream& out, std::ostream& err) {
  // Help has to win over `wrong`: "check --help" names no folder, so `wrong` already holds a
  // complaint about that.
  if (help) {
    out << CommandHelp(table);
    return 0;
  }
  if (!wrong.empty()) return UsageError(name, table, wrong, err);
  return std::nullopt;
}

StoryFolderArgs ReadStoryFolderArgs(std::string_view name, const CommandTable& table,
                                    const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const CommandParse parse = ParseCommand(table, args);
  // When `exit` is set the folder is empty, so a caller must test `exit` first. When it is not,
  // OneWordError has found exactly one word for front() to return.
  if (std::optional<int> exit =
          AnswerHelpOrUsageError(name, table, parse.help, OneWordError(parse, "story folder"), out, err))
    return {{}, exit};
  return {parse.words.front(), std::nullopt};
}

// ----- readers -----

OptionReader FlagInto(bool& target) {
  // The reader keeps a reference, as the other readers do: the target must outlive the table built
  // over it.
  return [&target](const std::string&) -> std::optional<std::string> {
    target = true;
    return std::nullopt;
  };
}

OptionReader LanguageInto(std::optional<Language>& target) {
  return [&target](const std::string& value) -> std::optional<std::string> {
    for (const Language language : kLanguages)
      if (SameLetters(LanguageName(language), value)) {
        target = language;
        return std::nullopt;
      }
    // The names are spelled out here and in the default help of LanguageOption, so a change to
    // kLanguages needs both texts changed.
    return "takes English, Russian, French, German, Portuguese or Spanish, not '" + value + "'";
  };
}

OptionReader PickInto(PickPolicy& target) {
  return [&target](const std::string& value) -> std::optional<std::string> {
    const std::optional<PickPolicy> pick = ParsePickPolicy(value);
    if (!pick) return "takes first, second, last or random, not '" + value + "'";
    target = *pick;
    return std::nullopt;
  };
}

OptionReader SeedInto(std::uint32_t& target) {
  return [&target](const std::string& value) -> std::optional<std::string> {
    // The whole text must be digits within the type's range: "", "+5", "5s" and "4294967296" are
    // refused.
    const std::optional<std::uint32_t> seed = ParseWholeNumber<std::uint32_t>(value);
    if (!seed) return "takes a whole number from 0 to 4294967295, not '" + value + "'";
    target = *seed;
    return std::nullopt;
  };
}

OptionReader SecondsInto(double& target) {
  return [&target](const std::string& value) -> std::optional<std::string> {
    const std::optional<double> seconds = ParseSeconds(value);
    // The cast makes to_string print 86400 and not 86400.000000.
    if (!seconds)
      return "takes a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxVirtualSeconds)) +
             " (such as 30 or 2.5), not '" + value + "'";
    target = *seconds;
    return std::nullopt;
  };
}

OptionReader CountInto(std::optional<std::int64_t>& target) {
  return [&target](const std::string& value) -> std::optional<std::string> {
    const std::optional<std::int64_t> count = ParseWholeNumber<std::int64_t>(value);
    // The type is signed, so "-3" parses as a number and is refused here together with 0.
    if (!count || *count < 1) return "takes a whole number above 0, not '" + value + "'";
    target = *count;
    return std::nullopt;
  };
}

// ----- shared options -----

CommandOption ContentOption(std::filesystem::path& target) {
  return {"--content", "DIR", "the story folder (default: the demo story)", ValueInto(target)};
}

// `help` is kept as a view, so its text must live as long as the option; a literal does.
CommandOption LanguageOption(std::optional<Language>& target, std::string_view help) {
  return {"--language", "NAME", help, LanguageInto(target)};
}

CommandOption PickOption(PickPolicy& target) {
  return {"--pick", "POLICY", "the answer to take: first, second, last or random (default first)",
          PickInto(target)};
}

CommandOption SeedOption(std::uint32_t& target) {
  return {"--seed", "N", "the seed of --pick random (default 0)", SeedInto(target)};
}

CommandOption FastOption(bool& target) {
  return {"--fast", "", "switch fast mode on (short typing pauses)", FlagInto(target)};
}

CommandOption VerboseOption(bool& target, std::string_view help) {
  return {"--verbose", "", help, FlagInto(target)};
}

}  // namespace pl
