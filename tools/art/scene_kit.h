// Shared pieces of the illustrated scenes: light, sky, landscape parts and the scene context.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "palette.h"

namespace pl::art::kit {

enum class Time { Day, Dusk, Dawn, Night };

struct Light {
  Time time = Time::Day;
  Color top, mid, low;  // sky gradient, top to horizon
  bool Night() const { return time == Time::Night; }
  bool Warm() const { return time == Time::Dusk || time == Time::Dawn; }
};


Light MakeLight(Time t);
Time TimeFrom(const Keywords& k, Time fallback);

struct Ctx {
  Canvas& c;
  const Keywords& k;  // what the picture is about
  const Keywords& d;  // what this one frame shows, for videos and live streams (else as k)
  double W, H, U;  // size and the smaller side
  double t;        // loop phase 0..1
  double beat;     // live streams: key frame position (odd frames halfway)
  Light L;
  uint64_t seed;
  bool blink = false;  // one frame of a video closes the eyes

  // Scene colours shift with the light: bluer at night, warmer at dusk.
  Color Tint(Color col) const {
    switch (L.time) {
      case Time::Night: return Mix(col, Hex(0x2A2F66, col.a), 0.55);
      case Time::Dusk: return Mix(col, Hex(0xF08A7A, col.a), 0.16);
      case Time::Dawn: return Mix(col, Hex(0xF4B8C8, col.a), 0.12);
      default: return col;
    }
  }
  double Wave(double cycles, double phase = 0) const { return Sin(kTau * (t * cycles + phase)); }
};

void Cloud(Canvas& c, double x, double y, double s, Color col);
void Stars(Ctx& x, double bottom, int count);
// Sky gradient, sun or moon, stars, drifting clouds; the horizon is at y = horizon.
void Sky(Ctx& x, double horizon, int clouds = 3, double sunX = 0.72);
double HillCurve(double xx, double base, double amp, double W, uint64_t seed);
void Hill(Ctx& x, double base, double amp, Color top, Color bottom, uint64_t seed);
std::vector<Vec2> RangePoints(Ctx& x, double base, double lo, double hi, int peaks, uint64_t seed);
void Mountains(Ctx& x, double base, double lo, double hi, int peaks, Color col, bool snow, uint64_t seed,
               bool reflect = false, double waterTop = 0, double waterBottom = 0);
void Pine(Canvas& c, double x, double base, double h, Color col, bool snowy = false);
void RoundTree(Canvas& c, double x, double base, double h, Color col);
void Birds(Ctx& x, double y, int count);
void Flower(Canvas& c, double x, double y, double r, Color petal, double sway = 0);
// Window panes with a view: sky and soft hills.
void WindowView(Ctx& x, double wx, double wy, double ww, double wh, bool grey);
void WindowFrame(Ctx& x, double wx, double wy, double ww, double wh, Color frame);
void Steam(Ctx& x, double sx, double sy, double h);
Color AnimalColor(const Keywords& k, Color fallback);
void Room(Ctx& x, double floorY);

// The seaside town of the demo story (town.cpp).
void Shop(Ctx& x);
void Sea(Ctx& x);
void LighthouseScene(Ctx& x);
void LanternNight(Ctx& x);
void Pier(Ctx& x);
void Market(Ctx& x);
void OldPhoto(Ctx& x);
void Logbook(Ctx& x);
void KeyCushion(Ctx& x);
void LampRoom(Ctx& x);
void GullCloseUp(Ctx& x);
void Workshop(Ctx& x);
void Storeroom(Ctx& x);
void Lane(Ctx& x);
void WindowSeat(Ctx& x);
void PhoneScreen(Ctx& x);

}  // namespace pl::art::kit
