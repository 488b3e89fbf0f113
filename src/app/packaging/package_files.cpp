// Package files: folders, texts, copies and the story.
#include "app/packaging/package_files.h"

#include <fstream>
#include <system_error>

namespace pl {
namespace fs = std::filesystem;
namespace {

// Builds package trees on disk, reporting a failure as false with a sentence in `error`. WriteFile
// and CopyFile make the parent folder, put the bytes in place and then set the mode explicitly;
// CopyStory walks the story and hands each accepted file to CopyFile. Folders get their modes
// separately through SetFolderModes, and Publish gives a finished package its final name.
constexpr fs::perms kFolderMode = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms kDataMode =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;

// The result is false in every case, so callers can end with `return !code || Failed(...)`.
bool Failed(const std::string& what, const fs::path& path, const std::error_code& code, std::string& error) {
  error = "cannot " + what + " " + path.string() + ": " + code.message();
  return false;
}

// Looks at the last component only, so a story kept below a hidden folder still counts as visible.
bool IsHidden(const fs::path& path) { return path.filename().string().starts_with("."); }

}  // namespace

bool MakeFolder(const fs::path& folder, std::string& error) {
  std::error_code code;
  fs::create_directories(folder, code);
  // The code is tested rather than the call's result, which is also false when the folder already
  // exists.
  return !code || Failed("make the folder", folder, code, error);
}

bool SetFolderModes(const fs::path& root, std::string& error) {
  std::error_code code;
  fs::permissions(root, kFolderMode, code);
  // The walk yields what lies under `root` but not `root` itself, hence the separate call before
  // it. Links are passed over because permissions() would follow them and change the target.
  for (fs::recursive_directory_iterator walk(root, code), end; !code && walk != end; walk.increment(code))
    if (walk->is_directory() && !walk->is_symlink()) fs::permissions(walk->path(), kFolderMode, code);
  return !code || Failed("set the folder modes under", root, code, error);
}

bool SetMode(const fs::path& file, FileMode mode, std::string& error) {
  std::error_code code;
  fs::permissions(file, mode == FileMode::Program ? kFolderMode : kDataMode, code);
  return !code || Failed("set the mode of", file, code, error);
}

bool WriteFile(const fs::path& file, std::string_view text, FileMode mode, std::string& error) {
  if (!MakeFolder(file.parent_path(), error)) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  // Tested after close(), so one check covers a failed open, a failed write and a failed final
  // flush.
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return SetMode(file, mode, error);
}

bool CopyFile(const fs::path& from, const fs::path& to, FileMode mode, std::string& error) {
  if (!MakeFolder(to.parent_path(), error)) return false;
  std::error_code code;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, code);
  if (code) return Failed("copy", from, code, error);
  // Replaces whatever mode the copy got from the source or from a file that was there before.
  return SetMode(to, mode, error);
}

bool CopyStory(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code code;
  // Link targets are made canonical below, so the root must be too, or a story reached through a
  // link would seem to lie elsewhere.
  const fs::path root = fs::canonical(from, code);
  if (code) return Failed("read the story folder", from, code, error);
  if (!MakeFolder(to, error)) return false;
  fs::recursive_directory_iterator walk(root, code), end;
  if (code) return Failed("read the story folder", from, code, error);
  for (; walk != end; walk.increment(code)) {
    if (code) return Failed("read the story folder", from, code, error);
    const fs::path& path = walk->path();
    if (IsHidden(path)) {
      // Skipping the entry alone would still let the walk descend into the folder and copy its
      // contents.
      if (walk->is_directory()) walk.disable_recursion_pending();
      continue;
    }
    // Taken from the link's own path, not its target: a link cover.png to art/a.png is shipped as
    // cover.png.
    const fs::path relative = path.lexically_relative(root);
    fs::path source = path;
    if (walk->is_symlink()) {
      source = fs::canonical(path, code);
      const fs::path inside = source.lexically_relative(root);
      // With the root /s/story, a target /s/other.png gives "../other.png" and is refused. A
      // dangling link already fails in canonical() and ends here too.
      if (code || inside.empty() || *inside.begin() == "..") {
        error = path.string() + " is a link to outside the story folder: put the file itself in the folder";
        return false;
      }
      // The walk does not enter linked folders, so accepting one would ship it empty.
      if (fs::is_directory(source)) {
        error = path.string() + " is a link to a folder: put the folder itself in the story folder";
        return false;
      }
    }
    // Empty folders are kept; sockets, pipes and other special files match neither branch and are
    // left out.
    if (fs::is_directory(source)) {
      if (!MakeFolder(to / relative, error)) return false;
    } else if (fs::is_regular_file(source)) {
      if (!CopyFile(source, to / relative, FileMode::Data, error)) return false;
    }
  }
  return true;
}

bool CopyFonts(const FontFiles& fonts, const fs::path& folder, std::string& error) {
  const FontFiles copies = FontFiles::In(folder.string());
  return CopyFile(fonts.regular, copies.regular, FileMode::Data, error) &&
         CopyFile(fonts.bold, copies.bold, FileMode::Data, error);
}

std::uintmax_t FolderBytes(const fs::path& folder) {
  std::uintmax_t bytes = 0;
  std::error_code code;
  for (fs::recursive_directory_iterator walk(folder, code), end; !code && walk != end; walk.increment(code))
    if (walk->is_regular_file() && !walk->is_symlink()) bytes += walk->file_size();
  return bytes;
}

bool Publish(const fs::path& partial, const fs::path& final, std::string& error) {
  std::error_code code;
  // A rename replaces an existing package in one step, but works only within one file system, so
  // `partial` belongs beside `final`.
  fs::rename(partial, final, code);
  return !code || Failed("write", final, code, error);
}

}  // namespace pl
