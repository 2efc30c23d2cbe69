#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace tw {

/// A 64-bit hash of everything a frame is drawn from (instance data, quad vertices, camera
/// and light values). Two frames with the same signature are the same picture, so the
/// renderer can keep the last one instead of drawing it again.
class FrameSignature {
 public:
  void AddBytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; p += 8, size -= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      Mix(word);
    }
    std::uint64_t tail = 0;
    if (size > 0) std::memcpy(&tail, p, size);  // an empty list may come with no pointer at all
    Mix(tail ^ (static_cast<std::uint64_t>(size) << 56));
  }
  /// A value without padding bytes (floats, ints, pointers, arrays of them).
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    AddBytes(&value, sizeof(T));
  }
  std::uint64_t value() const { return h_; }

 private:
  void Mix(std::uint64_t word) {
    h_ ^= word;
    h_ *= 0x100000001b3ull;
    h_ ^= h_ >> 29;
  }
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace tw
