// NewChapterWindow: announces a chapter the moment the story starts it, in a modal window
// titled with the chapter's number over its name. The view itself stays shown and takes no
// room; only its modal window opens and closes. The conversations wait while it is open.
#pragma once

#include "content/records.h"
#include "phone/phone_look.h"
#include "platform/ui/image.h"
#include "platform/ui/modal_window.h"

namespace pl {

class NewChapterWindow : public View {
 public:
  NewChapterWindow(Screen& screen, const PhoneLook& look);

  // A second announcement while the first is open replaces its texts in the same window.
  void ShowNewChapter(const Chapter& chapter);
  // From ShowNewChapter until its modal window has faded out.
  bool IsAnnouncing() const { return ModalWindow->IsShown(); }

  ::pl::ModalWindow* ModalWindow;
  Image& Icon() const { return *icon_; }
  Label& Heading() const { return *heading_; }

 private:
  const PhoneLook& look_;
  Image* icon_;
  Label* heading_;
};

}  // namespace pl
