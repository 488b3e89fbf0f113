// PhoneTour: the played game, the table of stops and one visit.
#include "support/phone_tour.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay_command.h"
#include "app/live_watch.h"
#include "conversation/chat.h"
#include "localization/localized_ui.h"
#include "media/frames_player.h"
#include "media/video_window.h"
#include "phone/accessibility_settings.h"
#include "platform/core/system.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"
#include "progress/save_load_service.h"
#include "support/headless_screen.h"
#include "support/story_fixture.h"
#include "windows/confirm_window.h"
#include "windows/storage_window.h"

namespace pl::testing {
namespace {

// An unknown name fails the running test but still yields a reference, the first actor, so the
// stop can go on. The story must have at least one actor for that.
const Actor& Contact(const Story& story, std::string_view name) {
  const Actor* actor = story.FindActor(name);
  EXPECT_NE(actor, nullptr) << "the demo story has no contact " << name;
  return actor ? *actor : story.actors.front();
}

Chat& ChatWith(PhoneScene& scene, const Actor& actor) { return scene.Session().state.GetOrCreateChatWith(actor); }

// The live stream at its first options: tapped through as a person would.
void OpenLiveOptions(PhoneScene& scene, const Story& story) {
  // The options appear only after the stream has played for a while, so the loop below taps and
  // ticks until they are offered.
  scene.OpenLive(story.lives.front());
  ChoicePicker picker(PickPolicy::First);
  // 60 * 60 frames of 1/60 second make one virtual minute. The limit ends the loop when a stream
  // offers no options.
  for (int frame = 0; frame < 60 * 60 && !scene.Live().OfferedChoices(); ++frame) {
    TapThrough(scene.Live(), picker);
    scene.GetScreen().Loop().Tick(1.0 / 60);
  }
  // This records a failure without stopping, so the visit still goes on to look at the screen.
  EXPECT_NE(scene.Live().OfferedChoices(), nullptr) << "the stream offered no options";
}

}  // namespace

// Tests refer to an entry by its index, and its name becomes part of a test name. GoogleTest
// accepts only letters, digits and underscores there, so a new name must have no spaces.
const std::vector<Presentation>& Presentations() {
  // The accessibility settings as the settings window stores and applies them.
  static const std::vector<Presentation> kPresentations = {
      {"standard", {}},
      {"highContrast",
       [](PhoneScene& scene) {
         // The change ends with the visit, since each visit has its own store and scene; the next
         // one starts from the standard look again.
         PlayerSettings& settings = scene.Session().services.settings;
         settings.SetHighContrast(true);
         ApplyAccessibilitySettings(scene.GetScreen(), settings);
       }},
      // The largest text size; the smaller ones lay out between it and the standard one.
      {"text200",
       [](PhoneScene& scene) {
         PlayerSettings& settings = scene.Session().services.settings;
         settings.SetTextSize(200);
         ApplyAccessibilitySettings(scene.GetScreen(), settings);
       }},
  };
  return kPresentations;
}

const std::vector<TourStop>& TourStops() {
  using App = PhoneApp;
  // A lambda called once builds the list, so the chats can be appended in a loop and the result
  // still be const. Entries that give no settle time or height take the defaults of TourStop, 1
  // second and 960.
  static const std::vector<TourStop> kStops = [] {
    std::vector<TourStop> stops = {
        {"home", [](PhoneScene&, const Story&) {}},
        {"contacts", [](PhoneScene& s, const Story&) { s.OpenContacts(); }},
        {"banner",
         [](PhoneScene& s, const Story& story) {
           Chat& chat = ChatWith(s, Contact(story, "rosa"));
           // back() needs a message in the chat, so the played game must have left one with this
           // contact.
           s.Notifications().Notify(chat, chat.Messages.back());
         },
         0.5},
        {"relationship notice",
         [](PhoneScene& s, const Story& story) {
           // The open chat and the notice belong to different contacts, so the notice appears over
           // someone else's conversation.
           s.OpenChat(Contact(story, "rosa"));
           s.Notifications().FastNotify(Contact(story, "albright"), 2);
         },
         0.5},
        {"gallery", [](PhoneScene& s, const Story&) { s.OpenApp(App::Gallery); }},
        {"photo viewer", [](PhoneScene& s, const Story& story) { s.OpenPhoto(story.photos.front()); }},
        {"chapters", [](PhoneScene& s, const Story&) { s.OpenApp(App::Chapters); }},
        {"chapter announcement",
         [](PhoneScene& s, const Story& story) { s.ChapterWindow().ShowNewChapter(story.chapters.back()); }},
        {"statistics", [](PhoneScene& s, const Story&) { s.OpenApp(App::Statistics); }},
        {"storage", [](PhoneScene& s, const Story&) { s.OpenApp(App::Storage); }},
        {"storage after a failed save",
         [](PhoneScene& s, const Story&) {
           s.OpenApp(App::Storage);
           // No save fails here: the message is put straight into the label, and the label's
           // parent is then shown to make it visible.
           s.Storage().SaveProblem->GetComponent<LocalizedUI>()->SetArgument(
               "the preferences file could not be written: the disk is full");
           s.Storage().SaveProblem->Parent()->Show();
         }},
        {"load confirmation",
         [](PhoneScene& s, const Story&) {
           s.OpenApp(App::Storage);
           // The callback is empty, so confirming would load nothing; the stop only needs the
           // window on screen.
           s.Confirmation().Ask("load.title", "load.text", "load.confirm", [] {});
         }},
        {"settings with the language list",
         [](PhoneScene& s, const Story&) {
           s.OpenApp(App::Settings);
           s.Settings().Locale->Open();
         }},
        {"start-over confirmation",
         [](PhoneScene& s, const Story&) {
           s.OpenApp(App::Storage);
           s.Storage().ResetProgress();
         }},
        {"video", [](PhoneScene& s, const Story& story) { s.OpenVideo(story.videos.front()); }, 1.2},
        {"video muted",
         [](PhoneScene& s, const Story& story) {
           // The video is opened first, since the mute is toggled on its player.
           s.OpenVideo(story.videos.front());
           s.Video().FramesPlayer->ToggleMute();
         },
         1.2},
        {"live with a subtitle", [](PhoneScene& s, const Story& story) { s.OpenLive(story.lives.front()); }, 1.8},
        {"live with three options", OpenLiveOptions, 0.5},
        {"coming soon", [](PhoneScene& s, const Story&) { s.ComingSoon().Present(); }},
    };
    // Every chat, on a screen tall enough for all its bubbles.
    for (const char* contact : {"rosa", "theo", "mira", "ilse", "albright"})
      stops.push_back({std::string("chat ") + contact,
                       [contact](PhoneScene& s, const Story& story) { s.OpenChat(Contact(story, contact)); }, 1,
                       4800});
    return stops;
  }();
  return kStops;
}

PhoneTour::PhoneTour() : story_(LoadDemoStory()) {
  // Returning with a null story leaves Ok() false, which callers check before any visit.
  if (!story_) return;
  FixedClockSystem system;
  // The transcript is collected and dropped; the error text is used only in the failure message.
  std::ostringstream transcript, errors;
  AutoplayOptions options;
  if (RunAutoplay(*story_, played_, system, options, transcript, errors) != kAutoplayDone) {
    ADD_FAILURE() << "the demo story did not play to its end: " << errors.str();
    // A half-played game is of no use to the stops, so dropping the story makes Ok() false here as
    // well.
    story_.reset();
    return;
  }
  // Slot 0 may be stored in pieces, so its text is fetched through SlotText and written whole into
  // slot 1, dated by the fixed clock. The storage screen then has one filled manual slot to show.
  SaveLoadService::WriteSlot(played_, 1, SaveLoadService::SlotText(played_, 0).value_or(""), system.now);
}

void PhoneTour::Visit(const TourStop& stop, Language language, const Presentation& presentation,
                      const std::function<void(testing::Visit&)>& look) {
  // Screen, store and clock are declared before the scene that refers to them. Locals are
  // destroyed in reverse order, so the scene goes first; keep this order.
  HeadlessScreen headless(540, static_cast<int>(stop.screenHeight));
  if (!headless.Ok()) return;
  headless.Renderer().SetImageRoot(story_->root);
  // A copy, so that whatever the scene saves during the visit does not reach the played game or
  // the next stop.
  MemoryPreferencesStore store = played_;
  FixedClockSystem system;
  PhoneScene scene(headless.Loop(), *story_, store, system,
                   PhoneDevices{&headless.Text(), &headless.Renderer(), nullptr});
  // Language and presentation are set before the stop opens, so its screen is built with both
  // already in force.
  scene.SetLanguage(language);
  if (presentation.apply) presentation.apply(scene);
  headless.Clock().Seconds(1.5);  // the first frames: the clocks, the restored chats
  stop.open(scene, *story_);
  headless.Clock().Seconds(stop.settle);
  TextProbe probe(headless.Renderer());
  // The qualified name is needed because plain Visit means this method here. The struct holds
  // references to locals, so `look` must not keep it after returning.
  testing::Visit visit{scene, probe};
  look(visit);
}

std::string VisitName(const TourStop& stop, Language language, const Presentation& presentation) {
  return std::string(LanguageName(language)) + " / " + stop.name + " / " + presentation.name;
}

void TourTest::VisitEveryStop(const std::function<void(testing::Visit&, const std::string& where)>& look) {
  // The tour is created by the first test that gets here and is never deleted, so it lasts until
  // the process ends. If playing failed it is not tried again, and each later test stops at the
  // check below.
  static PhoneTour* tour = new PhoneTour;  // played once for every language and test
  ASSERT_TRUE(tour->Ok());
  const auto [language, presentationIndex] = GetParam();
  const Presentation& presentation = Presentations()[presentationIndex];
  for (const TourStop& stop : TourStops())
    tour->Visit(stop, language, presentation,
                [&](testing::Visit& visit) { look(visit, VisitName(stop, language, presentation)); });
}

::testing::internal::ParamGenerator<std::tuple<Language, std::size_t>> TourParameters() {
  // Range leaves out its upper end: three presentations give the indices 0, 1 and 2, each combined
  // with every language. This runs while tests are being registered, which is why Presentations()
  // builds its table on first use.
  return ::testing::Combine(::testing::ValuesIn(kLanguages), ::testing::Range<std::size_t>(0, Presentations().size()));
}

// Gives names such as "Russian_standard". They must be unique within the suite, so no two
// presentations may share a name.
std::string TourParameterName(const ::testing::TestParamInfo<std::tuple<Language, std::size_t>>& info) {
  return std::string(LanguageName(std::get<0>(info.param))) + "_" + Presentations()[std::get<1>(info.param)].name;
}

}  // namespace pl::testing
