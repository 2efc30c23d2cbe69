#pragma once
#include <unordered_map>

#include "platform/render/Image.h"

namespace tw {

/// Images the game and the UI draw with (sprites, captured screenshots), by id. Kept on
/// the CPU so ids work headless; the renderer uploads an image when it first draws it and
/// again after Replace. Id 0 means "no texture" (plain white).
class TextureTable {
 public:
  int Add(Image image) {
    int id = nextId_++;
    entries_[id] = {std::move(image), 1};
    ++changes_;
    return id;
  }
  /// New pixels for an existing id (false when the id is unknown).
  bool Replace(int id, Image image) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return false;
    it->second.image = std::move(image);
    ++it->second.version;
    ++changes_;
    return true;
  }
  void Remove(int id) {
    if (entries_.erase(id)) ++changes_;
  }
  const Image* Find(int id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second.image;
  }
  /// Changes each time the image changes; 0 for unknown ids.
  int version(int id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? 0 : it->second.version;
  }
  size_t size() const { return entries_.size(); }
  /// Counts every add, replace and remove: a changed table may change the picture.
  long long changes() const { return changes_; }

 private:
  struct Entry {
    Image image;
    int version = 0;
  };
  std::unordered_map<int, Entry> entries_;
  int nextId_ = 1;
  long long changes_ = 0;
};

}  // namespace tw
