#pragma once

// Fills a flex grid from an open recordset: a heading row from the field names (or, with a code
// list number, from PCDetTabla), one row per record with every value turned into its display text
// by fixed rules, and column widths estimated from the longest text of each column.

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/ado/ado.h"

class FlexGrid;

// rs is read from its current record to its end and left open there. codTabla 0: headings are the
// field names; otherwise numeric field names are decoded through that code list. formateaNumeros
// and columnaPorTipo choose the number rules (-1 every column by its type, n only column n).
// Errors are raised again (RunTimeError::reraised()); the rows added so far stay.
void LlenaRejilla(ado::Recordset& rs, FlexGrid* rejilla, int16_t codTabla, bool formateaNumeros,
                  int16_t columnaPorTipo);

// Name of the main window's active child window; no value when there is none. By default it is
// read from the multiple-document area of the window named "MDIFormGeneral"; tests replace it.
using ProveedorHijoActivo = std::function<std::optional<QString>()>;
ProveedorHijoActivo setProveedorHijoActivo(ProveedorHijoActivo proveedor);
