#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "platform/engine/Component.h"

namespace tw {

/// dynamic_cast<T*>(component), answered from a small per-T table after the first time a
/// component type is seen. Component searches (GetComponent and the world's type finds) run
/// thousands of casts a frame, and each dynamic_cast walks the class graph comparing type
/// names; the answer depends only on the component's most derived type. Every stored
/// component pointer is the one Component subobject of its object (the conversion to
/// Component* would not compile otherwise), so the cast moves it by the same distance for
/// every object of one type, or fails for all of them: the table keeps that distance.
///
/// A slot is one 64-bit word (the type's type_info address in the high 48 bits, the
/// distance in the low 16), read and written whole, so threads that run engines of their
/// own (the stage checker) share the tables without locks: a slot holds a complete answer
/// or nothing. A type that finds no free slot is simply cast each time.
template <class T>
class ComponentCast {
 public:
  /// `c` must not be null.
  static T* From(Component* c) {
    // Named first: GCC 12 takes the static type for &typeid(*c) inside a cast in a template.
    const std::type_info& type = typeid(*c);
    const auto key = reinterpret_cast<std::uintptr_t>(&type);
    const std::size_t home = Home(key);
    for (std::size_t i = 0; i < kProbes; ++i) {
      const std::uint64_t slot = slots_[(home + i) & (kSlots - 1)].load(std::memory_order_relaxed);
      if (slot == 0) break;
      if ((slot >> 16) == key) {
        const auto code = static_cast<std::uint16_t>(slot);
        if (code == kNotAT) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + (static_cast<std::ptrdiff_t>(code) - kBias));
      }
    }
    T* cast = dynamic_cast<T*>(c);
    Remember(key, home, cast != nullptr, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : 0);
    return cast;
  }

 private:
  // Room for every component type of the game in each table (a type list's first scan
  // meets them all): 512 slots keep the probes short at a couple of hundred types.
  static constexpr std::size_t kSlotBits = 9, kSlots = std::size_t{1} << kSlotBits, kProbes = 16;
  static constexpr std::uint16_t kNotAT = 0;       // code of "this type is not a T"
  static constexpr std::ptrdiff_t kBias = 0x8000;  // a T's code: distance + kBias, 1..0xFFFF

  static std::size_t Home(std::uintptr_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));  // the product's top bits
  }
  static void Remember(std::uintptr_t key, std::size_t home, bool isT, std::ptrdiff_t distance) {
    // Addresses above 48 bits or distances past 15 bits are not kept (none occur on the
    // machines this game runs on, but an answer must never be a wrong one).
    if ((key >> 48) != 0 || (isT && (distance <= -kBias || distance >= kBias))) return;
    const std::uint16_t code = isT ? static_cast<std::uint16_t>(distance + kBias) : kNotAT;
    const std::uint64_t slot = (static_cast<std::uint64_t>(key) << 16) | code;
    for (std::size_t i = 0; i < kProbes; ++i) {
      std::uint64_t empty = 0;
      if (slots_[(home + i) & (kSlots - 1)].compare_exchange_strong(empty, slot, std::memory_order_relaxed)) return;
      if ((empty >> 16) == key) return;  // another thread got there first
    }
  }
  static inline std::atomic<std::uint64_t> slots_[kSlots] = {};
};

}  // namespace tw
