/*
 * Reopens a finished .xlsx file as a ZIP archive and rewrites the number cells in its sheet XML.
 * For each sheet the entry is read whole, the listed cells get new value texts, and the result
 * replaces the entry. The archive is written only when it closes, so the new texts must live until
 * then.
 */
#include "platform/spreadsheet/xlsx/ShortestNumbers.h"

#include <zip.h>

#include <QFile>
#include <QRegularExpression>
#include <charconv>

namespace sheet {

QByteArray shortestText(double value) {
  char buf[64];
  // Without a format or precision to_chars writes the shortest exact form, whatever the locale.
  // That form is far shorter than the buffer, so the error code needs no look.
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return QByteArray(buf, int(r.ptr - buf));
}

namespace {

QByteArray readEntry(zip_t* z, const QByteArray& name) {
  zip_stat_t st;
  if (zip_stat(z, name.constData(), 0, &st) != 0) return {};
  zip_file_t* f = zip_fopen(z, name.constData(), 0);
  if (!f) return {};
  QByteArray data(qsizetype(st.size), '\0');
  const zip_int64_t n = zip_fread(f, data.data(), st.size);
  zip_fclose(f);
  // A short or failed read gives an empty array, the same answer as a missing entry.
  return n == zip_int64_t(st.size) ? data : QByteArray();
}

QByteArray rewrite(const QByteArray& xml, const NumbersByAddress& numbers) {
  // A number cell carries no type attribute: <c r="B4" s="3"><v>764.0599999999999</v></c>
  static const QRegularExpression cell(QStringLiteral(R"re(<c r="([A-Z]+[0-9]+)"([^>]*)><v>([^<]*)</v>)re"));
  const QString text = QString::fromUtf8(xml);
  QString out;
  out.reserve(text.size());
  qsizetype last = 0;
  for (auto it = cell.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const auto found = numbers.constFind(m.captured(1));
    // Cells with a type are passed over: in a text cell the value is an index into the shared
    // strings, not a number.
    if (found == numbers.constEnd() || m.captured(2).contains(QLatin1String(" t="))) continue;
    // Copies everything from the end of the last replaced value up to this one, so the surrounding
    // XML stays as it was.
    out += QStringView(text).mid(last, m.capturedStart(3) - last);
    out += QString::fromLatin1(shortestText(*found));
    last = m.capturedEnd(3);
  }
  out += QStringView(text).mid(last);
  return out.toUtf8();
}

}  // namespace

bool rewriteShortestNumbers(const QString& path, const std::vector<NumbersByAddress>& sheets,
                            QString* error) {
  int err = 0;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), 0, &err);
  if (!z) {
    if (error) *error = QStringLiteral("No se puede reabrir el libro ") + path;
    return false;
  }
  std::vector<QByteArray> kept;  // libzip reads the buffers when the archive closes
  kept.reserve(sheets.size());
  bool ok = true;
  for (size_t i = 0; i < sheets.size() && ok; ++i) {
    if (sheets[i].isEmpty()) continue;
    // The writer numbers its sheet entries from 1 in the order added, so the maps must come in
    // that same order.
    const QByteArray name = "xl/worksheets/sheet" + QByteArray::number(qulonglong(i + 1)) + ".xml";
    const QByteArray xml = readEntry(z, name);
    // The sheet then keeps the numbers as the writer printed them.
    if (xml.isEmpty()) continue;
    kept.push_back(rewrite(xml, sheets[i]));
    zip_source_t* src = zip_source_buffer(z, kept.back().constData(), zip_uint64_t(kept.back().size()), 0);
    const zip_int64_t index = zip_name_locate(z, name.constData(), 0);
    ok = src && index >= 0 && zip_file_replace(z, zip_uint64_t(index), src, 0) == 0;
    // libzip owns the source only after a successful replace; until then it must be freed here.
    if (!ok && src) zip_source_free(src);
  }
  if (!ok || zip_close(z) != 0) {
    // A failed zip_close leaves the archive open, so it is discarded in both cases, which drops
    // the pending changes.
    zip_discard(z);
    if (error) *error = QStringLiteral("No se puede escribir el libro ") + path;
    return false;
  }
  return true;
}

}  // namespace sheet
