#pragma once

// Loading of result tables into TablaVXA3 grids from the metadata of the province database, the
// width-saving command, and the helpers of the field search over a loaded grid. All of them work
// on Globales::ConexionBD and raise their errors again (RunTimeError::reraised()).

#include <QString>
#include <QVariantList>
#include <cstdint>

class TablaVXA3;
class ComboBox;

// Loads the table code into the grid. filtro is empty or a condition on the data table's columns
// ("WHERE Especie=?" or "Especie=?") with a "?" for each value of valores, bound in order.
// 0 when the table is shown; -1 when the data has no rows for the filter or metadata is missing
// (the latter after its own box). On -1 the grid keeps what it showed, but for ExportacionActiva.
int16_t CargaTabla(TablaVXA3* rejilla, const QString& codTabla, const QString& filtro = {},
                   const QVariantList& valores = {});

// As CargaTabla with the caller's own SELECT (which ends with a blank): the data rows are those of
// sql followed by the filter and the ordering by the Orden column of the table. sql comes back
// holding the whole query that was opened.
int16_t CargaTablaSQL(TablaVXA3* rejilla, const QString& codTabla, QString& sql, const QString& filtro = {},
                      const QVariantList& valores = {});

// Writes the current column widths of the grid in Globales::TablaExportar into NombresCampos.
// -1 when no table is loaded in that grid; 0 otherwise (a database that refuses the writes is
// told in its own box).
int16_t GuardaAnchos();

// Fills the combo box with the headings of the grid's searchable fields (ConsultasInfraest), item
// data 0 for a text field and 1 for a numeric one. 0 filled; -1 after a box on missing metadata.
int16_t RellenaCamposConsulta(TablaVXA3* rejilla, ComboBox* combo);

// Fills the combo box with the distinct values of the field whose column has the heading. 0 filled;
// -1 after a box when no column has that heading or the field has no values. tipo is not read.
int16_t RellenaValoresCampo(TablaVXA3* rejilla, ComboBox* combo, QString& cabecera, int16_t tipo);

// "T120.Codigo,T120.Nombre": the grid's fields but X and Y, for a SELECT.
QString ListaCamposTabla(TablaVXA3* rejilla);
