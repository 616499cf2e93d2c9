#include "platform/prompts/QtPrompts.h"
#include "platform/prompts/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace sk::prompts;

TEST(ScriptedPrompts, AnswersInOrderThenRefuses) {
  ScriptedPrompts scripted;
  ScopedPrompts scope(&scripted);
  scripted.answers = {Answer::Yes, Answer::Cancel};
  scripted.inputs = {QString("5")};
  scripted.files = {"/tmp/a.bf"};

  EXPECT_TRUE(askYesNo(nullptr, "删除吗？", "提示信息："));
  EXPECT_EQ(prompts().message(nullptr, "继续？", "t", Icon::Question, Buttons::OkCancel), Answer::Cancel);
  EXPECT_FALSE(askYesNo(nullptr, "再删？", "提示信息："));
  EXPECT_EQ(prompts().message(nullptr, "a", "t", Icon::Question, Buttons::OkCancel), Answer::Cancel);
  inform(nullptr, "完成", "提示信息：");
  EXPECT_EQ(prompts().input(nullptr, "数量", "输入"), std::optional<QString>("5"));
  EXPECT_EQ(prompts().input(nullptr, "数量", "输入"), std::nullopt);
  EXPECT_EQ(prompts().saveFile(nullptr, {"备份", "备份文件|*.bf", "bf", "/tmp", ""}), "/tmp/a.bf");
  EXPECT_EQ(prompts().openFile(nullptr, {"恢复", "备份文件|*.bf", "bf", "/tmp", ""}), "");
  prompts().balloon(nullptr, {10, 10}, "密码不正确请纠正！");

  EXPECT_EQ(scripted.messageTexts(), (QStringList{"删除吗？", "继续？", "再删？", "a", "完成"}));
  EXPECT_EQ(scripted.balloonTexts(), QStringList{"密码不正确请纠正！"});
  ASSERT_EQ(scripted.records.size(), 10u);
  EXPECT_EQ(scripted.records[0].title, "提示信息：");
  EXPECT_EQ(scripted.records[0].buttons, Buttons::YesNo);
  EXPECT_EQ(scripted.records[4].icon, Icon::Information);
  EXPECT_EQ(scripted.records[7].kind, PromptRecord::Kind::SaveFile);
  EXPECT_EQ(scripted.records[7].request.filter, "备份文件|*.bf");
}

TEST(QtPrompts, ConvertsTheFilterToQtForm) {
  EXPECT_EQ(qtFileFilter("描述|*.bf|描述2|*.x"), "描述 (*.bf);;描述2 (*.x)");
  EXPECT_EQ(qtFileFilter("图片|*.bmp;*.jpg"), "图片 (*.bmp *.jpg)");
  EXPECT_EQ(qtFileFilter(""), "");
}
