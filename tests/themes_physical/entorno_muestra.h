#pragma once

// The private copy of the sample province with this folder's windows registered, connected, and
// the helpers its tests read the windows with.

#include <QTableView>

#include "platform/grid/TablaVXA3.h"
#include "tests/support/muestra_privada.h"
#include "themes_physical/RegistraVentanas.h"

class EntornoMuestra : public MuestraPrivada {
 protected:
  void SetUp() override {
    MuestraPrivada::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    themes_physical::RegistraVentanas();
    Provincia();
  }

  // A fresh copy of the sample database; each statement of cambios runs on it first.
  void Provincia(const QStringList& cambios = {}) {
    Copia();
    for (const QString& sql : cambios) Ejecuta(sql);
    Conecta();
  }

  // The statement that makes a table's load fail with a database error: a column it lacks.
  static QString Rompe(const char* tabla) { return SentenciaRompe(QString::fromLatin1(tabla)); }
  static QString Vacia(const char* tabla) { return SentenciaVacia(QString::fromLatin1(tabla)); }

  // The document the user was shown, as a path under the data folder of the build.
  QString Documento(const QString& relativo) const {
    return testpaths::programDir(QStringLiteral("41/") + relativo);
  }

  // Headings of the grid's columns on show, in order.
  static QStringList ColumnasVisibles(TablaVXA3* rejilla);
};

inline QStringList EntornoMuestra::ColumnasVisibles(TablaVXA3* rejilla) {
  QStringList l;
  for (int c = 0; c < rejilla->Cols(); ++c)
    if (!rejilla->vista()->isColumnHidden(c)) l << rejilla->TextMatrix(0, c);
  return l;
}
