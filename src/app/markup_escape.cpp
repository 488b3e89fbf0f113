// EscapeMarkup.
#include "app/markup_escape.h"

namespace pl {

// Escapes in a single pass, so an ampersand it writes is not escaped again; the apostrophe and all
// other bytes pass unchanged.
std::string EscapeMarkup(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace pl
