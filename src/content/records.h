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

// Every record has an asset name, the name it is stored under.
struct ContentAsset {
  std::string assetName;
  virtual ~ContentAsset() = default;
  // The kind's class name, as the conversation's log lines print it.
  virtual std::string_view KindName() const = 0;
};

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

struct DSDialogueChoiceData {
  std::string Text;
  std::string Russian, French, German, Portuguese, Spanish;
  const DSDialogueSO* NextDialogue = nullptr;
};

struct DSDialogueGroupSO : ContentAsset {
  std::string GroupName;
  void Initialize(std::string groupName) { GroupName = std::move(groupName); }
  std::string_view KindName() const override { return "DSDialogueGroupSO"; }
};

struct DSDialogueSO : ContentAsset {
  std::string DialogueName;
  std::string Text;
  std::string Russian, French, German, Portuguese, Spanish;
  std::vector<DSDialogueChoiceData> Choices;
  DSDialogueType DialogueType = DSDialogueType::SingleChoice;
  bool IsStartingDialogue = false;
  const ContentAsset* Attachment = nullptr;

  void Initialize(std::string dialogueName, std::string text, std::string ru, std::string fr,
                  std::string de, std::string pt, std::string sp,
                  std::vector<DSDialogueChoiceData> choices, DSDialogueType dialogueType,
                  bool isStartingDialogue, const ContentAsset* attachment);
  std::string_view KindName() const override { return "DSDialogueSO"; }
};

struct DSDialogueContainerSO : ContentAsset {
  std::string FileName;
  SerializableDictionary<const DSDialogueGroupSO*, std::vector<const DSDialogueSO*>> DialogueGroups;
  std::vector<const DSDialogueSO*> UngroupedDialogues;

  void Initialize(std::string fileName);
  std::vector<std::string> GetDialogueGroupNames() const;
  // The group must be a key of DialogueGroups (std::out_of_range otherwise).
  std::vector<std::string> GetGroupedDialogueNames(const DSDialogueGroupSO* dialogueGroup,
                                                   bool startingDialoguesOnly) const;
  std::vector<std::string> GetUngroupedDialogueNames(bool startingDialoguesOnly) const;
  std::string_view KindName() const override { return "DSDialogueContainerSO"; }
};

// ----- story assets -----

struct Actor : BaseAsset {
  std::string Name;
  ImagePath Avatar;
  ImagePath AvatarRound;
  bool Default = false;
  const DSDialogueContainerSO* EntryDialogue = nullptr;
  std::string_view KindName() const override { return "Actor"; }
};

struct Chapter : BaseAsset {
  std::string Number;
  std::string Name;
  ImagePath Icon;
  bool Default = false;
  std::string_view KindName() const override { return "Chapter"; }
};

struct Photo : BaseAsset {
  ImagePath Image;
  ImagePath Preview;
  bool Landscape = false;  // an authoring mark; nothing reads it
  bool Default = false;
  std::string_view KindName() const override { return "Photo"; }
};

struct PhotoGroup : ContentAsset {
  const Photo* Photo1 = nullptr;
  const Photo* Photo2 = nullptr;
  std::string_view KindName() const override { return "PhotoGroup"; }
};

struct PhotoFromPlayer : ContentAsset {
  const ::pl::Photo* Photo = nullptr;
  std::string_view KindName() const override { return "PhotoFromPlayer"; }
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
  std::string_view KindName() const override { return "VideoFrames"; }
};

enum class NextDayTime : std::int32_t { None = 0, NextMorning = 1, NextDay = 2, NextEvening = 3 };

struct AttachmentDelay : ContentAsset {
  std::int32_t Hours = 0;
  std::int32_t Minutes = 0;
  NextDayTime NextDay = NextDayTime::None;
  std::string_view KindName() const override { return "AttachmentDelay"; }
};

struct Trigger : BaseAsset {
  std::string Description;  // an authoring note; nothing reads it
  std::string_view KindName() const override { return "Trigger"; }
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
  std::string_view KindName() const override { return "EmojiLibrary"; }
};

}  // namespace pl
