/*
 * Reads a report template from JSON into a ReportTemplate, from the program directory first and
 * then from the built-in resources. A Reader wraps each JSON object with a dotted context such as
 * "detail.items[2]". All Readers of one parse share a single error string, so the first problem
 * found anywhere is the one reported and later reads only return fallbacks. parse reads the
 * top-level keys, paper, margins, default font, label grid and the three bands in that order, then
 * checkFit checks the geometry that no single key shows.
 */
#include "platform/report/ReportTemplate.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

#include "platform/files/ProgramDir.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, hence a helper at global scope; load and
// loadFile call it before reading any ":/report/" path.
static void initReportResources() { Q_INIT_RESOURCE(report); }

namespace sk::report {

namespace {

const char* const kFormat = "storekeeper-report";
const int kVersion = 1;
const double kEpsilon = 0.01;  // a hundredth of a millimetre: rounding in hand-written sizes

// Reads one JSON object with a context ("detail.items[2]") for its messages; the first
// problem found is kept and every later read returns quietly.
class Reader {
 public:
  // The root Reader has an empty context, so its messages carry no prefix.
  Reader(const QJsonObject& object, QString context, QString* error)
      : object_(object), context_(std::move(context)), error_(error) {}

  // Failure is read from the shared string, so it reflects a problem found by any Reader of the
  // same parse.
  bool failed() const { return !error_->isEmpty(); }
  const QString& context() const { return context_; }
  bool has(const char* key) const { return object_.contains(QLatin1String(key)); }
  QJsonValue value(const char* key) const { return object_.value(QLatin1String(key)); }

  void fail(const QString& problem) const {
    // Only the first problem is stored, prefixed with the context and a colon so the message
    // points at its object.
    if (error_->isEmpty()) *error_ = context_.isEmpty() ? problem : context_ + QStringLiteral("：") + problem;
  }

  // Every key must be one of `allowed`: a misspelt key would otherwise be ignored silently.
  void onlyKeys(std::initializer_list<const char*> allowed) const {
    QSet<QString> known;
    for (const char* k : allowed) known.insert(QLatin1String(k));
    // Stops at the first unknown key, since only one message is kept anyway.
    for (auto it = object_.begin(); it != object_.end(); ++it)
      if (!known.contains(it.key())) return fail(QStringLiteral("未知的键“%1”").arg(it.key()));
  }

  // A missing key returns the fallback and fails only when required; a present key of another JSON
  // type fails and also returns the fallback.
  double number(const char* key, double fallback, bool required = false) const {
    if (!has(key)) {
      if (required) fail(QStringLiteral("缺少“%1”").arg(QLatin1String(key)));
      return fallback;
    }
    const QJsonValue v = value(key);
    if (!v.isDouble()) {
      fail(QStringLiteral("“%1”应为数字").arg(QLatin1String(key)));
      return fallback;
    }
    return v.toDouble();
  }
  double length(const char* key, double fallback, bool required = false) const {
    const double v = number(key, fallback, required);
    // The negative value is still returned; parse drops the whole template once anything failed.
    if (v < 0) fail(QStringLiteral("“%1”不能为负数").arg(QLatin1String(key)));
    return v;
  }
  double positive(const char* key, double fallback, bool required = false) const {
    const double v = number(key, fallback, required);
    // The negated test also rejects NaN. The fallback is tested too, so optional keys are given a
    // positive fallback such as the inherited font size.
    if (!(v > 0)) fail(QStringLiteral("“%1”应大于 0").arg(QLatin1String(key)));
    return v;
  }
  QString text(const char* key, const QString& fallback = {}) const {
    if (!has(key)) return fallback;
    const QJsonValue v = value(key);
    if (!v.isString()) {
      fail(QStringLiteral("“%1”应为文字").arg(QLatin1String(key)));
      return fallback;
    }
    return v.toString();
  }
  bool flag(const char* key, bool fallback) const {
    if (!has(key)) return fallback;
    const QJsonValue v = value(key);
    if (!v.isBool()) {
      fail(QStringLiteral("“%1”应为 true 或 false").arg(QLatin1String(key)));
      return fallback;
    }
    return v.toBool();
  }
  // An element of an array of objects.
  std::optional<Reader> element(const QJsonValue& v, const QString& name) const {
    // The Reader is built before the type check so that the error carries the element's context.
    const Reader r(v.toObject(), context_ + '.' + name, error_);
    if (!v.isObject()) {
      r.fail(QStringLiteral("应为对象 {…}"));
      return std::nullopt;
    }
    return r;
  }
  // A nested object; nothing when absent (or wrong, after failing).
  std::optional<Reader> child(const char* key) const {
    if (!has(key)) return std::nullopt;
    const QJsonValue v = value(key);
    // Contexts join names with dots, e.g. "detail" and then "detail.items[0]"; a non-object value
    // is reported in this Reader's own context.
    const QString where = context_.isEmpty() ? QLatin1String(key) : context_ + '.' + QLatin1String(key);
    if (!v.isObject()) {
      fail(QStringLiteral("“%1”应为对象 {…}").arg(QLatin1String(key)));
      return std::nullopt;
    }
    return Reader(v.toObject(), where, error_);
  }

 private:
  QJsonObject object_;
  QString context_;
  QString* error_;
};

ReportFont readFont(const Reader& parent, const ReportFont& inherited) {
  // Each key falls back to the inherited font, so an item's {"bold": true} keeps the family and
  // the size.
  ReportFont font = inherited;
  const auto r = parent.child("font");
  if (!r) return font;
  r->onlyKeys({"family", "size", "bold"});
  font.family = r->text("family", font.family);
  font.size = r->positive("size", font.size);
  font.bold = r->flag("bold", font.bold);
  return font;
}

Qt::Alignment readAlign(const Reader& r) {
  const QString a = r.text("align", QStringLiteral("left"));
  if (a == QLatin1String("left")) return Qt::AlignLeft;
  if (a == QLatin1String("center")) return Qt::AlignHCenter;
  if (a == QLatin1String("right")) return Qt::AlignRight;
  // An unknown alignment fails but still yields left so that reading can go on.
  r.fail(QStringLiteral("对齐方式“%1”未知（应为 left、center 或 right）").arg(a));
  return Qt::AlignLeft;
}

ReportItem readItem(const Reader& r, const ReportFont& bandFont) {
  ReportItem item;
  const QString type = r.text("type", QStringLiteral("text"));
  // x and y are read before the type, so a bad position fails the same way for every kind.
  item.rect = QRectF(r.length("x", 0), r.length("y", 0), 0, 0);
  if (type == QLatin1String("text")) {
    r.onlyKeys({"type", "x", "y", "w", "h", "name", "text", "font", "align", "wrap"});
    item.kind = ReportItem::Kind::Text;
    // Text boxes need a positive size; lines below allow a zero width or height.
    item.rect.setSize(QSizeF(r.positive("w", 0, true), r.positive("h", 0, true)));
    item.name = r.text("name");
    item.text = r.text("text");
    item.font = readFont(r, bandFont);
    item.align = readAlign(r);
    item.wrap = r.flag("wrap", false);
    // A text item needs a source: its own text, or a name the program fills.
    if (item.name.isEmpty() && item.text.isEmpty()) r.fail(QStringLiteral("文字项需要“text”或“name”"));
  } else if (type == QLatin1String("line")) {
    r.onlyKeys({"type", "x", "y", "w", "h", "width", "dash"});
    item.kind = ReportItem::Kind::Line;
    item.rect.setSize(QSizeF(r.length("w", 0), r.length("h", 0)));
    item.lineWidth = r.positive("width", item.lineWidth);
    item.dashed = r.flag("dash", false);
  } else if (type == QLatin1String("barcode")) {
    r.onlyKeys({"type", "x", "y", "w", "h", "field", "digits", "font"});
    item.kind = ReportItem::Kind::Barcode;
    item.rect.setSize(QSizeF(r.positive("w", 0, true), r.positive("h", 0, true)));
    item.field = r.text("field");
    item.digits = r.flag("digits", true);
    item.font = readFont(r, bandFont);
    if (item.field.isEmpty()) r.fail(QStringLiteral("条码项缺少“field”"));
  } else {
    r.fail(QStringLiteral("类型“%1”未知（应为 text、line 或 barcode）").arg(type));
  }
  return item;
}

// An absent band yields a default ReportBand; of the three, only detail is required by parse.
ReportBand readBand(const Reader& root, const char* key, const ReportFont& font, bool heightRequired) {
  ReportBand band;
  const auto r = root.child(key);
  if (!r) return band;
  r->onlyKeys({"height", "items"});
  // Header and footer need a positive height when present; so does detail unless the template has
  // labels, whose height later replaces it.
  band.height = heightRequired ? r->positive("height", 0, true) : r->length("height", 0);
  if (!r->has("items")) return band;
  const QJsonValue items = r->value("items");
  if (!items.isArray()) {
    r->fail(QStringLiteral("“items”应为数组 […]"));
    return band;
  }
  const QJsonArray list = items.toArray();
  // The loop stops at the first failure, so later items are not read.
  for (int i = 0; i < list.size() && !r->failed(); ++i) {
    const auto item = r->element(list[i], QStringLiteral("items[%1]").arg(i));
    if (item) band.items.append(readItem(*item, font));
  }
  return band;
}

std::optional<LabelGrid> readLabels(const Reader& root) {
  const auto r = root.child("labels");
  if (!r) return std::nullopt;
  r->onlyKeys({"columns", "rows", "width", "height", "gapX", "gapY"});
  LabelGrid grid;
  // Counts are read as numbers and truncated by int(), so 2.9 columns become 2.
  grid.columns = int(r->positive("columns", 1, true));
  grid.rows = int(r->positive("rows", 1, true));
  grid.size = QSizeF(r->positive("width", 0, true), r->positive("height", 0, true));
  grid.gapX = r->length("gapX", 0);
  grid.gapY = r->length("gapY", 0);
  // The 100 × 100 cap is checked only when the numbers were read without problems.
  if (!r->failed() && (grid.columns > 100 || grid.rows > 100))
    r->fail(QStringLiteral("一张纸最多 100 列、100 行标签"));
  return grid;
}

// Checks what no single key shows: that the bands and labels fit the paper.
void checkFit(const ReportTemplate& t, const Reader& root) {
  // The usable width is the paper minus the left and right margins; without a paper height only
  // the width can be checked.
  const double width = t.paper.width() - t.margins.left() - t.margins.right();
  if (width <= 0) return root.fail(QStringLiteral("左右页边距超出纸张宽度"));
  if (!t.rollPaper() && t.paper.height() - t.margins.top() - t.margins.bottom() <= 0)
    return root.fail(QStringLiteral("上下页边距超出纸张高度"));
  if (!t.labels) {
    // In a list each band must fit one page's usable height, within kEpsilon.
    const double tallest = std::max({t.header.height, t.detail.height, t.footer.height});
    if (!t.rollPaper() && tallest > t.paper.height() - t.margins.top() - t.margins.bottom() + kEpsilon)
      root.fail(QStringLiteral("有一栏比纸张可用高度还高"));
    return;
  }
  const LabelGrid& g = *t.labels;
  if (t.rollPaper()) return root.fail(QStringLiteral("标签纸需要纸张高度（paper.height）"));
  if (!t.header.isEmpty() || !t.footer.isEmpty())
    return root.fail(QStringLiteral("标签模板只有 detail（一张标签），不能有 header 或 footer"));
  // Only the last slot is checked: it has the largest row and column, so if it fits, all do.
  // Example: paper 100 × 150 mm, 5 mm margins, 2 × 3 labels of 45 × 45 mm without gaps; slot 5
  // starts at (50, 95) and ends at (95, 140), within 95 and 145.
  const QPointF last = g.origin(g.perPage() - 1, t.margins);
  if (last.x() + g.size.width() > t.paper.width() - t.margins.right() + kEpsilon ||
      last.y() + g.size.height() > t.paper.height() - t.margins.bottom() + kEpsilon)
    root.fail(QStringLiteral("%1 列 × %2 行标签排不下，超出纸张").arg(g.columns).arg(g.rows));
}

}  // namespace

QPointF LabelGrid::origin(int slot, const QMarginsF& margins) const {
  // Slots fill row by row: with 3 columns, slot 4 is row 1, column 1, at left + (width + gapX),
  // top + (height + gapY).
  const int row = slot / columns;
  const int column = slot % columns;
  return {margins.left() + column * (size.width() + gapX), margins.top() + row * (size.height() + gapY)};
}

QStringList ReportTemplate::fontFamilies() const {
  QStringList families;
  for (const ReportBand* band : {&header, &detail, &footer})
    for (const ReportItem& item : band->items)
      if (item.kind != ReportItem::Kind::Line && !families.contains(item.font.family)) families.append(item.font.family);
  return families;
}

QStringList ReportTemplate::boxNames() const {
  QStringList names;
  for (const ReportBand* band : {&header, &detail, &footer})
    for (const ReportItem& item : band->items)
      if (item.kind == ReportItem::Kind::Text && !item.name.isEmpty() && !names.contains(item.name))
        names.append(item.name);
  return names;
}

std::optional<ReportTemplate> ReportTemplate::parse(const QByteArray& json, QString* error) {
  QString problem;
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
  // A null document means the JSON did not parse, and the message gives the error and its offset;
  // valid JSON that is not an object gets a message of its own.
  if (doc.isNull() || !doc.isObject()) {
    problem = doc.isNull() ? QStringLiteral("不是本程序的报表模板（JSON 有误：%1，第 %2 个字符）")
                                 .arg(parseError.errorString())
                                 .arg(parseError.offset)
                           : QStringLiteral("不是本程序的报表模板（应为一个 JSON 对象）");
    if (error) *error = problem;
    return std::nullopt;
  }
  const Reader root(doc.object(), QString(), &problem);
  // The format marker is checked first and returns at once, so a foreign JSON file is reported as
  // such and not as a list of unknown keys.
  if (root.text("format") != QLatin1String(kFormat)) {
    if (error) *error = QStringLiteral("不是本程序的报表模板（缺少 \"format\": \"%1\"）").arg(QLatin1String(kFormat));
    return std::nullopt;
  }
  root.onlyKeys({"format", "version", "title", "paper", "margins", "font", "header", "detail", "footer", "labels"});
  // version is required and must equal kVersion.
  const int version = int(root.number("version", 0, true));
  if (!root.failed() && version != kVersion)
    root.fail(QStringLiteral("不支持模板版本 %1（本程序读版本 %2）").arg(version).arg(kVersion));

  ReportTemplate t;
  t.title = root.text("title");
  if (const auto paper = root.child("paper")) {
    paper->onlyKeys({"width", "height"});
    // The paper width is required and must be positive; the height may be absent, and is then read
    // as 0.
    t.paper = QSizeF(paper->positive("width", 0, true), paper->length("height", 0));
  } else {
    root.fail(QStringLiteral("缺少“paper”"));
  }
  if (const auto m = root.child("margins")) {
    m->onlyKeys({"left", "top", "right", "bottom"});
    t.margins = QMarginsF(m->length("left", 0), m->length("top", 0), m->length("right", 0), m->length("bottom", 0));
  }
  // The default for items without a font of their own is Noto Sans CJK SC, 9 pt, not bold, and a
  // top-level "font" object can change it.
  const ReportFont font = readFont(root, ReportFont{QStringLiteral("Noto Sans CJK SC"), 9, false});
  // Labels are read before the bands because whether detail needs its own height depends on them.
  t.labels = readLabels(root);
  if (!root.has("detail")) root.fail(QStringLiteral("缺少“detail”"));
  t.header = readBand(root, "header", font, true);
  t.detail = readBand(root, "detail", font, !t.labels);
  t.footer = readBand(root, "footer", font, true);
  // A label template's detail band is exactly one label high, whatever height was written.
  if (t.labels) t.detail.height = t.labels->size.height();
  // checkFit runs only on a template read without problems, so it never judges fallback values.
  if (!root.failed()) checkFit(t, root);
  if (root.failed()) {
    if (error) *error = problem;
    return std::nullopt;
  }
  return t;
}

std::optional<ReportTemplate> ReportTemplate::loadFile(const QString& path, QString* error) {
  initReportResources();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("找不到报表模板“%1”。").arg(QDir::toNativeSeparators(path));
    return std::nullopt;
  }
  QString problem;
  auto t = parse(file.readAll(), &problem);
  // A parse problem is wrapped with the file's path; a file that cannot be opened is reported as
  // not found.
  if (!t && error) *error = QStringLiteral("报表模板“%1”有误：%2。").arg(QDir::toNativeSeparators(path), problem);
  return t;
}

std::optional<ReportTemplate> ReportTemplate::load(const QString& relativePath, QString* error) {
  initReportResources();
  const QString own = files::programPath(relativePath);
  const QString builtIn = QStringLiteral(":/report/") + relativePath;
  const bool hasBuiltIn = QFileInfo(builtIn).isFile();
  // The program directory's file is tried first, and a broken one is not replaced by the built-in
  // copy; the message then says how to fall back.
  if (QFileInfo(own).isFile()) {
    auto t = loadFile(own, error);
    // The shop's own file wins even when it is broken: say how to get the built-in one back.
    if (!t && hasBuiltIn && error) *error += QStringLiteral("删除或改名这个文件后，将使用程序内置的模板。");
    return t;
  }
  if (hasBuiltIn) return loadFile(builtIn, error);
  // With neither file present, the message names the program-directory path.
  if (error) *error = QStringLiteral("找不到报表模板“%1”。").arg(QDir::toNativeSeparators(own));
  return std::nullopt;
}

}  // namespace sk::report
