// Reading ldd's report.
#include "app/packaging/shared_libraries.h"

#include <algorithm>
#include <array>

#include "app/run_program.h"

namespace pl {

// Finds which libraries a package must carry by running ldd on the executable and reading its
// report. LibrariesToBundle passes the output through ParseLddReport, drops what IsSystemRuntime
// recognises and returns the rest. An empty path marks a library ldd could not find; the parser
// keeps such entries so that the caller can name them in its error.
std::vector<SharedLibrary> ParseLddReport(std::string_view report) {
  // Lines are "\tNAME => PATH (0x...)", "\tNAME => not found" or "\t/PATH/NAME (0x...)"; a file
  // with no libraries says "statically linked".
  std::vector<SharedLibrary> libraries;
  while (!report.empty()) {
    const std::size_t end = std::min(report.find('\n'), report.size());
    std::string_view line = report.substr(0, end);
    // The clamp matters for a last line without a line break, where end + 1 would pass the end of
    // the report.
    report.remove_prefix(std::min(end + 1, report.size()));
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    // Searching from the right cuts only the load address: "libz.so.1 => /lib/libz.so.1 (0x7f12)"
    // leaves the path "/lib/libz.so.1".
    if (const std::size_t address = line.rfind(" (0x"); address != std::string_view::npos) line = line.substr(0, address);
    if (line.empty()) continue;
    SharedLibrary library;
    if (const std::size_t arrow = line.find(" => "); arrow != std::string_view::npos) {
      library.name = std::string(line.substr(0, arrow));
      const std::string_view where = line.substr(arrow + 4);
      if (where != "not found") library.path = std::string(where);
      if (where.empty()) continue;  // "linux-vdso.so.1 => " on some systems: no file
    } else if (line.starts_with("/")) {
      library.path = std::string(line);
      // The loader's line has no arrow, so its name comes from the path, in the form
      // IsSystemRuntime compares.
      library.name = library.path.filename().string();
    } else {
      continue;  // "statically linked", "not a dynamic executable"
    }
    if (library.name.starts_with("linux-vdso") || library.name.starts_with("linux-gate")) continue;
    libraries.push_back(std::move(library));
  }
  return libraries;
}

bool IsSystemRuntime(std::string_view soname) {
  static constexpr std::array<std::string_view, 16> kRuntime = {
      "libc.so",    "libm.so",       "libpthread.so", "libdl.so",   "librt.so",   "libresolv.so",
      "libutil.so", "libanl.so",     "ld-linux",      "libstdc++.so", "libgcc_s.so", "libasan.so",
      "libubsan.so", "liblsan.so",   "libtsan.so",    "libmvec.so"};
  // The ".so" in a prefix keeps matches exact: "libm.so" takes in "libm.so.6" but not
  // "libmount.so.1".
  return std::any_of(kRuntime.begin(), kRuntime.end(), [&](std::string_view prefix) { return soname.starts_with(prefix); });
}

// An empty list can also mean that nothing needs bundling, so callers must test `error`, and pass
// it in empty, since success does not clear it.
std::vector<SharedLibrary> LibrariesToBundle(const std::filesystem::path& executable, std::string& error) {
  const ProgramRun run = RunProgram({"ldd", executable.string()});
  if (!run.Ok()) {
    error = ProgramFailure(run, "ldd", "the Debian package libc-bin");
    return {};
  }
  std::vector<SharedLibrary> bundled;
  std::string missing;
  for (SharedLibrary& library : ParseLddReport(run.output)) {
    if (IsSystemRuntime(library.name)) continue;
    // Names are collected rather than failing at the first, so one error lists every missing
    // library.
    if (library.path.empty()) missing += (missing.empty() ? "" : ", ") + library.name;
    bundled.push_back(std::move(library));
  }
  if (!missing.empty()) {
    error = executable.string() + " needs libraries this machine does not have: " + missing;
    return {};
  }
  return bundled;
}

}  // namespace pl
