// Stories made in code, and written out in the story format.
#include "support/story_builder.h"

#include <fstream>

#include "content/graph_writer.h"
#include "content/language.h"
#include "support/tiny_media.h"

namespace pl::testing {
namespace {

namespace fs = std::filesystem;

// Names a record just added and hands the same reference back, so a caller can add and name in one
// expression. The id is prefix plus asset: "mia" with "actor." becomes "actor.mia".
template <typename Record>
Record& Remember(Record& record, const std::string& asset, const std::string& idPrefix) {
  record.assetName = asset;
  record.Id = idPrefix + asset;
  return record;
}

// Changes only a first letter from a to z: "mia" becomes "Mia", while an empty text or one
// starting with any other character comes back as it was.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// ----- story.json -----

// The JSON of each record (Of), noting the files it names in `files`.
class ManifestWriter {
 public:
  // The writer keeps a reference, so `files` must outlive it.
  explicit ManifestWriter(StoryFiles& files) : files_(files) {}

  Json Of(const Actor& actor) {
    Json json = Names(actor);
    json["name"] = actor.Name;
    Translations(json, actor);
    Picture(json, "avatar", actor.Avatar);
    Picture(json, "avatarRound", actor.AvatarRound);
    Flag(json, "default", actor.Default);
    // A graph is named by its file name, the same key under which Files() stores it and Write()
    // names its file.
    if (actor.EntryDialogue) json["entryDialogue"] = actor.EntryDialogue->FileName;
    return json;
  }

  // Number and name are written even when they are 0 or empty; the other fields appear only when
  // set.
  Json Of(const Chapter& chapter) {
    Json json = Names(chapter);
    json["number"] = chapter.Number;
    json["name"] = chapter.Name;
    Translations(json, chapter);
    Picture(json, "icon", chapter.Icon);
    Flag(json, "default", chapter.Default);
    return json;
  }

  Json Of(const Photo& photo) {
    Json json = Names(photo);
    Picture(json, "image", photo.Image);
    // A preview equal to the image is left out, so the manifest does not name the same picture
    // twice for one photo.
    if (photo.Preview != photo.Image) Picture(json, "preview", photo.Preview);
    Flag(json, "landscape", photo.Landscape);
    Flag(json, "default", photo.Default);
    return json;
  }

  Json Of(const PhotoGroup& group) {
    Json json = Names(group);
    // Photos are referred to by asset name, not by id, and a null one leaves its key out.
    if (group.Photo1) json["photo1"] = group.Photo1->assetName;
    if (group.Photo2) json["photo2"] = group.Photo2->assetName;
    return json;
  }

  Json Of(const PhotoFromPlayer& sent) {
    Json json = Names(sent);
    if (sent.Photo) json["photo"] = sent.Photo->assetName;
    return json;
  }

  Json Of(const VideoFrames& video) {
    // A freshly made record supplies the default values. A field is written only when it differs
    // from them, so a changed default in VideoFrames needs no change here.
    const VideoFrames fresh;
    Json json = Names(video);
    Picture(json, "preview", video.Preview);
    // The list is written even when empty, unlike the effects, subtitles and choices below, whose
    // keys appear with their first entry.
    json["frames"] = Json::array();
    for (const ImagePath& frame : video.Frames) {
      json["frames"].push_back(frame);
      // Frames do not go through Picture, which would skip an empty path: every frame must keep
      // its place, because effects, subtitles and choices refer to frames by number.
      files_.pictures.push_back(frame);
    }
    Flag(json, "hasIntermediateFrames", video.HasIntermediateFrames, fresh.HasIntermediateFrames);
    Number(json, "speed", video.Speed, fresh.Speed);
    Number(json, "waitTime", video.WaitTime, fresh.WaitTime);
    Number(json, "waitOddFrameTime", video.WaitOddFrameTime, fresh.WaitOddFrameTime);
    Sound(json, "sound", video.Sound);
    Number(json, "startVolume", video.StartVolume, fresh.StartVolume);
    Number(json, "endVolume", video.EndVolume, fresh.EndVolume);
    Flag(json, "resetOnReplay", video.ResetOnReplay, fresh.ResetOnReplay);
    Number(json, "resetToTime", video.ResetToTime, fresh.ResetToTime);
    Flag(json, "playEffectsOnce", video.PlayEffectsOnce, fresh.PlayEffectsOnce);
    for (const VideoSoundEffect& effect : video.SoundEffects) {
      Json entry{{"frame", effect.FrameNumber}};
      Sound(entry, "sound", effect.Sound);
      entry["volume"] = effect.Volume;
      // push_back on a key that does not exist yet turns its null value into an array, so no empty
      // list is written.
      json["soundEffects"].push_back(std::move(entry));
    }
    for (const VideoSubtitle& subtitle : video.Subtitles) {
      Json entry{{"frame", subtitle.FrameNumber}, {"message", subtitle.Message}};
      Translations(entry, subtitle);
      json["subtitles"].push_back(std::move(entry));
    }
    for (const VideoFrameChoices& choices : video.Choices) {
      // The options are gathered first and then moved into one entry together with the frame at
      // which they are offered.
      Json options = Json::array();
      for (const VideoChoice& option : choices.Choices) {
        Json entry{{"message", option.Message}};
        Translations(entry, option);
        entry["goToFrame"] = option.GoToFrame;
        options.push_back(std::move(entry));
      }
      json["choices"].push_back(Json{{"frame", choices.FrameNumber}, {"options", std::move(options)}});
    }
    return json;
  }

  Json Of(const AttachmentDelay& delay) {
    // Indexed by the value of NextDayTime, so the order must match the enumeration and a new value
    // needs its name here. "None" is never written but keeps the others in position.
    static constexpr const char* kNextDays[] = {"None", "NextMorning", "NextDay", "NextEvening"};
    Json json = Names(delay);
    Number(json, "hours", delay.Hours, 0);
    Number(json, "minutes", delay.Minutes, 0);
    if (delay.NextDay != NextDayTime::None) json["nextDay"] = kNextDays[static_cast<int>(delay.NextDay)];
    return json;
  }

  Json Of(const Trigger& trigger) {
    Json json = Names(trigger);
    if (!trigger.Description.empty()) json["description"] = trigger.Description;
    return json;
  }

  // One entry per emoji name, with its preview and art where it has them.
  Json Of(const EmojiLibrary& emoji) {
    Json list = Json::array();
    // Maps a name to its position in the list. A position stays right as the list grows, while a
    // pointer to an entry could dangle after a push_back.
    std::map<std::string, std::size_t> entries;
    const auto add = [&](const NamedImage& image, const char* key) {
      // list.size() is the position the new entry is about to take; a known name keeps its old
      // one. With previews "smile" and "wave" and art for "wave" and "sad", the positions are 0,
      // 1, 1, 2, and "wave" ends up with both keys.
      const auto [it, added] = entries.try_emplace(image.assetName, list.size());
      if (added) list.push_back(Json{{"name", image.assetName}});
      Picture(list[it->second], key, image.path);
    };
    for (const NamedImage& image : emoji.Preview) add(image, "preview");
    for (const NamedImage& image : emoji.Templates) add(image, "art");
    return list;
  }

 private:
  // The record's type picks the overload: a BaseAsset has its id written beside the asset name,
  // other records the asset name alone.
  static Json Names(const ContentAsset& record) { return Json{{"asset", record.assetName}}; }
  static Json Names(const BaseAsset& record) { return Json{{"asset", record.assetName}, {"id", record.Id}}; }

  template <typename Record>
  static void Translations(Json& json, const Record& record) {
    // The keys and the member pointers are parallel tables: entry t of one belongs to entry t of
    // the other, so both must keep the same order. An empty translation is left out.
    for (std::size_t t = 0; t < kTranslations.size(); ++t)
      if (const std::string& text = record.*kTranslationFields<Record>[t]; !text.empty())
        json[std::string(kTranslations[t].key)] = text;
  }

  // Writes the key and notes the file in one step, so a picture named in the manifest is also one
  // that Write() can create. An empty path does neither.
  void Picture(Json& json, const char* key, const std::string& path) {
    if (path.empty()) return;
    json[key] = path;
    files_.pictures.push_back(path);
  }
  // Sounds go into a list of their own, because Write() chooses the file's content by the list a
  // path came from.
  void Sound(Json& json, const char* key, const std::string& path) {
    if (path.empty()) return;
    json[key] = path;
    files_.sounds.push_back(path);
  }
  // `newValue` is what the field holds in a new record. A flag equal to it is left out: with the
  // default of false, only true is written.
  static void Flag(Json& json, const char* key, bool value, bool newValue = false) {
    if (value != newValue) json[key] = value;
  }
  // Both values share one template parameter, so they must have exactly the same type or the call
  // does not compile.
  template <typename Value>
  static void Number(Json& json, const char* key, Value value, Value newValue) {
    if (value != newValue) json[key] = value;
  }

  StoryFiles& files_;
};

// The records as the list `key` of `manifest` (none when there are none).
template <typename Records>
void PutList(Json& manifest, const char* key, const Records& records, ManifestWriter& write) {
  if (records.empty()) return;
  // The reference into the manifest stays good through the loop because nothing else is added to
  // the manifest meanwhile.
  Json& list = manifest[key] = Json::array();
  for (const auto& record : records) list.push_back(write.Of(record));
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  // Binary mode keeps the bytes of pictures and sounds unchanged on every platform. The stream is
  // a temporary, so the file is closed by the end of the statement.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A path the story folder holds: relative, and without a step up.
bool StaysInside(const std::string& path) {
  const fs::path relative(path);
  if (relative.empty() || relative.is_absolute()) return false;
  // Whole steps are compared, so "a..b.png" passes. Any ".." fails, even in "images/../a.png",
  // which would end up inside the folder again.
  for (const fs::path& step : relative)
    if (step == "..") return false;
  return true;
}

}  // namespace

void StoryFiles::Write(const fs::path& root) const {
  WriteFile(root / "story.json", story.dump(2));
  for (const auto& [fileName, graph] : graphs) WriteFile(root / "graphs" / (fileName + ".json"), graph.dump(2));
  WriteFile(root / "ui.json", ui.dump(2));
  // A path that leaves the folder stays in story.json but gets no file. One that exists already is
  // left alone, so a file put there beforehand keeps its content and a picture named twice is
  // written once.
  for (const auto* paths : {&pictures, &sounds})
    for (const std::string& path : *paths)
      if (StaysInside(path) && !fs::exists(root / path))
        WriteFile(root / path, paths == &pictures ? TinyPng() : TinyWav());
}

// ----- records -----

DSDialogueContainerSO& StoryBuilder::Graph(const std::string& fileName) {
  // Actors, nodes and libraries hold plain pointers to the records, so the story's containers must
  // keep elements in place as they grow.
  auto& graph = story.graphs.emplace_back();
  graph.Initialize(fileName);
  graph.assetName = fileName;
  return graph;
}

DSDialogueSO& StoryBuilder::Node(DSDialogueContainerSO& graph, const std::string& name, DSDialogueType type,
                                 const std::string& text, const ContentAsset* attachment) {
  auto& node = story.nodes.emplace_back();
  node.assetName = name;
  node.DialogueName = name;
  node.Text = text;
  node.DialogueType = type;
  node.Attachment = attachment;
  // The start flag and the place are both read from the list before the node joins it. In
  // SmallStory, "hello" finds it empty and becomes the start at place 0, and "bye" gets place 1.
  // Appending earlier would leave the graph without a start and shift every place by one.
  node.IsStartingDialogue = graph.UngroupedDialogues.empty();
  node.Place = static_cast<std::uint32_t>(graph.UngroupedDialogues.size());
  graph.UngroupedDialogues.push_back(&node);
  return node;
}

// A jump is an ordinary node without text whose attachment is the target graph. For a graph called
// "evening" the node is named "to_evening", so a second jump to it from the same graph gets the
// same name.
DSDialogueSO& StoryBuilder::Jump(DSDialogueContainerSO& from, const DSDialogueContainerSO& to) {
  return Node(from, "to_" + to.FileName, DSDialogueType::SingleChoice, "", &to);
}

DSDialogueChoiceData& StoryBuilder::Link(DSDialogueSO& from, const std::string& text, const DSDialogueSO* to) {
  auto& choice = from.Choices.emplace_back();
  choice.Text = text;
  choice.NextDialogue = to;
  return choice;
}

// The order matters as well as the texts: the true way is added before the false one.
void StoryBuilder::Branch(DSDialogueSO& from, const DSDialogueSO* ifTrue, const DSDialogueSO* ifFalse) {
  Link(from, "True", ifTrue);
  Link(from, "False", ifFalse);
}

// Builds on the shorter form and adds the entry graph, which is kept by address and so must live
// as long as the actor. An actor added without one gets no "entryDialogue" key.
Actor& StoryBuilder::AddActor(const std::string& asset, const DSDialogueContainerSO& entry, bool isDefault) {
  Actor& actor = AddActor(asset);
  actor.Default = isDefault;
  actor.EntryDialogue = &entry;
  return actor;
}

Actor& StoryBuilder::AddActor(const std::string& asset) {
  auto& actor = Remember(story.actors.emplace_back(), asset, "actor.");
  actor.Name = Capitalised(asset);
  story.actorsLibrary.Actors.push_back(&actor);
  return actor;
}

// Triggers are kept in the story alone; no library lists them.
Trigger& StoryBuilder::AddTrigger(const std::string& asset) {
  return Remember(story.triggers.emplace_back(), asset, "trigger.");
}

// Number and Name are left as they are in a new chapter, so a test that needs them sets them on
// the returned record.
Chapter& StoryBuilder::AddChapter(const std::string& asset) {
  auto& chapter = Remember(story.chapters.emplace_back(), asset, "chapter.");
  story.chaptersLibrary.Chapters.push_back(&chapter);
  return chapter;
}

Photo& StoryBuilder::AddPhoto(const std::string& asset) {
  auto& photo = Remember(story.photos.emplace_back(), asset, "photo.");
  // "beach" gets "images/beach.png"; the caller may replace it through the returned reference, as
  // SmallStory does.
  photo.Image = "images/" + asset + ".png";
  story.photoLibrary.Photos.push_back(&photo);
  return photo;
}

PhotoGroup& StoryBuilder::AddPhotoGroup(const std::string& asset, const Photo& first, const Photo& second) {
  auto& group = story.photoGroups.emplace_back();
  group.assetName = asset;
  group.Photo1 = &first;
  group.Photo2 = &second;
  return group;
}

PhotoFromPlayer& StoryBuilder::AddPlayerPhoto(const std::string& asset, const Photo& photo) {
  auto& sent = story.playerPhotos.emplace_back();
  sent.assetName = asset;
  sent.Photo = &photo;
  return sent;
}

VideoFrames& StoryBuilder::AddVideo(const std::string& asset) {
  auto& video = Remember(story.videos.emplace_back(), asset, "video.");
  story.videoLibrary.Videos.push_back(&video);
  return video;
}

// A live stream is the same type of record as a video; only the list, the library and the id
// prefix tell them apart.
VideoFrames& StoryBuilder::AddLive(const std::string& asset) {
  auto& live = Remember(story.lives.emplace_back(), asset, "live.");
  story.liveStreamLibrary.Lives.push_back(&live);
  return live;
}

AttachmentDelay& StoryBuilder::AddDelay(const std::string& asset, int hours, int minutes, NextDayTime nextDay) {
  auto& delay = story.delays.emplace_back();
  delay.assetName = asset;
  delay.Hours = hours;
  delay.Minutes = minutes;
  delay.NextDay = nextDay;
  return delay;
}

// ----- files -----

StoryFiles StoryBuilder::Files() const {
  StoryFiles files;
  ManifestWriter write(files);
  // `manifest` refers into `files`, and so does the writer, so filling one also fills the other's
  // lists of pictures and sounds.
  Json& manifest = files.story = Json{{"format", 1}};
  if (!story.title.empty()) manifest["title"] = story.title;
  if (!story.version.empty()) manifest["version"] = story.version;
  PutList(manifest, "actors", story.actors, write);
  PutList(manifest, "chapters", story.chapters, write);
  PutList(manifest, "photos", story.photos, write);
  PutList(manifest, "photoGroups", story.photoGroups, write);
  PutList(manifest, "playerPhotos", story.playerPhotos, write);
  PutList(manifest, "videos", story.videos, write);
  PutList(manifest, "lives", story.lives, write);
  PutList(manifest, "delays", story.delays, write);
  PutList(manifest, "triggers", story.triggers, write);
  // Of returns a list here, not an object, and the key is left out when the story has no emoji.
  if (Json emoji = write.Of(story.emojiLibrary); !emoji.empty()) manifest["emoji"] = std::move(emoji);
  // The graph's text is parsed back into Json, so a test can alter it before Write(). Graphs are
  // keyed by file name, so each needs a name of its own.
  for (const DSDialogueContainerSO& graph : story.graphs)
    files.graphs[graph.FileName] = Json::parse(WriteGraphJson(story, graph));
  files.ui = Json{{"labels", Json::object()}};
  return files;
}

void StoryBuilder::Write(const fs::path& root) const { Files().Write(root); }

StoryBuilder SmallStory() {
  StoryBuilder small;
  small.story.title = "Small";
  auto& main = small.Graph("main");
  auto& hello = small.Node(main, "hello", DSDialogueType::MultipleChoice, "Hi");
  auto& bye = small.Node(main, "bye", DSDialogueType::SingleChoice, "Bye");
  // The first node offers a single reply that leads to the second; that one has no node after it,
  // so the story ends there.
  StoryBuilder::Link(hello, "Hello", &bye);
  StoryBuilder::Then(bye, nullptr);
  // Actor and photo share one picture, so the path is noted twice and the file written once.
  small.AddActor("mia", main).Avatar = "images/a.png";
  small.AddPhoto("beach").Image = "images/a.png";
  return small;
}

}  // namespace pl::testing
