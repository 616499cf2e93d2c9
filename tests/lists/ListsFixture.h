/*
 * A test base that gives each test a new App and a shop database built from the schema and
 * defaults scripts in the source tree, and records what the list routines report. SetUp creates an
 * empty file, opens it and runs both scripts, stopping at the first failed step. Only then does it
 * install the recording host and the tip hook. TearDown removes both hooks before it closes the
 * database and destroys the App, so no later list call can reach this fixture's members.
 */
#pragma once
// A program directory with a fresh shop database (schema and default rows), an App on it,
// and a host that records what the list routines tell the main window.
#include "frame/App.h"
#include "lists/ListHost.h"
#include "tests/support/FirstColumn.h"
#include "tests/support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <memory>

namespace sk::test {

class RecordingHost : public lists::ListHost {
 public:
  // Each status call is stored as "part:text", so part 2 with text X becomes "2:X", the form the
  // tests compare against.
  void setStatusText(int part, const QString& text) override { status << QStringLiteral("%1:%2").arg(part).arg(text); }
  // The picture's enum is stored as its integer value, giving entries such as "show1" and "hide2".
  void showBusyPicture(BusyPicture which, QWidget*) override { busy << QStringLiteral("show%1").arg(int(which)); }
  void hideBusyPicture(BusyPicture which) override { busy << QStringLiteral("hide%1").arg(int(which)); }
  QStringList status, busy;
};

class ListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<App>();
    const QString path = dir_.file("data.mdb");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(db().open(path)) << db().lastError().toStdString();
    ASSERT_TRUE(db().executeScript(readSource("frame/data/schema.sql"))) << db().lastError().toStdString();
    ASSERT_TRUE(db().executeScript(readSource("frame/data/defaults.sql"))) << db().lastError().toStdString();
    lists::setListHost(&host_);
    lists::setOperationTipHook([this](const QString& t) { tips_ << t; });
  }
  void TearDown() override {
    lists::setOperationTipHook({});
    lists::setListHost(nullptr);
    db().close();
    app_.reset();
  }

  // A file that cannot be opened yields an empty string, not an error.
  static QString readSource(const QString& relative) {
    QFile f(QStringLiteral(SK_SOURCE_DIR) + "/" + relative);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // This is valid only between SetUp and TearDown, while app_ is set.
  db::Connection& db() { return app_->DbConnection; }
  void exec(const QString& sql, const QVariantList& args = {}) {
    ASSERT_TRUE(db().execute(sql, args)) << sql.toStdString() << ": " << db().lastError().toStdString();
  }

  TempProgramDir dir_;
  std::unique_ptr<App> app_;
  RecordingHost host_;
  QStringList tips_;
};

}  // namespace sk::test
