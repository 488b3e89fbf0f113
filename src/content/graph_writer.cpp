// Loaded graphs written back as graph files and as scripts.
//
// Sections: attachments · JSON · the script's node forms · labels · writing a script.
#include "content/graph_writer.h"

#include <algorithm>
#include <optional>
#include <set>

#include "content/script_reader.h"
#include "content/text_utility.h"
#include "platform/core/json.h"

namespace pl {
namespace {

// ----- attachments -----

std::string_view ScriptWord(std::string_view key) {
  // The lookup runs from a kind's key to its word, and the first entry with the key wins.
  for (const ScriptKind& kind : kScriptKinds)
    if (kind.key == key) return kind.word;
  // A key that is not in the table gives an empty view, so the caller gets no error.
  return {};
}

// "photo beach": the words of an attachment or condition in a script.
std::string ScriptEffect(const Story& story, const ContentAsset* asset) {
  // The asset is dereferenced at once, so callers test a node's Attachment for null first.
  return std::string(ScriptWord(story.AttachmentKey(*asset))) + " " + asset->assetName;
}

// Splits at line breaks so that joining the parts with '\n' gives the text back: "a\nb" gives two
// lines, "a\n" gives "a" and an empty one, and an empty text gives none.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  // What follows the last break is a line too, even when it is empty; without it a closing break
  // would be lost.
  lines.push_back(text.substr(start));
  return lines;
}

// ----- JSON -----

Json TextJson(const std::string& text) {
  // A text without a break stays a plain string; "a\nb" becomes the array ["a", "b"].
  if (text.find('\n') == std::string::npos) return text;
  Json lines = Json::array();
  for (const std::string& line : LinesOf(text)) lines.push_back(line);
  return lines;
}

// Serves nodes and choices alike, through the table of member pointers for each record type.
// Choices pass `englishAlways`, so an empty choice text is still written, while a node's empty
// text is left out.
template <typename Record>
void PutTexts(Json& json, const Record& record, bool englishAlways) {
  if (englishAlways || !record.Text.empty()) json["text"] = TextJson(record.Text);
  for (std::size_t t = 0; t < kTranslations.size(); ++t) {
    // The index pairs a language's key with its field, so kTranslations and kTranslationFields
    // must keep the same order.
    const std::string& text = record.*kTranslationFields<Record>[t];
    if (!text.empty()) json[std::string(kTranslations[t].key)] = TextJson(text);
  }
}

// Nodes refer to each other by DialogueName here, so a choice's target is written as a name and
// not nested.
Json NodeJson(const Story& story, const DSDialogueSO& node) {
  Json json = Json::object();
  json["name"] = node.DialogueName;
  json["type"] = DialogueTypeName(node.DialogueType);
  if (node.IsStartingDialogue) json["start"] = true;
  PutTexts(json, node, false);
  // No attachment and an attachment without a key both end as an empty key, and then the entry is
  // left out.
  if (const std::string_view key = node.Attachment ? story.AttachmentKey(*node.Attachment) : ""; !key.empty())
    json["attachment"] = Json{{std::string(key), node.Attachment->assetName}};
  Json choices = Json::array();
  for (const DSDialogueChoiceData& choice : node.Choices) {
    Json entry = Json::object();
    PutTexts(entry, choice, true);
    // A choice that leads nowhere has no "next" at all.
    if (choice.NextDialogue) entry["next"] = choice.NextDialogue->DialogueName;
    choices.push_back(std::move(entry));
  }
  json["choices"] = std::move(choices);
  return json;
}

// ----- the script's node forms -----

// A node's lists in a graph: the ungrouped nodes, then each group's.
struct NodeList {
  const DSDialogueGroupSO* group = nullptr;
  std::vector<const DSDialogueSO*> nodes;
};

// The ungrouped list comes first and is present even when it has no nodes, so callers may take
// lists.front() without a check. Its null group tells it from the others.
std::vector<NodeList> ListsOf(const DSDialogueContainerSO& graph) {
  std::vector<NodeList> lists{{nullptr, graph.UngroupedDialogues}};
  for (const auto& [group, nodes] : graph.DialogueGroups) lists.push_back({group, nodes});
  return lists;
}

// A node or a reply.
template <typename Record>
bool HasTranslations(const Record& record) {
  for (const auto field : kTranslationFields<Record>)
    if (!(record.*field).empty()) return true;
  return false;
}

// What a node's first line is, and in what state it leaves the reader: whether the next
// node's first line would join it decides whether that one needs a label.
enum class First { Contact, Effect, Relationship, Condition, Reply, Step, Nothing };
// Empty still takes in whatever follows and Closed takes in nothing; the states between accept
// some first lines, as Joins decides.
enum class End { Empty, Text, Effect, RelationshipAlone, Replies, Steps, Closed };

// How a node's choices are written. FormOf picks the way, and ScriptWriter::Node writes it without
// checking again that the choices fit.
enum class Way {
  Replies,     // "* text -> target" lines
  Steps,       // "-> target" lines
  FallThrough, // nothing: the one "Next" leads to the following node, or nowhere at the end
  Wait,        // "wait until COND [-> T]"
  If,          // "if COND -> T"
  IfElse,      // "if COND -> T else -> F"
};

// What FormOf finds out about one node before anything is written. Labelled decides on labels from
// `step`, `first`, `end` and `words`; the writer then needs `way` and `step`.
struct Form {
  Way way = Way::FallThrough;
  bool step = false;  // "(step)": a SingleChoice whose choices are written as replies
  First first = First::Nothing;
  End end = End::Text;
  std::string words;  // what the reader makes a derived name of
};

// A translated "Next" does not count: falling through writes no line, so its translations would
// have nowhere to go.
bool IsNext(const DSDialogueChoiceData& choice) { return choice.Text == "Next" && !HasTranslations(choice); }

// `following` is the next node of the same list, null for the last one. A choice that leads
// nowhere therefore equals `following` at the end of a list, and counts as falling through there.
Form FormOf(const Story& story, const DSDialogueSO& node, const DSDialogueSO* following) {
  Form form;
  // A relationship node's Text is its number, written in brackets, and not lines spoken by the
  // contact.
  const bool lines = node.DialogueType != DSDialogueType::Relationship && !node.Text.empty();
  const auto& choices = node.Choices;
  switch (node.DialogueType) {
    case DSDialogueType::BranchChoice: {
      // The one-line forms have no room for the choices' texts or translations, so they need
      // exactly an untranslated "True" and "False", in that order. Other branches are written as
      // replies under the condition.
      const bool plain = choices.size() == 2 && choices[0].Text == "True" && choices[1].Text == "False" &&
                         !HasTranslations(choices[0]) && !HasTranslations(choices[1]);
      const std::string condition = node.Attachment ? ScriptEffect(story, node.Attachment) : "";
      if (plain && !choices[1].NextDialogue)
        form.way = Way::Wait;
      else if (plain && following && choices[1].NextDialogue == following)
        form.way = Way::If;
      else if (plain)
        form.way = Way::IfElse;
      else
        form.way = Way::Replies;
      // A name is made from "wait COND", without the "until" of the script line, or from "if COND"
      // for the other ways. Being set here, it also goes before the text of a branch that has
      // lines.
      form.words = (form.way == Way::Wait ? "wait " : "if ") + condition;
      break;
    }
    case DSDialogueType::MultipleChoice:
      form.way = Way::Replies;
      break;
    case DSDialogueType::SingleChoice:
    case DSDialogueType::Relationship: {
      // all_of holds for no choices too, which is why the choice of Steps below also asks for a
      // non-empty list.
      const bool allNext = std::all_of(choices.begin(), choices.end(), [](const auto& c) { return c.Text == "Next"; });
      const bool fallsThrough = choices.size() == 1 && IsNext(choices[0]) && choices[0].NextDialogue == following;
      // One plain "Next" to the following node needs no line. Several, a translated one, or one
      // leading elsewhere become arrows, which can carry translations but no English text, so a
      // single other text turns all of them into replies.
      form.way = fallsThrough ? Way::FallThrough : allNext && !choices.empty() ? Way::Steps : Way::Replies;
      // Replies alone do not show that the node is a SingleChoice, so its label has to say so. A
      // SingleChoice without choices ends up here too.
      form.step = form.way == Way::Replies && node.DialogueType == DSDialogueType::SingleChoice;
      break;
    }
  }
  // The tests below follow the order in which Node writes its lines: text, relationship, condition
  // or effect, then choices. A change to one needs the same change in the other. Branch comes
  // before Attachment because a branch's attachment is its condition.
  const bool relationship = node.DialogueType == DSDialogueType::Relationship;
  const bool branch = node.DialogueType == DSDialogueType::BranchChoice;
  if (lines)
    form.first = First::Contact;
  else if (relationship)
    form.first = First::Relationship;
  else if (branch)
    form.first = First::Condition;
  else if (node.Attachment)
    form.first = First::Effect;
  else if (form.way == Way::Replies && !choices.empty())
    form.first = First::Reply;
  else if (form.way == Way::Steps)
    form.first = First::Step;

  if (relationship) {
    // A text that is no integer counts as 0 for the name. "-3" gives "relationship minus 3", the
    // sign spelt as a word.
    const auto value = TextUtility::ParseInteger(node.Text).value_or(0);
    form.words = "relationship " + std::string(value < 0 ? "minus " : "") + std::to_string(value < 0 ? -static_cast<long>(value) : value);
  } else if (form.words.empty()) {
    // `lines` means the text is not empty, so there is a first line to take.
    if (lines)
      form.words = LinesOf(node.Text).front();
    else if (node.Attachment)
      form.words = ScriptEffect(story, node.Attachment);
    else if (form.way == Way::Replies && !choices.empty())
      form.words = choices.front().Text;
    else if (form.way == Way::Steps)
      form.words = "to " + std::string(choices.front().NextDialogue ? choices.front().NextDialogue->DialogueName
                                                                    : std::string(kScriptEnd));
  }

  // The end state follows from the last kind of line written. A branch without choices stops after
  // its bare "if COND", which takes replies just as an effect does.
  switch (form.way) {
    case Way::Replies: form.end = !choices.empty() ? End::Replies : branch ? End::Effect : lines ? End::Text : End::Empty; break;
    case Way::Steps: form.end = End::Steps; break;
    case Way::Wait:
    case Way::If:
    case Way::IfElse: form.end = End::Closed; break;
    case Way::FallThrough:
      // A relationship without an attachment can still take in an effect line, so it is kept apart
      // from one that already has its effect.
      form.end = relationship && !node.Attachment ? End::RelationshipAlone
                 : node.Attachment || relationship ? End::Effect
                 : lines                           ? End::Text
                                                   : End::Empty;
      break;
  }
  return form;
}

// Whether a node that begins with `first` would be read as part of a node that ended so.
bool Joins(End end, First first) {
  // A true result forces a label on the later node. After a contact's line, for example, an
  // effect, a reply or an arrow would be added to the same node, while a condition or a
  // relationship starts a new one.
  switch (end) {
    case End::Replies: return first == First::Reply || first == First::Step;
    case End::Steps: return first == First::Step || first == First::Reply;
    case End::Closed: return false;
    case End::Empty: return true;
    case End::Text: return first != First::Condition && first != First::Relationship;
    case End::RelationshipAlone:
      return first == First::Effect || first == First::Reply || first == First::Step;
    case End::Effect: return first == First::Reply || first == First::Step;
  }
  return true;
}

// ----- labels -----

// Which nodes of the graph need a label, found as the reader names the others: a node goes
// without one only where the reader's name for it is its own.
std::set<const DSDialogueSO*> Labelled(const std::vector<NodeList>& lists,
                                       const std::vector<std::vector<Form>>& forms) {
  // Works in two stages: first the nodes that need a label whatever the others are called, then
  // those whose derived name comes out different once all names are counted.
  std::set<const DSDialogueSO*> labelled;
  std::vector<std::pair<const DSDialogueSO*, std::string>> bare;  // in file order, with their base
  const DSDialogueSO* first = lists.front().nodes.empty() ? nullptr : lists.front().nodes.front();
  // Becomes true unless the first ungrouped node is a start and no other node is. With no
  // ungrouped nodes, a start inside a group sets it.
  bool startElsewhere = false;
  for (const NodeList& list : lists)
    for (const DSDialogueSO* node : list.nodes)
      if (node->IsStartingDialogue != (node == first)) startElsewhere = true;
  for (std::size_t l = 0; l < lists.size(); ++l)
    for (std::size_t i = 0; i < lists[l].nodes.size(); ++i) {
      const DSDialogueSO* node = lists[l].nodes[i];
      const Form& form = forms[l][i];
      // Marks need a label line to stand on, and a node that begins with nothing has no other line
      // to show it exists. Translations without an English line are written first, so without a
      // label they would fall under the previous node. The first node of a list joins nothing, as
      // a graph or group heading stands before it.
      const bool forced = form.step || (startElsewhere && node->IsStartingDialogue) ||
                          form.first == First::Nothing || (i > 0 && Joins(forms[l][i - 1].end, form.first)) ||
                          (node->Text.empty() && HasTranslations(*node)) ||
                          (node->DialogueType == DSDialogueType::Relationship && HasTranslations(*node));
      std::string base = ScriptNameBase(form.words);
      const std::string_view name = node->DialogueName;
      // The reader names a node BASE, or BASE-2, BASE-3, ... after others of that base.
      const bool derivable =
          name == base || (name.starts_with(base + "-") && name.size() > base.size() + 1 &&
                           name.find_first_not_of("0123456789", base.size() + 1) == std::string_view::npos);
      // The shape of the name is only a first sieve: "beach-1" passes it for the base "beach", and
      // is labelled in the loop below, where numbers start at 2.
      if (forced || !derivable)
        labelled.insert(node);
      else
        bare.emplace_back(node, std::move(base));
    }
  // A node the reader would name otherwise gets a label, which takes its name from the
  // reader's choices in turn: repeat until every bare node keeps its name.
  for (bool changed = true; changed;) {
    // Each repeat follows at least one move from `bare` to `labelled`, so the loop ends.
    changed = false;
    // Collected afresh in each round, from the labels of the whole graph, groups included, since a
    // new label may take a name that an earlier round gave to a bare node.
    std::set<std::string, std::less<>> used;
    for (const NodeList& list : lists)
      for (const DSDialogueSO* node : list.nodes)
        if (labelled.contains(node)) used.insert(node->DialogueName);
    for (auto it = bare.begin(); it != bare.end();) {
      std::string name = it->second;
      // With the base "hi" and bare nodes named "hi", "hi-3" and "hi-2", the first keeps its name,
      // the second would become "hi-2" and gets a label, and the third then receives "hi-2", its
      // own name. The next round changes nothing.
      for (int n = 2; used.contains(name); ++n) name = it->second + "-" + std::to_string(n);
      if (name == it->first->DialogueName) {
        used.insert(name);
        ++it;
        continue;
      }
      labelled.insert(it->first);
      it = bare.erase(it);
      changed = true;
    }
  }
  return labelled;
}

// ----- writing a script -----

std::string Escaped(const std::string& text, bool reply) {
  // Keeps a text on one line. Backslashes are doubled so that a backslash typed before an "n"
  // stays different from a line break. In a reply "a -> b" becomes "a -\> b", or its arrow would
  // pass for the one before the target.
  std::string escaped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\')
      escaped += "\\\\";
    else if (c == '\n')
      escaped += "\\n";
    else if (reply && c == '>' && i > 0 && text[i - 1] == '-')
      escaped += "\\>";
    else
      escaped += c;
  }
  return escaped;
}

// Collects the text of all graphs in one string: call Graph once for each, in file order, then
// Take. The story is held by reference and must outlive the writer.
class ScriptWriter {
 public:
  explicit ScriptWriter(const Story& story) : story_(story) {}

  // `lists` and `forms` run in parallel, so forms[l][i] belongs to lists[l].nodes[i]. All forms
  // are made before the labels, because a label depends on the node before and on names throughout
  // the graph.
  void Graph(const ScriptGraph& entry) {
    if (!out_.empty()) out_ += '\n';
    out_ += "=== " + entry.graph->FileName + "\n";
    speaker_ = entry.speaker;
    const std::vector<NodeList> lists = ListsOf(*entry.graph);
    std::vector<std::vector<Form>> forms;
    for (const NodeList& list : lists) {
      auto& listForms = forms.emplace_back();
      for (std::size_t i = 0; i < list.nodes.size(); ++i)
        listForms.push_back(FormOf(story_, *list.nodes[i], i + 1 < list.nodes.size() ? list.nodes[i + 1] : nullptr));
    }
    const std::set<const DSDialogueSO*> labelled = Labelled(lists, forms);
    const DSDialogueSO* first = lists.front().nodes.empty() ? nullptr : lists.front().nodes.front();
    // The same test as in Labelled, and the two must agree: a "(start)" mark is written on a
    // label, so a start that got no label there would lose it here.
    bool startElsewhere = false;
    for (const NodeList& list : lists)
      for (const DSDialogueSO* node : list.nodes)
        if (node->IsStartingDialogue != (node == first)) startElsewhere = true;
    for (std::size_t l = 0; l < lists.size(); ++l) {
      if (lists[l].group) out_ += "\ngroup " + lists[l].group->GroupName + "\n";
      for (std::size_t i = 0; i < lists[l].nodes.size(); ++i) {
        const DSDialogueSO& node = *lists[l].nodes[i];
        const DSDialogueSO* following = i + 1 < lists[l].nodes.size() ? lists[l].nodes[i + 1] : nullptr;
        // A blank line before each label: the unlabelled nodes after it read as one scene.
        if (labelled.contains(&node) || i == 0) out_ += '\n';
        // With both marks the line reads "== intro (start, step)"; with none, just "== intro".
        if (labelled.contains(&node)) {
          std::vector<std::string> marks;
          if (startElsewhere && node.IsStartingDialogue) marks.push_back("start");
          if (forms[l][i].step) marks.push_back("step");
          out_ += "== " + node.DialogueName;
          for (std::size_t m = 0; m < marks.size(); ++m) out_ += (m ? ", " : " (") + marks[m];
          out_ += marks.empty() ? "\n" : ")\n";
        }
        Node(node, forms[l][i], following);
      }
    }
  }

  // Moves the text out, so it is the last call on a writer.
  std::string Take() { return std::move(out_); }

 private:
  // "-> name", or "-> END" where the choice leads nowhere.
  static std::string Arrow(const DSDialogueSO* next) {
    // The leading space lets the arrow follow a condition or reply directly; a line of its own has
    // to drop it.
    return " -> " + (next ? next->DialogueName : std::string(kScriptEnd));
  }
  // A reply's arrow, left out where it leads to the following node (or nowhere, at the end).
  static std::string ReplyArrow(const DSDialogueSO* next, const DSDialogueSO* following) {
    // At the end of a list `following` is null, so a missing arrow there stands for a choice that
    // leads nowhere.
    return next == following ? "" : Arrow(next);
  }

  template <typename Record>
  static ScriptTranslations TranslationsOf(const Record& record) {
    ScriptTranslations texts;
    for (std::size_t t = 0; t < kTranslations.size(); ++t) texts[t] = record.*kTranslationFields<Record>[t];
    return texts;
  }

  // Writes the lines in the order FormOf assumed: text, relationship, effect, then the choices in
  // the form's way.
  void Node(const DSDialogueSO& node, const Form& form, const DSDialogueSO* following) {
    const bool relationship = node.DialogueType == DSDialogueType::Relationship;
    const ScriptTranslations translations = TranslationsOf(node);
    // With no English lines to stand under, the translations go right below the label; passing 0
    // of 0 lines writes them whole.
    if (node.Text.empty() || relationship) out_ += ScriptTextTranslations(translations, 0, 0);
    if (!relationship) {
      const std::vector<std::string> lines = LinesOf(node.Text);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line keeps its speaker and colon, as in "Rosa:", so the line count of the text
        // is preserved.
        out_ += speaker_ + (lines[i].empty() ? ":" : ": " + Escaped(lines[i], false)) + "\n";
        out_ += ScriptTextTranslations(translations, i, lines.size());
      }
    }
    if (relationship) out_ += "[relationship " + node.Text + "]\n";
    const auto& choices = node.Choices;
    const std::string condition = node.Attachment ? ScriptEffect(story_, node.Attachment) : "";
    // A branch's attachment is left for the "if" or "wait" line, or it would be written twice.
    if (node.DialogueType != DSDialogueType::BranchChoice && node.Attachment) out_ += "[" + condition + "]\n";
    switch (form.way) {
      case Way::FallThrough: break;
      case Way::Steps:
        for (const DSDialogueChoiceData& choice : choices) {
          out_ += Arrow(choice.NextDialogue).substr(1) + "\n";
          out_ += ScriptReplyTranslations(TranslationsOf(choice));
        }
        break;
      case Way::Replies:
        // Without an arrow, the condition opens a branch whose choices are the replies below it.
        if (node.DialogueType == DSDialogueType::BranchChoice) out_ += "if " + condition + "\n";
        for (const DSDialogueChoiceData& choice : choices) {
          out_ += "* " + Escaped(choice.Text, true) + ReplyArrow(choice.NextDialogue, following) + "\n";
          out_ += ScriptReplyTranslations(TranslationsOf(choice));
        }
        break;
      case Way::Wait:
        // The arrow may be dropped here, unlike after "if", where a bare condition is the form
        // that opens replies.
        out_ += "wait until " + condition + ReplyArrow(choices[0].NextDialogue, following) + "\n";
        break;
      case Way::If:
        out_ += "if " + condition + Arrow(choices[0].NextDialogue) + "\n";
        break;
      case Way::IfElse:
        // Each arrow brings its own leading space, giving "if COND -> A else -> B".
        out_ += "if " + condition + Arrow(choices[0].NextDialogue) + " else" + Arrow(choices[1].NextDialogue) + "\n";
        break;
    }
  }

  const Story& story_;
  std::string out_;
  std::string speaker_;
};

}  // namespace

// Ungrouped nodes and groups keep the order of the container, and both arrays are written even
// when empty.
std::string WriteGraphJson(const Story& story, const DSDialogueContainerSO& graph) {
  Json json = Json::object();
  json["fileName"] = graph.FileName;
  Json dialogues = Json::array();
  for (const DSDialogueSO* node : graph.UngroupedDialogues) dialogues.push_back(NodeJson(story, *node));
  json["dialogues"] = std::move(dialogues);
  Json groups = Json::array();
  for (const auto& [group, nodes] : graph.DialogueGroups) {
    Json members = Json::array();
    for (const DSDialogueSO* node : nodes) members.push_back(NodeJson(story, *node));
    groups.push_back(Json{{"groupName", group->GroupName}, {"dialogues", std::move(members)}});
  }
  json["groups"] = std::move(groups);
  return json.dump(2) + "\n";
}

// One writer serves all graphs, which is how it knows to put a blank line between them. No graphs
// give an empty string.
std::string WriteScript(const Story& story, const std::vector<ScriptGraph>& graphs) {
  ScriptWriter writer(story);
  for (const ScriptGraph& graph : graphs) writer.Graph(graph);
  return writer.Take();
}

std::string ScriptTextTranslations(const ScriptTranslations& texts, std::size_t line, std::size_t lines) {
  std::string out;
  for (std::size_t t = 0; t < texts.size(); ++t) {
    const std::vector<std::string> translated = LinesOf(texts[t]);
    const std::size_t to = line + 1 >= lines ? translated.size() : line + 1;
    // The minimum covers a translation shorter than the English text, which adds nothing under the
    // later lines.
    for (std::size_t i = line; i < std::min(to, translated.size()); ++i)
      out += "  " + std::string(kScriptLanguageCodes[t]) + (translated[i].empty() ? ":" : ": " + Escaped(translated[i], false)) + "\n";
  }
  return out;
}

// Unlike a node's text, a translated reply is not split: Escaped turns its breaks into "\n", and
// an empty translation writes no line.
std::string ScriptReplyTranslations(const ScriptTranslations& texts) {
  std::string out;
  for (std::size_t t = 0; t < texts.size(); ++t)
    if (!texts[t].empty()) out += "  " + std::string(kScriptLanguageCodes[t]) + ": " + Escaped(texts[t], false) + "\n";
  return out;
}

std::string ScriptSpeaker(const std::string& name) {
  // A colon would end the name early, and the other tests turn away names that look like the start
  // of another script line or a translation's language code. "group" is tested without a space, so
  // a name like "Groupie" passes but "groupie" becomes "Contact".
  const bool fits = !name.empty() && name.find_first_of(":\n") == std::string::npos && name.front() != ' ' &&
                    name.back() != ' ' && std::string_view("*[=-/ \t").find(name.front()) == std::string_view::npos &&
                    std::find(kScriptLanguageCodes.begin(), kScriptLanguageCodes.end(), name) ==
                        kScriptLanguageCodes.end() &&
                    !name.starts_with("if ") && !name.starts_with("wait until ") && !name.starts_with("group");
  return fits ? name : "Contact";
}

}  // namespace pl
