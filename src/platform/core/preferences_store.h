// The preferences store: named integers and strings, written to storage by an explicit Flush.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace pl {

class PreferencesStore {
 public:
  virtual ~PreferencesStore() = default;

  virtual std::optional<int> GetInt(const std::string& key) const = 0;
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
  // Makes every change since the last flush durable at once: after a crash the store holds
  // either all of them or none.
  virtual void Flush() = 0;
};

// A store that lives in memory only: tests and throwaway runs.
class MemoryPreferencesStore : public PreferencesStore {
 public:
  std::optional<int> GetInt(const std::string& key) const override;
  std::optional<std::string> GetString(const std::string& key) const override;
  void SetInt(const std::string& key, int value) override { ints_[key] = value; }
  void SetString(const std::string& key, const std::string& value) override { strings_[key] = value; }
  void Remove(const std::string& key) override;
  void Flush() override { ++flushCount; }

  int flushCount = 0;

 private:
  std::map<std::string, int> ints_;
  std::map<std::string, std::string> strings_;
};

}  // namespace pl
