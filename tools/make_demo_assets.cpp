// The demo story's own art tool: generates every picture and sound a story folder's
// story.json refers to, deterministically (content/demo is drawn with it; see
// docs/demo_assets.md). Not part of the game nor of the authoring commands.
//
// Usage: make_demo_assets STORY_DIR [--clean]
// --clean also removes PNG and WAV files under images/ and sounds/ that story.json no longer uses.
// Each path is drawn from its record (actor, photo, video...), its asset name and the optional
// top-level "art" object of story.json, which maps paths or folders to short motif descriptions.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "art/audio.h"
#include "art/canvas.h"
#include "art/graphics.h"
#include "art/palette.h"
#include "art/people.h"
#include "art/scenes.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace pl {
namespace {

using namespace pl::art;

// The pixel sizes at which the jobs are drawn. Previews fix only their width; the height follows
// from the picture's own sides by integer division, so a 320 wide preview is 180 high for a
// landscape photo (320 * 720 / 1280) and 568 for a portrait one (320 * 1280 / 720, rounded down).
constexpr int kAvatarSize = 256;
constexpr int kPhotoLong = 1280, kPhotoShort = 720, kPreviewWidth = 320;
constexpr int kFrameW = 720, kFrameH = 1280, kVideoPreviewWidth = 360;
constexpr int kChapterSize = 128, kEmojiSize = 256, kEmojiPreview = 96, kIconSize = 96;
constexpr int kWallpaperW = 540, kWallpaperH = 960;

// Each name serves twice: Main builds the path images/ui/NAME.png from it, and the file stem then
// goes to DrawUiIcon to choose the drawing. A new entry therefore needs a matching drawing there.
const char* const kUiIcons[] = {"messages", "gallery", "chapters", "statistics", "storage", "settings",
                                "back",     "play",    "pause",    "sound",      "photo",   "video",
                                "live",     "typing",  "close",    "send",       "lock",    "heart",
                                "sun",      "moon"};

// ---------------------------------------------------------------------------------------------
// Story reading

struct Output {
  std::string path;
  int w = 0, h = 0;       // 0: the size the job draws at
  bool roundMask = false; // avatars: masked to a circle
};

// One drawing, made once and saved to one or more outputs. The collect functions fill jobs in on
// the main thread; afterwards the workers only read them.
struct Job {
  std::string kind;  // avatar, chapter, photo, frame, emoji, icon, wallpaper, sound
  std::string text;  // keywords: names, path words and art descriptions
  std::vector<Output> outputs;
  int w = 0, h = 0;
  int frame = 0, frames = 1;
  bool live = false;
  std::vector<Person> people;  // characters the picture shows
  std::string name;  // chapter number, emoji slug, icon name
  int index = 0;
  SoundRole role = SoundRole::Effect;
  std::string detail;  // video frames: what this frame shows
};

struct ActorInfo {
  std::string asset, name, text;
};

// A missing key and a value that is not a string both give an empty string, which the callers
// treat as "not given".
std::string Str(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

// Turns path separators into spaces so that the parts of an asset name count as separate keywords:
// "red_door-open" becomes "red door open".
std::string Words(std::string s) {
  for (char& c : s)
    if (c == '_' || c == '/' || c == '-' || c == '.') c = ' ';
  return s;
}

// Gathers the jobs and remembers which paths are taken. The record passes must come before the
// loose pass, because the loose pass skips every path that already has an owner here.
class Collector {
 public:
  explicit Collector(const json& story) {
    if (auto it = story.find("art"); it != story.end() && it->is_object())
      for (auto& [key, value] : it->items()) {
        std::string text;
        // A description may be one string or a list of strings, which are joined with spaces.
        // Other types leave the text empty.
        if (value.is_string()) text = value.get<std::string>();
        if (value.is_array())
          for (const json& v : value)
            if (v.is_string()) text += v.get<std::string>() + " ";
        art_[key] = text;
      }
  }

  // The art descriptions of the path itself and of every folder that holds it.
  std::string Describe(const std::string& path, const std::string& who = "") const {
    std::string out;
    for (const auto& [key, text] : art_) {
      // The key counts as a folder only when the match ends at a slash: "images/photos" covers
      // "images/photos/a.png" but not "images/photos_old/a.png". The size test comes first, so
      // path[key.size()] stays in range.
      const bool folder = !key.empty() && path.size() > key.size() && path.compare(0, key.size(), key) == 0 &&
                          (key.back() == '/' || path[key.size()] == '/');
      if (key == path || folder) {
        // Every note gets a space in front, so callers may append the result directly to a word.
        // The map is sorted, so the note of an outer folder comes before that of a folder or file
        // inside it.
        out += ' ';
        out += ForWhom(text, who);
      }
    }
    return out;
  }

  // Only the description given for exactly this path.
  std::string Exact(const std::string& path) const {
    auto it = art_.find(path);
    return it == art_.end() ? std::string() : it->second;
  }
  const std::map<std::string, std::string>& Art() const { return art_; }

  // Returns the job filed under this path, creating it on first use; a job that exists keeps its
  // first kind. The reference points into a vector, so it is good only until the next call that
  // adds a job.
  Job& Add(const std::string& path, const std::string& kind) {
    auto [it, fresh] = byPath_.try_emplace(path, jobs_.size());
    if (fresh) {
      jobs_.push_back({});
      jobs_.back().kind = kind;
    }
    return jobs_[it->second];
  }
  // Job keys alone are not enough: a photo's job is filed under its image, and its preview is
  // known only as a claimed output.
  bool Has(const std::string& path) const { return byPath_.count(path) > 0 || claimed_.count(path) > 0; }
  // Claiming the path keeps later Has checks from scheduling a second job for the same file.
  void Out(Job& job, Output o) {
    claimed_.insert(o.path);
    job.outputs.push_back(std::move(o));
  }

  std::vector<Job>& Jobs() { return jobs_; }
  std::vector<ActorInfo>& Actors() { return actors_; }

 private:
  // "Lena: red curly hair; Tom: glasses" keeps only the part about `who` when names are given.
  static std::string ForWhom(const std::string& text, const std::string& who) {
    // The search runs on the lower-cased copy but the cut is made in the original, so this relies
    // on Keywords leaving character positions unchanged. For "Lena: red curly hair; Tom: glasses"
    // and "Lena" the result is "Lena: red curly hair"; for "Tom" no separator follows, so the rest
    // of the text is taken.
    if (who.empty()) return text;
    Keywords k(text), w(who);
    const std::string& t = k.Text();
    const size_t at = t.find(w.Text() + ":");
    // Without a part for this person, a text with no colon is meant for everybody and is kept
    // whole. One with a colon describes other people and gives nothing.
    if (at == std::string::npos) return t.find(':') == std::string::npos ? text : std::string();
    size_t end = t.find_first_of(";\n|", at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
  }

  std::map<std::string, std::string> art_;
  // Maps a job's key path to its index in jobs_. Indices stay right when the vector grows, where
  // pointers would not.
  std::map<std::string, size_t> byPath_;
  std::set<std::string> claimed_;
  std::vector<Job> jobs_;
  std::vector<ActorInfo> actors_;
};

// The test is case-sensitive, and the size check rejects a bare ".png" without a name.
bool IsImage(const std::string& p) { return p.size() > 4 && p.compare(p.size() - 4, 4, ".png") == 0; }
// OGG counts as a sound here so that it is not taken for a picture, although Run synthesises only
// WAV and skips the rest.
bool IsSound(const std::string& p) {
  return p.size() > 4 && (p.compare(p.size() - 4, 4, ".wav") == 0 || p.compare(p.size() - 4, 4, ".ogg") == 0);
}

void CollectActors(const json& story, Collector& col) {
  for (const json& a : story.value("actors", json::array())) {
    const std::string asset = Str(a, "asset"), name = Str(a, "name");
    // The text joins the notes of both picture paths with those filed under images/avatars/ASSET,
    // so a note can be given without a file extension. FindPeople reuses this text when the actor
    // appears in a photo or frame.
    col.Actors().push_back({asset, name,
                            asset + " " + name + " " + col.Describe(Str(a, "avatar"), name) + " " +
                                col.Describe(Str(a, "avatarRound"), name) + " " + col.Describe("images/avatars/" + asset, name)});
    for (const char* key : {"avatar", "avatarRound"}) {
      const std::string path = Str(a, key);
      if (path.empty()) continue;
      // Both pictures share one look: describe them by the actor, not by the path.
      Job& job = col.Add(path, "avatar");
      job.text = col.Actors().back().text;
      // Run seeds the look with this name, so the square and the round picture must carry the same
      // one. FindPeople hashes the asset too, which gives an actor with an asset the same seed in
      // scenes.
      job.name = asset.empty() ? Stem(path) : asset;
      col.Out(job, {path, 0, 0, std::string(key) == "avatarRound"});
    }
  }
}

void CollectChapters(const json& story, Collector& col) {
  int index = 0;
  for (const json& ch : story.value("chapters", json::array())) {
    const std::string path = Str(ch, "icon");
    // Counted before the icon check, so a chapter without an icon still takes its place: the
    // second chapter falls back to number "2" and index 1 even if the first has no icon.
    ++index;
    if (path.empty()) continue;
    Job& job = col.Add(path, "chapter");
    job.text = Str(ch, "asset") + " " + Str(ch, "name") + " " + col.Describe(path);
    job.name = Str(ch, "number");
    if (job.name.empty()) job.name = std::to_string(index);
    job.index = index - 1;
    col.Out(job, {path});
  }
}

void CollectPhotos(const json& story, Collector& col) {
  for (const json& p : story.value("photos", json::array())) {
    const std::string image = Str(p, "image"), preview = Str(p, "preview"), asset = Str(p, "asset");
    const bool landscape = p.value("landscape", false);
    // A photo with only a preview is filed under the preview; it is drawn at full size and then
    // shrunk.
    const std::string key = image.empty() ? preview : image;
    if (key.empty()) continue;
    Job& job = col.Add(key, "photo");
    job.text = Words(asset) + " " + col.Describe(image) + " " + col.Describe(preview) + " " +
               col.Describe("images/photos/" + asset);
    // The detail decides who is shown, so it takes only the note for exactly this file. Folder
    // notes go into the text alone, or a name in them would put that person into every photo of
    // the folder.
    job.detail = col.Exact(key);
    if (job.detail.empty()) job.detail = Words(asset);
    job.w = landscape ? kPhotoLong : kPhotoShort;
    job.h = landscape ? kPhotoShort : kPhotoLong;
    if (!image.empty()) col.Out(job, {image});
    if (!preview.empty() && preview != image)
      col.Out(job, {preview, kPreviewWidth, kPreviewWidth * job.h / job.w});
  }
}

void CollectSound(Collector& col, const std::string& path, SoundRole role, const std::string& context) {
  // The first use of a sound decides its role; later mentions of the same path are ignored.
  if (path.empty() || col.Has(path)) return;
  Job& job = col.Add(path, "sound");
  job.role = role;
  job.text = Words(Stem(path)) + " " + col.Describe(path) + " " + context;
  col.Out(job, {path});
}

void CollectVideos(const json& story, Collector& col, const char* list, bool live) {
  for (const json& v : story.value(list, json::array())) {
    const std::string asset = Str(v, "asset");
    std::vector<std::string> frames;
    for (const json& f : v.value("frames", json::array()))
      if (f.is_string()) frames.push_back(f.get<std::string>());
    const std::string preview = Str(v, "preview");
    const std::string folder = frames.empty() ? fs::path(preview).parent_path().string()
                                              : fs::path(frames[0]).parent_path().string();
    // The slash added to the folder lets notes match whether their key is written "videos/walk" or
    // "videos/walk/".
    const std::string text = Words(asset) + " " + col.Describe(folder + "/") + " " + (live ? "live stream" : "");
    const bool landscape = v.value("landscape", false) || Keywords(text).Any({"landscape"});
    const int w = landscape ? kFrameH : kFrameW, h = landscape ? kFrameW : kFrameH;
    // At least 1, because the animation phase is frame / frames and a video with only a preview
    // has no frames.
    const int count = std::max<int>(1, int(frames.size()));
    auto frameJob = [&](const std::string& path, int i, Output out) {
      Job& job = col.Add(path, "frame");
      job.text = text;
      // A preview is passed with index 0 and so shares the note of the first frame. With no frames
      // there is nothing to index, and the preview's own note is used.
      job.detail = frames.empty() ? col.Exact(path) : col.Exact(frames[i]);
      job.w = w;
      job.h = h;
      job.frame = i;
      job.frames = count;
      job.live = live;
      col.Out(job, std::move(out));
    };
    for (int i = 0; i < int(frames.size()); ++i) frameJob(frames[i], i, {frames[i]});
    // The preview is frame 0 at bubble size.
    if (!preview.empty() && !col.Has(preview)) frameJob(preview, 0, {preview, kVideoPreviewWidth, kVideoPreviewWidth * h / w});
    // The loop sound also gets the words of the video, so that it can suit the picture; the
    // effects are described by their own name and notes only.
    CollectSound(col, Str(v, "sound"), SoundRole::Loop, text);
    for (const json& e : v.value("soundEffects", json::array())) CollectSound(col, Str(e, "sound"), SoundRole::Effect, "");
  }
}

// Makes the name that DrawEmoji receives. "Emoji Big Smile!" is lower-cased, loses the "emoji"
// prefix, and each run of other characters becomes one underscore, none at either end:
// "big_smile".
std::string EmojiSlug(const std::string& name, const std::string& path) {
  std::string s = Keywords(name).Text();
  if (s.rfind("emoji", 0) == 0) s = s.substr(5);
  std::string out;
  for (char c : s) {
    if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    else if (!out.empty() && out.back() != '_') out += '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  if (!out.empty() && out[0] == '_') out.erase(0, 1);
  // A name without letters or digits leaves nothing, so the file name is used instead:
  // "wave_big.png" gives "wave".
  if (out.empty()) {
    out = Stem(path);
    if (out.size() > 4 && out.compare(out.size() - 4, 4, "_big") == 0) out.resize(out.size() - 4);
  }
  return out;
}

void CollectEmoji(const json& story, Collector& col) {
  for (const json& e : story.value("emoji", json::array())) {
    const std::string preview = Str(e, "preview"), art = Str(e, "art");
    const std::string slug = EmojiSlug(Str(e, "name"), art.empty() ? preview : art);
    const std::string key = art.empty() ? preview : art;
    if (key.empty()) continue;
    Job& job = col.Add(key, "emoji");
    job.name = slug;
    job.text = slug + " " + col.Describe(key);
    job.w = job.h = kEmojiSize;
    if (!art.empty()) col.Out(job, {art});
    if (!preview.empty() && preview != art) col.Out(job, {preview, kEmojiPreview, kEmojiPreview});
  }
}

void WalkStrings(const json& j, std::vector<std::string>& out) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // A string counts as an asset by its extension alone. One that starts with '/' or has ".."
    // anywhere, even inside a name such as "a..b.png", is left out.
    if ((IsImage(s) || IsSound(s)) && s.find("..") == std::string::npos && !s.empty() && s[0] != '/') out.push_back(s);
  } else if (j.is_object() || j.is_array()) {
    // Iterating over an object visits its values and not its keys, so the paths used as keys of
    // the "art" object do not become assets by themselves.
    for (const json& v : j) WalkStrings(v, out);
  }
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Paths that no record explained: classify them by their folder and name.
void CollectLoose(const std::string& path, Collector& col) {
  if (col.Has(path)) return;
  const std::string stem = Stem(path);
  if (IsSound(path)) {
    SoundRole role = SoundRole::Effect;
    if (stem == "notification") role = SoundRole::Notification;
    else if (stem == "chat") role = SoundRole::Chat;
    else if (stem == "answer") role = SoundRole::Answer;
    else if (EndsWith(stem, "_loop") || EndsWith(stem, "loop")) role = SoundRole::Loop;
    CollectSound(col, path, role, "");
    return;
  }
  Job* job = nullptr;
  // The folder tests need a slash on both sides, so "images/avatars/tom.png" matches but
  // "avatars/tom.png" ends up as a photo.
  if (path.find("/avatars/") != std::string::npos) {
    // "tom_round" and "tom" give the same name and so the same seed for the look.
    std::string who = EndsWith(stem, "_round") ? stem.substr(0, stem.size() - 6) : stem;
    job = &col.Add(path, "avatar");
    job->name = who;
    job->text = who + col.Describe(path);
    col.Out(*job, {path, 0, 0, EndsWith(stem, "_round")});
  } else if (path.find("/chapters/") != std::string::npos) {
    job = &col.Add(path, "chapter");
    // All digits of the stem are joined: "chapter_03" gives the label "03" and index 2. A stem
    // without digits becomes chapter 1.
    std::string digits;
    for (char c : stem)
      if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    job->name = digits.empty() ? "1" : digits;
    job->index = digits.empty() ? 0 : std::stoi(digits) - 1;
    job->text = Words(stem) + col.Describe(path);
    col.Out(*job, {path});
  } else if (path.find("/emoji/") != std::string::npos) {
    const bool big = EndsWith(stem, "_big");
    job = &col.Add(path, "emoji");
    job->name = big ? stem.substr(0, stem.size() - 4) : stem;
    job->text = job->name + col.Describe(path);
    job->w = job->h = kEmojiSize;
    col.Out(*job, {path, big ? 0 : kEmojiPreview, big ? 0 : kEmojiPreview});
  } else if (path.find("/ui/") != std::string::npos) {
    job = &col.Add(path, "icon");
    job->name = stem;
    col.Out(*job, {path});
  } else if (stem.rfind("wallpaper", 0) == 0) {
    job = &col.Add(path, "wallpaper");
    col.Out(*job, {path});
  } else {
    // With no record to tell the orientation, a loose photo is drawn in portrait. It gets no
    // detail either, so FindPeople places nobody in it.
    const bool small = EndsWith(stem, "_small");
    job = &col.Add(path, "photo");
    job->text = Words(small ? stem.substr(0, stem.size() - 6) : stem) + col.Describe(path);
    job->w = kPhotoShort;
    job->h = kPhotoLong;
    col.Out(*job, {path, small ? kPreviewWidth : 0, small ? kPreviewWidth * kPhotoLong / kPhotoShort : 0});
  }
}

// Pictures show the actors their own description names, with the avatar's look, and people
// called "Mr. X" or "Mrs. X" described somewhere in the art notes.
void FindPeople(Collector& col) {
  std::map<std::string, std::string> others;  // "pike" -> every note that mentions Mr. Pike
  for (const auto& [path, text] : col.Art())
    for (const char* title : {"Mr. ", "Mrs. ", "Ms. "})
      for (size_t at = text.find(title); at != std::string::npos; at = text.find(title, at + 1)) {
        // The name is the run of letters right after the title: "Mr. Pike, grey beard" is filed
        // under "pike". The whole note is added each time, so that the look can draw on all that
        // was written about the person.
        size_t b = at + std::string_view(title).size(), e = b;
        while (e < text.size() && std::isalpha(static_cast<unsigned char>(text[e]))) ++e;
        if (e > b) others[Keywords(text.substr(b, e - b)).Text()] += text + " ";
      }
  for (Job& job : col.Jobs()) {
    if (job.kind != "photo" && job.kind != "frame") continue;
    // Only the detail is searched. For a video this lets a person appear in some frames and not in
    // others.
    const Keywords words(job.detail);
    std::set<std::string> seen;
    for (const ActorInfo& a : col.Actors()) {
      const std::string asset = Keywords(a.asset).Text();
      const std::string first = Keywords(a.name.substr(0, a.name.find(' '))).Text();
      // Names match at the start of a word, so "tom" is also found in "tomatoes". Empty names are
      // left out before the search.
      if ((!asset.empty() && words.Any({asset})) || (!first.empty() && words.Any({first}))) {
        job.people.push_back({a.text, Hash(a.asset)});
        // Remembered so that an actor whose asset is "pike" is not added again below as Mr. Pike
        // from the notes.
        seen.insert(asset);
      }
    }
    for (const auto& [name, text] : others)
      if (!seen.count(name) && words.Any({name})) job.people.push_back({text, Hash(name)});
    // At most two people fit a picture. Actors were added first, in story order, so they take
    // precedence over people known only from notes.
    if (job.people.size() > 2) job.people.resize(2);
  }
}

// ---------------------------------------------------------------------------------------------
// Drawing

bool Write(const Image& img, const Output& out, const fs::path& dir, std::string& log) {
  const fs::path file = dir / out.path;
  // The error is not examined here: if the folder could not be made, SavePng fails and that is
  // what gets logged.
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // A width of 0 keeps the size the picture was drawn at.
  const Image& sized = (out.w > 0 && (out.w != img.w || out.h != img.h)) ? Resize(img, out.w, out.h) : img;
  if (!SavePng(sized, file.string())) {
    log += "  cannot write " + out.path + ": " + SDL_GetError() + "\n";
    return false;
  }
  log += "  " + out.path + " (" + std::to_string(sized.w) + "x" + std::to_string(sized.h) + ")\n";
  return true;
}

// Runs on the worker threads, several jobs at a time, so it must write only to its own log and its
// own output files. Returns false if at least one output could not be written.
bool Run(const Job& job, const fs::path& dir, std::string& log) {
  const Keywords words(job.text);
  bool ok = true;
  if (job.kind == "sound") {
    const Output& out = job.outputs[0];
    if (!EndsWith(out.path, ".wav")) {
      log += "  skipped " + out.path + ": only WAV files are synthesised\n";
      // Skipping a format is not a failure, so a story with its own OGG files still ends with exit
      // code 0.
      return true;
    }
    const fs::path file = dir / out.path;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    ok = SaveWav(SynthSound(job.role, words), file.string());
    log += "  " + out.path + " (" + SoundName(job.role, words) + ")\n";
    return ok;
  }
  if (job.kind == "avatar") {
    Canvas c(kAvatarSize, kAvatarSize, 3);
    DrawAvatar(c, LookFor(words, Hash(job.name)));
    // The square picture must be taken before the mask, which changes the canvas itself.
    const Image square = c.Resolve();
    c.Mask(Circle(kAvatarSize / 2.0, kAvatarSize / 2.0, kAvatarSize / 2.0));
    const Image round = c.Resolve();
    // Write stands before "&& ok" so that the remaining outputs are still written after one has
    // failed.
    for (const Output& o : job.outputs) ok = Write(o.roundMask ? round : square, o, dir, log) && ok;
    return ok;
  }
  // The size depends on the kind, so the canvas is created inside the branch; each branch must
  // fill it before Resolve below.
  std::optional<Canvas> canvas;
  if (job.kind == "chapter") {
    canvas.emplace(kChapterSize, kChapterSize, 3);
    DrawChapterIcon(*canvas, job.name, words, job.index);
  } else if (job.kind == "emoji") {
    canvas.emplace(kEmojiSize, kEmojiSize, 2);
    DrawEmoji(*canvas, job.name);
  } else if (job.kind == "icon") {
    canvas.emplace(kIconSize, kIconSize, 3);
    DrawUiIcon(*canvas, job.name);
  } else if (job.kind == "wallpaper") {
    canvas.emplace(kWallpaperW, kWallpaperH, 2);
    DrawWallpaper(*canvas);
  } else {  // photo or frame
    canvas.emplace(job.w, job.h, 2);
    Shot shot{words, Keywords(job.detail), job.frame, job.frames, job.live, job.people};
    // No newline here: the motif shares a log line with the first file that Write reports.
    log += "  [" + std::string(DrawScene(*canvas, shot)) + "]";
  }
  const Image img = canvas->Resolve();
  for (const Output& o : job.outputs) ok = Write(img, o, dir, log) && ok;
  return ok;
}

// Collects all jobs, draws them on a pool of threads, then lists or removes unused files. Returns
// 0 on success, 1 when reading, start-up or a job failed, and 2 for wrong arguments.
int Main(int argc, char** argv) {
  const bool clean = argc == 3 && std::string(argv[2]) == "--clean";
  if (argc != 2 && !clean) {
    std::fprintf(stderr, "usage: make_demo_assets STORY_DIR [--clean]\n");
    return 2;
  }
  const fs::path dir = argv[1];
  std::ifstream in(dir / "story.json");
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", (dir / "story.json").string().c_str());
    return 1;
  }
  // The last two arguments turn exceptions off and allow comments in the JSON; a syntax error then
  // shows up as a discarded value.
  json story = json::parse(in, nullptr, false, true);
  if (story.is_discarded() || !story.is_object()) {
    std::fprintf(stderr, "%s is not a JSON object\n", (dir / "story.json").string().c_str());
    return 1;
  }

  Collector col(story);
  CollectActors(story, col);
  CollectChapters(story, col);
  CollectPhotos(story, col);
  CollectVideos(story, col, "videos", false);
  CollectVideos(story, col, "lives", true);
  CollectEmoji(story, col);
  std::vector<std::string> loose;
  WalkStrings(story, loose);
  if (std::ifstream ui(dir / "ui.json"); ui) {
    // ui.json is optional: if it is absent or cannot be parsed, its paths are simply not
    // collected.
    json uiJson = json::parse(ui, nullptr, false, true);
    if (!uiJson.is_discarded()) WalkStrings(uiJson, loose);
  }
  // The wallpaper, the icons and the three basic sounds are made even if neither JSON file
  // mentions them. Paths that are already claimed are skipped by CollectLoose.
  loose.push_back("images/wallpaper.png");
  for (const char* icon : kUiIcons) loose.push_back(std::string("images/ui/") + icon + ".png");
  for (const char* s : {"sounds/notification.wav", "sounds/chat.wav", "sounds/answer.wav"}) loose.push_back(s);
  for (const std::string& p : loose) CollectLoose(p, col);
  // Must come last, since it needs the full list of actors and of jobs.
  FindPeople(col);

  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<Job>& jobs = col.Jobs();
  // One log per job, sized before the threads start, so workers need no lock and the output
  // appears in job order whichever finishes first.
  std::vector<std::string> logs(jobs.size());
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  // hardware_concurrency may return 0 when the number is unknown, so at least one worker is
  // started, and at most 16.
  const unsigned workers = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < workers; ++i)
    pool.emplace_back([&] {
      // fetch_add hands each index to exactly one worker. A worker stops once its index is past
      // the end.
      for (size_t j; (j = next.fetch_add(1)) < jobs.size();)
        if (!Run(jobs[j], dir, logs[j])) failed = true;
    });
  for (std::thread& t : pool) t.join();
  for (const std::string& l : logs) std::fputs(l.c_str(), stdout);
  std::set<fs::path> written;
  // Every planned output is listed, even one whose write failed, so an older file at that path
  // does not count as unused. Normalising both sides lets "images/./a.png" equal "images/a.png".
  for (const Job& job : jobs)
    for (const Output& o : job.outputs) written.insert(fs::path(dir / o.path).lexically_normal());
  for (const char* folder : {"images", "sounds"}) {
    std::error_code ec;
    if (!fs::is_directory(dir / folder, ec)) continue;
    // Collected first and removed later, because deleting entries while iterating over the folder
    // gives unspecified results. Sorting makes the report the same on each run.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(dir / folder, ec)) {
      const std::string ext = entry.path().extension().string();
      // Only PNG and WAV files are considered, so OGG and other files stay even with --clean.
      if (entry.is_regular_file() && (ext == ".png" || ext == ".wav") && !written.count(entry.path().lexically_normal()))
        stale.push_back(entry.path());
    }
    std::sort(stale.begin(), stale.end());
    for (const fs::path& p : stale) {
      std::printf("  %s %s\n", clean ? "removed" : "not used by story.json:", p.string().c_str());
      if (clean) fs::remove(p, ec);
    }
  }
  std::printf("%zu assets in %s\n", jobs.size(), dir.string().c_str());
  TTF_Quit();
  SDL_Quit();
  return failed ? 1 : 0;
}

}  // namespace
}  // namespace pl

int main(int argc, char** argv) { return pl::Main(argc, argv); }
