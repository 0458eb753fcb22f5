#pragma once

// A small province database (SQLite) with the metadata and data of the physiography tables and of
// the look-up tables, for the tests of the theme windows.

#include <QString>
#include <QStringList>

struct TablaFisica {
  const char* codigo;
  const char* titulo;
};

// Every table the physiography window and the look-up windows load, with its title.
const QList<TablaFisica>& TablasFisicas();

// Writes the database at ruta. Tables named in vacias have no rows; tables named in rotas have a
// column in NombresCampos that the data table lacks (their load fails with a database error).
bool CreaProvinciaFisica(const QString& ruta, const QStringList& vacias = {}, const QStringList& rotas = {});

// The PDF maps of the physiography indicators under carpetaDatos/PDF.
void CreaMapasFisicos(const QString& carpetaDatos);
