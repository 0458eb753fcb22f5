#pragma once

// Writers of the two databases of the sample: the province database "41.mdb" and the auxiliary
// database "Auxiliar.mdb" of the program folder. Both are SQLite files.

#include <QString>
#include <QStringList>

#include "sample/geografia.h"

namespace muestra {

struct ResumenBase {
  int tablasResultado = 0;
  int filasNombresCampos = 0;
};

ResumenBase escribeBaseProvincia(const Provincia& provincia, const QString& ruta);
void escribeBaseAuxiliar(const QString& ruta);
// Runs statements on an existing database file (the variant trees take a copy and change it).
void modificaBase(const QString& ruta, const QStringList& sentencias);

}  // namespace muestra
