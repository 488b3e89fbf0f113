// Opening the views `--open` names.
#include "app/open_view.h"

#include <optional>
#include <utility>
#include <vector>

#include "app/phone_scene.h"
#include "conversation/chat.h"

namespace pl {
namespace {

// The apps --open names.
constexpr std::pair<std::string_view, PhoneApp> kAppViews[] = {
    {"gallery", PhoneApp::Gallery},
    {"chapters", PhoneApp::Chapters},
    {"stats", PhoneApp::Statistics},
    {"storage", PhoneApp::Storage},
    {"settings", PhoneApp::Settings},
};

// "home" and "contacts" are not in the table, so they give nothing here and the callers test for
// them separately.
std::optional<PhoneApp> AppView(std::string_view name) {
  for (const auto& [view, app] : kAppViews)
    if (view == name) return app;
  return std::nullopt;
}

// The views that name a record: "chat:ASSET", "photo:ASSET", "video:ASSET", "live:ASSET",
// "chapter:ASSET".
bool IsRecordView(std::string_view name) {
  // The size test refuses a bare prefix: "chat:" is no record view, while "chat:x" is one whether
  // or not the story has an x.
  for (const std::string_view prefix : {"chat:", "photo:", "video:", "live:", "chapter:"})
    if (name.starts_with(prefix) && name.size() > prefix.size()) return true;
  return false;
}

// "chat:rosa,chapter:ch2": views opened one over the other, in order.
std::vector<std::string> SplitViews(std::string_view list) {
  std::vector<std::string> views;
  // For "chat:rosa,chapter:ch2" the comma is at 9, so the first name is 9 characters long and the
  // next search starts at 10. With no further comma, comma - start is a huge count that substr
  // cuts to the rest of the list. An empty list gives one empty name.
  for (std::size_t start = 0;;) {
    const std::size_t comma = list.find(',', start);
    views.emplace_back(list.substr(start, comma - start));
    if (comma == std::string_view::npos) return views;
    start = comma + 1;
  }
}

// Without a scene, only looks the view's record up.
std::string OpenOneView(PhoneScene* scene, const Story& story, const std::string& view) {
  // The empty name counts as the home screen, so the "" that ShownView returns there can be passed
  // back to OpenView.
  if (view.empty() || view == "home") return {};
  if (view == "contacts") {
    if (scene) scene->OpenContacts();
  } else if (const std::optional<PhoneApp> app = AppView(view)) {
    if (scene) scene->OpenApp(*app);
  } else if (view.starts_with("chat:")) {
    // The record is looked up before the scene is tested, here and in the branches below, so
    // CheckView and OpenView give the same error text. The number given to substr is the length of
    // the prefix.
    const Actor* actor = story.FindActor(view.substr(5));
    if (!actor) return "the story has no contact '" + view.substr(5) + "'";
    if (scene) scene->OpenChat(*actor);
  } else if (view.starts_with("photo:")) {
    const Photo* photo = FindNamed(story.photos, view.substr(6));
    if (!photo) return "the story has no photo '" + view.substr(6) + "'";
    if (scene) scene->OpenPhoto(*photo);
  } else if (view.starts_with("video:")) {
    const VideoFrames* video = FindNamed(story.videos, view.substr(6));
    if (!video) return "the story has no video '" + view.substr(6) + "'";
    if (scene) scene->OpenVideo(*video);
  } else if (view.starts_with("chapter:")) {
    const Chapter* chapter = FindNamed(story.chapters, view.substr(8));
    if (!chapter) return "the story has no chapter '" + view.substr(8) + "'";
    if (scene) scene->ChapterWindow().ShowNewChapter(*chapter);
  } else if (view.starts_with("live:")) {
    const VideoFrames* live = FindNamed(story.lives, view.substr(5));
    if (!live) return "the story has no live stream '" + view.substr(5) + "'";
    if (scene) scene->OpenLive(*live);
  }
  // A name that matches no branch also ends here without an error; refusing such names is the work
  // of IsKnownView.
  return {};
}

std::string EachView(PhoneScene* scene, const Story& story, std::string_view list) {
  // Stops at the first error, and with a scene the views before it are already open by then.
  for (const std::string& view : SplitViews(list))
    if (std::string error = OpenOneView(scene, story, view); !error.empty()) return error;
  return {};
}

}  // namespace

bool IsKnownView(std::string_view list) {
  for (const std::string& name : SplitViews(list))
    if (!(name == "home" || name == "contacts" || AppView(name) || IsRecordView(name))) return false;
  return true;
}

CommandOption OpenViewOption(std::string& view, std::string_view help) {
  // The reader keeps a reference to `view`, so that string must outlive the option. It is written
  // only once the whole list is accepted; a refused value leaves it as it was.
  return {"--open", "VIEW", help, [&view](const std::string& value) -> std::optional<std::string> {
            if (!IsKnownView(value)) return "cannot open '" + value + "' (see --help)";
            view = value;
            return std::nullopt;
          }};
}

// The null scene turns every opening step into a lookup alone.
std::string CheckView(const Story& story, std::string_view list) { return EachView(nullptr, story, list); }

std::string OpenView(PhoneScene& scene, const Story& story, std::string_view list) {
  return EachView(&scene, story, list);
}

std::string ShownView(PhoneScene& scene) {
  std::vector<std::string> views;
  // The order of this array is the order in which shown apps enter the list. Contacts go in front
  // of them, and a chat or photo goes behind, so the gallery with a photo over it reads
  // "gallery,photo:ASSET". Contacts are named only when no chat is shown.
  const std::pair<std::string_view, const View*> apps[] = {
      {"gallery", &scene.Gallery()}, {"chapters", &scene.Chapters()}, {"stats", &scene.Statistics()},
      {"storage", &scene.Storage()}, {"settings", &scene.Settings()},
  };
  for (const auto& [name, window] : apps)
    if (window->IsShown()) views.emplace_back(name);
  if (const Chat* chat = scene.ChatView().OpenedChat(); chat && scene.ChatView().IsShown())
    views.push_back("chat:" + chat->Actor.assetName);
  else if (scene.ContactsList().IsShown())
    views.insert(views.begin(), "contacts");
  if (const Photo* photo = scene.PhotoViewer().currentPhoto; photo && scene.PhotoViewer().IsShown())
    views.push_back("photo:" + photo->assetName);
  std::string list;
  for (const std::string& view : views) list += (list.empty() ? "" : ",") + view;
  return list;
}

}  // namespace pl
