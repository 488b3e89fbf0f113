// Graphviz's `dot`, run as a program (never through a shell) to draw dot text as SVG.
#pragma once

#include <optional>
#include <string>

namespace pl {

// The SVG of `dot`, or nothing with `error` saying why (dot missing, or it failed).
std::optional<std::string> DrawSvg(const std::string& dot, std::string& error);

}  // namespace pl
