// The story script reader: lines of a script file into graph objects, node by node.
//
// Sections: lines and words · the nodes being read · reading lines · finishing a graph ·
// spots of JSON pointers.
//
// A node collects its contact lines, then at most one effect (an attachment, a relationship
// change or a condition), then its way on (replies, steps, or nothing: the next node). A line
// that cannot belong to the open node starts the next one, so most nodes need no label.
#include "content/script_reader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <span>

namespace pl {
namespace {

// ----- lines and words -----

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// Unlike the left side, the right side also loses '\r'. Both results stay views into the same
// text, which Spot relies on to work out columns.
std::string_view Trim(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// A text as written: "\n" is a line break, "\\" a backslash and "\>" a ">" (so that a reply
// may say "->"); any other backslash stands for itself.
std::string Unescape(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing after it to pair with, so it is kept as it is. The
    // characters "a\nb" with a written "\n" become two lines, while "a\tb" keeps its backslash.
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == 'n' || next == '\\' || next == '>') {
        plain += next == 'n' ? '\n' : next;
        ++i;
        continue;
      }
    }
    plain += text[i];
  }
  return plain;
}

constexpr std::string_view kKindList =
    "photo, photos, player photo, video, live, contact, skip, chapter, flag, jump or relationship";

// The kind of "KIND NAME" and its name; the longest kind word that fits wins ("photos x").
struct KindAndName {
  // Stays null when no kind word fits; callers test this before they use the name.
  const ScriptKind* kind = nullptr;
  std::string_view name;
  std::size_t nameOffset = 0;
};
KindAndName SplitKind(std::string_view words) {
  KindAndName best;
  for (const ScriptKind& kind : kScriptKinds) {
    if (!words.starts_with(kind.word)) continue;
    const std::string_view rest = words.substr(kind.word.size());
    // The kind must be a whole word: for "photos x", the word "photo" leaves "s x", which does not
    // start with a space, so "photo" is passed over.
    if (!rest.empty() && rest.front() != ' ') continue;
    if (best.kind && best.kind->word.size() >= kind.word.size()) continue;
    best.kind = &kind;
    best.name = Trim(rest);
    // Where the name begins, counted from the start of `words`: "photo  beach" has 12 characters
    // and 5 are left after trimming, which gives 7.
    best.nameOffset = words.size() - TrimLeft(rest).size();
  }
  return best;
}

// Gives the index among the translation languages, which leaves out the script's own language. The
// match is exact, so a code with a space or capital letters added is not recognised.
std::optional<std::size_t> LanguageCode(std::string_view code) {
  for (std::size_t i = 0; i < kScriptLanguageCodes.size(); ++i)
    if (kScriptLanguageCodes[i] == code) return i;
  return std::nullopt;
}

// ----- the nodes being read -----

enum class NextKind { Named, FallThrough, End };

// One way on from a node. texts[0] is the script's own language and texts[t + 1] belongs to
// translation t, hence the "+ 1" wherever a language index meets this array.
struct DraftChoice {
  std::array<std::string, kLanguageCount> texts;
  // FallThrough is resolved only when the graph is written, because the node that follows does not
  // exist yet while this one is being read.
  NextKind nextKind = NextKind::FallThrough;
  std::string next;
  ScriptChoiceSpots spots;
};

// How far the open node has got, which decides what may still join it. Text takes contact lines
// and an effect, Effect takes replies or steps, Replies and Steps take more of their own sort, and
// Closed takes nothing.
enum class Phase { Text, Effect, Replies, Steps, Closed };
// What a translation line below would translate: the node's text or its last choice. None makes
// such a line an error.
enum class Holder { None, NodeText, Choice };

struct DraftNode {
  std::string name;
  bool startFlag = false, stepFlag = false;
  // One entry per contact line, with spots.lines filled alongside it so that the same index finds
  // the line's place in the script.
  std::vector<std::string> lines;
  std::array<std::vector<std::string>, kLanguageCount - 1> translations;
  std::string attachmentKey, attachmentName;
  // A relationship change may share its node with an attachment, but a condition stores its own
  // kind and name in the attachment fields and so cannot.
  bool relationship = false, branch = false;
  std::string relationshipText;
  bool replies = false, steps = false;
  std::vector<DraftChoice> choices;
  std::string nameWords;  // what a derived name is made from
  Phase phase = Phase::Text;
  ScriptNodeSpots spots;
};

// A run of nodes that can fall through to one another. The first list of a graph is the ungrouped
// one, and a "group" heading appends another.
struct DraftList {
  bool group = false;
  std::string groupName;
  ScriptSpot spot;
  std::vector<DraftNode> nodes;
};

struct DraftGraph {
  std::string name;
  ScriptSpot spot;
  std::string speaker;
  ScriptSpot speakerSpot;
  std::vector<DraftList> lists;
};

// A text as the JSON graph files write it: one string, or an array of its lines.
Json TextJson(const std::vector<std::string>& lines) {
  // A single line becomes a plain string. Callers skip empty vectors, so an empty array is not
  // written.
  if (lines.size() == 1) return lines.front();
  Json array = Json::array();
  for (const std::string& line : lines) array.push_back(line);
  return array;
}

// The order of the tests matters: a condition with its own replies is still a BranchChoice. The
// (step) mark turns a node with replies from MultipleChoice into SingleChoice.
const char* TypeOf(const DraftNode& node) {
  if (node.branch) return "BranchChoice";
  if (node.relationship) return "Relationship";
  return node.replies && !node.stepFlag ? "MultipleChoice" : "SingleChoice";
}

// ----- reading lines -----

class Reader {
 public:
  // Keeps views only, so both texts must outlive the reader.
  Reader(std::string_view text, std::string_view fallbackName) : text_(text), fallbackName_(fallbackName) {}

  ScriptRead Run() {
    std::size_t start = 0;
    // The "<=" lets a text that ends in a line break yield one last empty line, which Line
    // ignores. For "a\nb" the second search finds no break, the end is clamped to 3 and the loop
    // stops after "b".
    while (start <= text_.size()) {
      const std::size_t end = std::min(text_.find('\n', start), text_.size());
      ++lineNumber_;
      Line(text_.substr(start, end - start));
      if (end == text_.size()) break;
      start = end + 1;
    }
    // A heading finishes the graph before it; the last graph has no heading after it and is
    // finished here.
    FinishGraph();
    // Moves the result out, so a Reader is good for one run.
    return std::move(read_);
  }

 private:
  // The column is the distance in bytes from the start of the line, counted from 1: a reply
  // indented by two spaces is at column 3. `part` must be a view into line_, which is why callers
  // pass the whole line when a name is empty.
  ScriptSpot Spot(std::string_view part) const {
    return {lineNumber_, static_cast<int>(part.data() - line_.data()) + 1};
  }
  // Records the problem and lets reading go on, so one run can report several issues.
  void Error(std::string_view part, std::string message) { read_.issues.push_back({Spot(part), std::move(message)}); }

  void Line(std::string_view raw) {
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // Set before anything else is looked at, because Spot measures against it.
    line_ = raw;
    const std::string_view line = TrimLeft(raw);
    // Blank lines and comments leave the open node as it is, so they may stand between its lines.
    // "//" counts only at the start of a line.
    if (Trim(line).empty() || line.starts_with("//")) return;
    // "===" has to be tested before "==", which would match it too. The fixed forms all come
    // before the colon test, so a line that starts with "if " is a condition even when it contains
    // a colon.
    if (line.starts_with("===")) return GraphHeading(line);
    if (line.starts_with("==")) return Label(line);
    if (line.starts_with("*")) return Reply(line);
    if (line.starts_with("->")) return Step(line);
    if (line.starts_with("[")) return Directive(line);
    if (line.starts_with("if ")) return Condition(line, line.substr(3), false);
    if (line.starts_with("wait until ")) return Condition(line, line.substr(11), true);
    if (Trim(line) == "group" || line.starts_with("group ")) return GroupHeading(line);
    // The first colon splits the line, so the text after it may contain more of them.
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      const std::string_view before = line.substr(0, colon);
      // Language codes are tried before speakers, so a contact whose name is exactly a language
      // code cannot have lines of its own.
      if (const auto code = LanguageCode(before)) return Translation(line, *code, line.substr(colon + 1));
      if (!Trim(before).empty()) return ContactLine(line, colon);
    }
    Error(line, "expected a line of the contact (\"Rosa: Hello!\"), a reply (\"* Hi! -> next\"), a label "
                "(\"== name\"), an effect in brackets (\"[photo beach]\") or a translation (\"ru: …\")");
  }

  // --- graphs, groups and labels ---

  DraftGraph& Graph() {
    if (graphs_.empty()) {
      // Lines before any heading belong to the graph named after the file.
      graphs_.push_back({std::string(fallbackName_), Spot(TrimLeft(line_)), {}, {}, {}});
      // The ungrouped list is made together with the graph, so List() can rely on there being at
      // least one.
      graphs_.back().lists.emplace_back();
    }
    return graphs_.back();
  }
  DraftList& List() { return Graph().lists.back(); }
  // The node that may still grow, or null. It looks only at the last node of the last list and
  // creates no graph. The pointer goes stale once NewNode appends to that list, so callers take
  // the new node's address instead.
  DraftNode* Open() {
    if (graphs_.empty()) return nullptr;
    auto& nodes = List().nodes;
    return nodes.empty() || nodes.back().phase == Phase::Closed ? nullptr : &nodes.back();
  }
  void Close() {
    if (DraftNode* node = Open()) node->phase = Phase::Closed;
    holder_ = Holder::None;
  }
  // Closes the previous node first, so at most one is open. The label's spot stands in for the
  // name until Label finds a better one.
  DraftNode& NewNode(std::string_view at) {
    Close();
    DraftNode& node = List().nodes.emplace_back();
    node.spots.node = node.spots.name = Spot(at);
    return node;
  }

  void GraphHeading(std::string_view line) {
    // The order counts: FinishGraph works on the last graph, so it must run before the new one is
    // pushed. A heading without a name still opens a graph, and the lines below it have somewhere
    // to go.
    Close();
    FinishGraph();
    // A line of '=' alone names nothing: it is reported below, not cut past its end.
    const std::size_t start = std::min(line.find_first_not_of('='), line.size());
    const std::string_view name = Trim(line.substr(start));
    if (name.empty()) Error(line, "a graph heading names its graph: \"=== rosa_main\"");
    graphs_.push_back({std::string(name), Spot(name.empty() ? line : name), {}, {}, {}});
    graphs_.back().lists.emplace_back();
  }

  void GroupHeading(std::string_view line) {
    // Must come before the new list is added, since Open looks only at the last list. From here on
    // nodes go into this group until the next group or graph heading.
    Close();
    const std::string_view name = Trim(line.substr(5 < line.size() ? 5 : line.size()));
    if (name.empty()) Error(line, "a group heading names its group: \"group Drafts\"");
    DraftGraph& graph = Graph();
    graph.lists.push_back({true, std::string(name), Spot(name.empty() ? line : name), {}});
  }

  void Label(std::string_view line) {
    std::string_view name = Trim(line.substr(2));
    bool start = false, step = false;
    if (name.ends_with(")")) {
      if (const std::size_t open = name.rfind(" ("); open != std::string_view::npos) {
        // Takes what lies between the brackets. "hello (start)" has 13 characters with " (" at 5,
        // so the mark begins at 7 and is 13 - 5 - 3 = 5 long: "start".
        std::string_view flags = name.substr(open + 2, name.size() - open - 3);
        name = Trim(name.substr(0, open));
        while (!flags.empty()) {
          const std::size_t comma = std::min(flags.find(','), flags.size());
          const std::string_view flag = Trim(flags.substr(0, comma));
          if (flag == "start")
            start = true;
          else if (flag == "step")
            step = true;
          else
            Error(flag.empty() ? line : flag, "a label's marks are (start) and (step), not \"" + std::string(flag) + "\"");
          // Skips the comma as well; the clamp covers the last mark, which has none after it. An
          // unknown mark is reported, but the node is still made.
          flags.remove_prefix(std::min(comma + 1, flags.size()));
        }
      }
    }
    if (name.empty()) return Error(line, "a label names its node: \"== hello\"");
    if (name == kScriptEnd) return Error(name, "END stands for the end of a conversation and cannot name a node");
    DraftNode& node = NewNode(line);
    node.name = std::string(name);
    node.spots.name = Spot(name);
    node.startFlag = start;
    node.stepFlag = step;
    // Allows a translation directly under a label, before any contact line.
    holder_ = Holder::NodeText;
  }

  // --- what the contact writes ---

  void ContactLine(std::string_view line, std::size_t colon) {
    const std::string_view speaker = Trim(line.substr(0, colon));
    std::string_view text = line.substr(colon + 1);
    // Drops just the one space after the colon; further spaces belong to the text.
    if (text.starts_with(' ')) text.remove_prefix(1);
    DraftGraph& graph = Graph();
    // The first contact line settles who speaks in the graph. A line by someone else is reported
    // but still added to the node.
    if (graph.speaker.empty()) {
      graph.speaker = std::string(speaker);
      graph.speakerSpot = Spot(speaker);
    } else if (graph.speaker != speaker) {
      Error(speaker, "a graph holds one contact's lines: these are \"" + graph.speaker + "\"'s since line " +
                         std::to_string(graph.speakerSpot.line) + ", not \"" + std::string(speaker) + "\"'s");
    }
    DraftNode* node = Open();
    // Contact lines in a row gather in one node. Once that node has an effect, replies or steps,
    // the next contact line begins another.
    if (!node || node->phase != Phase::Text || node->relationship) node = &NewNode(line);
    node->lines.push_back(Unescape(text));
    node->spots.lines.push_back(Spot(line));
    if (node->nameWords.empty()) node->nameWords = Unescape(text);
    holder_ = Holder::NodeText;
  }

  void Translation(std::string_view line, std::size_t language, std::string_view text) {
    if (text.starts_with(' ')) text.remove_prefix(1);
    DraftNode* node = Open();
    if (holder_ == Holder::None || !node)
      return Error(line, "a translation goes under the line it translates (a contact's line, a reply or a label)");
    if (holder_ == Holder::Choice) {
      DraftChoice& choice = node->choices.back();
      std::string& target = choice.texts[language + 1];
      // A second translation line for the same choice is joined with a line break, "a" and "b"
      // becoming "a\nb". The spot tells whether there was an earlier line, since the text itself
      // may be empty; it must therefore be set after this test.
      if (choice.spots.translations[language]) target += '\n';
      target += Unescape(text);
      if (!choice.spots.translations[language]) choice.spots.translations[language] = Spot(line);
      return;
    }
    // For a node's text the lines stay separate, as the contact's own lines do, while the spot
    // keeps pointing at the first.
    node->translations[language].push_back(Unescape(text));
    if (!node->spots.translations[language]) node->spots.translations[language] = Spot(line);
  }

  // --- effects ---

  void Directive(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (!trimmed.ends_with("]")) return Error(line, "an effect in brackets ends with \"]\": \"[photo beach]\"");
    // The line starts with "[" and ends with "]", so there are at least two characters to cut.
    // "[]" leaves nothing and is reported as an unknown effect.
    const std::string_view inside = Trim(trimmed.substr(1, trimmed.size() - 2));
    // Handled apart because it changes the node's text instead of its attachment. 12 is the length
    // of the word; the space test keeps longer words such as "relationships" from matching.
    if (inside.starts_with("relationship") && (inside.size() == 12 || inside[12] == ' '))
      return Relationship(line, Trim(inside.substr(12)));
    const KindAndName split = SplitKind(inside);
    if (!split.kind)
      return Error(inside.empty() ? line : inside, "unknown effect \"" + std::string(inside) + "\" (expected " +
                                                       std::string(kKindList) + ")");
    if (split.name.empty())
      return Error(line, "[" + std::string(split.kind->word) + " …] names what it sends: [" +
                             std::string(split.kind->word) + " NAME]");
    DraftNode* node = Open();
    // An effect joins the lines above it, or a relationship change without one.
    const bool joins = node && node->attachmentKey.empty() && !node->branch &&
                       (node->phase == Phase::Text || (node->phase == Phase::Effect && node->relationship));
    // A second attachment, or one after a condition, replies or steps, gets a node of its own.
    if (!joins) node = &NewNode(line);
    node->attachmentKey = std::string(split.kind->key);
    node->attachmentName = std::string(split.name);
    node->spots.attachment = Spot(split.name);
    node->phase = Phase::Effect;
    if (node->nameWords.empty()) node->nameWords = std::string(inside);
    holder_ = Holder::NodeText;
  }

  void Relationship(std::string_view line, std::string_view number) {
    int value = 0;
    // std::from_chars accepts a minus but no plus, so the plus is taken off for the check only.
    // Comparing `end` afterwards rejects trailing characters, as in "5x".
    const std::string_view digits = number.starts_with('+') ? number.substr(1) : number;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (number.empty() || error != std::errc() || end != digits.data() + digits.size())
      return Error(number.empty() ? line : number,
                   "[relationship …] takes a whole number: [relationship +5] or [relationship -2]");
    DraftNode* node = Open();
    // Only a node that has nothing but its label can take the change; after contact lines it goes
    // into a new node that they fall through to.
    const bool bare = node && node->phase == Phase::Text && node->lines.empty() && node->attachmentKey.empty();
    if (!bare) node = &NewNode(line);
    node->relationship = true;
    // Kept as written, with its plus sign, since this becomes the node's text.
    node->relationshipText = std::string(number);
    node->phase = Phase::Effect;
    // The sign is spelled out because ScriptNameBase drops punctuation: -2 gives
    // "relationship-minus-2", which stays distinct from the name for +2.
    node->nameWords = "relationship " + std::string(value < 0 ? "minus " : "") + std::to_string(value < 0 ? -value : value);
    holder_ = Holder::NodeText;
  }

  // "if COND", "if COND -> T", "if COND -> T else -> F", "wait until COND", "wait until COND -> T".
  void Condition(std::string_view line, std::string_view rest, bool wait) {
    std::string_view condition = Trim(rest);
    // Trimming has removed the space behind a trailing arrow, so the search for " -> " would miss
    // it. It is caught here instead.
    if (condition.ends_with(" ->") || condition.ends_with(" else"))
      return Error(line, "an arrow names where it leads: \"-> name\", or \"-> END\"");
    std::optional<std::string_view> yes, no;
    // The first arrow ends the condition and " else -> " then splits the targets: "flag met_mia ->
    // hi else -> bye" gives the condition "flag met_mia", yes "hi" and no "bye".
    if (const std::size_t arrow = condition.find(" -> "); arrow != std::string_view::npos) {
      std::string_view targets = condition.substr(arrow + 4);
      condition = Trim(condition.substr(0, arrow));
      if (const std::size_t otherwise = targets.find(" else -> "); otherwise != std::string_view::npos && !wait) {
        no = Trim(targets.substr(otherwise + 9));
        targets = targets.substr(0, otherwise);
      }
      yes = Trim(targets);
    }
    const KindAndName split = SplitKind(condition);
    if (!split.kind || split.name.empty())
      return Error(condition.empty() ? line : condition,
                   "a condition names a kind and a name: \"flag met_mia\", \"photo beach\", \"live concert\", "
                   "\"contact mira\" or \"chapter ch2\"");
    DraftNode* node = Open();
    // A condition takes over a node only if that has just a label. Contact lines above it stay in
    // their own node and fall through to this one.
    const bool bare = node && node->phase == Phase::Text && node->lines.empty() && node->attachmentKey.empty() &&
                      !node->relationship;
    if (!bare) node = &NewNode(line);
    node->branch = true;
    node->attachmentKey = std::string(split.kind->key);
    node->attachmentName = std::string(split.name);
    node->spots.attachment = Spot(split.name);
    if (node->nameWords.empty()) node->nameWords = std::string(wait ? "wait " : "if ") + std::string(condition);
    holder_ = Holder::NodeText;
    if (!wait && !yes) {  // the choices follow as replies
      node->phase = Phase::Effect;
      return;
    }
    // Without a target the choice falls through, so "if COND -> T" goes on to the next node when
    // the condition is false, and a bare "wait until COND" does so when it is true.
    AddChoice(*node, "True", yes, line);
    if (wait) {
      DraftChoice& otherwise = AddChoice(*node, "False", std::nullopt, line);
      // While the condition waited for does not hold there is nowhere to go, so this choice is
      // written without "next".
      otherwise.nextKind = NextKind::End;
    } else {
      AddChoice(*node, "False", no, line);
    }
    // The line has said both ways on, so nothing below may join the node, not even a translation.
    node->phase = Phase::Closed;
    holder_ = Holder::None;
  }

  // --- ways on ---

  DraftChoice& AddChoice(DraftNode& node, std::string text, std::optional<std::string_view> target,
                         std::string_view at) {
    // The reference returned is valid until another choice is added to the same node. No target at
    // all means fall through, while an empty one means an arrow without a name and is an error.
    DraftChoice& choice = node.choices.emplace_back();
    choice.texts[0] = std::move(text);
    choice.spots.choice = choice.spots.text = Spot(at);
    if (target) {
      choice.spots.next = Spot(target->empty() ? at : *target);
      if (target->empty())
        Error(at, "an arrow names where it leads: \"-> name\", or \"-> END\"");
      else if (*target == kScriptEnd)
        choice.nextKind = NextKind::End;
      else
        choice.nextKind = NextKind::Named, choice.next = std::string(*target);
    }
    return choice;
  }

  void Reply(std::string_view line) {
    std::string_view text = line.substr(1);
    if (text.starts_with(' ')) text.remove_prefix(1);
    std::optional<std::string_view> target;
    // The last arrow counts, so "* Hi -> there -> bye" says "Hi -> there" and leads to "bye". The
    // split comes before Unescape; a written "-\>" is therefore never taken for the arrow.
    if (const std::size_t arrow = text.rfind(" -> "); arrow != std::string_view::npos) {
      target = Trim(text.substr(arrow + 4));
      text = text.substr(0, arrow);
    } else if (Trim(text).ends_with(" ->") || Trim(text) == "->") {
      // Present but empty, so that AddChoice reports the missing name. This view points at no
      // line, and AddChoice uses the whole line for its spot.
      target = std::string_view();
      text = text.substr(0, text.rfind("->"));
    }
    DraftNode* node = Open();
    if (node && node->phase == Phase::Steps)
      return Error(line, "a node either offers replies or goes on by itself (->), not both");
    if (!node) node = &NewNode(line);
    DraftChoice& choice = AddChoice(*node, Unescape(text), target, line);
    // Narrows the spot from the whole line, set by AddChoice, to the words of the reply.
    choice.spots.text = Spot(text);
    if (node->nameWords.empty()) node->nameWords = choice.texts[0];
    node->replies = true;
    node->phase = Phase::Replies;
    holder_ = Holder::Choice;
  }

  void Step(std::string_view line) {
    const std::string_view target = Trim(line.substr(2));
    DraftNode* node = Open();
    if (node && node->phase == Phase::Replies)
      return Error(line, "a reply list ends its node: put the target after the reply (\"* Yes -> next\")");
    if (!node) node = &NewNode(line);
    // Several steps may follow one another in a node; each adds a choice with this same text. A
    // translation below a step translates its "Next".
    AddChoice(*node, "Next", target, line);
    if (node->nameWords.empty()) node->nameWords = "to " + std::string(target);
    node->steps = true;
    node->phase = Phase::Steps;
    holder_ = Holder::Choice;
  }

  // ----- finishing a graph -----

  void FinishGraph() {
    if (graphs_.empty() || finished_ == graphs_.size()) return;
    finished_ = graphs_.size();
    // Earlier graphs were finished when their successor's heading was read, so only the last one
    // can be pending.
    DraftGraph& graph = graphs_.back();
    // Explicit names first, so a derived name never takes one a label asked for.
    std::set<std::string, std::less<>> used;
    for (DraftList& list : graph.lists)
      for (DraftNode& node : list.nodes)
        if (!node.name.empty()) used.insert(node.name);
    bool anyStart = false;
    for (DraftList& list : graph.lists)
      for (DraftNode& node : list.nodes) {
        anyStart = anyStart || node.startFlag;
        if (!node.name.empty()) continue;
        std::string base = ScriptNameBase(node.nameWords);
        std::string name = base;
        // A name already taken gets a number, starting at 2: "hello", then "hello-2", then
        // "hello-3". Names must be unique across the groups too, so the set spans the whole graph.
        for (int n = 2; used.contains(name); ++n) name = base + "-" + std::to_string(n);
        used.insert(name);
        node.name = std::move(name);
      }

    Json dialogues = Json::array();
    Json groups = Json::array();
    ScriptGraphSpots spots;
    spots.graph = graph.spot;
    for (std::size_t l = 0; l < graph.lists.size(); ++l) {
      DraftList& list = graph.lists[l];
      Json nodes = Json::array();
      std::vector<ScriptNodeSpots> nodeSpots;
      for (std::size_t i = 0; i < list.nodes.size(); ++i) {
        DraftNode& node = list.nodes[i];
        // Falling through stays within one list: the last node before a group does not lead into
        // the group. The names were all filled in above, so following->name is ready to use.
        const DraftNode* following = i + 1 < list.nodes.size() ? &list.nodes[i + 1] : nullptr;
        // If any label is marked (start), the marks alone decide; otherwise it is the first
        // ungrouped node, and none if the ungrouped list is empty.
        const bool start = anyStart ? node.startFlag : (l == 0 && i == 0);
        nodes.push_back(NodeJson(node, following, start));
        // Has to come after NodeJson, which adds the choices' spots to the node.
        nodeSpots.push_back(std::move(node.spots));
      }
      if (!list.group) {
        dialogues = std::move(nodes);
        spots.nodes = std::move(nodeSpots);
      } else {
        groups.push_back(Json{{"groupName", list.groupName}, {"dialogues", std::move(nodes)}});
        spots.groups.push_back({list.spot, std::move(nodeSpots)});
      }
    }
    // Graphs, spots and speakers grow together, so one index fits all three. The speaker is empty
    // for a graph without contact lines.
    read_.graphs.push_back(Json{{"fileName", graph.name}, {"dialogues", std::move(dialogues)}, {"groups", std::move(groups)}});
    read_.spots.push_back(std::move(spots));
    read_.speakers.push_back(graph.speaker);
  }

  static Json NodeJson(DraftNode& node, const DraftNode* following, bool start) {
    Json json = Json::object();
    json["name"] = node.name;
    json["type"] = TypeOf(node);
    if (start) json["start"] = true;
    // A relationship change uses "text" for its number. A node with one empty line gets no "text"
    // at all.
    if (node.relationship)
      json["text"] = node.relationshipText;
    else if (!node.lines.empty() && !(node.lines.size() == 1 && node.lines[0].empty()))
      json["text"] = TextJson(node.lines);
    for (std::size_t t = 0; t < kTranslations.size(); ++t)
      if (!node.translations[t].empty()) json[std::string(kTranslations[t].key)] = TextJson(node.translations[t]);
    if (!node.attachmentKey.empty()) json["attachment"] = Json{{node.attachmentKey, node.attachmentName}};
    // A node that says nothing of its way on goes on to the next one.
    if (node.choices.empty()) node.choices.emplace_back().texts[0] = "Next";
    Json choices = Json::array();
    for (const DraftChoice& choice : node.choices) {
      Json entry = Json::object();
      entry["text"] = choice.texts[0];
      for (std::size_t t = 0; t < kTranslations.size(); ++t)
        if (!choice.texts[t + 1].empty()) entry[std::string(kTranslations[t].key)] = choice.texts[t + 1];
      // An ending choice, or one that falls through from the last node of its list, is written
      // without "next".
      if (choice.nextKind == NextKind::Named)
        entry["next"] = choice.next;
      else if (choice.nextKind == NextKind::FallThrough && following)
        entry["next"] = following->name;
      choices.push_back(std::move(entry));
      // Pushed in step with the JSON choices, so that an index from a pointer finds the right
      // spot.
      node.spots.choices.push_back(choice.spots);
    }
    json["choices"] = std::move(choices);
    return json;
  }

  std::string_view text_;
  std::string_view fallbackName_;
  std::string_view line_;
  int lineNumber_ = 0;
  Holder holder_ = Holder::None;
  std::vector<DraftGraph> graphs_;
  std::size_t finished_ = 0;
  ScriptRead read_;
};

// ----- spots of JSON pointers -----

// The steps of a JSON pointer ("/a/0" gives "a", "0"); pointers here need no unescaping.
std::vector<std::string_view> Steps(std::string_view pointer) {
  // The steps are views into the pointer. A pointer without a leading "/" has no steps and is
  // treated as the root.
  std::vector<std::string_view> steps;
  while (pointer.starts_with('/')) {
    pointer.remove_prefix(1);
    const std::size_t end = std::min(pointer.find('/'), pointer.size());
    steps.push_back(pointer.substr(0, end));
    pointer.remove_prefix(end);
  }
  return steps;
}

std::optional<std::size_t> Index(std::string_view step) {
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(step.data(), step.data() + step.size(), index);
  // The whole step must be a number: "", "-1" and "2x" are all refused.
  if (error != std::errc() || end != step.data() + step.size()) return std::nullopt;
  return index;
}

// Looks up the key used in the JSON, not the code written in the script.
std::optional<std::size_t> TranslationIndex(std::string_view key) {
  for (std::size_t t = 0; t < kTranslations.size(); ++t)
    if (kTranslations[t].key == key) return t;
  return std::nullopt;
}

// The first spot of `spots` that is set.
ScriptSpot FirstOf(std::initializer_list<ScriptSpot> spots) {
  for (const ScriptSpot& spot : spots)
    if (spot) return spot;
  return {};
}

// `steps` is what remains of the pointer below the node. Where the exact place is unknown, the
// answer is the nearest spot around it.
ScriptSpot NodeSpot(const ScriptNodeSpots& node, std::span<const std::string_view> steps) {
  if (steps.empty()) return node.node;
  const std::string_view key = steps[0];
  const ScriptSpot firstLine = node.lines.empty() ? node.node : node.lines.front();
  if (key == "name") return node.name;
  if (key == "text") {
    // Text written as an array has a line index; a single string has none and leads to the first
    // line. A relationship change has no lines and leads to the node.
    const auto line = steps.size() > 1 ? Index(steps[1]) : std::nullopt;
    return line && *line < node.lines.size() ? node.lines[*line] : firstLine;
  }
  if (const auto t = TranslationIndex(key)) return FirstOf({node.translations[*t], firstLine});
  if (key == "attachment") return FirstOf({node.attachment, node.node});
  if (key == "choices" && steps.size() > 1) {
    const auto c = Index(steps[1]);
    if (!c || *c >= node.choices.size()) return node.node;
    const ScriptChoiceSpots& choice = node.choices[*c];
    if (steps.size() == 2) return choice.choice;
    if (steps[2] == "next") return FirstOf({choice.next, choice.choice});
    if (const auto t = TranslationIndex(steps[2])) return FirstOf({choice.translations[*t], choice.text});
    // Covers the choice's own text and any other key in it.
    return choice.text;
  }
  return node.node;
}

ScriptSpot NodeListSpot(const std::vector<ScriptNodeSpots>& nodes, std::span<const std::string_view> steps,
                        ScriptSpot fallback) {
  if (steps.empty()) return fallback;
  const auto i = Index(steps[0]);
  if (!i || *i >= nodes.size()) return fallback;
  return NodeSpot(nodes[*i], steps.subspan(1));
}

}  // namespace

ScriptRead ReadScript(std::string_view text, std::string_view fallbackName) {
  return Reader(text, fallbackName).Run();
}

std::string ScriptNameBase(std::string_view words) {
  std::string name;
  int count = 0;
  bool gap = false;
  for (const char c : words) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter) {
      gap = true;
      continue;
    }
    if (gap && !name.empty()) {
      // Checked only between words, so a long word is not cut. At most five words are kept:
      // "Hello, how are you doing today?" gives "hello-how-are-you-doing".
      if (++count == 5 || name.size() >= 32) break;
      name += '-';
    }
    gap = false;
    name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  // Text without a Latin letter or digit leaves nothing, so the names become "node", "node-2" and
  // so on.
  return name.empty() ? "node" : name;
}

ScriptSpot FindScriptSpot(const std::vector<ScriptGraphSpots>& spots, std::string_view pointer) {
  const std::vector<std::string_view> steps = Steps(pointer);
  if (steps.empty()) return spots.empty() ? ScriptSpot{} : spots.front().graph;
  const auto g = Index(steps[0]);
  if (!g || *g >= spots.size()) return {};
  const ScriptGraphSpots& graph = spots[*g];
  const std::span<const std::string_view> rest(steps.data() + 1, steps.size() - 1);
  if (rest.empty() || rest[0] == "fileName") return graph.graph;
  if (rest[0] == "dialogues") return NodeListSpot(graph.nodes, rest.subspan(1), graph.graph);
  if (rest[0] == "groups" && rest.size() > 1) {
    const auto k = Index(rest[1]);
    if (!k || *k >= graph.groups.size()) return graph.graph;
    const ScriptGroupSpots& group = graph.groups[*k];
    if (rest.size() > 3 && rest[2] == "dialogues") return NodeListSpot(group.nodes, rest.subspan(3), group.group);
    return group.group;
  }
  return graph.graph;
}

}  // namespace pl
