// PhoneTour: every screen of the phone, opened on a game of the demo story played to its end,
// for the tests that look at every screen in every language (texts that fit, texts that read).
//
// A test is a table of stops × languages × presentations: each visit builds a fresh scene
// over a copy of the played game, applies the language and the presentation, opens the stop
// and hands the scene to the test, drawn through a TextProbe.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/phone_scene.h"
#include "content/language.h"
#include "platform/core/preferences_store.h"
#include "support/text_probe.h"

namespace pl::testing {

// How the phone is presented beyond its language: where a text scale or a high-contrast
// theme is applied to a scene before a screen opens. `apply` may be empty: the phone as it
// ships.
struct Presentation {
  std::string name;
  std::function<void(PhoneScene&)> apply;
};
const std::vector<Presentation>& Presentations();

// One screen, reached from the home screen of a freshly started scene.
struct TourStop {
  std::string name;
  std::function<void(PhoneScene&, const Story&)> open;
  double settle = 1;        // virtual seconds between opening it and looking
  float screenHeight = 960;  // a taller screen shows a whole chat at once
};
const std::vector<TourStop>& TourStops();

// What a visit hands the test.
struct Visit {
  PhoneScene& scene;
  TextProbe& probe;
};

class PhoneTour {
 public:
  // Loads the demo story and plays it to its end with the first replies; slot 1 holds a copy
  // of the game, the other manual slots stay empty. Failures are the running test's.
  PhoneTour();
  bool Ok() const { return story_ != nullptr; }
  const Story& GetStory() const { return *story_; }

  void Visit(const TourStop& stop, Language language, const Presentation& presentation,
             const std::function<void(testing::Visit&)>& look);

 private:
  std::unique_ptr<Story> story_;
  MemoryPreferencesStore played_;
};

// "Russian / storage / standard": names a visit in failures.
std::string VisitName(const TourStop& stop, Language language, const Presentation& presentation);

// A test over every stop, run once per language and presentation:
//   TEST_P(MyCheck, ...) { VisitEveryStop([](Visit& v, const std::string& where) { ... }); }
//   INSTANTIATE_TEST_SUITE_P(EveryLanguage, MyCheck, TourParameters(), TourParameterName);
class TourTest : public ::testing::TestWithParam<std::tuple<Language, std::size_t>> {
 protected:
  void VisitEveryStop(const std::function<void(testing::Visit&, const std::string& where)>& look);
};
::testing::internal::ParamGenerator<std::tuple<Language, std::size_t>> TourParameters();
std::string TourParameterName(const ::testing::TestParamInfo<std::tuple<Language, std::size_t>>& info);

}  // namespace pl::testing
