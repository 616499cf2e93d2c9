#include "lists/ListHost.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace sk::lists {

namespace {
ListHost g_default;
ListHost* g_host = nullptr;
std::function<void(const QString&)> g_tip;
}  // namespace

ListHost& listHost() { return g_host ? *g_host : g_default; }
void setListHost(ListHost* h) { g_host = h; }

void setOperationTipHook(std::function<void(const QString&)> hook) { g_tip = std::move(hook); }
void showOperationTip(const QString& text) {
  if (g_tip) g_tip(text);
}

void processPendingMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {
qint64 now() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.elapsed();
}
constexpr qint64 kPumpEveryMs = 30;
}  // namespace

MessagePump::MessagePump() : last_(now()) {}

bool MessagePump::due() const { return now() - last_ >= kPumpEveryMs; }

void MessagePump::operator()() {
  if (!due()) return;
  processPendingMessages();
  last_ = now();
}

}  // namespace sk::lists
