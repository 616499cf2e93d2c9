/*
 * Builds the RecordCommand rows shared by record windows. row fills in the caption, the key, the
 * toolbar slot with its button text, and the action. The add, modify and delete rows put the
 * window's noun into the caption through %1. CategoryTreeKeys instead makes caption-less rows for
 * the tree pane, and each calls one member function of the tree.
 */
#include "lists/CommonCommands.h"

#include "lists/CategoryTreePane.h"
#include "ui/VirtualKeys.h"

namespace sk::lists {

namespace {

// The button's third member is left empty.
RecordCommand row(const QString& caption, int key, int slot, const QString& button, CommandRun run) {
  RecordCommand c;
  c.caption = caption;
  c.key = key;
  c.button = {slot, button, {}};
  c.run = std::move(run);
  return c;
}

}  // namespace

RecordCommand AddRecordCommand(const QString& noun, CommandRun run) {
  return row(QStringLiteral("添加%1(F3)").arg(noun), ui::vk::F3, 1, QStringLiteral("添加(F3)"), std::move(run));
}

RecordCommand ModifyRecordCommand(const QString& noun, CommandRun run) {
  return row(QStringLiteral("修改%1(F4)").arg(noun), ui::vk::F4, 2, QStringLiteral("编辑(F4)"), std::move(run));
}

// For the noun "客户", this gives caption 删除客户(Del), the Delete key and slot 3.
RecordCommand DeleteRecordCommand(const QString& noun, CommandRun run) {
  return row(QStringLiteral("删除%1(Del)").arg(noun), ui::vk::Delete, 3, QStringLiteral("删除(Del)"), std::move(run));
}

RecordCommand RefreshCommand(CommandRun run) {
  return row(QStringLiteral("刷新(F5)"), ui::vk::F5, 5, QStringLiteral("刷新(F5)"), std::move(run));
}

RecordCommand ExportCommand(CommandRun run) {
  return row(QStringLiteral("导出(F6)"), ui::vk::F6, 6, QStringLiteral("导出(F6)"), std::move(run));
}

RecordCommand PrintCommand(CommandRun run) {
  return row(QStringLiteral("打印(F7)"), ui::vk::F7, 7, QStringLiteral("打印(F7)"), std::move(run));
}

// Key 0 binds no key in the row; the caller chooses the slot.
RecordCommand ExitCommand(int slot, CommandRun run) {
  return row(QStringLiteral("退出(Esc)"), 0, slot, QStringLiteral("退出(Esc)"), std::move(run));
}

QList<RecordCommand> RecordRows(const QString& noun, CommandRun add, CommandRun modify, CommandRun remove) {
  return {AddRecordCommand(noun, std::move(add)), ModifyRecordCommand(noun, std::move(modify)),
          DeleteRecordCommand(noun, std::move(remove))};
}

QList<RecordCommand> CategoryTreeKeys(CategoryTreePane* tree) {
  // Each row calls a member function through the tree pointer, so the tree must outlive the rows.
  // The rows carry no caption or button, and they act only with the focus in the tree pane.
  auto key = [tree](int k, void (CategoryTreePane::*f)()) {
    RecordCommand c;
    c.key = k;
    c.pane = CommandPane::Tree;
    c.run = [tree, f] { (tree->*f)(); };
    return c;
  };
  return {key(ui::vk::F3, &CategoryTreePane::addCategory), key(ui::vk::F4, &CategoryTreePane::renameCategory),
          key(ui::vk::F5, &CategoryTreePane::fill)};
}

}  // namespace sk::lists
