// StatisticsWindow: the player's progress at a glance: play time, the shares of photos,
// videos and live streams collected, a fourth collection still to come, and one row per
// contact with a word for the relationship. Filled each time it shows; its rows go when it
// hides. The figures come from the progress service; this window only formats them.
#pragma once

#include <string>
#include <vector>

#include "content/records.h"
#include "platform/ui/image.h"
#include "windows/app_window.h"
#include "progress/game_services.h"

namespace pl {

// One contact's row.
class Relationship : public View {
 public:
  explicit Relationship(Screen& screen);
  Image* Avatar;
  Label* RelationshipWithName;
  Label* PercentText;  // the word for the score; it holds no number

 protected:
  void LayoutChildren() override;
};

class StatisticsWindow : public AppWindow {
 public:
  StatisticsWindow(Screen& screen, const PhoneLook& look, const GameServices& services);

  // The formats of the parts of a play time, "{0}" standing for the number.
  struct TimeUnits {
    std::string days = "{0}d", hours = "{0}h", minutes = "{0}m";
  };
  // Days, hours and minutes ("1d 1h 1m"); parts that are zero are left out, seconds never
  // shown.
  static std::string FormatTime(int totalSeconds, const TimeUnits& units);
  static std::string FormatTime(int totalSeconds);
  // "Neutral", "Positive", "Very positive", "Extremely positive" and their negatives.
  static std::string RelationshipWord(int score);
  // The interface-text key of that word ("relationship.veryPositive"), which a story may
  // translate.
  static std::string_view RelationshipKey(int score);

  Label* Playtime;
  Label* PhotosPercent;
  Label* VideosPercent;
  Label* LiveStreamsPercent;
  Label* SmartToyScenesPercent;
  Template<Relationship> RelationshipTemplate;
  VerticalStack* RelationshipsRoot;
  std::vector<Relationship*> spawned;

 protected:
  void Fill() override;
  void Clear() override;

 private:
  const GameServices services_;
};

}  // namespace pl
