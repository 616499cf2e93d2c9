#include "stock/GoodsCommands.h"

#include "frame/App.h"
#include "frame/CommandTable.h"
#include "frame/OpenMdiChild.h"
#include "stock/GoodsListWindow.h"
#include "ui/WindowShortcuts.h"

#include <QApplication>

namespace sk::stock {

GoodsListWindow* OpenGoodsList(QWidget* requester, const lists::PickRequest& request) {
  // One goods list at a time: the open one (from the menu or another requester) goes.
  for (QWidget* w : QApplication::allWidgets())
    if (auto* open = qobject_cast<GoodsListWindow*>(w)) ui::CloseWindow(open);
  auto* w = new GoodsListWindow(requester, request);
  w->setWindowFlag(Qt::Window);
  lists::ShowPickerWindow(w, requester);
  return w;
}

void RegisterGoodsCommands() {
  commands().add(QStringLiteral("商品管理"), [] {
    auto* w = OpenMdiChild<GoodsListWindow>();
    if (!w) return;
    if (app().MdiChildWasOpen) w->restoreLayout(20);
    else w->selectCategory(0);
  });
}

}  // namespace sk::stock
