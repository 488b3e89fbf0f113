// The story loader: JSON files of a story folder into the records of a Story.
//
// Sections: issues and JSON pointers · reading files · Fields (one JSON object) · paths ·
// story.json records · graphs · ui.json · resolving references · entry points.
//
// Every record is built even when parts of it are wrong, so one run reports every error;
// references are resolved by asset name once all files are read.
#include "content/story_loader.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "content/did_you_mean.h"
#include "content/story_checker.h"
#include "platform/core/json.h"
#include "platform/core/picture_header.h"
#include "platform/core/sound_header.h"
#include "platform/core/system.h"
#include "platform/core/text_file.h"

namespace pl {

namespace fs = std::filesystem;

std::string FormatIssue(const ContentIssue& issue) {
  if (!issue.quote.empty()) {
    // As compilers print it, so that editors jump to the place; the mark under the column
    // counts characters, not bytes, and keeps the line's tabs.
    const std::size_t column = std::stoul(issue.place.substr(issue.place.find(':') + 1));
    std::string mark;
    for (std::size_t i = 0; i + 1 < column && i < issue.quote.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(issue.quote[i]);
      if (c == '\t')
        mark += '\t';
      else if ((c & 0xC0) != 0x80)
        mark += ' ';
    }
    return issue.file + ":" + issue.place + ": " + issue.message + "\n    | " + issue.quote + "\n    | " + mark + "^";
  }
  std::string line;
  for (const std::string* part : {&issue.file, &issue.place}) {
    if (part->empty()) continue;
    line += *part;
    line += ": ";
  }
  return line + issue.message;
}

std::optional<ContentPlace> StoryDraft::PlaceOf(const void* record) const {
  const Origin* found = origins.Find(record);
  if (!found) return std::nullopt;
  const Origin& origin = *found;
  ContentPlace place{files[origin.file], lists[origin.list]};
  if (origin.index >= 0) place.place = JsonPointer(place.place, static_cast<std::size_t>(origin.index));
  if (origin.choice >= 0) place.place = JsonPointer(place.place + "/choices", static_cast<std::size_t>(origin.choice));
  return place;
}

namespace {

std::string_view LineOfText(std::string_view text, int number) {
  std::size_t start = 0;
  for (int line = 1; line < number && start != std::string_view::npos; ++line) {
    start = text.find('\n', start);
    if (start != std::string_view::npos) ++start;
  }
  if (start == std::string_view::npos || start > text.size()) return {};
  std::string_view line = text.substr(start, text.find('\n', start) - start);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// Places `issue` at `spot` of a script whose text is `text`: "LINE:COLUMN" and the line
// quoted (a blank line as one space, for a quote is what marks an issue as a script's).
void PlaceInScript(ContentIssue& issue, std::string_view text, ScriptSpot spot) {
  issue.place = std::to_string(spot.line) + ":" + std::to_string(spot.column);
  issue.quote = std::string(LineOfText(text, spot.line));
  if (issue.quote.empty()) issue.quote = " ";
}

}  // namespace

ContentIssue StoryDraft::Located(ContentIssue issue) const {
  const auto script = scripts.find(issue.file);
  if (script == scripts.end() || !issue.quote.empty()) return issue;
  const auto spot = [&](std::string_view pointer) {
    ScriptSpot found = FindScriptSpot(script->second.spots, pointer);
    return found ? found : ScriptSpot{1, 1};
  };
  // The loader names the first of two records of one name by its place.
  static constexpr std::string_view kFirst = "(first defined at /";
  if (const std::size_t at = issue.message.find(kFirst); at != std::string::npos) {
    const std::size_t begin = at + kFirst.size() - 1;
    const std::size_t end = issue.message.find(')', begin);
    const ScriptSpot first = spot(std::string_view(issue.message).substr(begin, end - begin));
    issue.message.replace(at, end - at, "(first defined on line " + std::to_string(first.line));
  }
  PlaceInScript(issue, script->second.text, spot(issue.place));
  return issue;
}

void StoryDraft::Locate(std::vector<ContentIssue>& issues) const {
  if (scripts.empty()) return;
  for (ContentIssue& issue : issues) issue = Located(std::move(issue));
  // A script's issues in the order of its lines, whichever pass found them.
  const auto lineOf = [](const ContentIssue& issue) {
    const std::size_t colon = issue.place.find(':');
    return std::pair{std::stoi(issue.place.substr(0, colon)), std::stoi(issue.place.substr(colon + 1))};
  };
  for (auto run = issues.begin(); run != issues.end();) {
    const auto end = std::find_if(run, issues.end(), [&](const ContentIssue& issue) { return issue.file != run->file; });
    if (!run->quote.empty())
      std::stable_sort(run, end, [&](const ContentIssue& a, const ContentIssue& b) { return lineOf(a) < lineOf(b); });
    run = end;
  }
}

// ----- issues and JSON pointers -----

std::string Quoted(std::string_view text) {
  // Adds the quotes without escaping what is inside, which suits messages but not JSON output.
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

namespace {

// The two lists differ in effect: errors from the check keep LoadStory from returning a story,
// warnings do not.
struct Issues {
  std::vector<ContentIssue> errors;
  std::vector<ContentIssue> warnings;
};

// The issues of one file.
struct FileContext {
  // Relative to the story folder, such as "graphs/intro.json". ReadFile opens the file by this
  // string and Finish sorts issues by it, so both depend on the exact spelling.
  std::string file;
  Issues& issues;
  void Error(std::string place, std::string message) const {
    issues.errors.push_back({file, std::move(place), std::move(message)});
  }
  void Warning(std::string place, std::string message) const {
    issues.warnings.push_back({file, std::move(place), std::move(message)});
  }
};

// ----- reading files -----

// nlohmann's reason without its exception prefix and the echo of the last bytes read.
std::string ParseReason(const std::string& what) {
  std::string reason = what;
  if (const auto column = reason.find("column "); column != std::string::npos)
    if (const auto colon = reason.find(": ", column); colon != std::string::npos)
      reason = reason.substr(colon + 2);
  if (const auto echo = reason.find("; last read: "); echo != std::string::npos) {
    const auto next = reason.find("; ", echo + 2);
    reason.erase(echo, next == std::string::npos ? std::string::npos : next - echo);
  }
  return reason;
}

std::string LineAndColumn(const std::string& text, std::size_t byte) {
  // `byte` counts from 1 and names the last byte read.
  const std::size_t index = std::min(byte == 0 ? 0 : byte - 1, text.size());
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < index; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(index - lineStart + 1);
}

std::optional<Json> ParseJson(const FileContext& context, const std::string& text) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& error) {
    context.Error(LineAndColumn(text, error.byte), "malformed JSON: " + ParseReason(error.what()));
  } catch (const Json::exception& error) {
    context.Error("", std::string("malformed JSON: ") + error.what());
  }
  return std::nullopt;
}

// ----- Fields: the members of one JSON object -----

std::string TypeName(const Json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "true or false";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a string";
  if (value.is_array()) return "an array";
  return "an object";
}

void WrongType(const FileContext& context, const std::string& place, std::string_view expected,
               const Json& value) {
  context.Error(place, "expected " + std::string(expected) + ", found " + TypeName(value));
}

// Decides only what an absent key means: Required reports an error, Optional stays silent. A value
// of the wrong type is an error under both.
enum class Need { Optional, Required };

// Reads the members of one object, each at most once, and warns about the members nobody
// asked for when it goes out of scope. A value that is not an object is reported once and
// then reads as an object without members.
//
// Its place, a JSON pointer, is written out only when an issue or a record needs it: a story
// has hundreds of thousands of nodes and replies, and almost none of them has an issue.
class Fields {
 public:
  Fields(const FileContext& context, const Json& value, std::string place)
      : context_(context), place_(std::move(place)), written_(true) {
    Open(value);
  }
  // The element `index` of the list whose place is `list` (which outlives the fields).
  Fields(const FileContext& context, const Json& value, const std::string& list, std::size_t index)
      : context_(context), list_(&list), index_(index) {
    Open(value);
  }
  // The element `index` of the list under `key` of `parent` (which outlives the fields).
  Fields(const Fields& parent, const Json& value, std::string_view key, std::size_t index)
      : context_(parent.context_), parent_(&parent), key_(key), index_(index) {
    Open(value);
  }
  ~Fields() {
    if (!json_) return;
    for (const auto& [key, value] : json_->items())
      if (!Asked(key)) {
        std::vector<std::string_view> asked(asked_.begin(), asked_.begin() + static_cast<std::ptrdiff_t>(std::min(count_, asked_.size())));
        asked.insert(asked.end(), moreAsked_.begin(), moreAsked_.end());
        context_.Warning(JsonPointer(Place(), key), "unknown key " + Quoted(key) + DidYouMean(key, asked));
      }
  }
  Fields(const Fields&) = delete;
  Fields& operator=(const Fields&) = delete;

  bool IsObject() const { return json_ != nullptr; }
  const std::string& Place() const {
    if (!written_) {
      const std::string& base = parent_ ? parent_->Place() : *list_;
      place_ = JsonPointer(parent_ ? JsonPointer(base, key_) : base, index_);
      written_ = true;
    }
    return place_;
  }
  std::string At(std::string_view key) const { return JsonPointer(Place(), key); }
  const FileContext& Context() const { return context_; }

  // `key` outlives the fields: a literal, or a key of the JSON read.
  const Json* Find(std::string_view key, Need need) {
    if (count_ < asked_.size())
      asked_[count_] = key;
    else
      moreAsked_.push_back(key);
    ++count_;
    if (!json_) return nullptr;
    const auto it = json_->find(key);
    if (it == json_->end()) {
      if (need == Need::Required) context_.Error(At(key), "required key is missing");
      return nullptr;
    }
    return &*it;
  }

  // The value under `key` when it is of the type `is` tests; none when it is absent or
  // (reported as "expected WHAT, found ...") of another type.
  const Json* Typed(std::string_view key, Need need, bool (Json::*is)() const noexcept,
                    std::string_view what) {
    // A JSON null is a value of the wrong type here, not an absent key: "avatar": null is reported
    // as "expected a string, found null".
    const Json* value = Find(key, need);
    if (value && !(value->*is)()) {
      WrongType(context_, At(key), what, *value);
      return nullptr;
    }
    return value;
  }

  std::optional<std::string> String(std::string_view key, Need need) {
    const Json* value = Typed(key, need, &Json::is_string, "a string");
    if (!value) return std::nullopt;
    return value->get<std::string>();
  }

  // A name or Id: a string that is not empty.
  std::optional<std::string> Name(std::string_view key, Need need = Need::Required) {
    auto value = String(key, need);
    // After this, an empty result may mean absent, of the wrong type or empty. Where one of these
    // is an error, it has been reported by now, so callers need not tell them apart.
    if (value && value->empty()) {
      context_.Error(At(key), "must not be empty");
      return std::nullopt;
    }
    return value;
  }

  // A string that must be one of the names in `names`: its value, or none when the key is
  // missing or holds another name (reported as "unknown WHAT "x" (expected A, B or C)").
  template <typename Value, std::size_t N>
  std::optional<Value> OneOf(std::string_view key, Need need,
                             const std::array<std::pair<std::string_view, Value>, N>& names,
                             std::string_view what) {
    const std::optional<std::string> name = String(key, need);
    if (!name) return std::nullopt;
    for (const auto& [known, value] : names)
      if (known == *name) return value;
    std::string expected;
    std::vector<std::string_view> known;
    for (std::size_t i = 0; i < N; ++i) {
      expected.append(i == 0 ? "" : i + 1 == N ? " or " : ", ").append(names[i].first);
      known.push_back(names[i].first);
    }
    context_.Error(At(key), "unknown " + std::string(what) + " " + Quoted(*name) + " (expected " + expected + ")" +
                                DidYouMean(*name, known));
    return std::nullopt;
  }

  // A multi-line text: a string, or an array of lines joined with line breaks.
  std::string Text(std::string_view key) {
    const Json* value = Find(key, Need::Optional);
    if (!value) return {};
    if (value->is_string()) return value->get<std::string>();
    if (!value->is_array()) {
      WrongType(context_, At(key), "a text (a string or an array of lines)", *value);
      return {};
    }
    // ["Hi", "there"] becomes "Hi", a line break and "there". An element that is no string is
    // reported and leaves an empty line, so the lines after it keep their position.
    std::string text;
    for (std::size_t i = 0; i < value->size(); ++i) {
      const Json& line = (*value)[i];
      if (i > 0) text += '\n';
      if (line.is_string())
        text += line.get<std::string>();
      else
        WrongType(context_, JsonPointer(At(key), i), "a string", line);
    }
    return text;
  }

  bool Bool(std::string_view key, bool fallback) {
    const Json* value = Typed(key, Need::Optional, &Json::is_boolean, "true or false");
    return value ? value->get<bool>() : fallback;
  }

  std::optional<std::int32_t> Int(std::string_view key, Need need) {
    const Json* value = Typed(key, need, &Json::is_number_integer, "a whole number");
    if (!value) return std::nullopt;
    // The type test above refuses 2.0, which JSON parsing stores as a floating-point number.
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The library keeps non-negative numbers as unsigned, and the largest of those would turn
    // negative if read as signed, so each form is compared in its own type. Without this test the
    // cast below would quietly change a value: 4294967297 would become 1.
    const bool fits = value->is_number_unsigned()
                          ? value->get<std::uint64_t>() <= std::uint64_t{kMax}
                          : value->get<std::int64_t>() >= kMin && value->get<std::int64_t>() <= kMax;
    if (!fits) {
      context_.Error(At(key), "the number does not fit in 32 bits");
      return std::nullopt;
    }
    return static_cast<std::int32_t>(value->get<std::int64_t>());
  }

  // Falls back after a reported error too, not just when the key is absent. Need is a scoped enum,
  // so a plain 0 as second argument picks this overload.
  std::int32_t Int(std::string_view key, std::int32_t fallback) {
    return Int(key, Need::Optional).value_or(fallback);
  }

  float Float(std::string_view key, float fallback) {
    const Json* value = Typed(key, Need::Optional, &Json::is_number, "a number");
    if (!value) return fallback;
    const double number = value->get<double>();
    // A JSON number is read as a double, so 1e39 parses well but exceeds the largest float, about
    // 3.4e38. Put as a negated "<=", the test would also catch NaN, for which every comparison of
    // that kind is false.
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) {
      context_.Error(At(key), "the number is out of range");
      return fallback;
    }
    return static_cast<float>(number);
  }

  // The array under `key`, or none (absent or reported as the wrong type).
  const Json* Array(std::string_view key, Need need) { return Typed(key, need, &Json::is_array, "an array"); }

 private:
  void Open(const Json& value) {
    if (value.is_object())
      json_ = &value;
    else
      WrongType(context_, Place(), "an object", value);
  }

  bool Asked(std::string_view key) const {
    const auto inline_end = asked_.begin() + static_cast<std::ptrdiff_t>(std::min(count_, asked_.size()));
    return std::find(asked_.begin(), inline_end, key) != inline_end ||
           std::find(moreAsked_.begin(), moreAsked_.end(), key) != moreAsked_.end();
  }

  const FileContext& context_;
  const Json* json_ = nullptr;
  // The place, or what it is written from: the parent's place (or `list_`), then `key_`
  // when there is a parent, then `index_`.
  mutable std::string place_;
  mutable bool written_ = false;
  const Fields* parent_ = nullptr;
  const std::string* list_ = nullptr;
  std::string_view key_;
  std::size_t index_ = 0;
  // The keys asked for: a node asks for about a dozen, kept without allocating.
  std::array<std::string_view, 16> asked_;
  std::size_t count_ = 0;
  std::vector<std::string_view> moreAsked_;
};

// The five translation members beside a text's English one.
template <typename Record>
void ReadTranslations(Fields& fields, Record& record) {
  // The two tables are read in step, so entry i of both must mean the same language. A language
  // that is absent leaves an empty text.
  for (std::size_t i = 0; i < kTranslations.size(); ++i)
    record.*kTranslationFields<Record>[i] = fields.Text(kTranslations[i].key);
}

// ----- the loader -----

struct AttachmentKind {
  std::string_view key;
  std::string_view noun;  // as messages name it
};

// The keys serve twice: as the member name in an attachment and as the kind under which records
// are registered. A new kind needs the same key in its ReadNames call, and the list of expected
// kinds in ReadAttachment is written out by hand. Videos and live streams are separate kinds, so
// one name may occur in both.
constexpr std::array<AttachmentKind, 10> kAttachmentKinds = {{
    {"photo", "photo"},
    {"photoGroup", "photo group"},
    {"playerPhoto", "player photo"},
    {"video", "video"},
    {"live", "live stream"},
    {"actor", "actor"},
    {"delay", "delay"},
    {"chapter", "chapter"},
    {"trigger", "trigger"},
    {"graph", "graph"},
}};

// A kind that is not in the table is its own noun. The result is a view, so it must not outlive
// the string passed in.
std::string_view NounOf(std::string_view kind) {
  for (const auto& entry : kAttachmentKinds)
    if (entry.key == kind) return entry.noun;
  return kind;
}

class Loader {
 public:
  explicit Loader(const fs::path& folder) : story_(std::make_unique<Story>()) {
    std::error_code error;
    // A folder given as "/tmp/story/" normalises with its slash and so has no file name; taking
    // the parent then yields "/tmp/story".
    fs::path root = fs::absolute(folder, error).lexically_normal();
    if (!root.has_filename() && root.has_parent_path()) root = root.parent_path();
    story_->root = root;
    // A second form of the root with links resolved. Story files are joined to the plain root, but
    // CheckPath compares resolved paths, and those match only against a resolved root.
    canonicalRoot_ = fs::weakly_canonical(root, error);
    if (error) canonicalRoot_ = root;
  }

  StoryDraft Run() {
    const FileContext folder{"", issues_};
    std::error_code error;
    if (!fs::is_directory(story_->root, error)) {
      folder.Error("", "story folder " + Quoted(story_->root.string()) + " does not exist");
      return Finish();
    }
    LoadStoryFile();
    LoadGraphs();
    LoadUi();
    ResolvePending();
    for (DSDialogueContainerSO& graph : story_->graphs) graph.Index();  // every node leads where it will
    return Finish();
  }

 private:
  // A reference by asset name, resolved once every file is read.
  struct Pending {
    // Holds copies of the file name and place, because the context of a graph file is gone by the
    // time references are resolved.
    std::string file;
    std::string place;
    std::string kind;
    std::string name;
    // Called with the record once it is found; when the name is unknown it is not called and the
    // target keeps its initial value.
    std::function<void(const ContentAsset*)> set;
  };

  // ----- names -----

  // Records the asset name of a kind; a second record of that name is an error and stays
  // unreachable by name (references find the first one).
  void Register(const FileContext& context, std::string_view kind, const std::string& name,
                const ContentAsset& record, const std::string& place) {
    auto& names = names_[std::string(kind)];
    const auto [it, added] = names.try_emplace(name, &record);
    if (added) return;
    const std::optional<ContentPlace> first = draft_.PlaceOf(it->second);
    const std::string where = !first                        ? "earlier"
                              : first->file == context.file ? "at " + first->place
                                                           : "in " + first->file;
    context.Error(place, "duplicate " + std::string(NounOf(kind)) + " name " + Quoted(name) +
                             " (first defined " + where + ")");
  }

  void Refer(const FileContext& context, std::string place, std::string_view kind,
             std::string name, std::function<void(const ContentAsset*)> set) {
    pending_.push_back({context.file, std::move(place), std::string(kind), std::move(name),
                        std::move(set)});
  }

  void ReferTo(Fields& fields, std::string_view key, std::string_view kind, Need need,
               std::function<void(const ContentAsset*)> set) {
    // Without a usable name nothing is parked: Name has reported the problem where there is one,
    // and the target stays as it was.
    if (auto name = fields.Name(key, need))
      Refer(fields.Context(), fields.At(key), kind, std::move(*name), std::move(set));
  }

  // A reference that fills `target` with the record it names once every record is read.
  template <typename Record>
  void ReferTo(Fields& fields, std::string_view key, std::string_view kind, Need need,
               const Record*& target) {
    // The setter keeps a reference to the member itself, so the record that holds it must not move
    // before ResolvePending. The cast is unchecked and holds because names are kept by kind: kind
    // and Record have to be a matching pair, such as "photo" and Photo.
    ReferTo(fields, key, kind, need,
            [&target](const ContentAsset* record) { target = static_cast<const Record*>(record); });
  }

  void ResolvePending() {
    for (const Pending& ref : pending_) {
      // A kind without records gets an empty table here, so a reference to it ends in the ordinary
      // "no ... named" error.
      const auto& names = names_[ref.kind];
      const auto it = names.find(ref.name);
      if (it == names.end()) {
        FileContext{ref.file, issues_}.Error(
            ref.place, "no " + std::string(NounOf(ref.kind)) + " named " + Quoted(ref.name));
        continue;
      }
      ref.set(it->second);
    }
  }

  void Remember(const void* record, const FileContext& context, std::string place) {
    const auto list = static_cast<std::uint32_t>(draft_.lists.size());
    draft_.lists.push_back(std::move(place));
    Remember(record, context, list, -1);
  }
  // A record at `index` of the list whose place is lists[list] (and a reply of it).
  void Remember(const void* record, const FileContext& context, std::uint32_t list, std::int32_t index,
                std::int32_t choice = -1) {
    draft_.origins[record] = {FileNumber(context.file), list, index, choice};
  }
  std::uint32_t FileNumber(const std::string& file) {
    std::vector<std::string>& files = draft_.files;
    // Records come file by file: the last one, nearly always.
    for (std::size_t i = files.size(); i-- > 0;)
      if (files[i] == file) return static_cast<std::uint32_t>(i);
    files.push_back(file);
    return static_cast<std::uint32_t>(files.size() - 1);
  }

  // ----- paths -----

  // The full path of the file a story path names, or the reason it cannot be read.
  struct PathCheck {
    std::string full;
    std::string problem;
  };
  PathCheck CheckPath(const std::string& written) const {
    if (written.empty()) return {"", "the path is empty"};
    // The system would read the path only up to the NUL: another file than the one written.
    if (written.find('\0') != std::string::npos) return {"", "the path contains a NUL character"};
    const fs::path path(written);
    // The tests for a root name and a root directory cover paths that are not absolute on Windows
    // but still ignore the folder they are joined to, such as "C:x" or "\x".
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
      return {"", "path " + Quoted(written) + " must be relative to the story folder"};
    // Works on the text alone: "a/../b.png" becomes "b.png" and passes, "a/../../b.png" becomes
    // "../b.png" and is refused. After normalising, a leading ".." is the one sign of leaving the
    // folder.
    const fs::path normal = path.lexically_normal();
    if (normal.empty() || *normal.begin() == "..")
      return {"", "path " + Quoted(written) + " leaves the story folder"};
    const fs::path full = story_->root / normal;
    // Links are followed before anything is read, so a link cannot lead outside either.
    std::error_code error;
    const fs::path real = fs::weakly_canonical(full, error);
    // If the links cannot be resolved, the relative path is set to empty and the test below
    // refuses the file.
    const fs::path inside = error ? fs::path() : real.lexically_relative(canonicalRoot_);
    if (inside.empty() || *inside.begin() == "..")
      return {"", "path " + Quoted(written) + " leaves the story folder"};
    // Only regular files are opened: a FIFO would block the loader, a folder reads as nothing.
    const fs::file_status status = fs::status(real, error);
    // The order gives the most exact message: a folder, then something that exists but is no
    // regular file, then what is left, reported as missing.
    if (fs::is_directory(status)) return {"", Quoted(written) + " is a folder, not a file"};
    if (fs::exists(status) && !fs::is_regular_file(status))
      return {"", Quoted(written) + " is not a regular file (a FIFO, socket or device)"};
    if (!fs::is_regular_file(status)) return {"", "file " + Quoted(written) + " does not exist"};
    // Returns the path below the story root, not the target of a link, so stored paths keep the
    // layout the author wrote.
    return {full.string(), ""};
  }

  // What a path names: pictures and sounds have their headers checked as well.
  enum class FileKind { Data, Picture, Sound };

  std::optional<std::string> ResolvePath(const FileContext& context, const std::string& place,
                                         const std::string& written, FileKind kind = FileKind::Data) {
    PathCheck check = CheckPath(written);
    if (check.problem.empty() && kind != FileKind::Data) check.problem = HeaderProblem(kind, written, check.full);
    if (!check.problem.empty()) {
      context.Error(place, std::move(check.problem));
      return std::nullopt;
    }
    return std::move(check.full);
  }

  // Why the picture cannot be shown or the sound played, or empty; each file is read once
  // however often it is named.
  const std::string& HeaderProblem(FileKind kind, const std::string& written, const std::string& full) {
    const auto [it, added] = headerProblems_.try_emplace({kind, full});
    if (added) {
      if (kind == FileKind::Picture) {
        const PictureCheck picture = CheckPicture(full);
        if (!picture.header) it->second = "picture " + Quoted(written) + ": " + picture.problem;
      } else if (const std::string problem = CheckSound(full); !problem.empty()) {
        it->second = "sound " + Quoted(written) + ": " + problem;
      }
    }
    return it->second;
  }

  // An optional picture or sound member: the full path, or empty.
  std::string OptionalPath(Fields& fields, std::string_view key, FileKind kind) {
    // Leaving the key out is silent, but an empty string is not: it goes through CheckPath and is
    // reported as an empty path.
    if (auto written = fields.String(key, Need::Optional))
      return ResolvePath(fields.Context(), fields.At(key), *written, kind).value_or("");
    return {};
  }

  std::string RequiredPath(Fields& fields, std::string_view key, FileKind kind) {
    // A missing or refused file gives an empty path besides its error, so reading goes on with the
    // next member.
    if (auto written = fields.String(key, Need::Required))
      return ResolvePath(fields.Context(), fields.At(key), *written, kind).value_or("");
    return {};
  }

  // ----- story.json -----

  // Calls `read` for every element of the list `key` of the manifest.
  void ForEach(Fields& manifest, std::string_view key,
               const std::function<void(const Json&, const std::string&)>& read) {
    const Json* list = manifest.Array(key, Need::Optional);
    if (!list) return;
    // The place of the third actor, for example, is "/actors/2".
    for (std::size_t i = 0; i < list->size(); ++i) read((*list)[i], JsonPointer(manifest.At(key), i));
  }

  void LoadStoryFile() {
    const FileContext context{"story.json", issues_};
    const auto json = ReadFile(context);
    if (!json) return;
    Fields manifest(context, *json, "");
    if (const auto format = manifest.Int("format", Need::Required); format && *format != 1)
      context.Error(manifest.At("format"), "unsupported format " + std::to_string(*format) +
                                               " (this version reads format 1)");
    story_->title = manifest.String("title", Need::Optional).value_or("");
    if (std::optional<std::string> version = manifest.String("version", Need::Optional)) {
      if (IsStoryVersion(*version))
        story_->version = std::move(*version);
      else
        context.Error(manifest.At("version"), "the version " + Quoted(*version) +
                                                  " must start with a digit and hold only digits, letters, '.', "
                                                  "'+' and '~' (at most 32 characters)");
    }
    // Authoring notes for the tools that draw a story's pictures; the game never reads them.
    if (const Json* art = manifest.Find("art", Need::Optional); art && !art->is_object())
      WrongType(context, manifest.At("art"), "an object", *art);
    ForEach(manifest, "actors", [&](const Json& j, const std::string& p) { ReadActor(context, j, p); });
    ForEach(manifest, "chapters", [&](const Json& j, const std::string& p) { ReadChapter(context, j, p); });
    ForEach(manifest, "photos", [&](const Json& j, const std::string& p) { ReadPhoto(context, j, p); });
    ForEach(manifest, "photoGroups", [&](const Json& j, const std::string& p) { ReadPhotoGroup(context, j, p); });
    ForEach(manifest, "playerPhotos", [&](const Json& j, const std::string& p) { ReadPlayerPhoto(context, j, p); });
    ForEach(manifest, "videos", [&](const Json& j, const std::string& p) {
      story_->videoLibrary.Videos.push_back(&ReadVideo(context, j, p, story_->videos.emplace_back(), "video"));
    });
    ForEach(manifest, "lives", [&](const Json& j, const std::string& p) {
      story_->liveStreamLibrary.Lives.push_back(&ReadVideo(context, j, p, story_->lives.emplace_back(), "live"));
    });
    ForEach(manifest, "delays", [&](const Json& j, const std::string& p) { ReadDelay(context, j, p); });
    ForEach(manifest, "triggers", [&](const Json& j, const std::string& p) { ReadTrigger(context, j, p); });
    ForEach(manifest, "emoji", [&](const Json& j, const std::string& p) { ReadEmoji(context, j, p); });
    // The emoji lists stopped growing: their addresses are final.
    for (std::size_t i = 0; i < emojiPreviewPlaces_.size(); ++i)
      Remember(&story_->emojiLibrary.Preview[i], context, emojiPreviewPlaces_[i]);
    for (std::size_t i = 0; i < emojiArtPlaces_.size(); ++i)
      Remember(&story_->emojiLibrary.Templates[i], context, emojiArtPlaces_[i]);
  }

  // The asset name and, for remembered records, the Id; registers the record.
  void ReadNames(Fields& fields, std::string_view kind, ContentAsset& record) {
    // Comes before the name is read, so a record without a usable name still has a place that
    // messages can point to.
    Remember(&record, fields.Context(), fields.Place());
    if (auto name = fields.Name("asset")) {
      record.assetName = *name;
      Register(fields.Context(), kind, *name, record, fields.At("asset"));
    }
  }
  void ReadNames(Fields& fields, std::string_view kind, BaseAsset& record) {
    // The cast selects the overload above; without it this function would call itself without end.
    ReadNames(fields, kind, static_cast<ContentAsset&>(record));
    record.Id = fields.Name("id").value_or("");
  }

  void ReadActor(const FileContext& context, const Json& json, const std::string& place) {
    Actor& actor = story_->actors.emplace_back();
    story_->actorsLibrary.Actors.push_back(&actor);
    Fields fields(context, json, place);
    ReadNames(fields, "actor", actor);
    actor.Name = fields.Name("name").value_or("");
    ReadTranslations(fields, actor);
    actor.Avatar = OptionalPath(fields, "avatar", FileKind::Picture);
    actor.AvatarRound = OptionalPath(fields, "avatarRound", FileKind::Picture);
    actor.Default = fields.Bool("default", false);
    // Parks a reference to this member of the stored actor. The graph it names has not been read
    // yet at this point.
    ReferTo(fields, "entryDialogue", "graph", Need::Required, actor.EntryDialogue);
  }

  void ReadChapter(const FileContext& context, const Json& json, const std::string& place) {
    Chapter& chapter = story_->chapters.emplace_back();
    story_->chaptersLibrary.Chapters.push_back(&chapter);
    Fields fields(context, json, place);
    ReadNames(fields, "chapter", chapter);
    // Number and name have to be present but may be empty, unlike an actor's name, which goes
    // through Name.
    chapter.Number = fields.String("number", Need::Required).value_or("");
    chapter.Name = fields.String("name", Need::Required).value_or("");
    ReadTranslations(fields, chapter);
    chapter.Icon = OptionalPath(fields, "icon", FileKind::Picture);
    chapter.Default = fields.Bool("default", false);
  }

  void ReadPhoto(const FileContext& context, const Json& json, const std::string& place) {
    Photo& photo = story_->photos.emplace_back();
    story_->photoLibrary.Photos.push_back(&photo);
    Fields fields(context, json, place);
    ReadNames(fields, "photo", photo);
    // Has to be read before the preview, which takes over this path when the author gives none. A
    // preview that is written but refused stays empty and does not fall back.
    photo.Image = RequiredPath(fields, "image", FileKind::Picture);
    // An author who gives no smaller picture expects the full one on bubbles and tiles.
    photo.Preview = fields.Find("preview", Need::Optional) ? OptionalPath(fields, "preview", FileKind::Picture)
                                                           : photo.Image;
    photo.Landscape = fields.Bool("landscape", false);
    photo.Default = fields.Bool("default", false);
  }

  void ReadPhotoGroup(const FileContext& context, const Json& json, const std::string& place) {
    PhotoGroup& group = story_->photoGroups.emplace_back();
    Fields fields(context, json, place);
    ReadNames(fields, "photoGroup", group);
    ReferTo(fields, "photo1", "photo", Need::Required, group.Photo1);
    ReferTo(fields, "photo2", "photo", Need::Required, group.Photo2);
  }

  void ReadPlayerPhoto(const FileContext& context, const Json& json, const std::string& place) {
    PhotoFromPlayer& sent = story_->playerPhotos.emplace_back();
    Fields fields(context, json, place);
    ReadNames(fields, "playerPhoto", sent);
    ReferTo(fields, "photo", "photo", Need::Required, sent.Photo);
  }

  // Calls `read` with the fields of every element of the array `key` of `fields`.
  void ForEachObject(Fields& fields, std::string_view key,
                     const std::function<void(Fields&)>& read) {
    const Json* list = fields.Array(key, Need::Optional);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
      Fields element(fields, (*list)[i], key, i);
      read(element);
    }
  }

  VideoFrames& ReadVideo(const FileContext& context, const Json& json, const std::string& place,
                         VideoFrames& video, std::string_view kind) {
    // The caller has already created the record in the list for videos or for live streams; the
    // kind passed along decides under which names it is registered.
    Fields fields(context, json, place);
    ReadNames(fields, kind, video);
    video.Preview = OptionalPath(fields, "preview", FileKind::Picture);
    if (const Json* frames = fields.Array("frames", Need::Optional)) {
      for (std::size_t i = 0; i < frames->size(); ++i) {
        const Json& frame = (*frames)[i];
        const std::string framePlace = JsonPointer(fields.At("frames"), i);
        // The entry is added before its value is tested, so a bad frame leaves an empty path and
        // the frames after it keep their numbers.
        std::string& path = video.Frames.emplace_back();
        if (frame.is_string())
          path = ResolvePath(context, framePlace, frame.get<std::string>(), FileKind::Picture).value_or("");
        else
          WrongType(context, framePlace, "a string", frame);
      }
    }
    video.HasIntermediateFrames = fields.Bool("hasIntermediateFrames", true);
    video.Speed = fields.Float("speed", 4.4f);
    video.WaitTime = fields.Float("waitTime", 0.15f);
    video.WaitOddFrameTime = fields.Float("waitOddFrameTime", 1.0f);
    video.Sound = OptionalPath(fields, "sound", FileKind::Sound);
    video.StartVolume = fields.Float("startVolume", 0.5f);
    video.EndVolume = fields.Float("endVolume", 0.5f);
    video.ResetOnReplay = fields.Bool("resetOnReplay", false);
    video.ResetToTime = fields.Float("resetToTime", 0.0f);
    video.PlayEffectsOnce = fields.Bool("playEffectsOnce", false);
    ForEachObject(fields, "soundEffects", [&](Fields& effect) {
      video.SoundEffects.push_back({.FrameNumber = effect.Int("frame", Need::Required).value_or(0),
                                    .Sound = RequiredPath(effect, "sound", FileKind::Sound),
                                    .Volume = effect.Float("volume", 0.5f)});
    });
    ForEachObject(fields, "subtitles", [&](Fields& entry) {
      VideoSubtitle& subtitle = video.Subtitles.emplace_back();
      subtitle.FrameNumber = entry.Int("frame", Need::Required).value_or(0);
      subtitle.Message = entry.Text("message");
      ReadTranslations(entry, subtitle);
    });
    ForEachObject(fields, "choices", [&](Fields& entry) {
      VideoFrameChoices& choices = video.Choices.emplace_back();
      choices.FrameNumber = entry.Int("frame", Need::Required).value_or(0);
      ForEachObject(entry, "options", [&](Fields& item) {
        // The references to the choice set and this option hold while their own lists do not grow,
        // which is why both are filled before the next element is added.
        VideoChoice& option = choices.Choices.emplace_back();
        option.Message = item.Text("message");
        ReadTranslations(item, option);
        // Required: a new option's 0 would silently restart the stream.
        option.GoToFrame = item.Int("goToFrame", Need::Required).value_or(0);
      });
    });
    // The nested records are final now; their places follow the authored indexes.
    for (std::size_t i = 0; i < video.SoundEffects.size(); ++i)
      Remember(&video.SoundEffects[i], context, JsonPointer(fields.At("soundEffects"), i));
    for (std::size_t i = 0; i < video.Subtitles.size(); ++i)
      Remember(&video.Subtitles[i], context, JsonPointer(fields.At("subtitles"), i));
    for (std::size_t i = 0; i < video.Choices.size(); ++i) {
      const std::string entryPlace = JsonPointer(fields.At("choices"), i);
      Remember(&video.Choices[i], context, entryPlace);
      // Gives places such as "/videos/0/choices/1/options/2".
      for (std::size_t k = 0; k < video.Choices[i].Choices.size(); ++k)
        Remember(&video.Choices[i].Choices[k], context, JsonPointer(entryPlace + "/options", k));
    }
    return video;
  }

  void ReadDelay(const FileContext& context, const Json& json, const std::string& place) {
    AttachmentDelay& delay = story_->delays.emplace_back();
    Fields fields(context, json, place);
    ReadNames(fields, "delay", delay);
    delay.Hours = fields.Int("hours", 0);
    delay.Minutes = fields.Int("minutes", 0);
    static constexpr std::array<std::pair<std::string_view, NextDayTime>, 4> kNextDays = {{
        {"None", NextDayTime::None},
        {"NextMorning", NextDayTime::NextMorning},
        {"NextDay", NextDayTime::NextDay},
        {"NextEvening", NextDayTime::NextEvening},
    }};
    // An absent or unknown value leaves the record's own default untouched.
    if (const auto nextDay = fields.OneOf("nextDay", Need::Optional, kNextDays, "nextDay value"))
      delay.NextDay = *nextDay;
  }

  void ReadTrigger(const FileContext& context, const Json& json, const std::string& place) {
    Trigger& trigger = story_->triggers.emplace_back();
    Fields fields(context, json, place);
    ReadNames(fields, "trigger", trigger);
    trigger.Description = fields.Text("description");
  }

  void ReadEmoji(const FileContext& context, const Json& json, const std::string& place) {
    Fields fields(context, json, place);
    const auto name = fields.Name("name");
    if (name) {
      // A repeated name is reported with the place of the first one, yet its pictures are still
      // read and added below.
      const auto [it, added] = emojiPlaces_.try_emplace(*name, place);
      if (!added)
        context.Error(fields.At("name"), "duplicate emoji name " + Quoted(*name) +
                                             " (first defined at " + it->second + ")");
    }
    // Both pictures are read before the return for a missing name. Otherwise their keys would be
    // reported as unknown when the wrapper goes out of scope.
    const std::string preview = OptionalPath(fields, "preview", FileKind::Picture);
    const std::string art = OptionalPath(fields, "art", FileKind::Picture);
    if (!name) return;
    auto& emoji = story_->emojiLibrary;
    // An emoji without a preview adds nothing here, so list positions drift from those in the
    // file. If emoji 0 has none and emoji 1 has one, Preview[0] belongs to "/emoji/1", which is
    // why the place is stored beside it.
    if (!preview.empty()) {
      emoji.Preview.push_back({*name, preview});
      emojiPreviewPlaces_.push_back(place);
    }
    if (!art.empty()) {
      emoji.Templates.push_back({*name, art});
      emojiArtPlaces_.push_back(place);
    }
  }

  // ----- graphs -----

  void LoadGraphs() {
    const fs::path folder = story_->root / "graphs";
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
      if (it->path().extension() == ".json" || it->path().extension() == kScriptExtension)
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      fileOrder_.push_back("graphs/" + name);
      const FileContext context{"graphs/" + name, issues_};
      if (name.ends_with(kScriptExtension))
        LoadScript(context, fs::path(name).stem().string());
      else
        LoadGraphFile(context);
    }
  }

  // A graph file, whose nodes are read as the parser finishes each one and dropped from the
  // document at once, so that a graph of many nodes never holds all their JSON. Their issues
  // are kept aside and take the place the graph's reading gives them. Anything unusual (the
  // JSON malformed, "dialogues" given twice) undoes what was read and reads the file whole,
  // so its issues are the same either way.
  void LoadGraphFile(const FileContext& context) {
    const std::optional<std::string> text = ReadFileText(context);
    if (!text) return;
    const std::size_t nodesBefore = story_->nodes.size();
    const std::size_t pendingBefore = pending_.size();
    StreamedNodes streamed{.list = Listed(JsonPointer("", "dialogues"))};
    const FileContext aside{context.file, streamed.issues};
    bool dialoguesKey = false, seen = false, inList = false;
    std::size_t index = 0;
    const auto read = [&](int depth, Json::parse_event_t event, Json& parsed) {
      using Event = Json::parse_event_t;
      if (depth == 1 && event == Event::key) {
        dialoguesKey = parsed.get_ref<const std::string&>() == "dialogues";
        if (dialoguesKey && std::exchange(seen, true)) throw ReadWhole{};  // the later one counts
      } else if (depth == 1 && (event == Event::array_start || event == Event::array_end)) {
        inList = dialoguesKey && event == Event::array_start;
      } else if (inList && depth == 2 && (event == Event::object_end || event == Event::array_end || event == Event::value)) {
        streamed.nodes.push_back(&ReadNode(aside, parsed, streamed.list, index++, streamed.names));
        return false;  // read: the document keeps nothing of it
      }
      return true;
    };
    try {
      Json json = Json::parse(*text, read);
      return LoadGraph(context, json, "", &streamed);
    } catch (const ReadWhole&) {
    } catch (const Json::exception&) {
    }
    while (story_->nodes.size() > nodesBefore) {
      const DSDialogueSO& node = story_->nodes.back();
      for (const DSDialogueChoiceData& choice : node.Choices) draft_.origins.Erase(&choice);
      draft_.origins.Erase(&node);
      story_->nodes.pop_back();
    }
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(pendingBefore), pending_.end());
    if (const auto json = ParseJson(context, *text)) LoadGraph(context, *json, "");
  }
  struct ReadWhole {};

  // A script file: its graphs as the reader makes them, each read as a graph file is. Their
  // places are JSON pointers under the graph's index ("/0/dialogues/2"), which the draft
  // turns into lines and columns for the author.
  void LoadScript(const FileContext& context, const std::string& stem) {
    const auto path = ResolvePath(context, "", context.file);
    if (!path) return;
    std::optional<std::string> text = ReadTextFile(*path);
    if (!text) return context.Error("", "cannot be read");
    ScriptRead read = ReadScript(*text, stem);
    for (ScriptIssue& issue : read.issues) {
      ContentIssue placed{context.file, "", std::move(issue.message), ""};
      PlaceInScript(placed, *text, issue.spot);
      (issue.warning ? issues_.warnings : issues_.errors).push_back(std::move(placed));
    }
    for (std::size_t i = 0; i < read.graphs.size(); ++i) LoadGraph(context, read.graphs[i], "/" + std::to_string(i));
    draft_.scripts[context.file] = {std::move(*text), std::move(read.spots)};
  }

  // A list of records whose places are written out only when asked for: its own place and
  // its number among the draft's lists.
  struct ListPlace {
    std::string place;
    std::uint32_t number;
  };
  ListPlace Listed(std::string place) {
    draft_.lists.push_back(place);
    return {std::move(place), static_cast<std::uint32_t>(draft_.lists.size() - 1)};
  }

  // The nodes of one graph by name, and the `next` names of their choices, resolved once all
  // nodes exist.
  struct NodeNames {
    FlatMap<std::string, const DSDialogueSO*> byName;
    struct Next {
      DSDialogueChoiceData* choice;
      std::string name;
    };
    std::vector<Next> next;
  };

  // The nodes of a graph file's "dialogues" list, read while the file was parsed.
  struct StreamedNodes {
    ListPlace list;
    std::vector<const DSDialogueSO*> nodes;
    NodeNames names;
    Issues issues;
  };

  // One graph object; `base` is its place in the file ("" for a graph file). `streamed`: its
  // "dialogues" were read already (and the list is empty).
  void LoadGraph(const FileContext& context, const Json& json, const std::string& base,
                 StreamedNodes* streamed = nullptr) {
    DSDialogueContainerSO& graph = story_->graphs.emplace_back();
    Fields fields(context, json, base);
    Remember(&graph, context, base);
    graph.Initialize(fields.Name("fileName").value_or(""));
    graph.assetName = graph.FileName;
    if (!graph.FileName.empty()) Register(context, "graph", graph.FileName, graph, fields.At("fileName"));

    NodeNames nodes;
    const Json* list = fields.Array("dialogues", Need::Required);
    if (streamed) {
      nodes = std::move(streamed->names);
      graph.UngroupedDialogues = std::move(streamed->nodes);
      for (auto [from, to] : {std::pair{&streamed->issues.errors, &issues_.errors},
                              std::pair{&streamed->issues.warnings, &issues_.warnings}})
        to->insert(to->end(), std::make_move_iterator(from->begin()), std::make_move_iterator(from->end()));
    } else if (list) {
      nodes.next.reserve(2 * list->size());
      const ListPlace place = Listed(fields.At("dialogues"));
      graph.UngroupedDialogues.reserve(list->size());
      for (std::size_t i = 0; i < list->size(); ++i)
        graph.UngroupedDialogues.push_back(&ReadNode(context, (*list)[i], place, i, nodes));
    }
    std::map<std::string, std::string, std::less<>> groupPlaces;
    ForEachObject(fields, "groups", [&](Fields& entry) {
      DSDialogueGroupSO& group = story_->groups.emplace_back();
      Remember(&group, context, entry.Place());
      group.Initialize(entry.Name("groupName").value_or(""));
      group.assetName = group.GroupName;
      if (!group.GroupName.empty()) {
        const auto [it, added] = groupPlaces.try_emplace(group.GroupName, entry.Place());
        if (!added)
          context.Error(entry.At("groupName"), "duplicate group name " + Quoted(group.GroupName) +
                                                   " in this graph (first defined at " +
                                                   it->second + ")");
      }
      std::vector<const DSDialogueSO*> members;
      if (const Json* list = entry.Array("dialogues", Need::Optional)) {
        const ListPlace place = Listed(entry.At("dialogues"));
        for (std::size_t i = 0; i < list->size(); ++i)
          members.push_back(&ReadNode(context, (*list)[i], place, i, nodes));
      }
      graph.DialogueGroups.Add(&group, std::move(members));
    });
    for (const NodeNames::Next& next : nodes.next) {
      if (const DSDialogueSO* const* found = nodes.byName.Find(next.name)) {
        next.choice->NextDialogue = *found;
        continue;
      }
      const std::string place = draft_.PlaceOf(next.choice)->place;
      context.Error(JsonPointer(place, "next"), "no node named " + Quoted(next.name) + " in this graph");
    }
  }


  DSDialogueSO& ReadNode(const FileContext& context, const Json& json, const ListPlace& list, std::size_t index,
                         NodeNames& nodes) {
    DSDialogueSO& node = story_->nodes.emplace_back();
    node.Place = static_cast<std::uint32_t>(index);
    Fields fields(context, json, list.place, index);
    Remember(&node, context, list.number, static_cast<std::int32_t>(index));
    const std::string name = fields.Name("name").value_or("");
    if (!name.empty()) {
      const auto [first, added] = nodes.byName.try_emplace(name, &node);
      if (!added)
        context.Error(fields.At("name"), "duplicate node name " + Quoted(name) +
                                             " in this graph (first defined at " +
                                             draft_.PlaceOf(*first)->place + ")");
    }
    static constexpr std::array<std::pair<std::string_view, DSDialogueType>, 4> kTypes = {{
        {"SingleChoice", DSDialogueType::SingleChoice},
        {"MultipleChoice", DSDialogueType::MultipleChoice},
        {"BranchChoice", DSDialogueType::BranchChoice},
        {"Relationship", DSDialogueType::Relationship},
    }};
    const DSDialogueType type =
        fields.OneOf("type", Need::Required, kTypes, "node type").value_or(DSDialogueType::SingleChoice);
    const bool start = fields.Bool("start", false);
    DSDialogueSO texts;
    texts.Text = fields.Text("text");
    ReadTranslations(fields, texts);
    ReadAttachment(fields, node);

    std::vector<DSDialogueChoiceData> choices;
    std::vector<std::string> nextNames;  // by choice
    ForEachObject(fields, "choices", [&](Fields& entry) {
      DSDialogueChoiceData& choice = choices.emplace_back();
      choice.Text = entry.Text("text");
      ReadTranslations(entry, choice);
      nextNames.push_back(entry.Name("next", Need::Optional).value_or(""));
    });
    node.Initialize(name, std::move(texts.Text), std::move(texts.Russian), std::move(texts.French),
                    std::move(texts.German), std::move(texts.Portuguese), std::move(texts.Spanish),
                    std::move(choices), type, start, node.Attachment);
    node.assetName = name;
    for (std::size_t i = 0; i < node.Choices.size(); ++i) {
      Remember(&node.Choices[i], context, list.number, static_cast<std::int32_t>(index), static_cast<std::int32_t>(i));
      if (!nextNames[i].empty()) nodes.next.push_back({&node.Choices[i], std::move(nextNames[i])});
    }
    return node;
  }

  // An attachment or condition: an object with exactly one member naming its kind.
  void ReadAttachment(Fields& fields, DSDialogueSO& node) {
    const Json* value = fields.Find("attachment", Need::Optional);
    if (!value) return;
    const std::string place = fields.At("attachment");
    const FileContext& context = fields.Context();
    if (!value->is_object()) {
      WrongType(context, place, "an object such as {\"photo\": \"beach\"}", *value);
      return;
    }
    if (value->size() != 1) {
      context.Error(place, "an attachment names exactly one kind, found " +
                               std::to_string(value->size()) + " keys");
      return;
    }
    const auto member = value->begin();
    const std::string kind = member.key();
    const Json& target = member.value();
    const std::string targetPlace = JsonPointer(place, kind);
    const bool known = std::any_of(kAttachmentKinds.begin(), kAttachmentKinds.end(),
                                   [&](const auto& entry) { return entry.key == kind; });
    if (!known) {
      std::vector<std::string_view> kinds;
      for (const auto& entry : kAttachmentKinds) kinds.push_back(entry.key);
      context.Error(targetPlace, "unknown attachment kind " + Quoted(kind) +
                                     " (expected photo, photoGroup, playerPhoto, video, live, "
                                     "actor, delay, chapter, trigger or graph)" + DidYouMean(kind, kinds));
      return;
    }
    if (!target.is_string()) {
      WrongType(context, targetPlace, "a string", target);
      return;
    }
    Refer(context, targetPlace, kind, target.get<std::string>(),
          [&node](const ContentAsset* asset) { node.Attachment = asset; });
  }

  // ----- ui.json -----

  void LoadUi() {
    const FileContext context{"ui.json", issues_};
    std::error_code error;
    // Without ui.json the interface shows the engine's own texts.
    if (!fs::exists(story_->root / "ui.json", error)) return;
    draft_.hasUiFile = true;
    const auto json = ReadFile(context);
    if (!json) return;
    Fields fields(context, *json, "");
    if (const Json* labels = fields.Find("labels", Need::Optional)) {
      Fields entries(context, *labels, "/labels");
      if (labels->is_object()) {
        for (const auto& [key, value] : labels->items()) {
          Fields label(context, *entries.Find(key, Need::Optional), entries.At(key));
          LocalizedText& text = story_->ui.labels[key];
          text.Text = label.Text("text");
          ReadTranslations(label, text);
        }
      }
    }
    if (const Json* curve = fields.Array("temperatureCurve", Need::Optional)) {
      for (std::size_t i = 0; i < curve->size(); ++i) {
        Fields key(context, (*curve)[i], JsonPointer("/temperatureCurve", i));
        TemperatureKey entry{key.Float("hour", -1), key.Float("celsius", 0)};
        if (!key.IsObject()) continue;
        if (!(entry.hour >= 0 && entry.hour <= 24))
          context.Error(key.At("hour"), "an hour from 0 to 24 is needed");
        else if (!(std::fabs(entry.celsius) <= TemperatureKey::kMostCelsius))
          context.Error(key.At("celsius"), "a temperature from -99 to 99 °C is needed");
        else
          story_->shell.temperatureCurve.push_back(entry);
      }
    }
    story_->shell.patreonLink = ReadLink(fields, "patreonLink");
    story_->shell.itchLink = ReadLink(fields, "itchLink");
    if (const Json* skips = fields.Find("timeSkips", Need::Optional)) {
      Fields groups(context, *skips, "/timeSkips");
      auto& ui = story_->ui;
      for (const LanguageRow& row : kLanguageTable)
        if (const Json* value = groups.Find(row.key, Need::Optional))
          ReadDelayTexts(Fields(context, *value, groups.At(row.key)), ui.TimeSkips(row.language));
    }
  }

  // A web address the phone may open; anything else is refused here, before it gets near
  // the desktop's opener.
  static std::string ReadLink(Fields& fields, std::string_view key) {
    const std::optional<std::string> link = fields.String(key, Need::Optional);
    // An empty link is accepted as having none and gives no error.
    if (!link || link->empty()) return {};
    if (!IsWebAddress(*link)) {
      fields.Context().Error(fields.At(key), "a link must be an http:// or https:// address "
                                             "without spaces or quotes");
      return {};
    }
    return *link;
  }

  static void ReadDelayTexts(Fields&& fields, DelayTextGroup& group) {
    // The wrapper arrives as a temporary, so its warnings come once this call is done. A text that
    // is left out becomes empty here, replacing what the group held before.
    group.NextMorning = fields.Text("nextMorning");
    group.NextDay = fields.Text("nextDay");
    group.NextEvening = fields.Text("nextEvening");
    group.HoursLater = fields.Text("hoursLater");
    group.OneHourLater = fields.Text("oneHourLater");
    group.MinutesLater = fields.Text("minutesLater");
    group.OneMinuteLater = fields.Text("oneMinuteLater");
    group.SomeTimeLater = fields.Text("someTimeLater");
  }

  // ----- files -----

  // The text of one file of the story, after checking that it lies inside the folder.
  std::optional<std::string> ReadFileText(const FileContext& context) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(story_->root / context.file, error))) {
      context.Error("", "missing file");
      return std::nullopt;
    }
    const auto path = ResolvePath(context, "", context.file);
    if (!path) return std::nullopt;
    std::optional<std::string> text = ReadTextFile(*path);
    if (!text) context.Error("", "cannot be read");
    return text;
  }

  std::optional<Json> ReadFile(const FileContext& context) {
    const std::optional<std::string> text = ReadFileText(context);
    if (!text) return std::nullopt;
    return ParseJson(context, *text);
  }

  StoryDraft Finish() {
    // Issues are listed file by file, in the order the files were read.
    fileOrder_.insert(fileOrder_.begin(), {"", "story.json"});
    fileOrder_.push_back("ui.json");
    const auto rank = [this](const ContentIssue& issue) {
      return std::find(fileOrder_.begin(), fileOrder_.end(), issue.file) - fileOrder_.begin();
    };
    // Unresolved names are found last and so stand at the end of the list; sorting moves an
    // actor's missing graph back to the other story.json errors. The sort is stable, so issues of
    // one file keep the order in which they were found.
    for (auto* list : {&issues_.errors, &issues_.warnings})
      std::stable_sort(list->begin(), list->end(),
                       [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    draft_.errors = std::move(issues_.errors);
    draft_.warnings = std::move(issues_.warnings);
    // Moves the pointer, not the story, so the records keep their addresses and both the links
    // between them and the noted places remain valid.
    draft_.story = std::move(story_);
    return std::move(draft_);
  }

  std::unique_ptr<Story> story_;
  fs::path canonicalRoot_;
  Issues issues_;
  StoryDraft draft_;
  std::vector<Pending> pending_;
  std::map<std::string, std::map<std::string, const ContentAsset*, std::less<>>> names_;
  std::map<std::string, std::string, std::less<>> emojiPlaces_;
  std::vector<std::string> emojiPreviewPlaces_, emojiArtPlaces_;
  std::vector<std::string> fileOrder_;
  std::map<std::pair<FileKind, std::string>, std::string> headerProblems_;  // by kind and full path
};

}  // namespace

StoryDraft LoadStoryDraft(const std::filesystem::path& folder) {
  // An exception that escapes the loader becomes a single error. The issues gathered up to then
  // are lost with the loader, and the caller gets an empty story rather than a null pointer.
  try {
    return Loader(folder).Run();
  } catch (const std::exception& error) {
    StoryDraft draft;
    draft.story = std::make_unique<Story>();
    draft.errors.push_back({"", "", std::string("the story could not be read: ") + error.what()});
    return draft;
  }
}

StoryLoadResult LoadStory(const std::filesystem::path& folder) {
  // The checker's rules are the loader's too: a story `check` rejects would leave a contact
  // waiting forever in play, so every command refuses it the same way.
  StoryDraft draft = LoadStoryDraft(folder);
  // Only the loader's warnings: the authoring advice is for `check`, not for every start.
  StoryLoadResult result;
  result.errors = StoryDraftErrors(draft);
  result.warnings = std::move(draft.warnings);
  draft.Locate(result.warnings);
  if (result.errors.empty()) result.story = std::move(draft.story);
  return result;
}

}  // namespace pl
