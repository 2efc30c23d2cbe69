/*
 * Checks the undo history by itself, without a stage. Fake commands write their ids into lists
 * owned by the test, which shows what ran or was dropped and in which order. The history is shared
 * static state, so both tests clear it first, and clear it again before the lists that the
 * commands refer to go away.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editing/Undo/Operations.h"

namespace tw {
namespace {

class CountingCommand : public ICommand {
 public:
  CountingCommand(int id, std::vector<int>& executed, std::vector<int>& dropped)
      : id_(id), executed_(executed), dropped_(dropped) {}
  std::string CommandDescription() const override { return "cmd " + std::to_string(id_); }
  void Execute() override { executed_.push_back(id_); }
  void DestroyCommand() override { dropped_.push_back(id_); }

 private:
  int id_;
  std::vector<int>& executed_;
  std::vector<int>& dropped_;
};

TEST(UndoStack, KeepsTheNewestTwentyFiveAndUndoesNewestFirst) {
  Operations::Clear();
  std::vector<int> executed, dropped;
  for (int i = 1; i <= 26; ++i) Operations::RegisterUndo(std::make_unique<CountingCommand>(i, executed, dropped));
  EXPECT_EQ(Operations::commandsNum(), 25);
  EXPECT_EQ(dropped, std::vector<int>{1});  // the 26th pushed out the oldest, after its DestroyCommand
  Operations::Undo();
  Operations::Undo();
  EXPECT_EQ(executed, (std::vector<int>{26, 25}));
  // 25 kept, less the two undone.
  EXPECT_EQ(Operations::commandsNum(), 23);
  Operations::Clear();
  Operations::Undo();  // an empty stack stays empty
  EXPECT_EQ(Operations::commandsNum(), 0);
}

TEST(UndoStack, DescribesItsCommandsOldestFirst) {
  Operations::Clear();
  EXPECT_EQ(Operations::GetCommandsDescription(), "操作数为0");
  std::vector<int> e, d;
  Operations::RegisterUndo(std::make_unique<CountingCommand>(7, e, d));
  Operations::RegisterUndo(std::make_unique<CountingCommand>(8, e, d));
  // The step number is the place in the history, counted from 0, not the command's id: command 7
  // is step 0.
  EXPECT_EQ(Operations::GetCommandsDescription(), "第0步： cmd 7\r\n第1步： cmd 8\r\n");
  Operations::Clear();
}

}  // namespace
}  // namespace tw
