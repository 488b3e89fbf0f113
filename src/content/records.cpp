// Initialisers and name listings of the dialogue graph records.
#include "content/records.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace pl {

// Maps attachments, node types and asset kinds to conditions and names, and fills and queries the
// dialogue graph records. A graph is first initialised, then given its nodes, then indexed; Index
// derives lookup tables from the list of ungrouped nodes. FindListed and AttachedGraphs use those
// tables when Indexed holds and otherwise walk the list, with the same result either way. The
// tables store places in the list, not pointers, so they are valid just for the list they were
// made from.
BranchCondition BranchConditionOf(const ContentAsset* attachment) {
  if (!attachment) return BranchCondition::Never;
  switch (attachment->Kind()) {
    case AssetKind::Trigger: return BranchCondition::Flag;
    case AssetKind::Chapter: return BranchCondition::Chapter;
    case AssetKind::Actor: return BranchCondition::Contact;
    case AssetKind::Photo: return BranchCondition::Photo;
    case AssetKind::VideoFrames: return BranchCondition::Video;
    case AssetKind::DialogueGroup:
    case AssetKind::DialogueNode:
    case AssetKind::DialogueGraph:
    case AssetKind::PhotoGroup:
    case AssetKind::PlayerPhoto:
    case AssetKind::TimeSkip:
    case AssetKind::EmojiLibrary: return BranchCondition::Never;
  }
  return BranchCondition::Never;
}

std::string_view DialogueTypeName(DSDialogueType type) {
  switch (type) {
    case DSDialogueType::SingleChoice: return "SingleChoice";
    case DSDialogueType::MultipleChoice: return "MultipleChoice";
    case DSDialogueType::BranchChoice: return "BranchChoice";
    case DSDialogueType::Relationship: return "Relationship";
  }
  // Reached by a value outside the enumerators, which the fixed std::int32_t base type permits.
  return "";
}

// These strings are separate from the enumerator names and sometimes differ, as with TimeSkip and
// "AttachmentDelay", so renaming an enumerator leaves the log text unchanged.
std::string_view ContentAsset::KindName() const {
  switch (Kind()) {
    case AssetKind::DialogueGroup: return "DSDialogueGroupSO";
    case AssetKind::DialogueNode: return "DSDialogueSO";
    case AssetKind::DialogueGraph: return "DSDialogueContainerSO";
    case AssetKind::Actor: return "Actor";
    case AssetKind::Chapter: return "Chapter";
    case AssetKind::Photo: return "Photo";
    case AssetKind::PhotoGroup: return "PhotoGroup";
    case AssetKind::PlayerPhoto: return "PhotoFromPlayer";
    case AssetKind::VideoFrames: return "VideoFrames";
    case AssetKind::TimeSkip: return "AttachmentDelay";
    case AssetKind::Trigger: return "Trigger";
    case AssetKind::EmojiLibrary: return "EmojiLibrary";
  }
  return "ContentAsset";
}

// The strings and choices are taken by value and moved into place, while the attachment is kept as
// a bare pointer and not owned. The asset name and Place are not touched here and have to be set
// separately.
void DSDialogueSO::Initialize(std::string dialogueName, std::string text, std::string ru,
                              std::string fr, std::string de, std::string pt, std::string sp,
                              std::vector<DSDialogueChoiceData> choices,
                              DSDialogueType dialogueType, bool isStartingDialogue,
                              const ContentAsset* attachment) {
  DialogueName = std::move(dialogueName);
  Text = std::move(text);
  Russian = std::move(ru);
  French = std::move(fr);
  German = std::move(de);
  Portuguese = std::move(pt);
  Spanish = std::move(sp);
  Choices = std::move(choices);
  Attachment = attachment;
  DialogueType = dialogueType;
  IsStartingDialogue = isStartingDialogue;
}

void DSDialogueContainerSO::Initialize(std::string fileName) {
  FileName = std::move(fileName);
  // With ParentStart empty, Indexed is false even for an empty list, which needs one entry there.
  // Lookups therefore walk the list until Index runs.
  DialogueGroups = {};
  UngroupedDialogues = {};
  ParentStart = {};
  ParentList = {};
  NameSlots = {};
  GraphAttachedAt = {};
}

// Sorts the links by child with a counting sort, then hashes the names. For nodes 0, 1, 2 with
// links 0 to 1, 0 to 2 and 1 to 2, the pairs are (1,0), (2,0), (2,1); ParentStart becomes 0, 0, 1,
// 3 and ParentList 0, 0, 1, so the parents of node 2 are 0 and 1.
void DSDialogueContainerSO::Index() {
  const std::vector<const DSDialogueSO*>& listed = UngroupedDialogues;
  // (child, parent) by place, in the order of the parents; then placed child by child.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> leads;
  leads.reserve(listed.size() + listed.size() / 2);
  for (std::uint32_t parent = 0; parent < listed.size(); ++parent) {
    const std::vector<DSDialogueChoiceData>& choices = listed[parent]->Choices;
    for (auto choice = choices.begin(); choice != choices.end(); ++choice) {
      const DSDialogueSO* next = choice->NextDialogue;
      // A grouped node's Place counts within its group's list, so it may be out of range here or
      // match another node's place. The range test must precede the lookup, and the pointer
      // comparison settles identity.
      if (!next || next->Place >= listed.size() || listed[next->Place] != next) continue;
      // Two choices to the same node make it one parent.
      const auto sameNext = [next](const DSDialogueChoiceData& earlier) { return earlier.NextDialogue == next; };
      if (std::any_of(choices.begin(), choice, sameNext)) continue;
      leads.emplace_back(next->Place, parent);
    }
  }
  ParentStart.assign(listed.size() + 1, 0);
  // Counting one entry ahead lets the running sum below turn each count into the start of its
  // child's range, with the total in the last entry.
  for (const auto& [child, parent] : leads) ++ParentStart[child + 1];
  for (std::size_t i = 1; i < ParentStart.size(); ++i) ParentStart[i] += ParentStart[i - 1];
  ParentList.resize(leads.size());
  // The write positions advance in a copy, since ParentStart must keep the starts. Pairs are
  // placed in parent order, so each child's parents stay in list order.
  std::vector<std::uint32_t> cursor(ParentStart.begin(), ParentStart.end() - 1);
  for (const auto& [child, parent] : leads) ParentList[cursor[child]++] = parent;

  // Doubling keeps the size a power of two, as the mask in NameSlotOf requires, and at least twice
  // the node count, so a probe always meets an empty slot. Twenty nodes need 40 slots and get 64.
  std::size_t slots = 16;
  while (slots < 2 * listed.size()) slots *= 2;
  // The table must have its final size and be zeroed before the first NameSlotOf call, which takes
  // its mask from the size and stops at 0.
  NameSlots.assign(slots, 0);
  GraphAttachedAt.clear();
  for (std::uint32_t place = 0; place < listed.size(); ++place) {
    std::uint32_t& slot = NameSlots[NameSlotOf(listed[place]->assetName)];
    if (slot == 0) slot = place + 1;  // the first of a name is the one found
    if (AssetAs<DSDialogueContainerSO>(listed[place]->Attachment)) GraphAttachedAt.push_back(place);
  }
}

// Probes linearly from the hash and wraps at the end: with 16 slots, a name whose slot 15 is taken
// by another goes on to slot 0. NameSlots must not be empty, so callers first check Indexed or
// size the table.
std::size_t DSDialogueContainerSO::NameSlotOf(std::string_view name) const {
  const std::size_t mask = NameSlots.size() - 1;
  for (std::size_t slot = std::hash<std::string_view>{}(name) & mask;; slot = (slot + 1) & mask)
    if (NameSlots[slot] == 0 || UngroupedDialogues[NameSlots[slot] - 1]->assetName == name) return slot;
}

const DSDialogueSO* DSDialogueContainerSO::FindListed(std::string_view name) const {
  // Indexed compares only sizes. After a change that keeps the node count, such as a swapped or
  // renamed node, Index has to run again before lookups.
  if (!Indexed()) {
    for (const DSDialogueSO* node : UngroupedDialogues)
      if (node->assetName == name) return node;
    return nullptr;
  }
  const std::uint32_t held = NameSlots[NameSlotOf(name)];
  return held == 0 ? nullptr : UngroupedDialogues[held - 1];
}

std::vector<const DSDialogueContainerSO*> DSDialogueContainerSO::AttachedGraphs() const {
  std::vector<const DSDialogueContainerSO*> attached;
  const auto add = [&](const DSDialogueSO* node) {
    // AssetAs gives null for a missing attachment or one of another kind, so the walk over
    // unindexed nodes needs no test of its own.
    if (const auto* graph = AssetAs<DSDialogueContainerSO>(node->Attachment)) attached.push_back(graph);
  };
  if (Indexed())
    for (const std::uint32_t place : GraphAttachedAt) add(UngroupedDialogues[place]);
  else
    for (const DSDialogueSO* node : UngroupedDialogues) add(node);
  return attached;
}

std::vector<std::string> DSDialogueContainerSO::GetDialogueGroupNames() const {
  std::vector<std::string> names;
  for (const auto& pair : DialogueGroups) names.push_back(pair.Key->GroupName);
  return names;
}

namespace {
// Collects DialogueName, not the asset name that FindListed searches by, so these names are not
// keys for that lookup.
std::vector<std::string> NamesOf(const std::vector<const DSDialogueSO*>& nodes, bool startingOnly) {
  std::vector<std::string> names;
  for (const DSDialogueSO* node : nodes)
    if (!startingOnly || node->IsStartingDialogue) names.push_back(node->DialogueName);
  return names;
}
}  // namespace

std::vector<std::string> DSDialogueContainerSO::GetGroupedDialogueNames(
    const DSDialogueGroupSO* dialogueGroup, bool startingDialoguesOnly) const {
  return NamesOf(DialogueGroups.At(dialogueGroup), startingDialoguesOnly);
}

std::vector<std::string> DSDialogueContainerSO::GetUngroupedDialogueNames(
    bool startingDialoguesOnly) const {
  return NamesOf(UngroupedDialogues, startingDialoguesOnly);
}

// Searches only the reply-button pictures; FindTemplate searches the bubble artwork, and neither
// falls back to the other. The pointer returned is into the vector and lasts until that vector
// changes.
const NamedImage* EmojiLibrary::FindPreview(std::string_view name) const { return FindNamed(Preview, name); }

const NamedImage* EmojiLibrary::FindTemplate(std::string_view name) const { return FindNamed(Templates, name); }

}  // namespace pl
