#pragma once
// A persisted record: one object in memory, one small scrambled file in the persistent data
// directory. Owners load it at start-up, change its fields and register the change with the
// bit module, which writes it a frame later.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

class SaveBit {
 public:
  virtual ~SaveBit() = default;

  // Writes the bit's current fields to its file.
  void Save() const;
  // Replaces the fields with the stored ones, or with the defaults when the file gives nothing.
  virtual void Load() = 0;
  virtual void InitDefault() = 0;
  // The persisted members in their fixed order.
  virtual nlohmann::ordered_json ToJsonObject() const = 0;

  const std::string& fileName() const { return _fileName; }
  // Where the last Load moved a file it could not read; empty when there was none.
  const std::string& keptCopy() const { return _keptCopy; }

  // Class name without namespace, lower-cased, every "bit" removed, "_savedata" appended.
  static std::string FileNameFor(std::string_view className);

 protected:
  explicit SaveBit(std::string_view className) : _fileName(FileNameFor(className)) {}
  SaveBit(const SaveBit&) = default;
  SaveBit& operator=(const SaveBit&) = default;

  std::string _keptCopy;

 private:
  std::string _fileName;
};

}  // namespace game
