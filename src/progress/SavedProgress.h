#pragma once
#include <string>
#include <string_view>

#include "progress/SaveKeys.h"

namespace tw {

class Engine;
class KeyValueStore;

/// Typed access to the saved progress by the save format (SaveKeys). Every read checks the
/// key's kind and accepted values and falls back to the key's default, reported once per key;
/// every write goes to the store at once. Cheap to make: components make one when they need it.
class SavedProgress {
 public:
  /// With no store (a bare engine in a tool), every read is its default and writes are dropped.
  explicit SavedProgress(KeyValueStore* store) : store_(store) {}
  static SavedProgress Of(const Engine& engine);

  int GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  /// Makes every write so far durable.
  void Flush();

  /// Best stars of a stage, 0 (never finished) to 3.
  int Stars(std::string_view code) const { return GetInt(SaveKeys::Stars(code)); }
  /// Best score of a stage.
  int Score(std::string_view code) const { return GetInt(SaveKeys::Score(code)); }
  /// Stored score sum of map `map` (1–16).
  int ScoreMap(int map) const { return GetInt(SaveKeys::ScoreMap(map)); }
  /// Stars of every stage added up (the map locks' total).
  int TotalStars() const;

  KeyValueStore* store() const { return store_; }

 private:
  const SaveKey* RowFor(std::string_view key, SaveKey::Kind kind) const;
  template <class T>
  T Read(std::string_view key, SaveKey::Kind kind) const;
  KeyValueStore* store_;
};

}  // namespace tw
