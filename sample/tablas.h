#pragma once

// The result tables of the province database: one data table per table code with its metadata rows
// (NombresTablas, NombresCampos). Each table is described once here; the writer of the database
// turns the description into the data table and its metadata.

#include <QString>
#include <QVariant>
#include <QVector>

#include "sample/geografia.h"

namespace muestra {

struct CampoTabla {
  QString campo;               // field of the data table
  QString tipo;                // declared type
  QString titulo;              // heading; empty: Null (the grid shows the field name)
  int numCabecera = 0;         // 1, 2, ...; -1: a field without a grid column; 0: not in the metadata
  QVariant ancho;              // twips; Null: the grid's default
  int alineacion = 0;          // 4 centre, 7 right, 0 left
  QString formato;             // empty: Null
  bool soloMetadatos = false;  // a metadata row for a field another entry already creates
};

struct TablaResultado {
  QString codigo;
  QString titulo;
  QVector<CampoTabla> campos;   // without Orden, which the writer adds first
  QVector<QVariantList> filas;  // one value per field, in field order
  bool conMarco = true;
};

// Every result table of the sample province, in code order of the catalogue.
QVector<TablaResultado> tablasResultado(const Provincia& provincia);

}  // namespace muestra
