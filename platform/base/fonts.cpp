/*
 * Builds a font from a list of families in order of preference, so that Qt falls through to the
 * next name when one is not installed.
 */
#include "platform/base/fonts.h"

#include <QFontDatabase>

namespace fonts {

QString standIn(const QString& family) {
  auto es = [&](const char* nombre) {
    return family.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
  };
  if (es("Arial") || es("Arial Black") || es("MS Sans Serif")) return QStringLiteral("Liberation Sans");
  if (es("Times New Roman") || es("MS Serif")) return QStringLiteral("Liberation Serif");
  if (es("Calibri")) {
    // Asked once, at the first request for Calibri; the answer then holds for the rest of the run.
    static const bool carlito = QFontDatabase::families().contains(QStringLiteral("Carlito"));
    return carlito ? QStringLiteral("Carlito") : QStringLiteral("Liberation Sans");
  }
  return family;
}

QStringList families(const QString& family) {
  QStringList lista{family};
  const QString sustituta = standIn(family);
  if (sustituta != family) lista << sustituta;
  // "Liberation Serif" gets the generic Serif. A name such as "Microsoft Sans Serif" also ends in
  // "Serif", so the second test is what sends it to Sans Serif.
  lista << (sustituta.endsWith(QLatin1String("Serif")) && !sustituta.endsWith(QLatin1String("Sans Serif"))
                ? QStringLiteral("Serif")
                : QStringLiteral("Sans Serif"));
  return lista;
}

QFont font(const QString& family, double points, bool bold, bool italic) {
  QFont f;
  f.setFamilies(families(family));
  if (points > 0) f.setPointSizeF(points);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

}  // namespace fonts
