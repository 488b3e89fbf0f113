// Finding the story's interface icons and choosing the interface texts.
#include "phone/phone_look.h"

#include <system_error>

namespace pl {
namespace {

// The file's full path, as the story loader gives every picture and sound, or empty.
std::string Existing(const std::filesystem::path& root, const std::string& relative) {
  // With an error code passed in, a failed file check gives false instead of throwing, so a file
  // that cannot be examined counts as absent.
  std::error_code error;
  const std::filesystem::path path = root / relative;
  // A folder of that name does not count either; only a regular file gives a path.
  return std::filesystem::is_regular_file(path, error) ? path.string() : std::string();
}

}  // namespace

std::string PhoneIcons::Path(const std::filesystem::path& storyRoot, const std::string& relative) {
  return Existing(storyRoot, relative);
}

PhoneSounds PhoneSounds::Find(const std::filesystem::path& storyRoot) {
  // The web build's copy of a story has its sounds as OGG.
  auto find = [&](const std::string& name) {
    const std::string wav = Existing(storyRoot, "sounds/" + name + ".wav");
    return wav.empty() ? Existing(storyRoot, "sounds/" + name + ".ogg") : wav;
  };
  PhoneSounds sounds;
  sounds.answer = find("answer");
  sounds.chat = find("chat");
  sounds.notification = find("notification");
  return sounds;
}

PhoneIcons PhoneIcons::Find(const std::filesystem::path& storyRoot) {
  // The name "back" is looked up as images/ui/back.png under the story's root.
  auto find = [&](const char* name) { return Existing(storyRoot, std::string("images/ui/") + name + ".png"); };
  PhoneIcons icons;
  icons.back = find("back");
  icons.close = find("close");
  icons.messages = find("messages");
  icons.gallery = find("gallery");
  icons.chapters = find("chapters");
  icons.statistics = find("statistics");
  icons.storage = find("storage");
  icons.settings = find("settings");
  icons.photo = find("photo");
  icons.video = find("video");
  icons.live = find("live");
  icons.typing = find("typing");
  icons.play = find("play");
  icons.sun = find("sun");
  icons.moon = find("moon");
  icons.pause = find("pause");
  icons.sound = find("sound");
  icons.heart = find("heart");
  return icons;
}

std::string PhoneLook::Label(std::string_view key) const { return texts ? texts->Get(key) : std::string(); }

LocalizedUI& PhoneLook::Localize(View& view, std::string key) const {
  // Views built without texts (some tests) still get a working, English-only component.
  static const InterfaceTexts kEngineTexts;
  // The fallback texts are static: built once, on first use, and still there after this call
  // returns, however long the view lives.
  return view.AddComponent<LocalizedUI>(texts ? *texts : kEngineTexts, std::move(key));
}

void PhoneLook::ShowNames(View& view, LocalizedText names) const {
  // A component already on the view is given the new names, so repeated calls do not pile up
  // components. Otherwise one is added with an empty key, and the record set on it supplies the
  // text.
  LocalizedUI* localized = view.GetComponent<LocalizedUI>();
  (localized ? *localized : Localize(view, {})).SetRecord(std::move(names));
}

}  // namespace pl
