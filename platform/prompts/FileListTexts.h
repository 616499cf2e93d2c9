#pragma once
// The file dialog's list in the shop's words: Qt's file model writes sizes and dates in the
// system's locale and calls a folder "Folder", whatever language the program runs in.
#include <QIdentityProxyModel>

namespace sk::prompts {

class FileListTexts : public QIdentityProxyModel {
  Q_OBJECT
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // Columns of the file model: name, size, type, date modified.
  enum Column { Name, Size, Type, Modified };
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

}  // namespace sk::prompts
