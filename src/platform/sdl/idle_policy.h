// How long the window loop may sleep between frames when nothing moves on screen.
#pragma once

#include <optional>

#include "platform/core/frame_loop.h"

namespace pl {

// Zero while the frame is busy (something changed on screen, input arrived, or a routine
// waits for the next frame). Otherwise the real time until the earliest timed routine is
// due, converted from app time by the time scale, and never more than `maxWait`: per-frame
// Update() methods that compare app time with a deadline (a typing indicator's delay) are
// woken that often even when no routine is due.
double IdleWaitSeconds(bool busy, std::optional<Micros> nextDue, Micros now, double timeScale,
                       double maxWait);

}  // namespace pl
