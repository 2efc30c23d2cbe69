/*
 * Keeps undo commands in one shared list, oldest first, and tells the handlers when one is added
 * or undone. RegisterUndo appends at the back and Undo takes from there. Clear calls no handlers.
 */
#include "editing/Undo/Operations.h"

#include "platform/log/Log.h"

namespace tw {

std::vector<Operations::OperationHandler> Operations::onRegisterCommand;
std::vector<Operations::OperationHandler> Operations::onRemoveCommand;

std::vector<std::unique_ptr<ICommand>>& Operations::commands() {
  static std::vector<std::unique_ptr<ICommand>> list;
  return list;
}

int Operations::commandsNum() { return static_cast<int>(commands().size()); }

void Operations::Clear() { commands().clear(); }

void Operations::RegisterUndo(std::unique_ptr<ICommand> command) {
  auto& list = commands();
  // With 25 commands held, the 26th pushes out the oldest, which gets DestroyCommand before it is
  // freed.
  if (static_cast<int>(list.size()) >= maxCommandNumber) {
    list.front()->DestroyCommand();
    list.erase(list.begin());
  }
  list.push_back(std::move(command));
  for (auto& h : std::vector<OperationHandler>(onRegisterCommand)) h(*list.back());
}

void Operations::Undo() {
  auto& list = commands();
  Log::Debug(std::to_string(list.size()));
  if (list.empty()) return;
  std::unique_ptr<ICommand> newest = std::move(list.back());
  // Popped before it runs, so handlers already see the smaller commandsNum; the command itself
  // lives until they return.
  list.pop_back();
  newest->Execute();
  for (auto& h : std::vector<OperationHandler>(onRemoveCommand)) h(*newest);
}

std::string Operations::GetCommandsDescription() {
  auto& list = commands();
  if (list.empty()) return "操作数为0";
  std::string out;
  for (size_t i = 0; i < list.size(); ++i)
    out += "第" + std::to_string(i) + "步： " + list[i]->CommandDescription() + "\r\n";
  return out;
}

}  // namespace tw
