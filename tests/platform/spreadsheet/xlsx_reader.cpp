/*
 * Turns a saved .xlsx into a Sheet that tests can query by address. read() copies four XML members
 * out of the zip, closes it, and then parses them in the order of their dependence: shared strings
 * and style tables first, cells last. A cell holds only indexes, one into the styles and, for
 * shared text, one into the strings, and these are resolved while the sheet is parsed. A missing
 * archive or sheet ends the read early with ok false and a message in error.
 */
#include "xlsx_reader.h"

#include <zip.h>

#include <QFile>
#include <QRegularExpression>
#include <QVector>
#include <QXmlStreamReader>

namespace xlsxread {
namespace {

// Reads a whole member in one call, using the uncompressed size from the directory. A missing
// member and an empty one both give an empty array, which read() treats as "no sheet1" for the
// sheet itself.
QByteArray entry(zip_t* z, const char* name) {
  zip_stat_t st;
  if (zip_stat(z, name, 0, &st) != 0) return {};
  zip_file_t* f = zip_fopen(z, name, 0);
  if (!f) return {};
  QByteArray data(qsizetype(st.size), '\0');
  zip_fread(f, data.data(), st.size);
  zip_fclose(f);
  return data;
}

struct Font {
  QString name;
  double size = 0;
  bool bold = false;
  QString color;
};
struct Border {
  bool l = false, r = false, t = false, b = false;
};
struct Xf {
  int numFmt = 0, font = 0, border = 0;
  QString align;
};

// Predefined formats are referred to by id alone and need no entry in the styles' numFmts. An id
// not handled here yields a text with its number, so a failed comparison shows which one it was.
QString builtinFormat(int id) {
  switch (id) {
    case 0: return "General";
    case 1: return "0";
    case 2: return "0.00";
    case 3: return "#,##0";
    case 4: return "#,##0.00";
    case 49: return "@";
  }
  return QString("builtin %1").arg(id);
}

// Control characters are stored as _xHHHH_.
QString unescape(const QString& s) {
  // Exactly four hex digits are matched, so the value fits one QChar: "a_x000D_b" becomes a,
  // carriage return, b. Text between matches is copied unchanged.
  static const QRegularExpression re("_x([0-9A-Fa-f]{4})_");
  QString out;
  qsizetype last = 0;
  for (auto it = re.globalMatch(s); it.hasNext();) {
    const auto m = it.next();
    out += s.mid(last, m.capturedStart() - last);
    out += QChar(m.captured(1).toUShort(nullptr, 16));
    last = m.capturedEnd();
  }
  return out + s.mid(last);
}

}  // namespace

Sheet read(const QString& path) {
  Sheet out;
  int err = 0;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
  if (!z) {
    out.error = "not a zip";
    return out;
  }
  const QByteArray workbook = entry(z, "xl/workbook.xml");
  const QByteArray sheetXml = entry(z, "xl/worksheets/sheet1.xml");
  const QByteArray sst = entry(z, "xl/sharedStrings.xml");
  const QByteArray styles = entry(z, "xl/styles.xml");
  zip_close(z);
  if (sheetXml.isEmpty()) {
    out.error = "no sheet1";
    return out;
  }

  for (QXmlStreamReader x(workbook); !x.atEnd();)
    if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet") &&
        out.name.isEmpty())
      out.name = x.attributes().value("name").toString();

  // Strings are kept in file order because cells refer to them by position. An item may be split
  // into several t runs, so cur gathers them until the si element closes.
  QVector<QString> strings;
  {
    QXmlStreamReader x(sst);
    QString cur;
    bool inSi = false;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == QLatin1String("si")) {
        inSi = true;
        cur.clear();
      } else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) {
        cur += unescape(x.readElementText());
      } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
        strings.push_back(cur);
        inSi = false;
      }
    }
  }

  QMap<int, QString> numFmts;
  QVector<Font> fonts;
  QVector<Border> borders;
  QVector<Xf> xfs;
  {
    QXmlStreamReader x(styles);
    // xf elements occur under both cellStyleXfs and cellXfs, but a cell's s attribute counts only
    // the latter. Remembering the current section keeps the other list from shifting the indexes.
    QString section;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement()) {
        const QString n = x.name().toString();
        const auto a = x.attributes();
        if (n == "numFmt") numFmts[a.value("numFmtId").toInt()] = a.value("formatCode").toString();
        if (n == "fonts" || n == "borders" || n == "cellXfs" || n == "cellStyleXfs") section = n;
        if (section == "fonts") {
          if (n == "font") fonts.push_back({});
          if (n == "b") fonts.back().bold = true;
          if (n == "sz") fonts.back().size = a.value("val").toDouble();
          if (n == "name") fonts.back().name = a.value("val").toString();
          if (n == "color") fonts.back().color = a.value("rgb").toString();
        } else if (section == "borders") {
          if (n == "border") borders.push_back({});
          // An edge counts as drawn when it has a style attribute; an element such as an empty
          // left means no line.
          const bool on = a.hasAttribute("style");
          if (n == "left") borders.back().l = on;
          if (n == "right") borders.back().r = on;
          if (n == "top") borders.back().t = on;
          if (n == "bottom") borders.back().b = on;
        } else if (section == "cellXfs") {
          if (n == "xf")
            xfs.push_back(
                {a.value("numFmtId").toInt(), a.value("fontId").toInt(), a.value("borderId").toInt(), {}});
          if (n == "alignment") xfs.back().align = a.value("horizontal").toString();
        }
      }
    }
  }

  QXmlStreamReader x(sheetXml);
  Cell* cur = nullptr;
  while (!x.atEnd()) {
    x.readNext();
    if (!x.isStartElement()) continue;
    const auto a = x.attributes();
    if (x.name() == QLatin1String("c")) {
      const QString ref = a.value("r").toString();
      Cell& c = out.cells[ref];
      c.type = a.value("t").toString();
      if (c.type.isEmpty()) c.type = "";
      // A cell without an s attribute gives 0 here and so takes the first cell format.
      const int s = a.value("s").toInt();
      if (s < xfs.size()) {
        const Xf& xf = xfs[s];
        // A format declared in the file wins over the predefined one with the same id.
        c.numFmt = numFmts.contains(xf.numFmt) ? numFmts[xf.numFmt] : builtinFormat(xf.numFmt);
        if (xf.font < fonts.size()) {
          c.fontName = fonts[xf.font].name;
          c.fontSize = fonts[xf.font].size;
          c.bold = fonts[xf.font].bold;
          c.fontColor = fonts[xf.font].color;
        }
        if (xf.border < borders.size()) {
          const Border& b = borders[xf.border];
          c.borderLeft = b.l;
          c.borderRight = b.r;
          c.borderTop = b.t;
          c.borderBottom = b.b;
        }
        c.hAlign = xf.align;
      }
      cur = &c;
    } else if (x.name() == QLatin1String("v") && cur) {
      const QString v = x.readElementText();
      // For type "s" the v element holds an index into strings, not the text itself.
      if (cur->type == "s")
        cur->value = v.toInt() < strings.size() ? strings[v.toInt()] : QString();
      else {
        cur->value = v;
        // A value without a t attribute is a number. A cell without v never gets here, so its type
        // stays "" and marks a formatted blank.
        if (cur->type.isEmpty()) cur->type = "n";
      }
    } else if (x.name() == QLatin1String("col")) {
      // One col element covers an inclusive, one-based span: min 1 and max 3 fill keys 0, 1 and 2.
      for (int i = a.value("min").toInt(); i <= a.value("max").toInt(); ++i)
        out.widths[i - 1] = a.value("width").toDouble();
    } else if (x.name() == QLatin1String("mergeCell")) {
      out.merges << a.value("ref").toString();
    } else if (x.name() == QLatin1String("selection")) {
      out.selection = a.value("activeCell").toString();
    }
  }
  // Only a parse error in the sheet decides this; cells read before the error stay in out.
  out.ok = !x.hasError();
  if (x.hasError()) out.error = x.errorString();
  return out;
}

}  // namespace xlsxread
