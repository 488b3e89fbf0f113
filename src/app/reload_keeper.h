// What `play --watch` keeps of the running phone when an edited story replaces it: the view
// that was open and the messages already read. The scene is built anew for the new story,
// so both are taken from the old one and put back on the new one.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/core/signal.h"

namespace pl {

class PhoneScene;
struct Story;

struct KeptPhone {
  std::string view;  // as `--open` names views: "chat:rosa", "gallery,photo:beach", ""
  // By contact asset: which of the conversation's messages, in order, were still unread.
  std::map<std::string, std::vector<bool>> unread;
};

KeptPhone KeepPhone(PhoneScene& scene);

// Puts what was kept on a scene just built: reopens the view (when the new story still has
// its record) and, as each conversation is rebuilt (which shows its history read) and its
// resumed node delivers again (unread), gives each message the state it had.
class KeptReading {
 public:
  KeptReading(PhoneScene& scene, const Story& story, KeptPhone kept);

 private:
  void Follow(class Chat& chat);

  std::map<std::string, std::vector<bool>> unread_;
  Connection started_;
  std::vector<Connection> added_;
};

}  // namespace pl
