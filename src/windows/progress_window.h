// ProgressWindow: every chapter of the story: first the chapters reached (icon, number and
// name), then a separator, then the chapters still locked, which show only their number
// under a lock. Filled each time it shows; its rows go when it hides.
#pragma once

#include <vector>

#include "content/records.h"
#include "windows/app_window.h"
#include "platform/ui/image.h"
#include "progress/game_services.h"

namespace pl {

// One chapter row.
class ProgressItem : public View {
 public:
  explicit ProgressItem(Screen& screen);
  ::pl::Image* Icon;
  Label* Number;
  Label* Name;

  float PreferredHeight(float width) const override;

 protected:
  void LayoutChildren() override;

 private:
  float NumberWidth() const;
  float NameWidth(float width) const;
};

class ProgressWindow : public AppWindow {
 public:
  ProgressWindow(Screen& screen, const PhoneLook& look, const GameServices& services);

  Template<ProgressItem> ReachedChapter;
  Template<ProgressItem> LockedChapter;
  VerticalStack* ChaptersRoot;
  View* SecondSeparator;
  std::vector<ProgressItem*> spawned;

 protected:
  void Fill() override;
  void Clear() override;

 private:
  const GameServices services_;
};

}  // namespace pl
