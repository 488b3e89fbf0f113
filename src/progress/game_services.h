// GameServices: what the objects of one run use, handed to them by the session that owns it.
// An object keeps the references it needs, so its constructor shows what it depends on.
#pragma once

namespace pl {

class AppLibrary;
class GameState;
class PlayerSettings;

struct GameServices {
  GameState& progress;
  const AppLibrary& library;
  PlayerSettings& settings;
};

}  // namespace pl
