// The views `--open` names (screenshot and play): home, contacts, an app, or a record's view
// ("chat:ASSET", "photo:ASSET", "video:ASSET", "live:ASSET", "chapter:ASSET"), several
// separated by commas and opened one over the other.
#pragma once

#include <string>
#include <string_view>

#include "app/command_options.h"
#include "content/story.h"

namespace pl {

class PhoneScene;

// Whether every name of the list is one of the views above (the records are not looked up).
bool IsKnownView(std::string_view list);

// The --open option of a command, read into `view`; `help` says what the view is for there.
CommandOption OpenViewOption(std::string& view, std::string_view help);

// The error OpenView would give, found without opening anything: a record the story lacks.
std::string CheckView(const Story& story, std::string_view list);

// Opens each view as the player would get there; an error names a record the story lacks.
std::string OpenView(PhoneScene& scene, const Story& story, std::string_view list);

// The views open on the phone now, bottom first, as OpenView takes them: "" on the home
// screen, "contacts", an app, "chat:ASSET", then "photo:ASSET" for the photo viewer over
// them. The players are left out: a reload stops what they play.
std::string ShownView(PhoneScene& scene);

}  // namespace pl
