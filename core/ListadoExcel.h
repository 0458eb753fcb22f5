#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class CajaImagen;

// Listing of the flex grid whose context menu is up (TablaExportar) to a new workbook, cell by
// cell from the texts it shows: every row, every column wider than 0, side by side. Returns 0
// when done, else the number of the error that stopped it (already shown as "ERROR: ...").
int32_t ListadoExcel(std::optional<QString> titulo = std::nullopt,
                     std::optional<QString> archivo = std::nullopt,
                     std::optional<QString> hoja = std::nullopt, std::optional<bool> opcion = std::nullopt,
                     std::optional<bool> visible = std::nullopt, std::optional<bool> imprimir = std::nullopt,
                     CajaImagen* imagen = nullptr);

namespace Listado {
// The value in the regional form of "###,##0.00".
QString FormatoDosDecimales(const QString& texto);
}  // namespace Listado
