#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/grid/formato_numero.h"

class CajaImagen;
class TablaVXA3;
namespace sheet {
class Workbook;
class Worksheet;
}  // namespace sheet

// Export of the result table whose context menu is up (TablaExportar) to a new workbook: title,
// headings, number masks per column, the grid's alignments and colours. Arguments left empty are
// taken as missing. Returns 0 when done, else the number of the error that stopped it (already
// shown to the user as "ERROR: ...").
int32_t ExportaExcel(std::optional<QString> archivo = std::nullopt,
                     std::optional<QString> hoja = std::nullopt, std::optional<bool> opcion = std::nullopt,
                     std::optional<bool> visible = std::nullopt, std::optional<bool> imprimir = std::nullopt,
                     CajaImagen* imagen = nullptr);

// The module's helpers, shared with the flex-grid listing and reached by the tests.
namespace Excel2 {

QString FormatoColumnaExcel(const TablaVXA3& tabla, int columna);
// The grid shows numbers with the regional separators (Spanish by default: decimal comma,
// thousands point); the sheet takes them with a decimal point and no grouping.
QString MascaraDecimales(const QString& texto, QChar decimal = QLatin1Char(','));
QString ValorConPunto(const QString& texto,
                      const formato::Separadores& sep = {QLatin1Char(','), QLatin1Char('.')});
QString TituloUnaLinea(const QString& texto);
// "A3:F20" from the zero-based first row, first column, last row and the number of columns.
QString RangoCeldas(int primeraFila, int primeraColumna, int ultimaFila, int numColumnas);
// Whether a grid text reads as a number under the regional separators (blanks around allowed).
bool EsNumerico(const QString& texto);

// Kind of table by its title (the later test wins): 1 "921"/"922", 2 "103"/"106"/"117",
// 3 "202" or the property codes, 4 "630", else 0.
int TipoTabla(const QString& titulo);

// The end of both exports: save under `archivo` (or, to be shown, into the user's export folder
// under a name from `titulo`), print, and open in the spreadsheet program. Throws RunTimeError.
void TerminaLibro(const sheet::Workbook& libro, const QString& titulo, const std::optional<QString>& archivo,
                  bool visible, bool imprimir);

}  // namespace Excel2
