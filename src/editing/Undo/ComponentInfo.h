#pragma once
#include <string>

namespace tw {

class Component;

/// What an object-state snapshot keeps of one component: its type's name and whether it
/// was enabled. Components carry no run-time property list, so the pose and the switches
/// are what a snapshot restores (the pose is kept by the command itself).
struct ComponentInfo {
  std::string typeName;
  bool enabled = true;

  static ComponentInfo Of(const Component& c);
};

}  // namespace tw
