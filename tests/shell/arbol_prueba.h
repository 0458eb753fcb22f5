#pragma once

// A small program folder with a whole data tree of province 41, in a temporary folder, for the
// shell's tests: Auxiliar.mdb, 41/41.mdb (SQLite), every piece the data-location check asks for,
// the flag and the two entry pages.

#include <QString>
#include <QTemporaryDir>

class ArbolPrueba {
 public:
  ArbolPrueba();
  // The program folder, which is also the base folder (it holds "41").
  QString Programa() const { return dir_.path(); }
  QString Datos() const { return dir_.path() + QStringLiteral("/41"); }
  // Removes a file or folder below the data folder ("Mapas/Raster/41_fcc.ecw").
  void Quita(const QString& relativa);
  void QuitaDelPrograma(const QString& relativa);
  bool valido() const { return dir_.isValid(); }

 private:
  QTemporaryDir dir_;
};

// A SQLite file with one table (t) of one row.
void CreaBaseSqlite(const QString& ruta);
