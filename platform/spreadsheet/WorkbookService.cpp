/*
 * Decides where an exported workbook is saved and who opens it afterwards. A table title becomes a
 * free .xlsx path inside the export folder, and such a path can then go to the installed opener
 * or, without one, to the desktop. Folder and opener are variables of this namespace, so a
 * replacement holds until the next one.
 */
#include "platform/spreadsheet/WorkbookService.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/base/desktop_service.h"

namespace sheet {

namespace {

QString g_folder;
Opener g_opener;

bool ownPrivateDir(const QString& path) {
  struct stat st;
  const QByteArray p = QFile::encodeName(path);
  // lstat looks at the name itself, so a link fails the S_ISDIR test below even when it points to
  // a folder of the user's.
  if (::lstat(p.constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

}  // namespace

QString exportFolder() {
  if (!g_folder.isEmpty()) return g_folder;
  const QString folder = QDir::tempPath() + QStringLiteral("/vxa3-libros-") + QString::number(::getuid());
  const QByteArray p = QFile::encodeName(folder);
  ::mkdir(p.constData(), 0700);
  if (ownPrivateDir(folder)) return folder;
  // Someone else's folder (or a link) under that name: use a fresh one of our own.
  QTemporaryDir fresh(QDir::tempPath() + QStringLiteral("/vxa3-libros-XXXXXX"));
  fresh.setAutoRemove(false);
  // Remembered so that later calls reuse this folder instead of making another one. The default
  // folder is not stored and is checked again at each call.
  g_folder = fresh.path();
  return g_folder;
}

void setExportFolder(const QString& folder) { g_folder = folder; }

QString workbookPathFor(const QString& title) {
  QString base;
  for (QChar c : title) {
    if (c.isLetterOrNumber() || c == QLatin1Char(' ') || QStringLiteral("-_.(),%").contains(c))
      base += c;
    else
      base += QLatin1Char(' ');
  }
  base = base.simplified();
  // No hidden or relative names: leading dots and blanks go.
  while (base.startsWith(QLatin1Char('.')) || base.startsWith(QLatin1Char(' '))) base.remove(0, 1);
  base = base.left(80).trimmed();
  while (base.endsWith(QLatin1Char('.'))) base.chop(1);
  if (base.isEmpty()) base = QStringLiteral("Resultado");

  const QDir dir(exportFolder());
  QString name = base + QStringLiteral(".xlsx");
  // With the title "Ventas 1/2" the slash turns into a blank: the first file is "Ventas 1 2.xlsx",
  // the next "Ventas 1 2 (2).xlsx".
  for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n)
    name = base + QStringLiteral(" (") + QString::number(n) + QStringLiteral(").xlsx");
  return dir.filePath(name);
}

bool canWriteWorkbooks() {
  const QFileInfo folder(exportFolder());
  return folder.isDir() && folder.isWritable();
}

bool openWorkbook(const QString& path) {
  if (g_opener) return g_opener(path);
  return desktop::openDocument(path);
}

Opener setOpener(Opener opener) {
  Opener old = std::move(g_opener);
  g_opener = std::move(opener);
  return old;
}

}  // namespace sheet
