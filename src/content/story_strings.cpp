// The story's translatable texts: where each one lives in the JSON files and scripts, the CSV
// table, and writing translations back as byte edits of those files.
//
// Sections: reading texts · where texts live · the CSV · the byte scanner · import.
#include "content/story_strings.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "content/graph_writer.h"
#include "content/script_reader.h"
#include "content/text_utility.h"
#include "platform/core/json.h"
#include "platform/core/text_file.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

// ----- reading texts -----

// Far larger than any story file a person writes, so that a device
// or an endless file is never read whole.
constexpr std::uintmax_t kMaxStoryFileBytes = 256 * 1024 * 1024;

// The bytes of the story files read so far, by file relative to the story folder: an import
// edits exactly the bytes its texts were located in.
using FileTexts = std::map<std::string, std::string>;

// `file` of `folder`, kept in `texts`; null (and the reason in `errors`) when it cannot be read.
const std::string* ReadStoryFile(const fs::path& folder, const std::string& file, FileTexts& texts,
                                 std::vector<std::string>& errors) {
  std::string why;
  std::optional<std::string> text = ReadUserFile(folder / file, kMaxStoryFileBytes, "a story file", why);
  if (!text) {
    errors.push_back(file + ": " + why);
    return nullptr;
  }
  return &(texts[file] = std::move(*text));
}

// A text as the loader reads it: a string, or an array of lines; anything else is empty.
std::string TextOf(const Json& value) {
  // A string counts as one text even if it holds line breaks of its own; the array form below is
  // joined to the same shape.
  if (value.is_string()) return value.get<std::string>();
  if (!value.is_array()) return "";
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (i) text += '\n';
    // An element that is not a string keeps its line but leaves it empty: ["a", 1, "b"] becomes
    // "a", a blank line and "b".
    if (value[i].is_string()) text += value[i].get<std::string>();
  }
  return text;
}

// Matches the marker anywhere in the text, not just at the start. The trailing space is part of
// it, so "Emojis" does not match.
bool IsEmoji(const std::string& text) { return text.find("Emoji ") != std::string::npos; }

// Stops at the first line without the marker, so a text that mixes an emoji line with a spoken one
// gives false and stays translatable. An empty text has no lines and gives true.
bool OnlyEmoji(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (!IsEmoji(line)) return false;
  return true;
}

// True for an empty text too. The lambda takes an unsigned char because std::isspace is undefined
// for negative values, which the bytes of non-ASCII letters are where char is signed.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// ----- where texts live -----

// One language's text of a row: the object holding it (a path of member names and
// indices from the file's root) and its key there.
struct Place {
  // Array positions are kept as decimal strings, so one list holds both kinds of step:
  // "dialogues", "3", "choices", "0" leads to the first choice of the fourth dialogue.
  std::vector<std::string> object;
  std::string key;
};

// Pairs a table row with the spot of each of its texts: places[i] belongs to row.texts[i]. A place
// is filled in even when the file lacks that language, since EditPlace must know where to insert
// it.
struct Located {
  StoryString row;
  std::array<Place, kLanguageCount> places;
};

// The texts found so far, with their places when they are wanted: an import writes into
// them, an export or a count needs none (and a story of many nodes has six to each text).
struct Found {
  std::vector<Located> located;
  bool places = true;
};

// Returns a pointer into `root`, so the result lives no longer than that value. A missing member,
// an index past the end or a step into a plain value gives null; an empty path gives the root
// itself.
const Json* At(const Json& root, const std::vector<std::string>& path) {
  const Json* at = &root;
  for (const std::string& step : path) {
    if (at->is_object()) {
      const auto it = at->find(step);
      if (it == at->end()) return nullptr;
      at = &*it;
    } else if (at->is_array()) {
      const std::size_t index = std::stoul(step);
      if (index >= at->size()) return nullptr;
      at = &(*at)[index];
    } else {
      return nullptr;
    }
  }
  return at;
}

// A row whose six texts sit in one object under `englishKey` and the translation names.
Located InObject(const Json& root, std::string file, std::string node, std::string field,
                 std::vector<std::string> object, const char* englishKey, bool places) {
  Located located{{std::move(file), std::move(node), std::move(field), {}}, {}};
  const Json* holder = At(root, object);
  for (std::size_t i = 0; i < kLanguageCount; ++i) {
    const std::string key = i == 0 ? englishKey : std::string(kLanguageTable[i].key);
    if (places) located.places[i] = {object, key};
    if (holder && holder->is_object() && holder->contains(key)) located.row.texts[i] = TextOf((*holder)[key]);
  }
  return located;
}

// Calls `each(path, object, name)` for every object of the array `list` of `root` that has a
// string under `nameKey`; `path` leads from the root to the object.
template <typename Each>
void ForEachNamed(const Json& root, const std::string& list, const char* nameKey, Each each) {
  const Json* items = At(root, {list});
  // A list that is absent or of another type gives no calls and no error.
  if (!items || !items->is_array()) return;
  for (std::size_t i = 0; i < items->size(); ++i) {
    const Json& item = (*items)[i];
    // Elements without a name are passed over, but `i` still counts them, so the path holds the
    // true position in the array.
    if (item.is_object() && item.contains(nameKey) && item[nameKey].is_string())
      each(std::vector<std::string>{list, std::to_string(i)}, item, item[nameKey].get<std::string>());
  }
}

// `prefix` goes before each node's name in the rows' keys: a script file holds several graphs.
void GraphTexts(const Json& root, const std::string& file, Found& out, const std::string& prefix = "") {
  if (const Json* nodes = At(root, {"dialogues"}); nodes && nodes->is_array())
    out.located.reserve(out.located.size() + 2 * nodes->size());  // a text and a reply or so each
  ForEachNamed(root, "dialogues", "name", [&](const std::vector<std::string>& path, const Json& node,
                                              const std::string& nodeName) {
    const std::string name = prefix + nodeName;
    const std::string type = node.value("type", "");
    if (type != "Relationship" && type != "BranchChoice") {
      Located text = InObject(root, file, name, "text", path, "text", out.places);
      if (!IsBlank(text.row.texts[0]) && !OnlyEmoji(text.row.texts[0])) out.located.push_back(std::move(text));
    }
    // Only replies are shown; the labels of steps and branches never are.
    if (type != "MultipleChoice" || !node.contains("choices") || !node["choices"].is_array()) return;
    for (std::size_t c = 0; c < node["choices"].size(); ++c) {
      std::vector<std::string> choice = path;
      choice.insert(choice.end(), {"choices", std::to_string(c)});
      Located reply = InObject(root, file, name, "choices/" + std::to_string(c), choice, "text", out.places);
      if (!IsBlank(reply.row.texts[0]) && !IsEmoji(reply.row.texts[0])) out.located.push_back(std::move(reply));
    }
  });
}

// A script's texts, keyed by graph and node ("rosa_main/hello"). Their places lead into the
// graphs the reader made, under the graph's index, where the script's spots find their lines.
void ScriptTexts(const std::string& file, const std::string& text, Found& out) {
  const ScriptRead read = ReadScript(text, fs::path(file).stem().string());
  for (std::size_t g = 0; g < read.graphs.size(); ++g) {
    const std::size_t first = out.located.size();
    GraphTexts(read.graphs[g], file, out, read.graphs[g]["fileName"].get<std::string>() + "/");
    if (!out.places) continue;
    for (std::size_t i = first; i < out.located.size(); ++i)
      for (Place& place : out.located[i].places) place.object.insert(place.object.begin(), std::to_string(g));
  }
}

// The names of contacts and chapters, which the contacts list, the chats and the chapters
// show in the player's language.
void NameTexts(const Json& root, Found& out) {
  for (const char* list : {"actors", "chapters"})
    ForEachNamed(root, list, "asset", [&](const std::vector<std::string>& path, const Json&, const std::string& asset) {
      Located row = InObject(root, "story.json", std::string(list) + "/" + asset, "name", path, "name", out.places);
      if (!IsBlank(row.row.texts[0])) out.located.push_back(std::move(row));
    });
}

void LiveTexts(const Json& root, Found& out) {
  ForEachNamed(root, "lives", "asset", [&](const std::vector<std::string>& path, const Json& live,
                                          const std::string& asset) {
    if (live.contains("subtitles") && live["subtitles"].is_array())
      for (std::size_t s = 0; s < live["subtitles"].size(); ++s) {
        std::vector<std::string> at = path;
        at.insert(at.end(), {"subtitles", std::to_string(s)});
        Located row = InObject(root, "story.json", asset, "subtitles/" + std::to_string(s), at, "message", out.places);
        if (!IsBlank(row.row.texts[0])) out.located.push_back(std::move(row));
      }
    if (!live.contains("choices") || !live["choices"].is_array()) return;
    for (std::size_t c = 0; c < live["choices"].size(); ++c) {
      const Json& entry = live["choices"][c];
      if (!entry.is_object() || !entry.contains("options") || !entry["options"].is_array()) continue;
      for (std::size_t o = 0; o < entry["options"].size(); ++o) {
        std::vector<std::string> at = path;
        at.insert(at.end(), {"choices", std::to_string(c), "options", std::to_string(o)});
        Located row = InObject(root, "story.json", asset,
                               "choices/" + std::to_string(c) + "/options/" + std::to_string(o), at, "message",
                               out.places);
        if (!IsBlank(row.row.texts[0])) out.located.push_back(std::move(row));
      }
    }
  });
}

void UiTexts(const Json& root, Found& out) {
  if (const Json* labels = At(root, {"labels"}); labels && labels->is_object())
    for (const auto& [key, label] : labels->items()) {
      Located row = InObject(root, "ui.json", "labels", key, {"labels", key}, "text", out.places);
      if (!IsBlank(row.row.texts[0])) out.located.push_back(std::move(row));
    }
  const Json* skips = At(root, {"timeSkips"});
  const Json* english = skips ? At(*skips, {"english"}) : nullptr;
  if (!english || !english->is_object()) return;
  for (const auto& [key, text] : english->items()) {
    Located row{{"ui.json", "timeSkips", key, {}}, {}};
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
      const std::string language(kLanguageTable[i].key);
      if (out.places) row.places[i] = {{"timeSkips", language}, key};
      if (const Json* value = At(*skips, {language, key})) row.row.texts[i] = TextOf(*value);
    }
    if (!IsBlank(row.row.texts[0])) out.located.push_back(std::move(row));
  }
}


// Every text of the folder with its places (unless `places` is false), and the files that
// could not be read.
std::vector<Located> LocateTexts(const fs::path& folder, std::vector<std::string>& errors, FileTexts& texts,
                                 bool places = true) {
  Found located{.places = places};
  const auto parse = [&](const std::string& file) -> std::optional<Json> {
    const std::string* text = ReadStoryFile(folder, file, texts, errors);
    if (!text) return std::nullopt;
    try {
      return Json::parse(*text);
    } catch (const Json::parse_error& error) {
      errors.push_back(file + ": malformed JSON: " + error.what());
      return std::nullopt;
    }
  };
  std::vector<std::string> graphs;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder / "graphs", ignored))
    if (const fs::path ext = entry.path().extension(); ext == ".json" || ext == kScriptExtension)
      graphs.push_back("graphs/" + entry.path().filename().string());
  std::sort(graphs.begin(), graphs.end());
  for (const std::string& file : graphs) {
    if (!file.ends_with(kScriptExtension)) {
      if (const auto root = parse(file)) GraphTexts(*root, file, located);
    } else if (const std::string* text = ReadStoryFile(folder, file, texts, errors)) {
      ScriptTexts(file, *text, located);
    }
  }
  if (const auto root = parse("story.json")) {
    NameTexts(*root, located);
    LiveTexts(*root, located);
  }
  // ui.json is optional; anything by that name that is not one is reported by parse.
  std::error_code missing;
  if (fs::symlink_status(folder / "ui.json", missing).type() != fs::file_type::not_found)
    if (const auto root = parse("ui.json")) UiTexts(*root, located);
  return std::move(located.located);
}

// Import matches CSV rows to story texts by this string and also prints it in its reports, so both
// sides of the match must build it here.
std::string KeyOf(const StoryString& row) { return row.file + ": " + row.node + ": " + row.field; }

// ----- the CSV -----

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    // A quote inside is doubled: say "hi" is written as "say ""hi""". ReadStringsCsv turns each
    // pair back into one.
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// ----- the byte scanner -----

// Where each value of a JSON text lies, for edits that leave every other byte alone. The
// text has been parsed already, so the scanner trusts its shape.
struct Span {
  // Offsets into the scanned text, with `end` one past the last byte. They hold for the text as it
  // was scanned; changing it would shift them.
  std::size_t begin = 0, end = 0;
  char kind = 0;  // '{', '[', '"' or 'v' (number, true, false, null)
  // Array elements, or an object's member values with their keys and where each key starts.
  std::vector<Span> items;
  // For an object, keys[i], keyBegins[i] and items[i] describe the same member, so the three must
  // grow together. For an array both key lists stay empty.
  std::vector<std::string> keys;
  std::vector<std::size_t> keyBegins;

  // The index of an object's member, or -1.
  long Member(const std::string& key) const {
    // Keys are compared in decoded form, so one written with escapes is found by its plain
    // spelling.
    const auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? -1 : static_cast<long>(it - keys.begin());
  }
};

// Goes through the text once from front to back, with at_ as the cursor its methods share. It
// keeps a reference, so the text must outlive the scanner; spans hold offsets and copied keys and
// may outlive it.
class Scanner {
 public:
  explicit Scanner(const std::string& text) : text_(text) {}
  // Reads one value and leaves the cursor just past it, calling itself for nested values. For
  // {"text": "Hi"} the root span is 0 to 14, keyBegins holds 1 and the item spans 9 to 13, its
  // quotes included.
  Span Value() {
    Skip();
    Span span;
    span.begin = at_;
    const char c = text_[at_];
    span.kind = c == '{' || c == '[' || c == '"' ? c : 'v';
    if (c == '{' || c == '[') {
      // An object's items each follow their key; an array's stand alone.
      const char close = c == '{' ? '}' : ']';
      ++at_;
      Skip();
      while (text_[at_] != close) {
        if (c == '{') {
          const std::size_t keyBegin = at_;
          String();
          // The raw key, quotes included, is parsed as a JSON string of its own, which resolves
          // its escapes.
          span.keys.push_back(Json::parse(text_.substr(keyBegin, at_ - keyBegin)).get<std::string>());
          span.keyBegins.push_back(keyBegin);
          Skip();
          ++at_;  // ':'
        }
        span.items.push_back(Value());
        Skip();
        if (text_[at_] == ',') ++at_;
        Skip();
      }
      ++at_;
    } else if (c == '"') {
      String();
    } else {
      while (at_ < text_.size() && std::string_view(",]} \t\r\n").find(text_[at_]) == std::string_view::npos) ++at_;
    }
    span.end = at_;
    return span;
  }

 private:
  void Skip() {
    while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) ++at_;
  }
  // Goes from the opening quote to just past the closing one. A backslash takes the next byte with
  // it, so an escaped quote does not end the string.
  void String() {
    ++at_;
    while (text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
    ++at_;
  }
  const std::string& text_;
  std::size_t at_ = 0;
};

// The counterpart of At for spans: the same path leads to the bytes of the same value, which turns
// a Place found in the parsed JSON into offsets.
const Span* Find(const Span& root, const std::vector<std::string>& path) {
  const Span* at = &root;
  for (const std::string& step : path) {
    long index = -1;
    if (at->kind == '{') index = at->Member(step);
    else if (at->kind == '[') index = static_cast<long>(std::stoul(step));
    // At a string or a plain value the index is still -1, so a path that goes deeper than the file
    // does ends in null.
    if (index < 0 || index >= static_cast<long>(at->items.size())) return nullptr;
    at = &at->items[static_cast<std::size_t>(index)];
  }
  return at;
}

// The text written as the author writes it: an array of lines where the English text is one.
std::string Encode(const std::string& text, bool asLines) {
  // dump() adds the quotes and escapes, so the result can go into the file as it stands.
  if (!asLines) return Json(text).dump();
  std::string encoded = "[";
  std::istringstream lines(text);
  // The separator comes before each element but the first: the lines Hi and there become ["Hi",
  // "there"].
  bool first = true;
  for (std::string line; std::getline(lines, line); first = false) encoded += (first ? "" : ", ") + Json(line).dump();
  return encoded + "]";
}

// Replaces the bytes from `begin` up to `end` with `text`; equal offsets make it a pure insertion.
struct Edit {
  std::size_t begin, end;
  std::string text;
};

// The edits that give `place` the text `value`; none when it already has it.
void EditPlace(const std::string& text, const Span& root, const Place& place, const std::string& value,
               bool asLines, std::vector<std::string> earlierKeys, std::vector<Edit>& edits) {
  const Span* object = Find(root, place.object);
  if (!object || object->kind != '{') return;
  if (const long member = object->Member(place.key); member >= 0) {
    const Span& current = object->items[static_cast<std::size_t>(member)];
    // The old value is decoded before the comparison, so a letter spelled as an escape counts as
    // equal to the letter itself and the bytes stay as they are.
    const std::string old = TextOf(Json::parse(text.substr(current.begin, current.end - current.begin)));
    if (old == value) return;
    // The form already in the file wins over `asLines`: an array stays an array and a string stays
    // a string, even where the English text has the other form.
    edits.push_back(Edit{current.begin, current.end, Encode(value, current.kind == '[')});
    return;
  }
  const std::string entry = Json(place.key).dump() + ": " + Encode(value, asLines);
  if (object->items.empty()) {
    edits.push_back(Edit{object->begin + 1, object->begin + 1, entry});
    return;
  }
  // After the nearest earlier language present, else after the last member.
  std::size_t anchor = object->items.size() - 1;
  // For a time skip the earlier keys all equal the one to insert, which this object lacks, so the
  // search finds nothing and the last member stays the anchor.
  for (auto key = earlierKeys.rbegin(); key != earlierKeys.rend(); ++key)
    if (const long found = object->Member(*key); found >= 0) {
      anchor = static_cast<std::size_t>(found);
      break;
    }
  const std::size_t keyBegin = object->keyBegins[anchor];
  const std::size_t lineStart = text.rfind('\n', keyBegin);
  const bool ownLines = lineStart != std::string::npos && lineStart > object->begin;
  const std::string separator =
      ownLines ? ",\n" + text.substr(lineStart + 1, keyBegin - lineStart - 1) : std::string(", ");
  // The entry goes right behind the anchor's value and brings its own leading comma; a comma that
  // already followed the value then serves the next member.
  const std::size_t after = object->items[anchor].end;
  edits.push_back(Edit{after, after, separator + entry});
}

// ----- import -----

using Updates = std::vector<std::pair<const Located*, const StoryString*>>;

// The byte offset where line `line` (from 1) of `text` starts.
std::size_t LineStart(const std::string& text, int line) {
  std::size_t at = 0;
  for (int i = 1; i < line && at != std::string::npos; ++i) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  return at == std::string::npos ? text.size() : at;
}

// The edit that puts `lines` in place of the translation lines right under line `line`.
Edit TranslationRun(const std::string& text, int line, std::string lines) {
  const std::size_t begin = LineStart(text, line + 1);
  if (begin == text.size() && !text.empty() && text.back() != '\n') lines.insert(0, "\n");
  std::size_t end = begin;
  while (end < text.size()) {
    const std::size_t next = std::min(text.find('\n', end), text.size());
    std::string_view row = std::string_view(text).substr(end, next - end);
    row.remove_prefix(std::min(row.find_first_not_of(" \t"), row.size()));
    const bool translation = std::any_of(kScriptLanguageCodes.begin(), kScriptLanguageCodes.end(), [&](std::string_view code) {
      return row.starts_with(code) && row.substr(code.size()).starts_with(':');
    });
    if (!translation) break;
    end = next == text.size() ? next : next + 1;
  }
  return Edit{begin, end, std::move(lines)};
}

// The edits that write translations into a script: the translation lines under each English
// line of a text, or under a reply, are written anew in the order of the languages; no other
// line changes. `read` is what the reader makes of `text`.
std::optional<std::string> ScriptEdits(const ScriptRead& read, const std::string& text, const Updates& updates,
                                       std::vector<Edit>& edits, int& changed) {
  std::set<std::vector<std::string>> holders;  // each written once
  for (const auto& [located, row] : updates) {
    // The object leads to the node: the graph's index, "dialogues", the node's[, "choices", N].
    const std::vector<std::string>& object = located->places[0].object;
    if (!holders.insert(object).second) return "not changed: two translations for one place";
    const std::size_t g = std::stoul(object.at(0)), n = std::stoul(object.at(2));
    if (g >= read.spots.size() || n >= read.spots[g].nodes.size()) return "not changed: the script changed while it was read";
    const ScriptNodeSpots& spots = read.spots[g].nodes[n];
    ScriptTranslations texts;
    for (std::size_t t = 0; t < texts.size(); ++t) {
      // An empty cell leaves the text alone.
      texts[t] = row->texts[t + 1].empty() ? located->row.texts[t + 1] : row->texts[t + 1];
      changed += texts[t] != located->row.texts[t + 1];
    }
    if (object.size() == 5) {
      const std::size_t c = std::stoul(object[4]);
      if (c >= spots.choices.size()) return "not changed: the script changed while it was read";
      edits.push_back(TranslationRun(text, spots.choices[c].choice.line, ScriptReplyTranslations(texts)));
      continue;
    }
    for (std::size_t i = 0; i < spots.lines.size(); ++i)
      edits.push_back(TranslationRun(text, spots.lines[i].line, ScriptTextTranslations(texts, i, spots.lines.size())));
  }
  return std::nullopt;
}

// The edits that write translations into a JSON file: only the bytes of the values change.
std::optional<std::string> JsonEdits(const std::string& text, const Updates& updates, std::vector<Edit>& edits,
                                     int& changed) {
  const Span root = Scanner(text).Value();
  std::set<std::pair<std::vector<std::string>, std::string>> places;  // each edited once
  for (const auto& [located, row] : updates) {
    const Span* holder = Find(root, located->places[0].object);
    bool asLines = false;
    if (holder && holder->kind == '{')
      if (const long english = holder->Member(located->places[0].key); english >= 0)
        asLines = holder->items[static_cast<std::size_t>(english)].kind == '[';
    std::vector<std::string> earlier;
    for (std::size_t i = 1; i < kLanguageCount; ++i) {
      earlier.push_back(located->places[i - 1].key);
      if (row->texts[i].empty()) continue;  // an empty cell leaves the text alone
      const Place& place = located->places[i];
      if (!places.emplace(place.object, place.key).second) return "not changed: two translations for one place";
      const std::size_t before = edits.size();
      EditPlace(text, root, place, row->texts[i], asLines, earlier, edits);
      changed += static_cast<int>(edits.size() - before);
    }
  }
  return std::nullopt;
}

// Writes the translations of `updates` into `file` of `folder`, whose bytes are `text`,
// through a temporary file that replaces it whole. Returns why the file was left as it was.
// What is written must read back as JSON (a script: as a script) with nothing but the values changed, so an input
// that would damage the file (two edits of one place) leaves it untouched.
std::optional<std::string> ImportIntoFile(const fs::path& folder, const std::string& file, const std::string& text,
                                          const Updates& updates, ImportResult& result) {
  std::vector<Edit> edits;
  int changed = 0;
  const bool script = file.ends_with(kScriptExtension);
  const std::string stem = fs::path(file).stem().string();
  const ScriptRead read = script ? ReadScript(text, stem) : ScriptRead{};
  if (auto error = script ? ScriptEdits(read, text, updates, edits, changed) : JsonEdits(text, updates, edits, changed))
    return error;
  if (edits.empty() || changed == 0) return std::nullopt;
  // Two insertions after the same member go in language order.
  std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
  std::string written;
  std::size_t copied = 0;
  for (const Edit& edit : edits) {
    if (edit.begin < copied) return "not changed: two translations for one place";
    written.append(text, copied, edit.begin - copied);
    written += edit.text;
    copied = edit.end;
  }
  written.append(text, copied, std::string::npos);
  if (!script && !Json::accept(written)) return "not changed: the edited file would not read as JSON";
  if (script && ReadScript(written, stem).issues.size() > read.issues.size())
    return "not changed: the edited script would not read";

  const fs::path path = folder / file;
  const fs::path temporary = path.string() + ".import";
  std::error_code ignored;
  const auto fail = [&](std::string why) {
    fs::remove(temporary, ignored);
    return "cannot be written (left as it was): " + why;
  };
  std::ofstream out(temporary, std::ios::binary);
  out << written;
  out.close();
  if (!out) return fail(std::strerror(errno));
  std::error_code renamed;
  fs::rename(temporary, path, renamed);
  if (renamed) return fail(renamed.message());
  result.changedFiles.push_back(file);
  result.textsChanged += changed;
  return std::nullopt;
}

}  // namespace

StringsRead ReadStoryStrings(const std::filesystem::path& folder) {
  StringsRead read;
  FileTexts texts;
  std::vector<Located> located = LocateTexts(folder, read.errors, texts, false);
  read.rows.reserve(located.size());
  for (Located& text : located) read.rows.push_back(std::move(text.row));
  return read;
}

// The header takes its language names from the table's keys, by which ReadStringsCsv finds the
// columns again.
std::string WriteStringsCsv(const std::vector<StoryString>& rows) {
  std::string csv = "file,node,field";
  for (const LanguageRow& language : kLanguageTable) csv.append(",").append(language.key);
  csv += "\r\n";
  for (const StoryString& row : rows) {
    csv += CsvField(row.file) + "," + CsvField(row.node) + "," + CsvField(row.field);
    for (const std::string& text : row.texts) csv += "," + CsvField(text);
    csv += "\r\n";
  }
  return csv;
}

CsvRead ReadStringsCsv(const std::string& input) {
  CsvRead read;
  std::string_view text = input;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a spreadsheet's byte-order mark
  // Records are the spreadsheet's rows, counted from 1 (the header) even where a quoted
  // cell holds line breaks.
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false, fieldStarted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && !fieldStarted) {
      quoted = fieldStarted = true;
    } else if (c == ',') {
      record.push_back(std::move(field));
      field.clear();
      fieldStarted = false;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      record.push_back(std::move(field));
      records.push_back(std::move(record));
      record.clear();
      field.clear();
      fieldStarted = false;
    } else {
      field += c;
      fieldStarted = true;
    }
  }
  if (quoted) {
    read.error = "a quoted field is not closed";
    return read;
  }
  if (fieldStarted || !record.empty()) {
    record.push_back(std::move(field));
    records.push_back(std::move(record));
  }
  if (records.empty()) {
    read.error = "the file is empty";
    return read;
  }
  // A cell that is not UTF-8 (a table saved as Latin-1, say) would land in the JSON as
  // bytes no reader takes.
  for (std::size_t r = 0; r < records.size(); ++r)
    for (std::size_t c = 0; c < records[r].size(); ++c)
      if (!TextUtility::IsValidUtf8(records[r][c])) {
        const std::string name = c < records[0].size() && TextUtility::IsValidUtf8(records[0][c])
                                     ? " (\"" + records[0][c] + "\")" : "";
        read.error = "row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) + name +
                     ": the text is not UTF-8; save the table as UTF-8 CSV";
        return read;
      }
  // Columns by header name, so a spreadsheet may reorder or drop language columns; a name
  // twice would leave one of two translations unread.
  std::map<std::string, std::size_t> column;
  for (std::size_t i = 0; i < records[0].size(); ++i)
    if (const auto [it, added] = column.emplace(records[0][i], i); !added && !records[0][i].empty()) {
      read.error = "row 1: columns " + std::to_string(it->second + 1) + " and " + std::to_string(i + 1) +
                   " are both named \"" + records[0][i] + "\"";
      return read;
    }
  for (const char* needed : {"file", "node", "field", "english"})
    if (!column.contains(needed)) {
      read.error = std::string("the header has no column \"") + needed + "\"";
      return read;
    }
  std::map<std::string, std::size_t> firstRow;  // by key
  for (std::size_t r = 1; r < records.size(); ++r) {
    const auto& cells = records[r];
    if (cells.size() == 1 && cells[0].empty()) continue;  // a blank line
    const auto cell = [&](const std::string& name) -> std::string {
      const auto it = column.find(name);
      return it != column.end() && it->second < cells.size() ? cells[it->second] : std::string();
    };
    StoryString row{cell("file"), cell("node"), cell("field"), {}};
    for (std::size_t i = 0; i < kLanguageCount; ++i) row.texts[i] = cell(std::string(kLanguageTable[i].key));
    // Two rows of one text would write two translations into one place.
    if (const auto [it, added] = firstRow.emplace(KeyOf(row), r + 1); !added) {
      if (!read.error.empty()) read.error += '\n';
      read.error += "rows " + std::to_string(it->second) + " and " + std::to_string(r + 1) + " are both the text " +
                    KeyOf(row) + "; keep one of them";
    }
    read.rows.push_back(std::move(row));
  }
  if (!read.error.empty()) read.rows.clear();
  return read;
}

ImportResult ImportStoryStrings(const std::filesystem::path& folder, const std::vector<StoryString>& rows) {
  ImportResult result;
  std::map<std::string, Located> byKey;
  FileTexts texts;
  for (Located& located : LocateTexts(folder, result.errors, texts)) byKey.emplace(KeyOf(located.row), std::move(located));
  if (!result.errors.empty()) return result;

  std::map<std::string, std::vector<std::pair<const Located*, const StoryString*>>> byFile;
  for (const StoryString& row : rows) {
    const auto it = byKey.find(KeyOf(row));
    if (it == byKey.end()) {
      result.unknown.push_back(KeyOf(row));
      continue;
    }
    if (it->second.row.texts[0] != row.texts[0]) {
      result.stale.push_back(KeyOf(row) + ": the English text is now " + Json(it->second.row.texts[0]).dump() +
                             ", not " + Json(row.texts[0]).dump());
      continue;
    }
    byFile[row.file].push_back({&it->second, &row});
  }

  for (const auto& [file, updates] : byFile) {
    try {
      if (const std::optional<std::string> error = ImportIntoFile(folder, file, texts.at(file), updates, result))
        result.errors.push_back(file + ": " + *error);
    } catch (const Json::exception& error) {
      // A text JSON cannot hold (bytes that are not UTF-8): the file stays as it was.
      result.errors.push_back(file + ": not changed: " + error.what());
    }
  }
  return result;
}

}  // namespace pl
