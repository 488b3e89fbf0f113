// The story checker: the authoring rules of graphs, media, emoji, translations and interface
// texts, checked over the story as the loader built it.
//
// Sections: places and text helpers · Ids · graph and node rules · reachability · endless
// cycles · media · texts and translations · interface texts · entry points.
//
// The loader's draft may hold null references where its errors are; every check here
// tolerates them, so one run lists everything.
#include "content/story_checker.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/language.h"
#include "content/libraries.h"
#include "content/story_reach.h"
#include "content/text_utility.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/picture_header.h"
#include "platform/core/sound_header.h"

namespace pl {
namespace {

// ----- places and text helpers -----

bool IsEmoji(std::string_view text) { return text.find("Emoji ") != std::string_view::npos; }

// A text as authored: its English field and the translations, in kTranslations order.
struct AuthoredText {
  std::string_view englishKey;  // "text" or "message"
  std::string_view english;
  std::array<std::string_view, kTranslations.size()> translations;
};

template <typename Record>
AuthoredText TextOf(const Record& record, std::string_view englishKey, std::string_view english) {
  AuthoredText text{englishKey, english, {}};
  for (std::size_t i = 0; i < kTranslations.size(); ++i)
    text.translations[i] = record.*kTranslationFields<Record>[i];
  return text;
}

// Every field of a text with its key: the English one under its own key, then the translations.
std::array<std::pair<std::string_view, std::string_view>, kLanguageCount> FieldsOf(const AuthoredText& text) {
  std::array<std::pair<std::string_view, std::string_view>, kLanguageCount> fields;
  fields[0] = {text.englishKey, text.english};
  for (std::size_t i = 0; i < kTranslations.size(); ++i) fields[i + 1] = {kTranslations[i].key, text.translations[i]};
  return fields;
}

// A chat bubble is a phone's width: a text longer than this fills several screens, which is
// almost always a paste gone wrong. Play lays any length out, in time linear in it.
constexpr std::size_t kLongTextCharacters = 2000;

std::string LengthWarning(std::string_view text) {
  if (text.size() <= kLongTextCharacters) return {};
  const auto characters = static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
  if (characters <= kLongTextCharacters) return {};
  return "the text is " + std::to_string(characters) + " characters long; texts over " +
         std::to_string(kLongTextCharacters) + " fill several screens of the chat";
}

// ----- the checker -----

class Checker {
 public:
  // `errorsOnly`: what a story needs to load, without the authoring advice (warnings and
  // missing translations), which `check` reports and every start would only throw away.
  Checker(const StoryDraft& draft, bool errorsOnly, MissingTranslations missing = MissingTranslations::Listed)
      : draft_(draft), story_(*draft.story), errorsOnly_(errorsOnly),
        listMissing_(missing == MissingTranslations::Listed) {
    if (!errorsOnly_) met_.emplace(story_);
  }

  CheckReport Run() {
    report_.errors = draft_.errors;
    if (!errorsOnly_) report_.warnings = draft_.warnings;
    for (const auto& graph : story_.graphs)
      for (const auto& group : graph.DialogueGroups)
        grouped_.insert(group.Value.begin(), group.Value.end());
    CheckIds();
    for (const auto& graph : story_.graphs) CheckGraph(graph);
    for (const AttachmentDelay& delay : story_.delays) CheckDelay(delay);
    if (!errorsOnly_) CheckReachability();  // warnings only
    CheckStartingContact();
    if (!errorsOnly_) CheckEndlessCycles();  // warnings only
    for (const VideoFrames* video : story_.videoLibrary.Videos) CheckMedia(*video, false);
    for (const VideoFrames* live : story_.liveStreamLibrary.Lives) CheckMedia(*live, true);
    CheckUi();
    if (!errorsOnly_) CheckShellFiles();  // warnings only
    SortByFile(report_.errors);
    SortByFile(report_.warnings);
    SortByFile(report_.missingTranslations);
    SummariseTranslations();
    return std::move(report_);
  }

 private:
  ContentPlace PlaceOf(const void* record, std::string_view suffix) const {
    std::optional<ContentPlace> origin = draft_.PlaceOf(record);
    if (!origin) return {"", std::string(suffix)};
    origin->place += suffix;
    return std::move(*origin);
  }
  void Error(const void* record, std::string_view suffix, std::string message) {
    ContentPlace place = PlaceOf(record, suffix);
    report_.errors.push_back({std::move(place.file), std::move(place.place), std::move(message)});
  }
  void Warning(const void* record, std::string_view suffix, std::string message) {
    if (errorsOnly_) return;
    ContentPlace place = PlaceOf(record, suffix);
    report_.warnings.push_back({std::move(place.file), std::move(place.place), std::move(message)});
  }

  // ----- Ids -----

  // The duplicate check of every library, with one Id space across all of them: a record
  // whose Id another library uses is reported the same way as one repeated in its own list.
  void CheckIds() {
    std::map<std::string, int> uses;
    const auto count = [&](const auto& records) {
      for (const auto* record : records)
        if (!record->Id.empty()) ++uses[record->Id];
    };
    const std::vector<const Trigger*> triggers = [this] {
      std::vector<const Trigger*> list;
      for (const Trigger& trigger : story_.triggers) list.push_back(&trigger);
      return list;
    }();
    count(story_.actorsLibrary.Actors);
    count(story_.chaptersLibrary.Chapters);
    count(story_.photoLibrary.Photos);
    count(story_.videoLibrary.Videos);
    count(story_.liveStreamLibrary.Lives);
    count(triggers);
    CheckLibraryIds("ActorsLibrary", story_.actorsLibrary.Actors, uses);
    CheckLibraryIds("ChaptersLibrary", story_.chaptersLibrary.Chapters, uses);
    CheckLibraryIds("PhotoLibrary", story_.photoLibrary.Photos, uses);
    CheckLibraryIds("VideoLibrary", story_.videoLibrary.Videos, uses);
    CheckLibraryIds("LiveStreamLibrary", story_.liveStreamLibrary.Lives, uses);
    CheckLibraryIds("Triggers", triggers, uses);
  }

  // Every record whose Id another record of any kind also has, with the registry's line.
  template <typename Record>
  void CheckLibraryIds(std::string_view libName, const std::vector<const Record*>& records,
                       const std::map<std::string, int>& uses) {
    for (const Record* record : records)
      if (!record->Id.empty() && uses.at(record->Id) >= 2)
        Error(record, "/id", AppLibrary::DuplicateLine(libName, record->Id));
  }

  // ----- graph and node rules -----

  void CheckGraph(const DSDialogueContainerSO& graph) {
    const bool hasStart = std::any_of(graph.UngroupedDialogues.begin(),
                                      graph.UngroupedDialogues.end(),
                                      [](const DSDialogueSO* node) { return node->IsStartingDialogue; });
    if (!hasStart) Error(&graph, "/dialogues", "the graph has no start node among its dialogues");
    // Conversations take the first start node; a second one is a node its author meant to
    // begin with but that never runs first.
    const auto first = std::find_if(graph.UngroupedDialogues.begin(), graph.UngroupedDialogues.end(),
                                    [](const DSDialogueSO* node) { return node->IsStartingDialogue; });
    const DSDialogueSO* start = first == graph.UngroupedDialogues.end() ? nullptr : *first;
    for (const DSDialogueSO* node : graph.UngroupedDialogues)
      if (node->IsStartingDialogue && node != start)
        Error(node, "/start",
              "a second start node; the graph starts at " + Quoted(start->DialogueName) +
                  ", the first one");
    for (const DSDialogueSO* node : graph.UngroupedDialogues) CheckNode(*node);
    for (const auto& group : graph.DialogueGroups)
      for (const DSDialogueSO* node : group.Value) CheckNode(*node);
  }

  void CheckNode(const DSDialogueSO& node) {
    const auto type = node.DialogueType;
    const auto* jump = AssetAs<DSDialogueContainerSO>(node.Attachment);
    const auto* playerPhoto = AssetAs<PhotoFromPlayer>(node.Attachment);
    switch (type) {
      case DSDialogueType::SingleChoice:
      case DSDialogueType::Relationship:
        if (node.Choices.empty())
          Error(&node, "/choices", "a " + std::string(DialogueTypeName(type)) + " node needs a choice");
        for (std::size_t i = 1; i < node.Choices.size(); ++i)
          if (node.Choices[i].NextDialogue && !jump)
            Warning(&node.Choices[i], "/next",
                    "only the first choice of a " + std::string(DialogueTypeName(type)) +
                        " node is taken");
        break;
      case DSDialogueType::MultipleChoice:
        if (node.Choices.empty()) Error(&node, "/choices", "a MultipleChoice node needs a choice");
        // The game offers the same replies again after one that leads nowhere, so the
        // conversation never ends and the story never counts as over.
        for (const auto& choice : node.Choices)
          if (!choice.NextDialogue && !jump)
            Warning(&choice, "", "the reply " + Quoted(choice.Text) +
                                     " has no next node: once it is picked the replies are offered "
                                     "again, so the conversation is stuck here and the story never ends");
        break;
      case DSDialogueType::BranchChoice:
        CheckBranch(node);
        break;
    }
    if (type == DSDialogueType::Relationship && !TextUtility::ParseInteger(node.Text))
      Error(&node, "/text",
            "a Relationship text must be a whole number such as 5 or -3, found " + Quoted(node.Text));
    if (jump && type != DSDialogueType::BranchChoice)
      for (const auto& choice : node.Choices)
        if (choice.NextDialogue)
          Warning(&choice, "/next", "the node jumps into another graph, so this choice is never taken");
    if (playerPhoto && type != DSDialogueType::MultipleChoice)
      Warning(&node, "/attachment",
              "a player photo goes out with a reply, so it belongs on a MultipleChoice node");
    for (const auto& choice : node.Choices)
      if (choice.NextDialogue && grouped_.contains(choice.NextDialogue))
        Error(&choice, "/next",
              "leads to " + Quoted(choice.NextDialogue->DialogueName) +
                  ", a node in a group, which conversations never reach");

    if (type != DSDialogueType::Relationship) CheckNodeText(node);
    if (type == DSDialogueType::MultipleChoice)
      for (const auto& choice : node.Choices) CheckReply(choice, playerPhoto != nullptr);
  }

  void CheckBranch(const DSDialogueSO& node) {
    const auto labelled = [&](std::string_view label) {
      return std::count_if(node.Choices.begin(), node.Choices.end(),
                           [&](const auto& choice) { return choice.Text == label; });
    };
    if (node.Choices.size() != 2 || labelled("True") != 1 || labelled("False") != 1)
      Error(&node, "/choices",
            "a BranchChoice node needs exactly one \"True\" and one \"False\" choice");
    const ContentAsset* condition = node.Attachment;
    if (!condition) {
      // An attachment that failed to resolve was reported by the loader already.
      const ContentPlace place = PlaceOf(&node, "/attachment");
      const bool reported = std::any_of(
          report_.errors.begin(), report_.errors.end(), [&](const ContentIssue& issue) {
            return issue.file == place.file && issue.place.starts_with(place.place);
          });
      if (!reported) Error(&node, "", "a BranchChoice node needs a condition as its attachment");
      return;
    }
    const char* never = nullptr;
    switch (condition->Kind()) {
      case AssetKind::TimeSkip: never = "a time skip"; break;
      case AssetKind::PhotoGroup: never = "a photo group"; break;
      case AssetKind::DialogueGraph: never = "a graph"; break;
      case AssetKind::PlayerPhoto: never = "a player photo"; break;
      // The driver evaluates these (a node, group or emoji list is never an attachment).
      case AssetKind::Trigger:
      case AssetKind::Chapter:
      case AssetKind::Actor:
      case AssetKind::Photo:
      case AssetKind::VideoFrames:
      case AssetKind::DialogueGroup:
      case AssetKind::DialogueNode:
      case AssetKind::EmojiLibrary: break;
    }
    if (never) {
      Error(&node, "/attachment",
            std::string("a condition on ") + never + " is never true, so the branch always takes \"False\"");
      return;
    }
    if (!met_ || met_->CanHold(*condition) || grouped_.contains(&node)) return;
    const bool live = story_.liveStreamLibrary.Contains(AssetAs<VideoFrames>(condition));
    const auto falseWay = std::find_if(node.Choices.begin(), node.Choices.end(),
                                       [](const auto& choice) { return choice.Text == "False"; });
    const bool waits = falseWay == node.Choices.end() || !falseWay->NextDialogue;
    Warning(&node, "/attachment",
            "the branch tests whether " + ConditionPhrase(condition, live) + ", which never happens: " +
                ConditionsMet::WhyNever(*condition, live) +
                (waits ? "; the conversation waits here for good" : "; the \"True\" way is never taken"));
  }

  // A time skip moves the clock by less than a day or sets a time of day: the clock carries
  // one hour and wraps one day at most, so larger numbers would show an hour past 23.
  void CheckDelay(const AttachmentDelay& delay) {
    if (delay.Hours < 0 || delay.Hours > 23)
      Error(&delay, "/hours", "hours must be 0 to 23, found " + std::to_string(delay.Hours));
    if (delay.Minutes < 0 || delay.Minutes > 59)
      Error(&delay, "/minutes", "minutes must be 0 to 59, found " + std::to_string(delay.Minutes));
  }

  // ----- reachability -----

  // Warns about what no conversation can reach (see ReachOf).
  void CheckReachability() {
    const StoryReach reach = ReachOf(story_);
    const auto& opened = reach.opened;
    const auto& entered = reach.entered;
    const auto& reached = reach.reached;
    for (const Actor* actor : story_.actorsLibrary.Actors)
      if (!opened.contains(actor))
        Warning(actor, "",
                "contact " + Quoted(actor->assetName) +
                    " is never opened: it is not default and no reached contact card opens it");
    for (const auto& graph : story_.graphs) {
      if (!entered.contains(&graph)) {
        if (!graph.UngroupedDialogues.empty() || graph.DialogueGroups.Count() > 0)
          Warning(&graph, "", "no conversation enters this graph");
        continue;
      }
      for (const DSDialogueSO* node : graph.UngroupedDialogues)
        if (!reached.contains(node))
          Warning(node, "", "node " + Quoted(node->DialogueName) + " is never reached");
      for (const auto& group : graph.DialogueGroups)
        for (const DSDialogueSO* node : group.Value)
          Warning(node, "",
                  "node " + Quoted(node->DialogueName) +
                      " is in a group, which conversations never reach");
    }
  }

  // A story whose contacts are all waiting for a contact card shows an empty phone forever.
  // An unread story.json, or a default contact whose entry graph did not resolve, has its
  // own error already.
  void CheckStartingContact() {
    const bool manifestUnread = std::any_of(draft_.errors.begin(), draft_.errors.end(), [](const ContentIssue& issue) {
      return issue.file.empty() || (issue.file == "story.json" && !issue.place.starts_with("/"));
    });
    const bool canStart = std::any_of(
        story_.actorsLibrary.Actors.begin(), story_.actorsLibrary.Actors.end(), [](const Actor* actor) {
          return actor->Default && (!actor->EntryDialogue || StartNode(*actor->EntryDialogue));
        });
    if (!canStart && !manifestUnread)
      report_.errors.push_back({"story.json", "/actors",
                                "no contact can start: the story needs a default contact whose "
                                "entry graph has a start node"});
  }

  // ----- endless cycles -----

  // The nodes a conversation goes on to by itself, without the player and without waiting:
  // the first choice of a step, both branches of a condition that leads on either way, the
  // start node of a graph jumped to.
  std::vector<const DSDialogueSO*> AutomaticSuccessors(const DSDialogueSO& node) const {
    std::vector<const DSDialogueSO*> next;
    const auto* jump = AssetAs<DSDialogueContainerSO>(node.Attachment);
    if (jump && node.DialogueType != DSDialogueType::BranchChoice) {
      if (const DSDialogueSO* start = StartNode(*jump)) next.push_back(start);
      return next;
    }
    switch (node.DialogueType) {
      case DSDialogueType::SingleChoice:
      case DSDialogueType::Relationship:
        if (!node.Choices.empty() && node.Choices.front().NextDialogue)
          next.push_back(node.Choices.front().NextDialogue);
        break;
      case DSDialogueType::MultipleChoice:
        break;
      case DSDialogueType::BranchChoice:
        if (std::all_of(node.Choices.begin(), node.Choices.end(),
                        [](const auto& choice) { return choice.NextDialogue; }))
          for (const auto& choice : node.Choices) next.push_back(choice.NextDialogue);
        break;
    }
    return next;
  }

  // A loop of automatic steps delivers messages for ever: one warning per loop, at its
  // first node in authored order, naming the nodes it goes through. Loops are the strongly
  // connected parts of the automatic-step graph (Tarjan's algorithm, iteratively).
  void CheckEndlessCycles() {
    std::vector<const DSDialogueSO*> order;
    std::map<const DSDialogueSO*, int> position;
    for (const auto& graph : story_.graphs)
      for (const DSDialogueSO* node : graph.UngroupedDialogues)
        if (position.emplace(node, static_cast<int>(order.size())).second) order.push_back(node);
    const int count = static_cast<int>(order.size());
    std::vector<std::vector<int>> successors(count);
    for (int i = 0; i < count; ++i)
      for (const DSDialogueSO* next : AutomaticSuccessors(*order[i]))
        if (const auto it = position.find(next); it != position.end()) successors[i].push_back(it->second);

    std::vector<int> index(count, -1), low(count, 0), stack;
    std::vector<bool> onStack(count, false);
    int counter = 0;
    for (int root = 0; root < count; ++root) {
      if (index[root] >= 0) continue;
      std::vector<std::pair<int, std::size_t>> frames = {{root, 0}};
      index[root] = low[root] = counter++;
      stack.push_back(root);
      onStack[root] = true;
      while (!frames.empty()) {
        auto& [node, edge] = frames.back();
        if (edge < successors[node].size()) {
          const int next = successors[node][edge++];
          if (index[next] < 0) {
            index[next] = low[next] = counter++;
            stack.push_back(next);
            onStack[next] = true;
            frames.push_back({next, 0});
          } else if (onStack[next]) {
            low[node] = std::min(low[node], index[next]);
          }
          continue;
        }
        const int done = node;
        frames.pop_back();
        if (!frames.empty()) low[frames.back().first] = std::min(low[frames.back().first], low[done]);
        if (low[done] != index[done]) continue;
        std::vector<int> part;
        for (int member = -1; member != done;) {
          member = stack.back();
          stack.pop_back();
          onStack[member] = false;
          part.push_back(member);
        }
        const bool loops = part.size() > 1 || std::count(successors[done].begin(), successors[done].end(), done);
        if (loops) WarnEndlessCycle(part, order);
      }
    }
  }

  void WarnEndlessCycle(std::vector<int> part, const std::vector<const DSDialogueSO*>& order) {
    std::sort(part.begin(), part.end());
    std::string names;
    for (const int member : part) {
      if (!names.empty()) names += ", ";
      names += Quoted(order[member]->DialogueName);
    }
    Warning(order[part.front()], "",
            "a loop with no reply and no wait runs through " + names +
                ": a conversation that enters it never ends");
  }

  // ----- media -----

  void CheckMedia(const VideoFrames& video, bool live) {
    const std::string noun = live ? "live stream" : "video";
    const auto frames = static_cast<std::int32_t>(video.Frames.size());
    if (frames == 0) {
      Error(&video, "/frames", "a " + noun + " needs at least one frame");
    }
    const std::string range = frames > 0 ? " (0 to " + std::to_string(frames - 1) + ")" : "";
    // Frame numbers that name no frame; checked only when there are frames to name.
    const auto onFrame = [&](const void* record, std::int32_t frame) {
      if (frames == 0 || (frame >= 0 && frame < frames)) return true;
      Warning(record, "/frame",
              "frame " + std::to_string(frame) + " is not a frame of this " + noun + range);
      return false;
    };
    for (const auto& effect : video.SoundEffects) onFrame(&effect, effect.FrameNumber);
    if (video.Preview.empty() && frames > 0)
      Warning(&video, "", "the " + noun + " has no preview: its bubble and gallery tile show its first frame");
    if (!live) {
      if (!video.Subtitles.empty())
        Warning(&video, "/subtitles", "a video shows no subtitles; only live streams do");
      if (!video.Choices.empty())
        Warning(&video, "/choices", "a video offers no choices; only live streams do");
      return;
    }
    // The last frame always waits for a tap: the stream ends there.
    const auto neverWaits = [&](std::int32_t frame) {
      return video.HasIntermediateFrames && frame % 2 != 0 && frame != frames - 1;
    };
    for (const auto& subtitle : video.Subtitles) {
      if (onFrame(&subtitle, subtitle.FrameNumber) && neverWaits(subtitle.FrameNumber))
        Error(&subtitle, "/frame",
              "frame " + std::to_string(subtitle.FrameNumber) +
                  " is an in-between frame that never waits for a tap, so this subtitle is never shown");
      CheckText(&subtitle, TextOf(subtitle, "message", subtitle.Message), true);
      WarnEnglishMissing(&subtitle, TextOf(subtitle, "message", subtitle.Message), "subtitle");
    }
    std::set<std::int32_t> framesWithChoices;
    for (const auto& entry : video.Choices) {
      if (onFrame(&entry, entry.FrameNumber) && neverWaits(entry.FrameNumber))
        Error(&entry, "/frame",
              "frame " + std::to_string(entry.FrameNumber) +
                  " is an in-between frame that never waits for a tap, so these options are never offered");
      if (!framesWithChoices.insert(entry.FrameNumber).second)
        Warning(&entry, "/frame",
                "frame " + std::to_string(entry.FrameNumber) +
                    " has options already; only the first entry is offered");
      if (entry.Choices.empty() || entry.Choices.size() > 3)
        Error(&entry, "/options",
              "a choice needs one to three options, found " + std::to_string(entry.Choices.size()));
      for (const auto& option : entry.Choices) {
        const std::int32_t target = option.GoToFrame;
        if (target != -1 && target != -2 && (target < 0 || target >= frames))
          Error(&option, "/goToFrame",
                "goToFrame " + std::to_string(target) + " is not a frame" + range +
                    ", -1 (the next frame) or -2 (the end)");
        else if (target == entry.FrameNumber)
          Error(&option, "/goToFrame",
                "goToFrame " + std::to_string(target) +
                    " leads back to the frame of these options, so picking it changes nothing");
        CheckText(&option, TextOf(option, "message", option.Message), true);
        WarnEnglishMissing(&option, TextOf(option, "message", option.Message), "option");
      }
    }
    if (frames > 0 && !CanEnd(video))
      Warning(&video, "/choices",
              "every way through the live stream leads back before its end, so it is never watched to "
              "its end: give one option of the loop -1 (on to the next frame) or -2 (the end)");
  }

  // Whether a player can reach the end of the stream from its first frame, as the player
  // walks it: a frame with options goes where an option jumps (-1: the next frame, -2: the
  // end), any other frame to the next; past the last frame the stream ends.
  static bool CanEnd(const VideoFrames& live) {
    const auto frames = static_cast<std::int32_t>(live.Frames.size());
    std::map<std::int32_t, const VideoFrameChoices*> offered;  // the first entry with options wins
    for (const auto& entry : live.Choices)
      if (!entry.Choices.empty()) offered.emplace(entry.FrameNumber, &entry);
    std::vector<bool> seen(static_cast<std::size_t>(frames), false);
    std::vector<std::int32_t> work = {0};
    while (!work.empty()) {
      const std::int32_t frame = work.back();
      work.pop_back();
      if (frame >= frames) return true;
      if (frame < 0 || seen[static_cast<std::size_t>(frame)]) continue;
      seen[static_cast<std::size_t>(frame)] = true;
      const auto it = offered.find(frame);
      if (it == offered.end()) {
        work.push_back(frame + 1);
        continue;
      }
      for (const auto& option : it->second->Choices) {
        if (option.GoToFrame == -2) return true;
        work.push_back(option.GoToFrame == -1 ? frame + 1 : option.GoToFrame);
      }
    }
    return false;
  }

  // ----- the phone's own pictures and sounds -----

  // The phone finds its wallpaper (images/wallpaper.png), its interface pictures
  // (images/ui/NAME.png) and its sounds (sounds/) by name, and leaves out one it cannot use;
  // here the author learns why. The sounds the story's records name were checked with them.
  void CheckShellFiles() {
    namespace fs = std::filesystem;
    std::set<fs::path> named;
    for (const auto* list : {&story_.videoLibrary.Videos, &story_.liveStreamLibrary.Lives})
      for (const VideoFrames* video : *list) {
        named.insert(fs::path(video->Sound).lexically_normal());
        for (const auto& effect : video->SoundEffects) named.insert(fs::path(effect.Sound).lexically_normal());
      }
    const auto files = [&](const char* folder, std::initializer_list<std::string_view> extensions) {
      std::vector<std::string> found;
      std::error_code error;
      for (fs::directory_iterator it(story_.root / folder, error), end; !error && it != end; it.increment(error)) {
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file(error) &&
            std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
          found.push_back(std::string(folder) + "/" + it->path().filename().string());
      }
      std::sort(found.begin(), found.end());
      return found;
    };
    std::vector<std::string> pictures = files("images/ui", {".png"});
    std::error_code missing;
    if (fs::is_regular_file(story_.root / "images/wallpaper.png", missing))
      pictures.insert(pictures.begin(), "images/wallpaper.png");
    for (const std::string& picture : pictures)
      if (const PictureCheck check = CheckPicture(story_.root / picture); !check.header)
        report_.warnings.push_back({picture, "", check.problem + "; the phone leaves the picture out"});
    for (const std::string& sound : files("sounds", {".wav", ".ogg"})) {
      if (named.contains((story_.root / sound).lexically_normal())) continue;
      if (const std::string problem = CheckSound(story_.root / sound); !problem.empty())
        report_.warnings.push_back({sound, "", problem + "; the phone stays silent instead"});
    }
  }

  // ----- texts and translations -----

  // The shape of every field (no empty line, no line break at the end) and, when the text
  // is shown, a translation for every language.
  void CheckText(const void* record, const AuthoredText& text, bool needsTranslation,
                 std::string_view base = "") {
    if (errorsOnly_) return;  // it finds warnings only
    for (const auto& [key, field] : FieldsOf(text)) CheckShape(record, std::string(base) + "/" + std::string(key), field);
    if (!needsTranslation || IsBlank(text.english)) return;
    for (std::size_t i = 0; i < kTranslations.size(); ++i)
      if (!IsBlank(text.translations[i])) {
        translated_.insert(kTranslations[i].language);
      } else {
        MissingTranslation(kTranslations[i].language,
                           [&] { return PlaceOf(record, std::string(base) + "/" + std::string(kTranslations[i].key)); });
      }
  }

  void CheckShape(const void* record, const std::string& suffix, std::string_view text) {
    if (IsBlank(text)) return;
    if (const std::string warning = LengthWarning(text); !warning.empty())
      Warning(record, suffix, warning);
    const auto lines = TextUtility::SplitLines(text);
    if (lines.size() > 1 && lines.back().empty())
      Warning(record, suffix, "the text ends with a line break");
    else if (std::any_of(lines.begin(), lines.end(), [](auto line) { return IsBlank(line); }))
      Warning(record, suffix, "the text has an empty line");
  }

  // The English text is the one every language falls back to and the one that decides
  // whether there is a text at all.
  void WarnEnglishMissing(const void* record, const AuthoredText& text, std::string_view what) {
    if (IsBlank(text.english) &&
        std::any_of(text.translations.begin(), text.translations.end(), [](auto t) { return !IsBlank(t); }))
      Warning(record, "/" + std::string(text.englishKey),
              "the English text is empty, so no language shows this " + std::string(what));
  }

  // A text without a translation into `language`, at the place `placeOf` writes out when the
  // report lists them.
  template <typename PlaceOf>
  void MissingTranslation(Language language, const PlaceOf& placeOf) {
    ++missing_[language];
    if (!listMissing_) return;
    ContentPlace place = placeOf();
    report_.missingTranslations.push_back(
        {std::move(place.file), std::move(place.place),
         "no " + std::string(LanguageName(language)) + " translation"});
  }

  void CheckNodeText(const DSDialogueSO& node) {
    const AuthoredText text = TextOf(node, "text", node.Text);
    // Lines that only name an emoji read the same in every language.
    const auto lines = TextUtility::SplitLines(node.Text);
    const bool onlyEmoji = std::all_of(lines.begin(), lines.end(), [](auto l) { return IsEmoji(l); });
    CheckText(&node, text, !onlyEmoji);
    WarnEnglishMissing(&node, text, "node's text");
    const auto fields = FieldsOf(text);
    // Each missing emoji once per node, at the first field that shows it.
    std::set<std::string_view> reported;
    for (const auto& [key, field] : fields) {
      if (key != "text" && IsBlank(field)) continue;
      for (const auto line : TextUtility::SplitLines(field))
        if (IsEmoji(line) && !story_.emojiLibrary.FindTemplate(line) && reported.insert(line).second)
          Error(&node, "/" + std::string(key),
                "no art for emoji " + Quoted(line) + " in the emoji list");
    }
  }

  void CheckReply(const DSDialogueChoiceData& choice, bool carriesPlayerPhoto) {
    if (!IsEmoji(choice.Text)) {
      CheckText(&choice, TextOf(choice, "text", choice.Text), true);
      if (carriesPlayerPhoto)
        Warning(&choice, "/text",
                "a reply that sends a player photo shows the photo only when it reads \"Emoji Photo\"");
      return;
    }
    CheckText(&choice, TextOf(choice, "text", choice.Text), false);
    const EmojiLibrary& emoji = story_.emojiLibrary;
    if (!emoji.FindPreview(choice.Text))
      Error(&choice, "/text", "no preview for emoji " + Quoted(choice.Text) + " in the emoji list");
    const bool showsPhoto = carriesPlayerPhoto && choice.Text == "Emoji Photo";
    if (!showsPhoto && !emoji.FindTemplate(choice.Text))
      Error(&choice, "/text", "no art for emoji " + Quoted(choice.Text) + " in the emoji list");
    if (carriesPlayerPhoto && !showsPhoto)
      Warning(&choice, "/text",
              "a reply that sends a player photo shows the photo only when it reads \"Emoji Photo\"");
    // The player's message carries the reply in the player's language, and the bubble finds
    // its emoji by that text.
    const AuthoredText text = TextOf(choice, "text", choice.Text);
    for (std::size_t i = 0; i < kTranslations.size(); ++i)
      if (!IsBlank(text.translations[i]) && text.translations[i] != choice.Text)
        Warning(&choice, "/" + std::string(kTranslations[i].key),
                "an emoji reply needs no translation: this one shows no emoji");
  }

  void SummariseTranslations() {
    for (const LanguageRow& row : kTranslations) {
      const Language language = row.language;
      const auto it = missing_.find(language);
      if (it == missing_.end()) continue;
      const int count = it->second;
      report_.warnings.push_back(
          {"", "",
           std::to_string(count) + (count == 1 ? " text has no " : " texts have no ") +
               std::string(LanguageName(language)) + " translation"});
    }
  }

  // ----- interface texts -----

  void CheckUi() {
    if (!draft_.hasUiFile) return;  // the loader warned once about the missing file
    const UiTexts& ui = story_.ui;
    const auto uiIssue = [](std::string place, std::string message) {
      return ContentIssue{"ui.json", std::move(place), std::move(message)};
    };
    // The engine has its own text for every key; the story's only replace them, so a key
    // the interface never shows is a typo that would silently change nothing.
    for (const auto& [key, label] : ui.labels) {
      const std::string base = JsonPointer("/labels", key);
      if (!InterfaceTexts::IsKnownKey(key))
        report_.warnings.push_back(
            uiIssue(base, "no view shows the label " + Quoted(key) + "; it changes nothing"));
      else if (IsBlank(label.Text))
        report_.warnings.push_back(uiIssue(base + "/text", "the label has no English text"));
      const AuthoredText authored = TextOf(label, "text", label.Text);
      for (const auto& [field, text] : FieldsOf(authored)) {
        const auto lines = TextUtility::SplitLines(text);
        if (!IsBlank(text) && lines.size() > 1 && lines.back().empty())
          report_.warnings.push_back(
              uiIssue(base + "/" + std::string(field), "the text ends with a line break"));
        if (const std::string warning = LengthWarning(text); !warning.empty())
          report_.warnings.push_back(uiIssue(base + "/" + std::string(field), warning));
      }
      if (IsBlank(label.Text)) continue;
      for (std::size_t i = 0; i < kTranslations.size(); ++i)
        if (!IsBlank(authored.translations[i])) translated_.insert(kTranslations[i].language);
        else
          MissingTranslation(kTranslations[i].language, [&] {
            return ContentPlace{"ui.json", base + "/" + std::string(kTranslations[i].key)};
          });
    }

    // The engine shows these words in English whatever the language: a story translated into
    // a language should give them in it too. One warning names every such key left unset.
    std::string unsetKeys;
    std::set<Language> unsetLanguages;
    for (const InterfaceTexts::Entry& entry : InterfaceTexts::Defaults()) {
      if (!InterfaceTexts::IsUntranslated(entry.key)) continue;
      const auto label = ui.labels.find(std::string(entry.key));
      const AuthoredText authored =
          label == ui.labels.end() ? AuthoredText{} : TextOf(label->second, "text", label->second.Text);
      bool unset = false;
      for (std::size_t i = 0; i < kTranslations.size(); ++i)
        if (translated_.contains(kTranslations[i].language) && IsBlank(authored.translations[i]))
          unset = true, unsetLanguages.insert(kTranslations[i].language);
      if (unset) unsetKeys += (unsetKeys.empty() ? "" : ", ") + Quoted(std::string(entry.key));
    }
    if (!unsetKeys.empty()) {
      std::string languages;
      for (const Language language : unsetLanguages)
        languages += (languages.empty() ? "" : ", ") + std::string(LanguageName(language));
      report_.warnings.push_back(uiIssue("/labels", "the story is translated into " + languages +
                                                        ", where these labels keep the engine's English: " +
                                                        unsetKeys));
    }

    using Field = std::string DelayTextGroup::*;
    static constexpr std::array<std::pair<std::string_view, Field>, 8> kSkipTexts = {{
        {"nextMorning", &DelayTextGroup::NextMorning},
        {"nextDay", &DelayTextGroup::NextDay},
        {"nextEvening", &DelayTextGroup::NextEvening},
        {"hoursLater", &DelayTextGroup::HoursLater},
        {"oneHourLater", &DelayTextGroup::OneHourLater},
        {"minutesLater", &DelayTextGroup::MinutesLater},
        {"oneMinuteLater", &DelayTextGroup::OneMinuteLater},
        {"someTimeLater", &DelayTextGroup::SomeTimeLater},
    }};
    // Not a structured binding: clang before 16 cannot capture one in the lambda below.
    for (const auto& skip : kSkipTexts) {
      const Field field = skip.second;
      // A text the story leaves out is the engine's, in every language.
      if (IsBlank(ui.English.*field)) continue;
      for (const LanguageRow& row : kTranslations)
        if (IsBlank(ui.TimeSkips(row.language).*field))
          MissingTranslation(row.language, [&] {
            return ContentPlace{"ui.json", "/timeSkips/" + std::string(row.key) + "/" + std::string(skip.first)};
          });
    }
  }

  // ----- ordering -----

  // Issues file by file: the folder, story.json, the graphs by name, ui.json; in the order
  // they were found within a file. They come in long runs of one file (a story of many
  // nodes has hundreds of thousands), so each run is filed whole instead of sorting them all.
  static void SortByFile(std::vector<ContentIssue>& issues) {
    const auto rank = [](const std::string& file) {
      if (file.empty()) return std::pair<int, std::string_view>{0, ""};
      if (file == "story.json") return std::pair<int, std::string_view>{1, ""};
      if (file == "ui.json") return std::pair<int, std::string_view>{3, ""};
      return std::pair<int, std::string_view>{2, file};
    };
    const auto before = [&](const ContentIssue& a, const ContentIssue& b) { return rank(a.file) < rank(b.file); };
    if (std::is_sorted(issues.begin(), issues.end(), before)) return;
    std::map<std::pair<int, std::string>, std::vector<ContentIssue>> byFile;
    for (auto run = issues.begin(); run != issues.end();) {
      const auto end = std::find_if(run, issues.end(), [&](const ContentIssue& issue) { return issue.file != run->file; });
      const auto [order, file] = rank(run->file);
      std::vector<ContentIssue>& filed = byFile[{order, std::string(file)}];
      filed.insert(filed.end(), std::make_move_iterator(run), std::make_move_iterator(end));
      run = end;
    }
    issues.clear();
    for (auto& [file, filed] : byFile)
      issues.insert(issues.end(), std::make_move_iterator(filed.begin()), std::make_move_iterator(filed.end()));
  }

  const StoryDraft& draft_;
  const Story& story_;
  CheckReport report_;
  std::set<const DSDialogueSO*> grouped_;
  std::optional<ConditionsMet> met_;  // for the warnings only
  std::map<Language, int> missing_;
  std::set<Language> translated_;  // languages some text of the story is translated into
  const bool errorsOnly_;
  const bool listMissing_;
};

}  // namespace

CheckReport CheckStoryDraft(const StoryDraft& draft, MissingTranslations missing) {
  CheckReport report = Checker(draft, false, missing).Run();
  for (auto* issues : {&report.errors, &report.warnings, &report.missingTranslations}) draft.Locate(*issues);
  return report;
}

std::vector<ContentIssue> StoryDraftErrors(const StoryDraft& draft) {
  std::vector<ContentIssue> errors = Checker(draft, true).Run().errors;
  draft.Locate(errors);
  return errors;
}

CheckReport CheckStory(const std::filesystem::path& folder, MissingTranslations missing) {
  return CheckStoryDraft(LoadStoryDraft(folder), missing);
}

}  // namespace pl
