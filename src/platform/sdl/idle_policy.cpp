// The idle wait of the window loop.
#include "platform/sdl/idle_policy.h"

#include <algorithm>

namespace pl {

double IdleWaitSeconds(bool busy, std::optional<Micros> nextDue, Micros now, double timeScale,
                       double maxWait) {
  if (busy) return 0;
  if (!nextDue || timeScale <= 0) return maxWait;
  const double appSeconds = static_cast<double>(std::max<Micros>(0, *nextDue - now)) / 1e6;
  return std::clamp(appSeconds / timeScale, 0.0, maxWait);
}

}  // namespace pl
