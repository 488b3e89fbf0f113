// SelfVoicing: reads the game aloud, in the current language, while the setting is on and a
// speech engine is there: each contact's message as it arrives ("Rosa: …", "Rosa: a photo"),
// the replies as they are offered, a live stream's subtitles and options, and the control the
// keyboard's focus moves to. R says the last line again.
#pragma once

#include <string>
#include <vector>

#include "phone/phone_look.h"
#include "platform/core/signal.h"
#include "platform/core/speech.h"
#include "platform/ui/screen.h"
#include "progress/game_services.h"

namespace pl {

class Chat;
class Message;

class SelfVoicing {
 public:
  // `speech` none: nothing is ever said.
  SelfVoicing(Screen& screen, const PhoneLook& look, const GameServices& services, Speech* speech);

  // The setting is on and the engine can speak.
  bool IsOn() const;
  // Says `text` after what is being said.
  void Say(const std::string& text);
  // Stops what is being said and says `text` at once (what the player asked for).
  void SayNow(const std::string& text);
  void SayMessage(const Chat& chat, const Message& message);
  // The replies or options on offer, numbered as the keys 1 to 3 take them.
  void SayOptions(const std::vector<std::string>& labels);
  const std::string& LastLine() const { return last_; }

  // What a control is called, as said when it takes the focus: its own texts, a control in a
  // row with its row's caption, a switch with its state.
  std::string Describe(const View& view) const;

 private:
  // A message's words as said after its sender's name: its text, an emoji or an attachment
  // by what it is.
  std::string Spoken(const Message& message) const;

  Screen& screen_;
  const PhoneLook& look_;
  const GameServices services_;
  Speech* speech_;
  std::string last_;
  Connection focus_;
  Connection keys_;
};

}  // namespace pl
