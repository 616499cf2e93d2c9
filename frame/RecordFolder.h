#pragma once
// A record's folder: <program dir>/<kind>/<ID>/, the kind being 商品, 客户, 同事 or 供应商 and
// the ID the record's positive integer ID. It holds the record's photo 照片.gif and whatever
// files the staff keep there. Paths are built only from one of the four kinds and a positive
// integer ID (a number, or a text of digits only), so they always lie inside the kind folder;
// anything else gives an empty path, and nothing is created, shown or deleted for it.
#include <QString>
#include <QVariant>
#include <optional>

namespace sk {

namespace ui {
class ReportList;
}
class RecordFolderView;

inline const QString GoodsKindFolder = QStringLiteral("商品");
inline const QString CustomerKindFolder = QStringLiteral("客户");
inline const QString StaffKindFolder = QStringLiteral("同事");
inline const QString SupplierKindFolder = QStringLiteral("供应商");
inline const QString PhotoFileName = QStringLiteral("照片.gif");

std::optional<qint64> RecordId(const QVariant& id);
// <program dir>/<kind>/<ID> without a closing separator; empty when not allowed.
QString RecordFolderPath(const QString& kind, const QVariant& id);
// The record's PhotoFile: its folder + "/照片.gif"; empty when not allowed.
QString PhotoFilePath(const QString& kind, const QVariant& id);
// Creates every missing folder of path, level by level; path then ends with "/". False when
// the folder is not there afterwards.
bool CreateFolderPath(QString& path);
// Deletes the record's folder and everything in it (after the record's delete succeeded).
// A folder that is a link, or leads outside the kind folder, loses only the link. True when
// no folder is left.
bool DeleteRecordFolder(const QString& kind, const QVariant& id);

// Shows the folder of the list's current record (its item data is the ID) in view, creating
// it when missing, in the view style of the settings key 风格 of section (1 to 5, default 3).
// Without a current row, or with an ID that is not a positive integer, view shows nothing and
// nothing is created.
void ShowRecordFolder(RecordFolderView* view, const ui::ReportList* list, const QString& settingsSection,
                      const QString& kind);
void ShowRecordFolder(RecordFolderView* view, const QVariant& id, const QString& settingsSection,
                      const QString& kind);
// Styles 1 filmstrip, 2 tiles, 3 large icons, 4 list, 5 details; another value changes
// nothing. 1 when there is a view, else 0.
int SetFolderViewStyle(RecordFolderView* view, int style);

}  // namespace sk
