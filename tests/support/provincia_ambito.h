#pragma once

// A small province database (SQLite) for the tests of theme and look-up windows: the metadata
// (NombresTablas, NombresCampos) and four rows of data of each table a window loads.

#include <QList>
#include <QString>
#include <QStringList>

struct TablaPrueba {
  const char* codigo;
  const char* titulo;
};

// Writes the database at ruta with the given tables. Tables named in vacias have no rows; tables
// named in rotas have a column in NombresCampos that the data table lacks (their load fails with a
// database error).
bool CreaProvinciaPrueba(const QString& ruta, const QList<TablaPrueba>& tablas,
                         const QStringList& vacias = {}, const QStringList& rotas = {});

// The PDF maps carpetaDatos/PDF/mapaNNN.pdf of the given numbers.
void CreaMapasPdf(const QString& carpetaDatos, const QList<int>& numeros);
