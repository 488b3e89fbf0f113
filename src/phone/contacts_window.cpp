// ContactsWindow: building the rows on each showing and polling them.
#include "phone/contacts_window.h"

#include "content/libraries.h"
#include "phone/chat_window.h"
#include "phone/phone_theme.h"
#include "progress/game_state.h"

namespace pl {

ContactsWindow::ContactsWindow(Screen& screen, const PhoneLook& look, const GameServices& services)
    : ScrollingPage(screen, look, "contacts.title", theme::kListBackground), look_(look), services_(services) {
  ContactsRoot = &Body();
  ContactsRoot->SetPadding(Insets{0, 4, 0, 12});

  // The look is captured by reference and must outlive this window; the services are copied into
  // the lambda.
  ContactButtonTemplate = [&look, services](View& parent) -> ContactButton& {
    return parent.Add<ContactButton>(look, services);
  };
}

void ContactsWindow::ContactClicked(const Actor& actor) {
  if (!ChatWindow) return;
  // OpenChatWith expects a visible window, so showing comes first.
  ChatWindow->Show();
  ChatWindow->OpenChatWith(actor);
}

void ContactsWindow::Repaint() {
  DestroyContacts();
  if (IsVisible()) CreateContacts();
}

void ContactsWindow::OnShow() {
  // CreateContacts only appends, so this relies on OnHide having removed the rows of the previous
  // showing.
  CreateContacts();
  Scroll().ScrollToTop();
}

void ContactsWindow::OnHide() { DestroyContacts(); }

void ContactsWindow::CreateContacts() {
  for (const Actor* actor : services_.library.ActorsLibrary.GetOpenedActors()) CreateContact(*actor);
}

void ContactsWindow::DestroyContacts() {
  HideAndDestroyAll(spawned);
  // The connections belong to the rows just destroyed; kept, they would pile up with each showing.
  taps_.clear();
}

void ContactsWindow::CreateContact(const Actor& actor) {
  ContactButton& row = Clone(ContactButtonTemplate, *ContactsRoot);
  row.SetActor(actor);
  // The routine and the tap handler both keep the actor's address, not a copy, so the record must
  // outlive the row.
  row.StartRoutine(UpdateContact(&row, &actor));
  const Actor* tapped = &actor;
  taps_.push_back(row.Button->OnClick.Connect([this, tapped] { ContactClicked(*tapped); }));
  spawned.push_back(&row);
}

Routine ContactsWindow::UpdateContact(ContactButton* row, const Actor* actor) {
  for (;;) {
    // Checked after each wait, before the row is updated: the list may have been hidden or the row
    // destroyed in the meantime.
    if (!IsVisible() || row->IsDestroyed()) co_return;
    const GameState& state = services_.progress;
    row->SetContent(state.GetContactContentType(*actor), state.GetContactMessage(*actor),
                    state.GetUnreadMessagesCount(*actor));
    co_await Wait(kRefreshSeconds);
  }
}

}  // namespace pl
