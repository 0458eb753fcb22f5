#pragma once

// The sample province of the build around the tests of this folder's windows, with the windows
// registered beside the look-ups they open. Skipped without the sample.

#include <ostream>

#include "tests/themes_physical/entorno_muestra.h"
#include "themes_other/RegistraVentanas.h"

// Texts print as text in the failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class EntornoOtros : public EntornoMuestra {
 protected:
  void SetUp() override {
    EntornoMuestra::SetUp();
    if (IsSkipped()) return;
    themes_other::RegistraVentanas();
  }

  // The window of that name opened as the toolbar would, at a working size.
  template <typename T>
  T* Abre(const char* nombre) {
    auto* w = qobject_cast<T*>(RegistroVentanas::Muestra(QString::fromLatin1(nombre)));
    EXPECT_NE(w, nullptr);
    if (!w) return nullptr;
    w->resize(800, 500);
    QApplication::processEvents();
    return w;
  }

  // Sum of a row's class columns (between the heading column and the Total), as the grid shows them.
  static double SumaFila(TablaVXA3* rejilla, int fila) {
    double suma = 0;
    for (int c = 1; c < rejilla->Cols(); ++c) {
      if (rejilla->TextMatrix(0, c).startsWith(QStringLiteral("Total"))) break;
      // The grid writes numbers with the user's own separators.
      const QLocale usuario;
      QString texto = rejilla->TextMatrix(fila, c);
      suma += usuario.toDouble(texto.remove(usuario.groupSeparator()));
    }
    return suma;
  }
  // The data rows of a grid, below its headings.
  static QList<int> FilasDatos(TablaVXA3* rejilla) {
    QList<int> l;
    for (int f = rejilla->filas() - rejilla->NumRegistros(); f < rejilla->filas(); ++f) l << f;
    return l;
  }

  // Closes every window and registers the windows again (a test that reopens on another database).
  static void Reinicia() {
    RegistroVentanas::Reinicia();
    VaciaEventos();
    themes_physical::RegistraVentanas();
    themes_other::RegistraVentanas();
  }

  // Another child of the main window becomes the active one, then the window again.
  static void OtraHijaYVuelta(QWidget* w) {
    QWidget otra;
    FormularioAmbito::NotificaHijaActiva(&otra);
    FormularioAmbito::NotificaHijaActiva(w);
    QApplication::processEvents();
  }
};
