/*
 * Finds the real file behind a path whose letter case or slashes may differ from the disk's.
 */
#include "platform/maps/path_resolver.h"

#include <QDir>
#include <QFileInfo>

namespace maps {

QString resolvePath(const QString& path) {
  QString p = path;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // An exact hit returns here, without listing directories.
  if (p.isEmpty() || QFileInfo::exists(p)) return p;
  const QStringList parts = p.split(QLatin1Char('/'));
  QString current = p.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
  for (int i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    if (part.isEmpty()) continue;
    QString candidate = current.isEmpty() ? part : QDir(current).filePath(part);
    if (!QFileInfo::exists(candidate)) {
      const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
      const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
      QString found;
      // The first entry that matches wins; a later part that fails does not bring the search back
      // to try another.
      for (const QString& entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) == 0) {
          found = entry;
          break;
        }
      }
      // One part without a match gives up the whole search; p already has its slashes converted.
      if (found.isEmpty()) return p;
      candidate = current.isEmpty() ? found : QDir(current).filePath(found);
    }
    current = candidate;
  }
  return current;
}

}  // namespace maps
