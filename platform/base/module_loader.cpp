/*
 * Tries the folders in order until one holds a module that loads and exports the symbol. A failure
 * only moves on to the next folder; its reason reaches the caller when all of them have failed.
 */
#include "platform/base/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace modules {
namespace {

QStringList& overridden() {
  static QStringList folders;
  return folders;
}

QStringList folders() {
  if (!overridden().isEmpty()) return overridden();
  QStringList dirs;
  // The program's folder is known only once the application object exists.
  if (QCoreApplication::instance()) dirs << QCoreApplication::applicationDirPath();
  dirs << QStringLiteral(VXA_MODULE_DIR);
  return dirs;
}

}  // namespace

void* entry(const QString& fileName, const char* symbol, QString* error) {
  QString why;
  for (const QString& dir : folders()) {
    const QString file = QDir(dir).filePath(fileName);
    if (!QFileInfo::exists(file)) {
      // Fills only an empty reason, so a load error from an earlier folder is not hidden by a file
      // missing in a later one.
      if (why.isEmpty()) why = QStringLiteral("no se encuentra %1").arg(QDir::toNativeSeparators(file));
      continue;
    }
    // Destroying the QLibrary object leaves the module loaded.
    QLibrary lib(file);
    if (!lib.load()) {
      why = lib.errorString();
      continue;
    }
    if (void* f = reinterpret_cast<void*>(lib.resolve(symbol))) return f;
    why = lib.errorString();
  }
  if (error) *error = why;
  return nullptr;
}

void setFolders(const QStringList& folders) { overridden() = folders; }

}  // namespace modules
