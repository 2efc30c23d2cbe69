#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/Undo/ICommand.h"

namespace tw {

/// The program-wide undo stack: the newest 25 commands, oldest first. It outlives stages.
class Operations {
 public:
  using OperationHandler = std::function<void(ICommand&)>;
  static constexpr int maxCommandNumber = 25;

  static void RegisterUndo(std::unique_ptr<ICommand> command);
  /// Executes and drops the newest command; nothing on an empty stack.
  static void Undo();
  static std::string GetCommandsDescription();
  static int commandsNum();
  static void Clear();

  static std::vector<OperationHandler> onRegisterCommand;
  static std::vector<OperationHandler> onRemoveCommand;

 private:
  static std::vector<std::unique_ptr<ICommand>>& commands();
};

}  // namespace tw
