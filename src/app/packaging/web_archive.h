// The part of the web archive's making worth testing alone: putting a new data block into the
// page's script.
#pragma once

#include <optional>
#include <string>

namespace pl {

// `script` (the web build's pocketline.js) with its file packager block, from
// "if(!Module.expectedDataFileDownloads)" to the end of the function that calls loadPackage with
// the table of files, replaced by `block`; none when the script holds no such block.
std::optional<std::string> WithDataBlock(const std::string& script, const std::string& block);

}  // namespace pl
