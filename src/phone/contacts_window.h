// ContactsWindow: the phone's list of contacts, one row per opened contact in authored order,
// each row refreshing itself ten times a second; a tap opens the chat with that contact.
#pragma once

#include <vector>

#include "content/records.h"
#include "phone/contact_button.h"
#include "phone/phone_look.h"
#include "phone/scrolling_page.h"
#include "platform/core/frame_loop.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/view.h"
#include "progress/game_services.h"

namespace pl {

class ChatWindow;

class ContactsWindow : public ScrollingPage {
 public:
  static constexpr double kRefreshSeconds = 0.1;

  // Starts hidden, filling its parent.
  ContactsWindow(Screen& screen, const PhoneLook& look, const GameServices& services);

  // Shows the chat window, then opens the contact in it; the list stays beneath.
  void ContactClicked(const Actor& actor);
  // Destroys every row and, while the list is visible, builds them anew. A repaint of a
  // hidden list leaves no rows, so its next showing lists each contact exactly once.
  void Repaint();

  ::pl::ChatWindow* ChatWindow = nullptr;
  VerticalStack* ContactsRoot;
  Template<ContactButton> ContactButtonTemplate;
  std::vector<ContactButton*> spawned;

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  void CreateContacts();
  void DestroyContacts();
  void CreateContact(const Actor& actor);
  Routine UpdateContact(ContactButton* row, const Actor* actor);

  const PhoneLook& look_;
  std::vector<Connection> taps_;
  const GameServices services_;
};

}  // namespace pl
