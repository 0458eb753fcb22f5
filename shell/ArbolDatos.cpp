/*
 * Checks that a province's data tree is complete and turns its relative names into real paths.
 * Piezas holds the expected folders and files in check order, and PrimeraQueFalta walks that list,
 * resolving each name through Busca. Ruta and BaseProvincia use the same look-up for single paths.
 * An empty string stands for "not found", except in Ruta.
 */
#include "shell/ArbolDatos.h"

#include <QDir>
#include <QFileInfo>

#include "core/Globales.h"
#include "platform/base/caseless_path.h"

namespace ArbolDatos {

// Built once, on the first call, and valid until the program ends. Parents stand before their
// contents, so a missing folder is reported before anything inside it. Several pieces share one
// message, so the index tells them apart. With code 41 the first vector map is
// "Mapas/Mapas/muni41.ddm".
const QVector<Pieza>& Piezas() {
  static const QVector<Pieza> piezas = [] {
    const QString c = QString::fromLatin1(Globales::kCodigoProvinciaBuild);
    const QString vect = QStringLiteral("No existe el directorio de mapas vectoriales de ");
    const QString fondos = QStringLiteral("No existe el directorio de fondos de mapas de ");
    return QVector<Pieza>{
        {QString(), true, QStringLiteral("No existe el directorio de datos de ")},
        {QStringLiteral("vxainternet"), true, QStringLiteral("No existe el directorio de Introducción de ")},
        {QStringLiteral("vxainternet/Biodiversidad"), true,
         QStringLiteral("No existe el directorio de datos de Biodiversidad de ")},
        {QStringLiteral("vxainternet/Diseñoinventario"), true,
         QStringLiteral("No existe el directorio de datos de Diseño del Inventario de ")},
        {QStringLiteral("vxainternet/vxa3"), true, QStringLiteral("No existe el directorio de datos de ")},
        {QStringLiteral("imagenes"), true, QStringLiteral("No existe el directorio de imágenes de ")},
        {QStringLiteral("Mapas"), true, QStringLiteral("No existe el directorio de mapas de ")},
        {QStringLiteral("Mapas/Mapas"), true, vect},
        {QStringLiteral("Mapas/Mapas/muni") + c + QStringLiteral(".ddm"), false, vect},
        {QStringLiteral("Mapas/Mapas/mapa") + c + QStringLiteral(".ddm"), false, vect},
        {QStringLiteral("Mapas/Raster"), true, fondos},
        {QStringLiteral("Mapas/Raster/") + c + QStringLiteral(".ecw"), false, fondos},
        {QStringLiteral("Mapas/Raster/") + c + QStringLiteral("_ce.ecw"), false, fondos},
        {QStringLiteral("Mapas/Raster/") + c + QStringLiteral("_de.ecw"), false, fondos},
        {QStringLiteral("Mapas/Raster/") + c + QStringLiteral("_fcc.ecw"), false, fondos},
        {QStringLiteral("PDF"), true, QStringLiteral("No existe el directorio de planos PDF de ")},
    };
  }();
  return piezas;
}

QString Busca(const QString& base, const QString& relativa) {
  // A base that is missing or is a plain file gives an empty result without any search.
  return QFileInfo(base).isDir() ? caseless::find(base, relativa) : QString();
}

QString Ruta(const QString& base, const QString& relativa) {
  const QString r = Busca(base, relativa);
  // The fallback lets callers name a path that isn't there, so a non-empty result doesn't prove
  // that it exists.
  return r.isEmpty() ? base + QLatin1Char('/') + relativa : r;
}

QString BaseProvincia(const QString& carpetaBase) {
  const QString c = QString::fromLatin1(Globales::kCodigoProvinciaBuild);
  const QString r = Busca(carpetaBase, c + QLatin1Char('/') + c + QStringLiteral(".mdb"));
  // A folder that happens to bear the database's name doesn't count.
  return !r.isEmpty() && QFileInfo(r).isFile() ? r : QString();
}

// Stops at the first gap. If only "imagenes" is missing the result is 5, which is step 7 of the
// check, and Piezas()[5].mensaje is the text to show.
int PrimeraQueFalta(const QString& carpetaDatos) {
  const QVector<Pieza>& piezas = Piezas();
  for (int i = 0; i < piezas.size(); ++i) {
    // The data folder itself has no relative name to look up, so it is tested directly.
    const QString r = piezas[i].ruta.isEmpty() ? (QFileInfo(carpetaDatos).isDir() ? carpetaDatos : QString())
                                               : Busca(carpetaDatos, piezas[i].ruta);
    if (r.isEmpty()) return i;
    const QFileInfo fi(r);
    // A piece of the wrong kind counts as missing, such as a file named "PDF" where a folder is
    // expected.
    if (piezas[i].carpeta ? !fi.isDir() : !fi.isFile()) return i;
  }
  return -1;
}

}  // namespace ArbolDatos
