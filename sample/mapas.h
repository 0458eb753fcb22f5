#pragma once

// The map files of the data tree: vector maps as GeoPackage files under the ".ddm" names and raster
// backgrounds as GeoTIFF files under the ".ecw" names, ETRS89 / UTM zone 30N (EPSG:25830).
//
// "muni41.ddm": layer "Municipios" (theme LIMITES; ETIQUETA = the code "41007").
// "mapa41.ddm": layer "Teselas" (theme MAPA; ETIQUETA = POLYGON written "###000") and layer
// "Municipios". A layer's theme is its metadata item TEMA, its line colour LINEA (docs/maps.md).

#include <QString>

#include "sample/geografia.h"

namespace muestra {

void escribeMapasVectoriales(const Provincia& provincia, const QString& carpeta);
// Writes the four backgrounds named in nombres ("41.ecw", "41_ce.ecw", ...) into carpeta.
void escribeFondos(const Provincia& provincia, const QString& carpeta);

}  // namespace muestra
