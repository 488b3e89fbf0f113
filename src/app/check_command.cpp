// The story check command: the checker's report as text lines.
#include "app/check_command.h"

#include <iostream>

#include "app/command_options.h"
#include "content/story_checker.h"

namespace pl {
namespace {

// The table writes into the caller's `verbose` while the arguments are parsed, so that variable
// must exist before the table and is read only after parsing. Both spellings set the same flag.
CommandTable CheckTable(bool& verbose) {
  return {"pocketline check DIR [--verbose]",
          "Loads the story folder DIR and reports every problem as FILE: PLACE: message,\n"
          "errors first, then warnings, then their count. Exits with 1 when there is an error.",
          {
              {"--verbose", "", "list every text without a translation, not only the count per\n"
               "language", FlagInto(verbose)},
              {"-v", "", "short for --verbose", FlagInto(verbose)},
          },
          "DIR"};
}

// Adds a plain "s" for every count but 1: 0 gives "0 errors", 1 gives "1 error". A noun with an
// irregular plural would come out wrong.
std::string Count(std::size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args) {
  return RunCheckCommand(args, std::cout, std::cerr);
}

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool verbose = false;
  const StoryFolderArgs read = ReadStoryFolderArgs("check", CheckTable(verbose), args, out, err);
  // A set exit code means the command line has already settled the outcome, so no story is
  // checked.
  if (read.exit) return *read.exit;
  const std::string& folder = read.folder;

  const CheckReport report = CheckStory(folder, verbose ? MissingTranslations::Listed : MissingTranslations::Counted);
  for (const ContentIssue& issue : report.errors) out << FormatIssue(issue) << '\n';
  for (const ContentIssue& issue : report.warnings) out << FormatIssue(issue) << '\n';
  // These lines come after the warnings and are not added to the totals printed below.
  if (verbose)
    for (const ContentIssue& issue : report.missingTranslations) out << FormatIssue(issue) << '\n';
  out << Count(report.errors.size(), "error") << ", " << Count(report.warnings.size(), "warning")
      << '\n';
  // Only errors decide the exit code; a story with nothing but warnings still returns 0.
  return report.errors.empty() ? 0 : 1;
}

}  // namespace pl
