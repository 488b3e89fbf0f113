// The story checker: everything the loader refuses, plus the authoring rules that play
// relies on but never tests, reported in full for `pocketline check`.
#pragma once

#include <filesystem>
#include <vector>

#include "content/story_loader.h"

namespace pl {

struct CheckReport {
  std::vector<ContentIssue> errors;
  // Includes one summary line per language that lacks translations.
  std::vector<ContentIssue> warnings;
  // Every text without a translation, by place: the lines behind those summaries.
  std::vector<ContentIssue> missingTranslations;
};

// Whether the report lists each text without a translation (`missingTranslations`) or only
// counts them in the summary warnings.
enum class MissingTranslations { Listed, Counted };

CheckReport CheckStory(const std::filesystem::path& folder, MissingTranslations missing = MissingTranslations::Listed);
CheckReport CheckStoryDraft(const StoryDraft& draft, MissingTranslations missing = MissingTranslations::Listed);
// Only the errors of CheckStoryDraft, the same ones, found without collecting the advice.
std::vector<ContentIssue> StoryDraftErrors(const StoryDraft& draft);

}  // namespace pl
