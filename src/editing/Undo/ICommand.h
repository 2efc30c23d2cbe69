#pragma once
#include <string>

namespace tw {

/// One change the player can take back.
class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual std::string CommandDescription() const = 0;
  /// Reverts the change (the undo action).
  virtual void Execute() = 0;
  /// Lets go of what the command holds when it falls off the bottom of the stack.
  virtual void DestroyCommand() = 0;
};

}  // namespace tw
