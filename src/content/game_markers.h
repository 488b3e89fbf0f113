// Names of kinds of story conditions and actions; they carry nothing and nothing uses them.
#pragma once

namespace pl {

namespace GameConditions {
struct CheckHoliday {};
struct GameDayCompare {};
struct HasChapter {};
struct HasContact {};
struct HasLiveStream {};
struct HasPhoto {};
struct HasTrigger {};
struct HasVideo {};
struct HasVulgaritySetting {};
struct RelationshipCompare {};
struct TimesOfDay {};
}  // namespace GameConditions

namespace GameActions {
struct AddGameTime {};
struct AddRelationshipBonus {};
struct AddTrigger {};
struct UnlockChapter {};
struct UnlockContact {};
struct UnlockLiveStream {};
struct UnlockPhoto {};
struct UnlockVideo {};
}  // namespace GameActions

}  // namespace pl
