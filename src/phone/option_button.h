// OptionButton: one reply under the chat, a text pill or a round emoji button.
#pragma once

#include <string>

#include "phone/phone_look.h"
#include "platform/ui/button.h"
#include "platform/ui/view.h"

namespace pl {

enum class OptionKind { Text, Emoji };

class OptionButton : public View {
 public:
  OptionButton(Screen& screen, const PhoneLook& look, OptionKind kind);

  void SetText(std::string text);
  // The emoji's preview picture; empty: none.
  void SetEmoji(const std::string& image);

  ::pl::Button* Control;

  // A pill as wide as its text (the row narrows it to its own width), an emoji a circle.
  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;

 private:
  OptionKind kind_;
};

}  // namespace pl
