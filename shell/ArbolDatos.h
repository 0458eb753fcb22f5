#pragma once

// The data tree of a province and its fixed check order. Names of the tree are matched without
// regard to letter case (the tree comes from discs written on systems that ignore it).

#include <QString>
#include <QVector>

namespace ArbolDatos {

struct Pieza {
  QString ruta;  // below the data folder; empty: the data folder itself
  bool carpeta;
  QString mensaje;  // followed by the province name
};

// Steps 2 to 17 of the check, in order (step 1, the province database, is checked apart).
const QVector<Pieza>& Piezas();

inline constexpr const char* kMensajeSinBase = "No existe la Base de Datos indicada.";

// The existing path of `relativa` below the folder `base`, by the rule of platform/base/caseless_path.h;
// empty when it does not exist.
QString Busca(const QString& base, const QString& relativa);
// As Busca, but gives base + "/" + relativa when nothing matches.
QString Ruta(const QString& base, const QString& relativa);

// The province database below the base folder ("41/41.mdb"), or empty.
QString BaseProvincia(const QString& carpetaBase);

// Index in Piezas() of the first missing piece of the data folder, or -1 when all are there.
int PrimeraQueFalta(const QString& carpetaDatos);

}  // namespace ArbolDatos
