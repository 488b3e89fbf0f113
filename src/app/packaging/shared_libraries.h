// The shared libraries an executable loads, as `ldd` lists them, and which of them are the
// C and C++ runtime that every Linux desktop has (and a package must not carry).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pl {

struct SharedLibrary {
  std::string name;             // the soname: "libSDL2-2.0.so.0"
  std::filesystem::path path;   // where it was found; empty when "not found"
};

// The libraries of `ldd`'s report, in its order; the kernel's vDSO (no file) is left out.
std::vector<SharedLibrary> ParseLddReport(std::string_view report);

// glibc's libraries, its dynamic loader, and the compiler's runtime (libstdc++, libgcc_s, and
// the sanitizers' runtimes of a sanitizer build).
bool IsSystemRuntime(std::string_view soname);

// The libraries `executable` needs beyond the runtime, by `ldd`; an error names those not found.
std::vector<SharedLibrary> LibrariesToBundle(const std::filesystem::path& executable, std::string& error);

}  // namespace pl
