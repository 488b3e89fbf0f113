// PhoneScene: building the phone and wiring its taps to the game's services.
#include "app/phone_scene.h"

#include "conversation/chat.h"
#include "phone/accessibility_settings.h"
#include "phone/android_back_button.h"
#include "phone/pause_notifications.h"
#include "phone/ui_blur_animator.h"
#include "phone/phone_theme.h"
#include "platform/core/system.h"
#include "progress/game_settings.h"
#include "progress/game_state.h"

namespace pl {

// Builds one run's phone and routes events between the game's services and its views. The
// constructor adds each view to one screen, hands them shared looks and services, and connects
// signals of the driver, the state and the views to handlers here. Messages from the driver go to
// both the notification widget and the reading voice, while taps come back through the Open
// methods. The pausing views share one counter, which the driver reads through PauseCount().
// Construction order matters, since later views take references or pointers to earlier ones, and
// the destructor removes the views before the services.
std::string PhoneScene::StoryWallpaper(const std::filesystem::path& storyRoot) {
  return PhoneIcons::Path(storyRoot, "images/wallpaper.png");
}

// Static, so play can ask for the pictures before any story is loaded. The wallpaper comes first
// when there is one, then the icons in the order of kPhoneApps; play pairs two such lists by
// index, so the order must stay stable.
std::vector<std::string> PhoneScene::FirstFramePictures(const std::filesystem::path& storyRoot) {
  std::vector<std::string> pictures{StoryWallpaper(storyRoot)};
  const PhoneIcons icons = PhoneIcons::Find(storyRoot);
  for (const PhoneApp app : kPhoneApps) pictures.push_back(IconOf(icons, app));
  // Drops the pictures the story lacks: with no wallpaper, the first icon found moves to index 0.
  std::erase(pictures, std::string());
  return pictures;
}

// The handlers capture `this` and read the view pointers only when they run, so some can be set up
// before their view exists. The blur pass at the end covers just the modal windows added by then,
// so add new ones above it.
PhoneScene::PhoneScene(FrameLoop& loop, Story& story, PreferencesStore& store, System& system,
                       PhoneDevices devices)
    : session_(loop, story, store, system) {
  // The driver now holds a plain pointer to this scene; the destructor takes it back.
  session_.driver.SetPhone(this);
  look_.icons = PhoneIcons::Find(story.root);
  look_.sounds = PhoneSounds::Find(story.root);
  look_.texts = &session_.texts;
  // photo_ is still null here, so none of these three openers may be called until the constructor
  // has built the viewer and both players.
  look_.open.photo = [this](const Photo& photo, std::vector<const Photo*> album) {
    photo_->Show();
    photo_->SetPhoto(photo, std::move(album));
  };
  look_.open.video = [this](const VideoFrames& video) { OpenVideo(video); };
  look_.open.live = [this](const VideoFrames& live) { OpenLive(live); };

  vibration_ = std::make_unique<VibrationController>(loop, session_.services.settings, devices.haptics);
  app_ = std::make_unique<AppController>(loop, system, session_.services.settings, story.shell.patreonLink,
                                         story.shell.itchLink);
  // Filled from look_.icons, so it has to come after PhoneIcons::Find and before the video window
  // and live player, which are built with it.
  mediaLook_.playIcon = look_.icons.play;
  mediaLook_.pauseIcon = look_.icons.pause;
  mediaLook_.soundIcon = look_.icons.sound;
  mediaLook_.closeIcon = look_.icons.close;
  mediaLook_.likeIcon = look_.icons.heart;
  mediaLook_.audio = devices.audio;
  mediaLook_.texts = &session_.texts;

  screen_ = std::make_unique<Screen>(loop, devices.text, devices.renderer);
  aspect_ = std::make_unique<AspectRatioController>(loop, *screen_);
  screen_->background = Color::Black();
  View& root = screen_->Root();

  // The screen's view tree owns the views; home_ and its siblings are plain pointers that are
  // valid only until screen_ is reset.
  home_ = &root.Add<HomeScreen>(look_, session_.services);
  home_->Weather().TemperatureCurve = TimeWeatherWidget::CurveOf(story.shell.temperatureCurve);
  if (const std::string wallpaper = StoryWallpaper(story.root); !wallpaper.empty())
    home_->Wallpaper().SetBackground(wallpaper);
  // Set after the story's wallpaper so that the player's saved choice wins; an empty path leaves
  // the story's in place.
  if (const ImagePath saved = session_.state.WallpaperImage(); !saved.empty())
    home_->Wallpaper().SetBackground(saved);
  wallpaperChanged_ = session_.state.OnWallpaperChanged.Connect(
      [this](const ImagePath& image) { home_->Wallpaper().SetBackground(image); });
  // The chat window covers the home screen whole: it goes off (and is not drawn) while a
  // chat is up. The contacts list stays: the chat goes back to it as it was left.
  layersUnderChat_ = session_.driver.OnLayersUnderChat.Connect([this](bool on) { home_->SetShown(on); });
  contacts_ = &root.Add<ContactsWindow>(look_, session_.services);
  chat_ = &root.Add<ChatWindow>(look_, session_.services, devices.audio);
  // The list is built before the chat window, so the link between them can be made only now.
  contacts_->ChatWindow = chat_;
  // The apps open over the phone and hold the conversations back while they are open.
  auto pauseWhileOpen = [this](View& window) {
    // Each window given this component works on the same pauseCount_. The callback looks up
    // notification_ when called, as the widget is created further down.
    window.AddComponent<PauseNotifications>(pauseCount_, [this] { notification_->Close(); });
  };
  gallery_ = &root.Add<GalleryWindow>(look_, session_.services);
  progress_ = &root.Add<ProgressWindow>(look_, session_.services);
  statistics_ = &root.Add<StatisticsWindow>(look_, session_.services);
  // A modal window: drawn over everything wherever it sits.
  confirm_ = &root.Add<ConfirmWindow>(look_);
  // confirm_ is dereferenced here and for the settings, so it must be added before both.
  storage_ = &root.Add<StorageWindow>(look_, session_.services, *confirm_);
  settings_ = &root.Add<SettingsWindow>(look_, session_.services, *confirm_, system.Version(), app_.get());
  keys_ = &root.Add<KeysWindow>(look_);
  showKeys_ = settings_->OnShowKeys.Connect([this] { keys_->Open(); });
  // The element type is spelled out because the pointers have different types and a bare braced
  // list would not deduce one.
  for (View* app : std::initializer_list<View*>{gallery_, progress_, statistics_, storage_, settings_})
    pauseWhileOpen(*app);
  // Over the gallery and the chats that open it.
  photo_ = &root.Add<PhotoWindow>(look_, session_.services);
  pauseWhileOpen(*photo_);
  gallery_->PhotoWindow = photo_;

  // Comes after the contacts list and chat window, whose pointers it is given next.
  notification_ = &root.Add<NotificationWidget>(look_, session_.services, pauseCount_, devices.audio);
  notification_->ContactsWindow = contacts_;
  notification_->ChatWindow = chat_;
  notification_->Vibration = vibration_.get();
  delivered_ = session_.driver.OnMessageDelivered.Connect(
      [this](::pl::Chat& chat, const Message& message) { notification_->Notify(chat, message); });
  saveProblem_ = session_.saves.OnSaveProblem.Connect(
      [this](const std::string& problem) { notification_->ShowSaveProblem(problem); });
  relationshipChanged_ = session_.state.OnRelationshipChanged.Connect(
      [this](const Actor& actor, int value) { notification_->FastNotify(actor, value); });
  topBar_ = &root.Add<TopBarWidget>(session_.state, system.Platform());
  topBar_->SetRect({0, 0, Screen::kWidth, theme::kStatusBarHeight});

  // The window over the phone holds the conversations back while it is open.
  comingSoon_ = &root.Add<ComingSoonWindow>(look_);
  pauseWhileOpen(*comingSoon_);
  chapterWindow_ = &root.Add<NewChapterWindow>(look_);
  video_ = &root.Add<VideoWindow>(mediaLook_, session_.services.settings);
  video_->AddComponent<PauseNotifications>(pauseCount_, [this] { notification_->Close(); });
  video_->AddComponent<AndroidBackButton>();
  live_ = &root.Add<LivePlayer>(mediaLook_, session_.services.settings);
  // Records in the state that the stream has ended, so this outlasts the player view.
  liveEnded_ = live_->OnEnded.Connect([this](const VideoFrames& live) { session_.state.SetLiveEnded(live); });
  live_->AddComponent<PauseNotifications>(pauseCount_, [this] { notification_->Close(); });
  live_->AddComponent<AndroidBackButton>();

  appOpened_ = home_->OnAppOpened.Connect([this](PhoneApp app) { OpenApp(app); });
  chapterStarted_ = session_.state.OnChapterStarted.Connect(
      [this](const Chapter& chapter) { chapterWindow_->ShowNewChapter(chapter); });
  storyOver_ = session_.driver.OnStoryOver.Connect([this] { comingSoon_->Present(); });
  // F1 shows the keys from anywhere, and closes them again.
  keyPressed_ = screen_->OnKey.Connect([this](KeyPress& press) {
    // Leaves a press that something else has already handled, and marks its own as handled so that
    // others can tell.
    if (press.key != Key::F1 || press.handled) return;
    press.handled = true;
    if (keys_->IsOpen())
      keys_->Close();
    else
      keys_->Open();
  });
  ApplyAccessibilitySettings(*screen_, session_.services.settings);
  // Reading aloud: what arrives and what is offered, as it shows.
  voice_ = std::make_unique<SelfVoicing>(*screen_, look_, session_.services, devices.speech);
  // Copies the pointer, not the scene's devices, so the speech object has to outlive the settings
  // window. Without speech no check is set.
  if (Speech* speech = devices.speech) settings_->SetSpeechCheck([speech] { return speech->IsAvailable(); });
  voiceSources_.push_back(session_.driver.OnMessageDelivered.Connect(
      [this](::pl::Chat& chat, const Message& message) { voice_->SayMessage(chat, message); }));
  voiceSources_.push_back(chat_->OnOptionsShown.Connect(
      [this](const std::vector<std::string>& labels) { voice_->SayOptions(labels); }));
  voiceSources_.push_back(live_->OnSubtitle.Connect(
      [this](const VideoSubtitle&, const std::string& text) { voice_->Say(text); }));
  voiceSources_.push_back(live_->OnOptionsShown.Connect(
      [this](const std::vector<std::string>& labels) { voice_->SayOptions(labels); }));
  // Every window over the phone blurs what it covers.
  for (ModalWindow* window : screen_->FindViews<ModalWindow>()) BlurBehind(*window);
}

// The driver is detached first, so it cannot question views that are going away. The body runs
// before any member is destroyed, so the session, the looks and the pause counter still exist
// while the screen takes its views down; leaving it to member order would destroy the connections
// and voice_ before the screen.
PhoneScene::~PhoneScene() {
  session_.driver.SetPhone(nullptr);
  // The views go first: hiding them still reads the services.
  screen_.reset();
}

bool PhoneScene::IsNewChapterOpen() const { return chapterWindow_->IsAnnouncing(); }

bool PhoneScene::IsChatWindowShown() const { return chat_->IsShown(); }

// There is no default case, which lets compilers warn when a new PhoneApp is not handled; an
// unmatched value opens nothing.
void PhoneScene::OpenApp(PhoneApp app) {
  switch (app) {
    case PhoneApp::Messages: OpenContacts(); return;
    case PhoneApp::Gallery: gallery_->Show(); return;
    case PhoneApp::Chapters: progress_->Show(); return;
    case PhoneApp::Statistics: statistics_->Show(); return;
    case PhoneApp::Storage: storage_->Show(); return;
    case PhoneApp::Settings: settings_->Show(); return;
  }
}

void PhoneScene::OpenLive(const VideoFrames& live) { live_->Open(live); }

void PhoneScene::OpenVideo(const VideoFrames& video) { video_->Open(video); }

void PhoneScene::OpenContacts() { contacts_->Show(); }

void PhoneScene::SetLanguage(Language language) {
  // Every visible LocalizedUI writes its text again as the setting is stored.
  GameSettings::SetLocale(language);
}

// Shows the list first and then takes the path of a click on the contact, so the list is already
// open beneath the chat.
void PhoneScene::OpenChat(const Actor& actor) {
  OpenContacts();
  contacts_->ContactClicked(actor);
}

// Goes through the same opener as the views, with an empty album, so the viewer gets this photo
// and no others to go with it.
void PhoneScene::OpenPhoto(const Photo& photo) { look_.open.photo(photo, {}); }

}  // namespace pl
