// NotificationWidget: the in-app banner that slides in from the top with the contact's
// avatar, name and message and closes by itself, or only a sound when the player already
// looks at the conversations; and the short relationship notice.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/records.h"
#include "media/vibration_controller.h"
#include "phone/ellipsis_label.h"
#include "phone/phone_look.h"
#include "platform/ui/animator.h"
#include "platform/ui/audio.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "progress/game_services.h"

namespace pl {

class Chat;
class ChatWindow;
class ContactsWindow;
class Message;

class NotificationWidget : public View {
 public:
  enum class NotificationContentType { None = 0, Message = 1, Live = 2, Photo = 3, Video = 4 };
  static constexpr double kAutoCloseSeconds = 1.5;
  static constexpr double kFastSeconds = 2.0;

  // `pauseCount` is the scene's global pause counter; `audio` may be null.
  NotificationWidget(Screen& screen, const PhoneLook& look, const GameServices& services, int& pauseCount, Audio* audio);

  // Called right after `message` was added to `chat`.
  void Notify(Chat& chat, const Message& message);
  // A relationship change of `value` (never 0) for `actor`.
  void FastNotify(const Actor& actor, int value);
  // Shows, until it is called again with an empty text, that progress cannot be saved and
  // why (`problem`, the store's own words).
  void ShowSaveProblem(const std::string& problem);
  // Slides the banner out if it is shown.
  void Close();

  NotificationContentType TypeOf(const Message& message) const;
  // "+3" for a rise, "-2" for a fall.
  static std::string SignedValue(int value);

  ::pl::ContactsWindow* ContactsWindow = nullptr;
  // The chat window whose conversation on screen makes a banner only a sound; unset: none.
  const ::pl::ChatWindow* ChatWindow = nullptr;
  Animator* BannerAnimator;
  ::pl::Button* NotificationButton;
  Image* Avatar;
  Label* Name;
  EllipsisLabel* Message;
  View* MessageBox;
  Image* EmojiBox;  // an emoji message's picture
  View* LiveStartBox;
  View* PhotoBox;
  View* VideoBox;
  FadeGroup* BlockingGroup = nullptr;  // none: messages are never blocked
  std::unique_ptr<AudioPlayer> NotificationSound;
  std::unique_ptr<AudioPlayer> ChatSound;
  View* FastNotificationBox;
  Label* FastText;
  LocalizedUI* FastTextLocalizedUI;
  // One light tap for every message the banner accepts. Unset: none.
  VibrationController* Vibration = nullptr;
  Label* FastValue;
  Chat* currentChat = nullptr;
  View* SaveProblemBox;
  Label* SaveProblemText;
  LocalizedUI* SaveProblemLocalizedUI;

  View& Banner() const { return *banner_; }

 protected:
  void LayoutChildren() override;

 private:
  void Show(NotificationContentType contentType, Chat& chat, const std::string& text);
  void OnClick();
  Routine AutoClose();
  Routine FastDisabler();

  const PhoneLook& look_;
  int& pauseCount_;
  View* banner_;
  std::vector<RoutineId> autoCloses_;
  RoutineId fastDisabler_ = 0;
  Connection tap_;
  const GameServices services_;
};

}  // namespace pl
