// The story check command: the checker's report as text lines.
#include "app/check_command.h"

#include <iostream>
#include <optional>

#include "content/story_checker.h"

namespace pl {
namespace {

constexpr const char* kUsage =
    "usage: pocketline check DIR [--verbose]\n"
    "\n"
    "Loads the story folder DIR and reports every problem as FILE: PLACE: message,\n"
    "errors first, then warnings, then their count. Exits with 1 when there is an error.\n"
    "\n"
    "  --verbose   list every text without a translation, not only the count per language\n";

std::string Count(std::size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args) {
  return RunCheckCommand(args, std::cout, std::cerr);
}

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool verbose = false;
  std::optional<std::string> folder;
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      out << kUsage;
      return 0;
    }
    if (arg == "--verbose" || arg == "-v") {
      verbose = true;
    } else if (arg.starts_with("-") || folder) {
      err << "pocketline check: unexpected argument '" << arg << "'\n\n" << kUsage;
      return 2;
    } else {
      folder = arg;
    }
  }
  if (!folder) {
    err << "pocketline check: no story folder given\n\n" << kUsage;
    return 2;
  }

  const CheckReport report = CheckStory(*folder);
  for (const ContentIssue& issue : report.errors) out << FormatIssue(issue) << '\n';
  for (const ContentIssue& issue : report.warnings) out << FormatIssue(issue) << '\n';
  if (verbose)
    for (const ContentIssue& issue : report.missingTranslations) out << FormatIssue(issue) << '\n';
  out << Count(report.errors.size(), "error") << ", " << Count(report.warnings.size(), "warning")
      << '\n';
  return report.errors.empty() ? 0 : 1;
}

}  // namespace pl
