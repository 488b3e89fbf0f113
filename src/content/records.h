// The story's read-only records: dialogue graphs and the assets they send.
//
// Sections: ContentAsset · dialogue graph (DSDialogue*) · story assets · emoji.
// Records are made by the story loader, never changed afterwards, and referred to by pointer
// identity. Image and sound fields hold the path of the file (empty: none).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/serializable_dictionary.h"

namespace pl {

using ImagePath = std::string;
using SoundPath = std::string;

// What a record is. Code that treats the kinds differently switches over Kind() and names
// every kind (the build turns a kind left out of a switch into an error), so a new kind is
// handled everywhere it matters or does not compile.
enum class AssetKind {
  DialogueGroup, DialogueNode, DialogueGraph, Actor, Chapter, Photo, PhotoGroup, PlayerPhoto,
  VideoFrames, TimeSkip, Trigger, EmojiLibrary,
};

// Every record has an asset name, the name it is stored under.
struct ContentAsset {
  std::string assetName;
  virtual ~ContentAsset() = default;
  virtual AssetKind Kind() const = 0;
  // The kind's class name, as the conversation's log lines print it.
  std::string_view KindName() const;
};

// The record as its own type when it is of that kind, else null (`Asset::kKind` names it).
template <typename Asset>
const Asset* AssetAs(const ContentAsset* asset) {
  return asset && asset->Kind() == Asset::kKind ? static_cast<const Asset*>(asset) : nullptr;
}

// What a BranchChoice node waits for, by its attachment: a flag set, a chapter or contact
// opened, a photo received, a video received or its live stream watched to the end. Any other
// attachment, or none, never holds (the checker reports a branch on one).
enum class BranchCondition { Flag, Chapter, Contact, Photo, Video, Never };
BranchCondition BranchConditionOf(const ContentAsset* attachment);

// The first of `records` (held by value) whose asset name is `assetName`, or null.
template <typename Records>
const typename Records::value_type* FindNamed(const Records& records, std::string_view assetName) {
  for (const auto& record : records)
    if (record.assetName == assetName) return &record;
  return nullptr;
}

// The base of the records that progress remembers by Id.
struct BaseAsset : ContentAsset {
  std::string Id;
};

// ----- dialogue graph -----

struct DSDialogueSO;

enum class DSDialogueType : std::int32_t {
  SingleChoice = 0,
  MultipleChoice = 1,
  BranchChoice = 2,
  Relationship = 3,
};
// The type's name as graph files write it ("SingleChoice", ...).
std::string_view DialogueTypeName(DSDialogueType type);

// Where an option leads and its English text, which a restore reads of every question's
// options, come first, side by side.
struct DSDialogueChoiceData {
  const DSDialogueSO* NextDialogue = nullptr;
  std::string Text;
  std::string Russian, French, German, Portuguese, Spanish;
};

struct DSDialogueGroupSO : ContentAsset {
  std::string GroupName;
  void Initialize(std::string groupName) { GroupName = std::move(groupName); }
  static constexpr AssetKind kKind = AssetKind::DialogueGroup;
  AssetKind Kind() const override { return kKind; }
};

// A restore reads thousands of nodes, of each the members up to DialogueName: they come
// first, and a node starts a cache line, so that they take two lines of memory (three for a
// question, whose name is read too).
struct alignas(64) DSDialogueSO : ContentAsset {
  DSDialogueType DialogueType = DSDialogueType::SingleChoice;
  // Its place in the list of its graph that the loader read it from (a graph's
  // UngroupedDialogues, or a group's list).
  std::uint32_t Place = 0;
  const ContentAsset* Attachment = nullptr;
  bool IsStartingDialogue = false;
  std::vector<DSDialogueChoiceData> Choices;
  std::string Text;
  std::string DialogueName;
  std::string Russian, French, German, Portuguese, Spanish;

  void Initialize(std::string dialogueName, std::string text, std::string ru, std::string fr,
                  std::string de, std::string pt, std::string sp,
                  std::vector<DSDialogueChoiceData> choices, DSDialogueType dialogueType,
                  bool isStartingDialogue, const ContentAsset* attachment);
  static constexpr AssetKind kKind = AssetKind::DialogueNode;
  AssetKind Kind() const override { return kKind; }
};

struct DSDialogueContainerSO : ContentAsset {
  std::string FileName;
  SerializableDictionary<const DSDialogueGroupSO*, std::vector<const DSDialogueSO*>> DialogueGroups;
  std::vector<const DSDialogueSO*> UngroupedDialogues;
  // Tables over UngroupedDialogues, so that a restore reads only what it needs of a long
  // graph, made by Index (the story loader calls it once every reference is resolved); empty
  // until then, and stories made in code may go without them:
  // - the nodes leading to each node: the parents of UngroupedDialogues[i] are
  //   UngroupedDialogues[p] for each p of ParentList from ParentStart[i] up to
  //   ParentStart[i + 1], in the order of the list, each once;
  // - the nodes by asset name: open addressing by the name's hash, each slot 1 + the place of
  //   the first node of that name, or 0; a power of two in size, at most half full;
  // - the places of the nodes whose attachment is a graph, in list order.
  std::vector<std::uint32_t> ParentStart;
  std::vector<std::uint32_t> ParentList;
  std::vector<std::uint32_t> NameSlots;
  std::vector<std::uint32_t> GraphAttachedAt;

  void Initialize(std::string fileName);
  // Fills the tables from UngroupedDialogues, whose nodes' Place must be their place in it. A
  // choice to a node not in the list (grouped, or elsewhere) is left out.
  void Index();
  // Whether the tables are made for the list as it is.
  bool Indexed() const { return ParentStart.size() == UngroupedDialogues.size() + 1; }
  // The first node of UngroupedDialogues whose asset name is `name`, or null.
  const DSDialogueSO* FindListed(std::string_view name) const;
  // The graphs attached to the nodes of UngroupedDialogues, in list order, repeats kept.
  std::vector<const DSDialogueContainerSO*> AttachedGraphs() const;
  std::vector<std::string> GetDialogueGroupNames() const;
  // The group must be a key of DialogueGroups (std::out_of_range otherwise).
  std::vector<std::string> GetGroupedDialogueNames(const DSDialogueGroupSO* dialogueGroup,
                                                   bool startingDialoguesOnly) const;
  std::vector<std::string> GetUngroupedDialogueNames(bool startingDialoguesOnly) const;
  static constexpr AssetKind kKind = AssetKind::DialogueGraph;
  AssetKind Kind() const override { return kKind; }

 private:
  // The slot of NameSlots holding `name`, or the empty one where it would go.
  std::size_t NameSlotOf(std::string_view name) const;
};

// ----- story assets -----

struct Actor : BaseAsset {
  std::string Name;  // English, and the fallback of a blank translation
  std::string Russian, French, German, Portuguese, Spanish;  // Name in the other languages
  ImagePath Avatar;
  ImagePath AvatarRound;
  bool Default = false;
  const DSDialogueContainerSO* EntryDialogue = nullptr;
  static constexpr AssetKind kKind = AssetKind::Actor;
  AssetKind Kind() const override { return kKind; }
};

struct Chapter : BaseAsset {
  std::string Number;
  std::string Name;  // English, and the fallback of a blank translation
  std::string Russian, French, German, Portuguese, Spanish;  // Name in the other languages
  ImagePath Icon;
  bool Default = false;
  static constexpr AssetKind kKind = AssetKind::Chapter;
  AssetKind Kind() const override { return kKind; }
};

struct Photo : BaseAsset {
  ImagePath Image;
  ImagePath Preview;
  bool Landscape = false;  // an authoring mark; nothing reads it
  bool Default = false;
  static constexpr AssetKind kKind = AssetKind::Photo;
  AssetKind Kind() const override { return kKind; }
};

struct PhotoGroup : ContentAsset {
  const Photo* Photo1 = nullptr;
  const Photo* Photo2 = nullptr;
  static constexpr AssetKind kKind = AssetKind::PhotoGroup;
  AssetKind Kind() const override { return kKind; }
};

struct PhotoFromPlayer : ContentAsset {
  const ::pl::Photo* Photo = nullptr;
  static constexpr AssetKind kKind = AssetKind::PlayerPhoto;
  AssetKind Kind() const override { return kKind; }
};

struct VideoSubtitle {
  std::int32_t FrameNumber = 0;
  std::string Message;
  std::string Russian, French, German, Portuguese, Spanish;
};

struct VideoSoundEffect {
  std::int32_t FrameNumber = 0;
  SoundPath Sound;
  float Volume = 0.5f;
};

struct VideoChoice {
  std::string Russian;
  std::string Message;
  std::string French, German, Portuguese, Spanish;
  std::int32_t GoToFrame = 0;  // a frame, -1: the next frame in order, -2: end the stream
};

struct VideoFrameChoices {
  std::int32_t FrameNumber = 0;
  std::vector<VideoChoice> Choices;
};

// A frame video or a live stream: which one depends only on the library that lists it.
struct VideoFrames : BaseAsset {
  ImagePath Preview;
  std::vector<ImagePath> Frames;
  bool HasIntermediateFrames = true;
  float Speed = 4.4f;
  float WaitTime = 0.15f;
  float WaitOddFrameTime = 1.0f;
  SoundPath Sound;
  float StartVolume = 0.5f;
  float EndVolume = 0.5f;
  bool ResetOnReplay = false;
  float ResetToTime = 0.0f;
  std::vector<VideoSoundEffect> SoundEffects;
  bool PlayEffectsOnce = false;
  std::vector<VideoSubtitle> Subtitles;
  std::vector<VideoFrameChoices> Choices;
  // What the bubble and the gallery tile show: the preview, else the first frame.
  const ImagePath& ShownPreview() const { return Preview.empty() && !Frames.empty() ? Frames.front() : Preview; }
  static constexpr AssetKind kKind = AssetKind::VideoFrames;
  AssetKind Kind() const override { return kKind; }
};

enum class NextDayTime : std::int32_t { None = 0, NextMorning = 1, NextDay = 2, NextEvening = 3 };

struct AttachmentDelay : ContentAsset {
  std::int32_t Hours = 0;
  std::int32_t Minutes = 0;
  NextDayTime NextDay = NextDayTime::None;
  static constexpr AssetKind kKind = AssetKind::TimeSkip;
  AssetKind Kind() const override { return kKind; }
};

struct Trigger : BaseAsset {
  std::string Description;  // an authoring note; nothing reads it
  static constexpr AssetKind kKind = AssetKind::Trigger;
  AssetKind Kind() const override { return kKind; }
};

// ----- emoji -----

// A named picture: the asset name is the text a reply or message carries ("Emoji Smile").
struct NamedImage {
  std::string assetName;
  ImagePath path;
};

struct EmojiLibrary : ContentAsset {
  std::vector<NamedImage> Preview;    // pictures on reply buttons
  std::vector<NamedImage> Templates;  // the artwork of emoji bubbles
  const NamedImage* FindPreview(std::string_view name) const;
  const NamedImage* FindTemplate(std::string_view name) const;
  static constexpr AssetKind kKind = AssetKind::EmojiLibrary;
  AssetKind Kind() const override { return kKind; }
};

}  // namespace pl
