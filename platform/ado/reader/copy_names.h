#pragma once

// The tables of its own the reader writes into a copy beside the file's tables.

namespace mdbcopy {

// Columns of a kind the reader cannot decode are left out of their table's copy and listed, by
// table and column name, in this table of the copy.
inline constexpr const char* kRefusedColumns = "vxa_columnas_no_leidas";

// The saved queries of the file: their names (id, nombre) and the rows of the file's query
// catalogue (MSysQueries, its columns as the file has them), copied when every table is.
inline constexpr const char* kQueryNames = "vxa_consultas";
inline constexpr const char* kQueryRows = "vxa_consultas_filas";

// The user tables of the file, in the catalog's order (column nombre).
inline constexpr const char* kTableList = "vxa_catalogo";

}  // namespace mdbcopy
