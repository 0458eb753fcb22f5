/*
 * Rebuilds a path part by part, replacing each name with the spelling found on disk. resolve
 * settles the slashes and the starting folder and leaves the walk to find, which passes the result
 * of one entry call as the folder of the next. The first part without a match ends the walk with
 * an empty string.
 */
#include "platform/base/caseless_path.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace caseless {

namespace {

QString join(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return name;
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString formC(const QString& s) { return s.normalized(QString::NormalizationForm_C); }

// The entry of folder that stands for name under the rule, or empty.
QString entry(const QString& folder, const QString& name) {
  const QString exact = join(folder, name);
  // Tried before listing, so "Map" and "map" side by side stay distinct. It also lets ".."
  // through, which the listing leaves out.
  if (QFileInfo::exists(exact)) return exact;
  const QString wanted = formC(name);
  const QStringList names =
      QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
          .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& n : names)
    if (formC(n).compare(wanted, Qt::CaseInsensitive) == 0) return join(folder, n);
  return {};
}

}  // namespace

QString find(const QString& base, const QString& relative) {
  QString current = base;
  if (!current.isEmpty() && !QFileInfo::exists(current)) return {};
  QString rel = relative;
  rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
  for (const QString& part : rel.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    current = entry(current, part);
    if (current.isEmpty()) return {};
  }
  return current.isEmpty() ? QStringLiteral(".") : current;
}

QString resolve(const QString& path) {
  QString p = path;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (p.isEmpty() || QFileInfo::exists(p)) return p;
  // "/Data/x" is walked as "Data/x" from "/"; a relative path starts from "", where join adds no
  // leading slash.
  const bool absolute = p.startsWith(QLatin1Char('/'));
  const QString found = find(absolute ? QStringLiteral("/") : QString(), absolute ? p.mid(1) : p);
  return found.isEmpty() ? p : found;
}

}  // namespace caseless
