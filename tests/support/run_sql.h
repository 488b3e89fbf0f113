// SQL run on a preferences file by an outside hand, as an edit or a damaged disk would change it.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace pl::testing {

// Runs `sql` on the file (no store may hold it open meanwhile); returns the first column of
// the last row, if any.
inline std::string RunSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* raw = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  std::string first;
  char* error = nullptr;
  sqlite3_exec(
      raw, sql.c_str(),
      [](void* out, int, char** values, char**) {
        if (values[0]) *static_cast<std::string*>(out) = values[0];
        return 0;
      },
      &first, &error);
  EXPECT_EQ(error, nullptr) << error;
  sqlite3_free(error);
  sqlite3_close(raw);
  return first;
}

}  // namespace pl::testing
