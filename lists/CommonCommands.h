#pragma once
// The rows most record windows' command tables share, with the captions, keys and toolbar
// slots those windows give them: 添加…(F3) on button 1 添加(F3), 修改…(F4) on 2 编辑(F4),
// 删除…(Del) on 3 删除(Del) and Del in the list, 刷新(F5), 导出(F6) and 打印(F7) on 5, 6 and 7,
// 退出(Esc) on the slot the window gives; and the keys of a category tree.
#include "lists/RecordCommands.h"

namespace sk::lists {

class CategoryTreePane;

using CommandRun = std::function<void()>;

// noun: what the window keeps ("商品" gives 添加商品(F3)).
RecordCommand AddRecordCommand(const QString& noun, CommandRun run);
RecordCommand ModifyRecordCommand(const QString& noun, CommandRun run);
RecordCommand DeleteRecordCommand(const QString& noun, CommandRun run);
RecordCommand RefreshCommand(CommandRun run);
RecordCommand ExportCommand(CommandRun run);
RecordCommand PrintCommand(CommandRun run);
RecordCommand ExitCommand(int slot, CommandRun run);
// The three of them in this order: adding, changing, deleting.
QList<RecordCommand> RecordRows(const QString& noun, CommandRun add, CommandRun modify, CommandRun remove);

// F3, F4 and F5 with the focus in the tree: add a category, rename the selected one, fill the
// tree again.
QList<RecordCommand> CategoryTreeKeys(CategoryTreePane* tree);

}  // namespace sk::lists
