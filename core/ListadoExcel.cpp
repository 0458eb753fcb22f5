/*
 * Copies the grid named by TablaExportar into a new workbook, one displayed text at a time, and
 * hands the workbook to Excel2::TerminaLibro. Each cell passes through the number rules on its
 * way, which rest on the separators in Globales. Progress goes to the waiting window only when the
 * caller gives a picture box. Failures caught here are shown in a box and returned as a number, so
 * callers must test the result.
 */
#include "core/ListadoExcel.h"

#include <QPointer>
#include <cmath>
#include <new>

#include "core/BarraProgreso.h"
#include "core/Excel2.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/Validacion.h"
#include "core/frmEspera.h"
#include "platform/base/run_time_error.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/spreadsheet/Workbook.h"

namespace Listado {

namespace {
// Only the first character of the setting counts; an empty setting falls back to the comma.
QChar decimal() {
  return Globales::SeparadorDecimal.isEmpty() ? QLatin1Char(',') : Globales::SeparadorDecimal[0];
}
QChar miles() { return Globales::SeparadorMiles.isEmpty() ? QLatin1Char('.') : Globales::SeparadorMiles[0]; }
}  // namespace

QString FormatoDosDecimales(const QString& texto) {
  // Back to a plain number first: grouping marks go, the decimal mark becomes a point.
  QString plano;
  for (QChar c : texto.trimmed()) {
    if (c == miles()) continue;
    plano += c == decimal() ? QLatin1Char('.') : c;
  }
  const double v = plano.toDouble();
  // The sign is set aside so that grouping counts digits only.
  QString cifras = QString::number(std::fabs(v), 'f', 2);
  const qsizetype punto = cifras.indexOf(QLatin1Char('.'));
  QString entera = cifras.left(punto);
  const QString fraccion = cifras.mid(punto + 1);
  // Working from the right keeps the positions still to come valid: "1234567" gets marks at 4 and
  // then 1. The test i > 0 prevents a leading mark on "123".
  for (qsizetype i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, miles());
  QString s = entera + decimal() + fraccion;
  // A small negative such as -0,001 rounds to "0,00" and must not show as "-0,00".
  if (v < 0 && s != QStringLiteral("0") + decimal() + QStringLiteral("00")) s.prepend(QLatin1Char('-'));
  return s;
}

}  // namespace Listado

int32_t ListadoExcel(std::optional<QString> titulo, std::optional<QString> archivo,
                     std::optional<QString> hoja, std::optional<bool> opcion, std::optional<bool> visible,
                     std::optional<bool> imprimir, CajaImagen* imagen) {
  // The grid is taken once, as in the table export.
  const QPointer<FlexGrid> rejilla = qobject_cast<FlexGrid*>(Globales::TablaExportar.data());
  (void)opcion.value_or(false);
  // Guarded because the box may be destroyed during the listing; each later use tests it again.
  QPointer<CajaImagen> caja = imagen;
  try {
    // Every access goes through this check, so a grid destroyed midway ends in error 91 instead of
    // a dangling pointer.
    auto grid = [&]() -> const FlexGrid& {
      if (!rejilla)
        throw RunTimeError(91, QStringLiteral("ListadoExcel"),
                           QStringLiteral("Variable de objeto o bloque With no establecido"));
      return *rejilla;
    };
    grid();
    sheet::Workbook libro;
    sheet::Worksheet& h = libro.sheet();
    if (hoja && !h.setName(*hoja))
      throw RunTimeError(1004, QStringLiteral("ListadoExcel"),
                         QStringLiteral("No se puede dar a la hoja el nombre ") + *hoja);
    // A title takes sheet row 0 and leaves row 1 blank, so headings start at row 2. An empty title
    // that is present still reserves both rows.
    const int r0 = titulo ? 2 : 0;
    if (titulo) h.setValue(0, 0, *titulo);

    BarraProgreso barra;
    if (caja) frmEspera::Instancia()->MuestraListado(barra, caja, grid().Rows());

    const int filas = grid().Rows();
    int columnaCabida = 0;
    // Counts the columns written in the current row. Hidden columns do not advance it, which
    // closes the gaps; after the loop it holds the width of the last row for the heading font.
    int n = 0;
    for (int j = 1; j <= filas; ++j) {
      n = 0;
      for (int k = 1; k <= grid().Cols(); ++k) {
        if (grid().ColWidth(k - 1) <= 0) continue;
        QString texto = grid().TextMatrix(j - 1, k - 1);
        const bool cabeceraCabida = j == 1 && texto == QStringLiteral("Fracción de cabida cubierta (%)");
        if (cabeceraCabida) {
          // Remembered as a grid position, hidden columns included, because later rows compare it
          // with k and not with n.
          columnaCabida = k;
        } else {
          if (j > 1 && k == columnaCabida) texto.prepend(QLatin1Char(' '));
          if (Excel2::EsNumerico(texto)) {
            // Numbers without a comma skip the two-decimal form and keep their digits as shown.
            if (texto.contains(QLatin1Char(','))) texto = Listado::FormatoDosDecimales(texto);
            if (Globales::SeparadorDecimal != QLatin1String(".")) {
              QVariant v(texto);
              NormalizaSeparadores(v);
              texto = v.toString();
            }
          }
        }
        ++n;
        h.setValue(r0 + j - 1, n - 1, texto);
      }
      if (caja) barra.setValor(j);
    }

    if (titulo) {
      sheet::FontChange f;
      f.name = QStringLiteral("Arial");
      f.size = 12;
      f.bold = true;
      f.colorBgr = 0x800000;  // RGB(0, 0, 128)
      h.setFont(sheet::Range{0, 0, 0, 0}, f);
    }
    // With no rows or no visible columns there is no heading range to format.
    if (n > 0) {
      // Column letters beyond Z are formed as the spreadsheet names them (AA, AB ...).
      sheet::FontChange f;
      f.name = QStringLiteral("Arial");
      f.bold = true;
      h.setFont(sheet::Range{r0, 0, r0, n - 1}, f);
    }
    h.select(r0 + 1, 0);

    if (caja) {
      frmEspera::Instancia()->hide();
      caja->setVisible(false);
    }
    // Still inside the try, so a RunTimeError raised while finishing the workbook is reported like
    // one from the copy.
    Excel2::TerminaLibro(libro, titulo.value_or(QString()), archivo, visible.value_or(false),
                         imprimir.value_or(false));
    return 0;
  } catch (const RunTimeError& e) {
    MuestraErrorExcel(e);
    if (caja) frmEspera::Instancia()->hide();
    return e.number();
  } catch (const std::bad_alloc&) {
    // A table too big for the memory left: the same way out as any other failure.
    MuestraErrorExcel(
        RunTimeError(7, QStringLiteral("ListadoExcel"), QStringLiteral("Memoria insuficiente")));
    if (caja) frmEspera::Instancia()->hide();
    return 7;
  }
}
