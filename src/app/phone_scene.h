// PhoneScene: the whole phone for one run of the game: the game's services (GameSession) and
// every view on one screen: status bar, home screen, contacts list, chat window, the apps,
// the media players and the windows over the phone.
//
// Restarting the scene is destroying it and building a new one; nothing of the old one
// survives but what was saved.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "content/language.h"
#include "media/live_player.h"
#include "media/media_look.h"
#include "media/vibration_controller.h"
#include "media/video_window.h"
#include "phone/app_controller.h"
#include "phone/aspect_ratio_controller.h"
#include "phone/chat_window.h"
#include "phone/coming_soon_window.h"
#include "phone/contacts_window.h"
#include "phone/home_screen.h"
#include "phone/notification_widget.h"
#include "phone/phone_look.h"
#include "phone/self_voicing.h"
#include "phone/top_bar_widget.h"
#include "platform/ui/audio.h"
#include "platform/ui/renderer.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_engine.h"
#include "windows/gallery_window.h"
#include "windows/keys_window.h"
#include "windows/new_chapter_window.h"
#include "windows/photo_window.h"
#include "windows/progress_window.h"
#include "windows/confirm_window.h"
#include "windows/settings_window.h"
#include "windows/statistics_window.h"
#include "windows/storage_window.h"

namespace pl {

// What the scene draws and plays with. Unset: approximate text metrics, no picture sizes,
// no sound (tests).
struct PhoneDevices {
  TextEngine* text = nullptr;
  Renderer* renderer = nullptr;
  Audio* audio = nullptr;
  Haptics* haptics = nullptr;
  Speech* speech = nullptr;  // none: nothing is read aloud
};

// The scene answers the driver's questions from its views.
class PhoneScene : public DriverQueries {
 public:
  PhoneScene(FrameLoop& loop, Story& story, PreferencesStore& store, System& system,
             PhoneDevices devices = {});
  ~PhoneScene();
  PhoneScene(const PhoneScene&) = delete;
  PhoneScene& operator=(const PhoneScene&) = delete;

  GameSession& Session() { return session_; }
  // The story's own wallpaper, which the home screen shows unless the player chose a photo;
  // empty when the story has none.
  static std::string StoryWallpaper(const std::filesystem::path& storyRoot);
  // The pictures a fresh start's first frame draws, those the story has: its wallpaper and the
  // home screen's app icons (play decodes them while SDL starts).
  static std::vector<std::string> FirstFramePictures(const std::filesystem::path& storyRoot);

  // The driver's questions: the chapter window announcing, the views that pause
  // notifications, the chat window shown.
  bool IsNewChapterOpen() const override;
  int PauseCount() const override { return pauseCount_; }
  bool IsChatWindowShown() const override;
  // The global pause counter of notifications: each pausing view raises it while visible,
  // and a headless player while it watches a live stream.
  int& PauseCounter() { return pauseCount_; }

  Screen& GetScreen() const { return *screen_; }
  const PhoneLook& Look() const { return look_; }
  HomeScreen& Home() const { return *home_; }
  ContactsWindow& ContactsList() const { return *contacts_; }
  ChatWindow& ChatView() const { return *chat_; }
  TopBarWidget& TopBar() const { return *topBar_; }
  NotificationWidget& Notifications() const { return *notification_; }
  VideoWindow& Video() const { return *video_; }
  LivePlayer& Live() const { return *live_; }
  // Announces a new chapter; the conversations wait while it is open.
  NewChapterWindow& ChapterWindow() const { return *chapterWindow_; }
  ProgressWindow& Chapters() const { return *progress_; }
  GalleryWindow& Gallery() const { return *gallery_; }
  StatisticsWindow& Statistics() const { return *statistics_; }
  StorageWindow& Storage() const { return *storage_; }
  SettingsWindow& Settings() const { return *settings_; }
  // Asks before the progress is reset.
  ConfirmWindow& Confirmation() const { return *confirm_; }
  // The keyboard's keys: F1 anywhere, or Keys in the settings.
  KeysWindow& Keys() const { return *keys_; }
  SelfVoicing& Voice() const { return *voice_; }
  PhotoWindow& PhotoViewer() const { return *photo_; }
  // Shown once the story has run out for now; it holds the conversations back while open.
  ComingSoonWindow& ComingSoon() const { return *comingSoon_; }

  // As the player would get there: the contacts list from the home screen, and a contact's
  // chat from the list.
  void OpenContacts();
  // As a tap on the app's icon on the home screen.
  void OpenApp(PhoneApp app);
  // Stores the language setting and rewrites the texts already on screen in it.
  void SetLanguage(Language language);
  void OpenChat(const Actor& actor);
  // The photo viewer on one photo, as from a photo bubble.
  void OpenPhoto(const Photo& photo);
  AppController& App() const { return *app_; }
  VibrationController& Vibration() const { return *vibration_; }
  // Plays a video in the video window over whatever is open (bubbles, the gallery).
  void OpenVideo(const VideoFrames& video);
  // Starts a live stream in the live stream player.
  void OpenLive(const VideoFrames& live);

 private:

  GameSession session_;  // first: the views use its services until they are gone
  int pauseCount_ = 0;
  PhoneLook look_;
  std::unique_ptr<VibrationController> vibration_;
  std::unique_ptr<AppController> app_;
  MediaLook mediaLook_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<AspectRatioController> aspect_;
  std::unique_ptr<SelfVoicing> voice_;
  HomeScreen* home_ = nullptr;
  ContactsWindow* contacts_ = nullptr;
  ChatWindow* chat_ = nullptr;
  TopBarWidget* topBar_ = nullptr;
  NotificationWidget* notification_ = nullptr;
  NewChapterWindow* chapterWindow_ = nullptr;
  ProgressWindow* progress_ = nullptr;
  GalleryWindow* gallery_ = nullptr;
  StatisticsWindow* statistics_ = nullptr;
  StorageWindow* storage_ = nullptr;
  SettingsWindow* settings_ = nullptr;
  ConfirmWindow* confirm_ = nullptr;
  KeysWindow* keys_ = nullptr;
  PhotoWindow* photo_ = nullptr;
  ComingSoonWindow* comingSoon_ = nullptr;
  VideoWindow* video_ = nullptr;
  LivePlayer* live_ = nullptr;
  Connection appOpened_;
  Connection liveEnded_;
  Connection delivered_;
  Connection relationshipChanged_;
  Connection saveProblem_;
  Connection wallpaperChanged_;
  Connection layersUnderChat_;
  Connection chapterStarted_;
  Connection storyOver_;
  Connection showKeys_;
  Connection keyPressed_;
  std::vector<Connection> voiceSources_;
};

}  // namespace pl
