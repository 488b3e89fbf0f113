// PhotoWindow: the photo viewer. The picture fills the phone's column on black; a close
// control and the back key close it; when it was opened on a pair or from the gallery, a
// swipe, the arrow keys or the side arrows move to the neighbouring picture. A button makes
// the photo on display the wallpaper and saves the automatic slot at once.
#pragma once

#include <vector>

#include "content/records.h"
#include "phone/phone_look.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/view.h"
#include "progress/game_services.h"

namespace pl {

class PhotoWindow : public View {
 public:
  // Starts hidden, filling its parent.
  PhotoWindow(Screen& screen, const PhoneLook& look, const GameServices& services);

  // Shows `photo`; `album` (holding it) is what the swipes move through, empty: it alone.
  // Callers show the window first.
  void SetPhoto(const ::pl::Photo& photo, std::vector<const ::pl::Photo*> album = {});
  void SetAsWallpaper();
  // The neighbouring picture of the album; at either end nothing happens.
  void ShowNext() { Step(1); }
  void ShowPrevious() { Step(-1); }

  ::pl::Image* Photo;
  ::pl::Button* SetButton;
  const ::pl::Photo* currentPhoto = nullptr;

  Button& CloseControl() const { return *close_; }
  Label& Counter() const { return *counter_; }
  Button& PreviousControl() const { return *previous_; }
  Button& NextControl() const { return *next_; }

 protected:
  void OnShow() override;
  void OnHide() override;
  void LayoutChildren() override;
  DragMode Dragging() const override { return DragMode::AfterThreshold; }
  void OnDragBegin(Vec2 local) override;
  void OnDrag(Vec2 local, Vec2 delta) override;
  void OnDragEnd() override;

 private:
  void Step(int direction);
  void Display(std::size_t index);

  std::vector<const ::pl::Photo*> album_;
  std::size_t index_ = 0;
  float dragX_ = 0;
  Button* close_;
  Label* counter_;
  Button* previous_;
  Button* next_;
  std::vector<Connection> taps_;
  LocalizedUI* setText_;  // "Set as wallpaper", then "Wallpaper set" once it is
  Connection keys_;
  const GameServices services_;
};

}  // namespace pl
