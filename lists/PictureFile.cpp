/*
 * Checks a picture file in order (exists, within MaxPictureFileBytes, readable, decodes as an
 * image). At the first failure it shows the reason and returns nothing. On success it returns the
 * file's bytes as read.
 */
#include "lists/PictureFile.h"

#include "platform/files/SafeFile.h"
#include "platform/prompts/Prompts.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace sk::lists {

namespace {

// Returns nullopt so that each check can end with "return refuse(...)".
std::nullopt_t refuse(QWidget* parent, const QString& text) {
  prompts::inform(parent, text, QStringLiteral("提示信息："), prompts::Icon::Exclamation);
  return std::nullopt;
}

// Decodes a small version only, so a large photo costs little to check.
bool readsAsPicture(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  // For example, a 4000×3000 picture is decoded at 256×192. When the size cannot be read from the
  // header, the picture is decoded at full size.
  if (size.isValid() && (size.width() > 256 || size.height() > 256))
    reader.setScaledSize(size.scaled(256, 256, Qt::KeepAspectRatio));
  // A null image means the format is unknown or the data is broken.
  return !reader.read().isNull();
}

}  // namespace

std::optional<QByteArray> ReadPictureFile(QWidget* parent, const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return refuse(parent, QStringLiteral("找不到此文件：%1\n照片保持不变。").arg(path));
  if (info.size() > MaxPictureFileBytes)
    return refuse(parent, QStringLiteral("图片文件太大（超过20MB），照片保持不变！\n请换一个较小的图片。"));
  const auto bytes = files::readFile(path);
  if (!bytes) return refuse(parent, QStringLiteral("无法读取此文件：%1\n照片保持不变。").arg(path));
  if (!readsAsPicture(*bytes))
    return refuse(parent, QStringLiteral("此文件不是可以显示的图片，照片保持不变！\n请选择jpg、gif、ico等图片文件。"));
  return bytes;
}

std::optional<QByteArray> ReadDroppedPicture(QWidget* parent, const QList<QUrl>& urls) {
  // An empty drop is ignored without a message.
  if (urls.isEmpty()) return std::nullopt;
  if (!urls.first().isLocalFile())
    return refuse(parent, QStringLiteral("只能使用本机上的图片文件，照片保持不变！\n请先把图片保存到电脑上再拖进来。"));
  // Only the first URL is read; any other dropped files are ignored.
  return ReadPictureFile(parent, urls.first().toLocalFile());
}

}  // namespace sk::lists
