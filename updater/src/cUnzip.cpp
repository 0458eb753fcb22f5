/*
 * Keeps the list of a ZIP archive's entries and extracts the selected ones through
 * mUnzip::RunUnzip. The order is ZipFile, Directory, selection by index, then Unzip, because a new
 * archive empties the list and the selections live in its entries. Listing and extraction share
 * opciones_, so both set listOnly, the archive and the folder again before they run.
 */
#include "updater/src/cUnzip.h"

#include <QFile>

#include "updater/src/mUnzip.h"

cUnzip::cUnzip(QObject* parent) : QObject(parent) {}

void cUnzip::ZipFile(const QString& sFIle) {
  zipFile_ = sFIle;
  entradas_.clear();
}

void cUnzip::Directory() {
  opciones_.zipFile = QFile::encodeName(zipFile_).toStdString();
  opciones_.extractDir.clear();
  opciones_.listOnly = true;
  // Entries arrive through AddFileEntry, which appends; ZipFile is what empties the list.
  ultimoResultado_ = mUnzip::RunUnzip(this, opciones_, 0, {}, 0, {});
}

const cUnzip::Entrada* cUnzip::entrada(long lIndex) const {
  // Callers count from 1, the vector from 0.
  if (lIndex < 1 || lIndex > FileCount()) return nullptr;
  return &entradas_[lIndex - 1];
}

QString cUnzip::Filename(long lIndex) const {
  const Entrada* e = entrada(lIndex);
  return e ? e->fichero : QString();
}

QString cUnzip::Folder(long lIndex) const {
  const Entrada* e = entrada(lIndex);
  return e ? e->carpeta : QString();
}

bool cUnzip::FileSelected(long lIndex) const {
  const Entrada* e = entrada(lIndex);
  return e && e->seleccionada;
}

void cUnzip::FileSelected(long lIndex, bool bState) {
  if (lIndex >= 1 && lIndex <= FileCount()) entradas_[lIndex - 1].seleccionada = bState;
}

QString cUnzip::IncludeName(long lIndex) const {
  const Entrada* e = entrada(lIndex);
  if (!e) return {};
  // Folder "a\b" and file "c.exe" give "a\b\c.exe"; an entry at the top level is its bare name.
  return e->carpeta.isEmpty() ? e->fichero : e->carpeta + QLatin1Char('\\') + e->fichero;
}

bool cUnzip::Unzip() {
  if (zipFile_.isEmpty()) {
    ultimoResultado_ = unzip::BadParameter;
    return true;
  }
  // The selected entries are always named, so that selecting every entry never turns into
  // "extract the whole archive" and nothing but what was chosen is written.
  QStringList nombres;
  for (long i = 1; i <= FileCount(); ++i)
    if (FileSelected(i)) nombres << IncludeName(i);
  if (nombres.isEmpty()) {
    ultimoResultado_ = unzip::NothingFound;
    return true;
  }
  opciones_.listOnly = false;
  opciones_.zipFile = QFile::encodeName(zipFile_).toStdString();
  opciones_.extractDir = QFile::encodeName(unzipFolder_).toStdString();
  ultimoResultado_ = mUnzip::RunUnzip(this, opciones_, int(nombres.size()), nombres, 0, {});
  return ultimoResultado_ != 0;
}

void cUnzip::AddFileEntry(const QString& fichero, const QString& carpeta) {
  // An entry without a file name is not listed, so it takes no index and FileCount leaves it out.
  if (fichero.isEmpty()) return;
  entradas_.push_back({fichero, carpeta, false});
}
