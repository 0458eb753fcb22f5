#pragma once

// The fire windows alone, on a private copy of the build's sample province (skipped without one),
// with the look-up windows registered. Tests may change the copy before the window opens it.

#include <QDir>
#include <cmath>
#include <optional>

#include "platform/chart/chart.h"
#include "tests/themes_other/copia_muestra.h"
#include "themes_physical/RegistraVentanas.h"

class MuestraRiesgos : public CopiaMuestra {
 protected:
  void SetUp() override {
    CopiaMuestra::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    themes_physical::RegistraVentanas();
  }

  int Left(const char* nombre) { return Hijo(nombre)->x() * 15; }

  // A chart as the user reads it: one label per category and the values of a series.
  struct Serie {
    QStringList categorias;
    QList<std::optional<double>> valores;
  };
  static Serie LeeSerie(Chart* g, int columna) {
    Serie s;
    for (int r = 1; r <= g->RowCount(); ++r) {
      g->setRow(r);
      s.categorias << g->RowLabel();
      s.valores << g->Value(r, columna);
    }
    return s;
  }
  static QString EtiquetaSerie(Chart* g, int columna) {
    g->setColumn(columna);
    return g->ColumnLabel();
  }

  // What the database holds per year, in year order (rows without a year left out).
  QList<QVariantList> PorAnio(const QString& campos, const QString& tabla) {
    ado::Recordset rs;
    rs.open(QStringLiteral("SELECT Año, %1 FROM %2 WHERE Año IS NOT NULL ORDER BY Año").arg(campos, tabla),
            Globales::ConexionBD);
    QList<QVariantList> filas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QVariantList f;
      for (int i = 0; i < rs.fieldCount(); ++i) f << rs.value(i);
      filas << f;
    }
    return filas;
  }

  static QStringList Anios() {
    QStringList l;
    for (int a = 1996; a <= 2007; ++a) l << QString::number(a);
    return l;
  }
};
