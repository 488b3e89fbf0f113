// Writing the files of a package: folders, texts and copies with the modes a package wants
// (0755 for folders and programs, 0644 for the rest), whatever the author's umask.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_text_engine.h"

namespace pl {

enum class FileMode { Data, Program };

bool MakeFolder(const std::filesystem::path& folder, std::string& error);
// Gives `root` and every folder under it 0755, once the package's tree is whole.
bool SetFolderModes(const std::filesystem::path& root, std::string& error);
// Writes `text` to `file`, making its folder.
bool WriteFile(const std::filesystem::path& file, std::string_view text, FileMode mode, std::string& error);
// Copies the bytes of `from` (a link is followed) to `to`, making its folder.
bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to, FileMode mode, std::string& error);
// Sets the mode of a file written by a tool.
bool SetMode(const std::filesystem::path& file, FileMode mode, std::string& error);

// Copies a story folder to `to`: its folders and plain files, leaving out hidden ones (".git",
// an editor's ".swp"). A link is copied as what it points to when that lies inside the story,
// and refused otherwise, so nothing from outside the story folder is shipped.
bool CopyStory(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

// Copies the two fonts into `folder` under the names FontFiles::In reads them by.
bool CopyFonts(const FontFiles& fonts, const std::filesystem::path& folder, std::string& error);

// The sum of the sizes of the files under `folder`, in bytes.
std::uintmax_t FolderBytes(const std::filesystem::path& folder);

// Renames `partial` to `final` once it is whole: a failed run leaves no half-written package.
bool Publish(const std::filesystem::path& partial, const std::filesystem::path& final, std::string& error);

}  // namespace pl
