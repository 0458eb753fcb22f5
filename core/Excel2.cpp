/*
 * Turns the result grid into a workbook in memory and then saves, prints or opens it. ExportaExcel
 * picks a number mask for each exported column, writes the cells, adds fonts, alignment and
 * borders, and leaves everything that touches the disk to TerminaLibro. The small helpers
 * translate between the grid's regional number texts and the sheet's notation, and between
 * zero-based positions and addresses. Failures are thrown as RunTimeError; ExportaExcel catches
 * them, shows them and returns their number.
 */
#include "core/Excel2.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <new>

#include "core/BarraProgreso.h"
#include "core/DialogoGuardarLibro.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/Validacion.h"
#include "core/frmEspera.h"
#include "platform/base/desktop_service.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "platform/grid/TablaVXA3.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookService.h"

namespace Excel2 {

namespace {

const QString kFuente = QStringLiteral("Excel2");

sheet::Range rango(const QString& direccion) {
  const std::optional<sheet::Range> r = sheet::Range::fromAddress(direccion);
  if (!r) throw RunTimeError(1004, kFuente, QStringLiteral("Error en el método Range: ") + direccion);
  return *r;
}

}  // namespace

// The decimals of the sample text set the mask: "1.234,50" has its comma at 5 and length 8, so 8 -
// 5 - 1 = 2 zeros give "#,##0.00". The mask itself is written with a decimal point whatever the
// regional separators are.
QString MascaraDecimales(const QString& texto, QChar decimal) {
  const qsizetype coma = texto.indexOf(decimal);
  if (coma < 0) return QStringLiteral("#,##0");
  return QStringLiteral("#,##0.") + QString(texto.size() - coma - 1, QLatin1Char('0'));
}

QString ValorConPunto(const QString& texto, const formato::Separadores& sep) {
  QString s = texto;
  // The grouping has to go first: "1.234,5" becomes "1234,5" and then "1234.5". In the other order
  // the new decimal point would be removed along with the thousands points.
  s.remove(sep.miles);
  s.replace(sep.decimal, QLatin1Char('.'));
  return s;
}

// Joins only at the first line break, so "A\r\nB" becomes "A B" and a further break would remain.
QString TituloUnaLinea(const QString& texto) {
  const qsizetype i = texto.indexOf(QStringLiteral("\r\n"));
  if (i < 0) return texto;
  return texto.left(i) + QLatin1Char(' ') + texto.mid(i + 2);
}

// Rows and columns come in zero-based and the address counts rows from 1: (2, 0, 11, 6) ends at
// column 5 and gives "A3:F12". With zero columns from column 0 the last one would be -1, and the
// result is empty.
QString RangoCeldas(int primeraFila, int primeraColumna, int ultimaFila, int numColumnas) {
  const int ultimaColumna = primeraColumna + numColumnas - 1;
  if (primeraColumna < 0 || ultimaColumna < 0) return QString();
  return sheet::columnLetters(primeraColumna) + QString::number(primeraFila + 1) + QLatin1Char(':') +
         sheet::columnLetters(ultimaColumna) + QString::number(ultimaFila + 1);
}

// The leading :: reaches the global function; without it this one would call itself without end.
bool EsNumerico(const QString& texto) { return ::EsNumerico(texto); }

QString FormatoColumnaExcel(const TablaVXA3& tabla, int columna) {
  QString texto;
  // Row 0 holds the heading, and "-" cells are passed over. The first other text, even an empty
  // one, decides the mask of the whole column, so its decimals apply to all rows.
  for (int r = 1; r < tabla.filas(); ++r) {
    texto = tabla.TextMatrix(r, columna);
    if (texto.trimmed() != QLatin1String("-")) break;
  }
  return Excel2::EsNumerico(texto) ? MascaraDecimales(texto, SeparadoresRegionales().decimal)
                                   : QStringLiteral("@");
}

int TipoTabla(const QString& t) {
  // The tests look anywhere in the title and overwrite each other: one with both "103" and "202"
  // ends as 3, and "1035" also counts as "103".
  int tipo = 0;
  if (t.contains(QLatin1String("921")) || t.contains(QLatin1String("922"))) tipo = 1;
  if (t.contains(QLatin1String("103")) || t.contains(QLatin1String("106")) ||
      t.contains(QLatin1String("117")))
    tipo = 2;
  if (t.contains(QLatin1String("202")) ||
      t.contains(QStringLiteral("Explicación de los códigos de propiedad")))
    tipo = 3;
  if (t.contains(QLatin1String("630"))) tipo = 4;
  return tipo;
}

void TerminaLibro(const sheet::Workbook& libro, const QString& titulo, const std::optional<QString>& archivo,
                  bool visible, bool imprimir) {
  QString ruta;
  QString error;
  if (archivo && !archivo->isEmpty()) {
    ruta = *archivo;
    if (!libro.save(ruta, &error)) throw RunTimeError(1004, kFuente, error);
  }
  // Printing and opening need a file on disk. With no name given and neither of them asked for,
  // nothing is saved.
  if ((visible || imprimir) && ruta.isEmpty()) {
    // The workbook the user is shown lives in the user's own export folder.
    ruta = sheet::workbookPathFor(titulo);
    if (!libro.save(ruta, &error)) throw RunTimeError(1004, kFuente, error);
  }
  if (imprimir && !desktop::printDocument(ruta))
    throw RunTimeError(1004, kFuente, QStringLiteral("No se ha podido imprimir el libro ") + ruta);
  if (visible && !sheet::openWorkbook(ruta)) {
    // No program opens it: the user keeps it where he chooses rather than in the export folder.
    const QString elegida = DialogoGuardarLibro::Elige(QFileInfo(ruta).fileName());
    if (!elegida.isEmpty()) {
      // Choosing the export file itself must end here, because the removal below would delete the
      // only copy.
      if (QFileInfo(elegida).absoluteFilePath() == QFileInfo(ruta).absoluteFilePath()) return;
      // The dialog has already asked before replacing a file of that name.
      QFile::remove(elegida);
      // QFile::copy does not overwrite, hence the removal just before it. The source is deleted
      // only after the copy has succeeded; a failed copy falls through to the message.
      if (QFile::copy(ruta, elegida)) {
        QFile::remove(ruta);
        return;
      }
    }
    // Nothing is lost: the file stays where the user is told.
    msg::show(
        QStringLiteral("No se ha podido abrir el programa de hojas de cálculo. El libro se ha guardado en ") +
            ruta,
        msg::Icon::Information, QStringLiteral("VXA3"));
  }
}

}  // namespace Excel2

using namespace Excel2;

int32_t ExportaExcel(std::optional<QString> archivo, std::optional<QString> hoja, std::optional<bool> opcion,
                     std::optional<bool> visible, std::optional<bool> imprimir, CajaImagen* imagen) {
  // The grid is taken once: right clicks let through by the progress bar cannot switch it.
  const QPointer<TablaVXA3> tabla = qobject_cast<TablaVXA3*>(Globales::TablaExportar.data());
  (void)opcion.value_or(false);
  const bool mostrar = visible.value_or(false);
  const bool imprime = imprimir.value_or(false);
  // Guarded like the grid: events run during the export may destroy the widget, and each later use
  // tests it first.
  QPointer<CajaImagen> caja = imagen;
  try {
    if (!tabla)
      throw RunTimeError(91, QStringLiteral("Excel2"),
                         QStringLiteral("Variable de objeto o bloque With no establecido"));
    sheet::Workbook libro;
    sheet::Worksheet& hojaXl = libro.sheet();
    if (hoja && !hojaXl.setName(*hoja))
      throw RunTimeError(1004, QStringLiteral("Excel2"),
                         QStringLiteral("No se puede dar a la hoja el nombre ") + *hoja);

    // Each access goes through this check, so a grid destroyed while events ran ends the export
    // with an error instead of a dangling reference.
    auto grid = [&]() -> const TablaVXA3& {
      if (!tabla) throw RunTimeError(91, QStringLiteral("Excel2"), QStringLiteral("La tabla ya no existe."));
      return *tabla;
    };

    const QString titulo = TituloUnaLinea(grid().TituloCaption());
    hojaXl.setValue(0, 0, titulo);
    const int filas = grid().filas();
    // Sheet layout: title in row 1, row 2 free, headings in row 3, data from row 4. The block is
    // first set to text, and the column masks set later replace that below the headings, so this
    // must come before them.
    hojaXl.setNumberFormat(rango(RangoCeldas(2, 0, filas + 2, grid().Cols())), QStringLiteral("@"));

    BarraProgreso barra;
    if (caja) frmEspera::Instancia()->MuestraListado(barra, caja, grid().CabVisibles());

    const int tipo = TipoTabla(grid().TituloCaption());
    // Read once: the same for every cell of this export.
    const formato::Separadores sep = SeparadoresRegionales();
    auto numerico = [&sep](const QString& t) { return formato::EsNumero(t, sep); };
    // Counts exported columns only, so skipped ones leave no gap: if grid columns 0, 1 and 3 are
    // exported, column 3 lands in sheet column C.
    int n = 0;
    // The bar lets events run after each column: a reload or a close of the grid then may free
    // its column objects, so what the loop needs of them is copied first.
    struct Columna {
      bool AExcel;
      int NumCabecera;
    };
    QList<Columna> columnas;
    for (const cColumna* c : grid()) columnas.append(Columna{bool(c->AExcel), c->NumCabecera});
    for (const Columna& columna : columnas) {
      // The inner loop declares its own columna, the sheet column, so the grid column is reached
      // through this pointer.
      const Columna* col = &columna;
      if (col->AExcel) {
        ++n;
        // Here n is the position among the exported columns, whereas the tests for kinds 2 and 3
        // below use the grid's own column number.
        const QString formato = (tipo == 1 && (n == 2 || n == 3))
                                    ? QStringLiteral("@")
                                    : FormatoColumnaExcel(grid(), col->NumCabecera);
        const sheet::Range datos{3, n - 1, filas + 2, n - 1};
        hojaXl.setNumberFormat(datos, formato);
        const int alin = grid().AlineacionColumna(col->NumCabecera);
        hojaXl.setHorizontalAlignment(datos, alin == 4   ? sheet::HAlign::Center
                                             : alin == 7 ? sheet::HAlign::Right
                                                         : sheet::HAlign::Left);
        // i = 1 is grid row 0, the heading, and goes to zero-based sheet row 2.
        for (int i = 1; i <= filas; ++i) {
          const QString t = grid().TextMatrix(i - 1, col->NumCabecera);
          const int fila = i + 1, columna = n - 1;
          // In these two columns the heading is always copied, but below it only numbers are: any
          // other text leaves its cell unwritten.
          if (tipo == 2 && (col->NumCabecera == 1 || col->NumCabecera == 2)) {
            if (i == 1)
              hojaXl.setValue(fila, columna, t);
            else if (numerico(t))
              hojaXl.setValue(fila, columna, ValorConPunto(t, sep));
          } else if (tipo == 3 && col->NumCabecera == 0) {
            // Copied untouched, so a code such as "1.234" is not turned into "1234".
            hojaXl.setValue(fila, columna, t);
          } else {
            hojaXl.setValue(fila, columna, numerico(t) ? ValorConPunto(t, sep) : t);
          }
        }
      }
      if (caja) barra.setValor(n);
    }

    sheet::FontChange fuenteTitulo;
    fuenteTitulo.name = QStringLiteral("Arial");
    fuenteTitulo.size = 12;
    fuenteTitulo.bold = true;
    fuenteTitulo.colorBgr = uint32_t(grid().ExcelColorTitulo());
    hojaXl.setFont(sheet::Range{0, 0, 0, 0}, fuenteTitulo);

    const sheet::Range cabecera = rango(RangoCeldas(2, 0, 2, n));
    sheet::FontChange fuenteCabecera;
    fuenteCabecera.name = QStringLiteral("Arial");
    fuenteCabecera.bold = true;
    fuenteCabecera.colorBgr = uint32_t(grid().ExcelColorCabecera());
    hojaXl.setFont(cabecera, fuenteCabecera);
    hojaXl.setHorizontalAlignment(cabecera, sheet::HAlign::Center);

    // Covers headings and data: 10 grid rows give rows 3 to 12. The title stays outside the
    // fitting and the borders.
    const sheet::Range tablaXl = rango(RangoCeldas(2, 0, filas + 1, n));
    hojaXl.autoFitColumns(tablaXl);
    if (grid().ExcelConMarco()) hojaXl.setBorders(tablaXl);
    hojaXl.select(3, 0);

    // The progress window goes before TerminaLibro, which may open a save dialog or a message.
    if (caja) {
      frmEspera::Instancia()->hide();
      caja->setVisible(false);
    }
    TerminaLibro(libro, titulo, archivo, mostrar, imprime);
    return 0;
  } catch (const RunTimeError& e) {
    MuestraErrorExcel(e);
    if (caja) frmEspera::Instancia()->hide();
    return e.number();
  } catch (const std::bad_alloc&) {
    // A table too big for the memory left: the same way out as any other failure.
    MuestraErrorExcel(RunTimeError(7, kFuente, QStringLiteral("Memoria insuficiente")));
    if (caja) frmEspera::Instancia()->hide();
    return 7;
  }
}
