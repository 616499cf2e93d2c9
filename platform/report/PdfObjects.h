#pragma once
// The objects of a PDF file as Qt's writer lays them out (one revision, a cross-reference
// table): read an object's dictionary and stream, replace a stream, and write the file again
// with every offset recomputed.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <optional>

namespace sk::report::pdf {

class Objects {
 public:
  // Nothing when the file is not laid out as expected (no table, an update appended, an offset
  // that does not point at its object).
  static std::optional<Objects> read(const QByteArray& file);

  QList<int> numbers() const;  // in file order
  // The object's text before its stream (or up to endobj): its dictionary or value.
  QByteArray head(int number) const;
  // The stream's data, inflated when compressed; nothing when there is none or it cannot be read.
  std::optional<QByteArray> stream(int number) const;
  // The object number a key of this dictionary refers to ("/Key n 0 R"); 0 when none.
  static int reference(const QByteArray& head, const char* key);
  static QByteArray name(const QByteArray& head, const char* key);  // "/Key /Name"

  // The object becomes a stream of data (compressed).
  void replaceStream(int number, const QByteArray& data);
  QByteArray write() const;

 private:
  struct Entry {
    int number = 0;
    int generation = 0;
    qint64 offset = 0;
    bool used = false;
  };
  QByteArray object(int number) const;

  QByteArray file_;
  QList<Entry> table_;              // as the cross-reference table lists them
  QHash<int, QByteArray> spans_;    // object number → its bytes, up to the next object
  QList<int> order_;                // numbers in file order
  qint64 firstObject_ = 0;          // where the first object starts (the header before it)
  QByteArray trailer_;              // "trailer << … >>", kept as written
};

QByteArray inflate(const QByteArray& data);  // empty when the data is not a whole zlib stream
QByteArray deflate(const QByteArray& data);

}  // namespace sk::report::pdf
