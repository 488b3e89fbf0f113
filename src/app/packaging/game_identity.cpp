// Game names and ids: the slug, the checks and the file names.
#include "app/packaging/game_identity.h"

namespace pl {
namespace {

// Turns a game's name into an id and into file names, and checks whether an id or a name is
// acceptable. GameIdFrom and FileNameOf both go through Dashed and differ in the characters they
// keep, so ids come out lowercase while file names keep their case. The package names join these
// results to the version, which goes in unchanged.
bool IsAsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// `text` with each character `keep` refuses, in runs, made one '-', trimmed of '-' at the ends.
template <typename Keep>
std::string Dashed(std::string_view text, Keep keep) {
  std::string result;
  for (const char c : text) {
    if (keep(c)) result += c;
    else if (!result.empty() && result.back() != '-') result += '-';
  }
  while (!result.empty() && result.back() == '-') result.pop_back();
  return result;
}

}  // namespace

std::string GameIdFrom(std::string_view name) {
  std::string lower(name);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // Bytes are judged singly, so the two UTF-8 bytes of an é and a following space form one run:
  // "Café Noir" gives "caf-noir".
  std::string id = Dashed(lower, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
  // The cut can leave a '-' last, as when 63 letters are followed by a space and another word, so
  // the end is trimmed again.
  if (id.size() > 64) id.resize(64);
  while (!id.empty() && id.back() == '-') id.pop_back();
  return id.size() < 2 ? "story" : id;
}

std::optional<std::string> GameIdProblem(std::string_view id) {
  const auto allowed = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-';
  };
  // The size test comes first so that id[0] is not read from an empty id.
  bool good = id.size() >= 2 && id.size() <= 64 && ((id[0] >= 'a' && id[0] <= 'z') || (id[0] >= '0' && id[0] <= '9'));
  for (const char c : id) good = good && allowed(c);
  if (good) return std::nullopt;
  return "the id '" + std::string(id) +
         "' must be 2 to 64 lowercase letters, digits, '.', '+' or '-', starting with a letter or digit";
}

std::optional<std::string> GameNameProblem(std::string_view name) {
  if (name.empty()) return "the name must not be empty";
  if (name.size() > 100) return "the name must be at most 100 bytes long";
  // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and so
  // refused as below 0x20.
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "the name must be one line without control characters";
  return std::nullopt;
}

std::string FileNameOf(const GameIdentity& game) {
  const std::string name =
      Dashed(game.name, [](char c) { return IsAsciiLetterOrDigit(c) || c == '.' || c == '_' || c == '-'; });
  // A leading '.' would make the file a hidden one.
  return name.empty() || name.front() == '.' ? game.id : name;
}

std::string TarballFolderName(const GameIdentity& game) {
  return FileNameOf(game) + "-" + game.version + "-linux-x86_64";
}

std::string DebianPackageName(const GameIdentity& game) { return game.id + "_" + game.version + "_amd64.deb"; }

std::string WebArchiveName(const GameIdentity& game) { return FileNameOf(game) + "-" + game.version + "-web.zip"; }

}  // namespace pl
