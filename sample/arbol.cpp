/*
 * Builds a sample province tree on disk and, on request, a set of variant trees that each lack one
 * piece or hold altered data. generaArbol clears what an earlier run left, generates the province
 * in memory, and has the database, maps, pictures and pages written from that same object. The
 * variants come last because they are made from the finished files, mostly as hard links. Failures
 * to create a folder, or to link or copy a file, throw std::runtime_error and leave the tree
 * partly built.
 */
#include "sample/arbol.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <stdexcept>

#include "sample/ayuda.h"
#include "sample/bases.h"
#include "sample/geografia.h"
#include "sample/mapas.h"
#include "sample/medios.h"

namespace muestra {
namespace {

// mkpath also creates the missing parents and succeeds when the folder is already there.
void creaCarpeta(const QString& ruta) {
  if (!QDir().mkpath(ruta)) throw std::runtime_error("No se puede crear la carpeta " + ruta.toStdString());
}

// A symbolic link is removed itself and its target left alone. The separate link test is needed
// because exists() is false for a link whose target is gone.
void borra(const QString& ruta) {
  QFileInfo fi(ruta);
  if (fi.isDir() && !fi.isSymLink())
    QDir(ruta).removeRecursively();
  else if (fi.exists() || fi.isSymLink())
    QFile::remove(ruta);
}

// Hard links keep the variant trees cheap: they share the default tree's files.
void enlaza(const QString& origen, const QString& destino) {
  // With an error code the call does not throw, so a failed link, as between two file systems,
  // falls back to a plain copy.
  std::error_code ec;
  std::filesystem::create_hard_link(origen.toStdString(), destino.toStdString(), ec);
  if (ec && !QFile::copy(origen, destino))
    throw std::runtime_error("No se puede copiar " + origen.toStdString() + " a " + destino.toStdString());
}

// Recreates origen under destino, leaving out the entry excluido and all below it; excluido is
// relative to origen, and empty leaves out nothing.
void copiaArbol(const QString& origen, const QString& destino, const QString& excluido) {
  creaCarpeta(destino);
  QDirIterator it(origen, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  QStringList entradas;
  while (it.hasNext()) entradas << it.next();
  // Sorting puts a folder before its contents ("PDF" before "PDF/mapa153.pdf"), so it exists by
  // the time files are linked into it.
  entradas.sort();
  for (const QString& e : entradas) {
    const QString relativa = QDir(origen).relativeFilePath(e);
    // The slash keeps the match to whole path parts: leaving out "Mapas" must not drop a neighbour
    // called "Mapas2".
    if (!excluido.isEmpty() && (relativa == excluido || relativa.startsWith(excluido + "/"))) continue;
    const QString d = QDir(destino).filePath(relativa);
    if (QFileInfo(e).isDir())
      creaCarpeta(d);
    else
      enlaza(e, d);
  }
}

}  // namespace

// Each row gives the variant's folder name, the path it lacks, the SQL run on its database, and a
// description. Paths are relative to the program folder, and those starting with "41/" are cut out
// of the province copy. The last row lacks no file and changes data instead.
const QVector<Variante>& variantes() {
  static const QVector<Variante> v = {
      {"sin_base_datos", "41/41.mdb", {}, "falta la base de datos de la provincia (paso 1)"},
      {"sin_vxainternet", "41/vxainternet", {}, "falta \\vxainternet (paso 3)"},
      {"sin_biodiversidad",
       "41/vxainternet/Biodiversidad",
       {},
       "falta \\vxainternet\\Biodiversidad (paso 4)"},
      {"sin_disenoinventario",
       QStringLiteral("41/vxainternet/Diseñoinventario"),
       {},
       "falta \\vxainternet\\Diseñoinventario (paso 5)"},
      {"sin_vxa3", "41/vxainternet/vxa3", {}, "falta \\vxainternet\\vxa3 (paso 6)"},
      {"sin_imagenes", "41/imagenes", {}, "falta \\imagenes (paso 7)"},
      {"sin_mapas", "41/Mapas", {}, "falta \\Mapas (paso 8)"},
      {"sin_mapas_vectoriales", "41/Mapas/Mapas", {}, "falta \\Mapas\\Mapas (paso 9)"},
      {"sin_muni41", "41/Mapas/Mapas/muni41.ddm", {}, "falta muni41.ddm (paso 10)"},
      {"sin_mapa41", "41/Mapas/Mapas/mapa41.ddm", {}, "falta mapa41.ddm (paso 11)"},
      {"sin_raster", "41/Mapas/Raster", {}, "falta \\Mapas\\Raster (paso 12)"},
      {"sin_41_ecw", "41/Mapas/Raster/41.ecw", {}, "falta 41.ecw (paso 13)"},
      {"sin_41_ce_ecw", "41/Mapas/Raster/41_ce.ecw", {}, "falta 41_ce.ecw (paso 14)"},
      {"sin_41_de_ecw", "41/Mapas/Raster/41_de.ecw", {}, "falta 41_de.ecw (paso 15)"},
      {"sin_41_fcc_ecw", "41/Mapas/Raster/41_fcc.ecw", {}, "falta 41_fcc.ecw (paso 16)"},
      {"sin_pdf", "41/PDF", {}, "falta \\PDF (paso 17)"},
      {"sin_auxiliar", "Auxiliar.mdb", {}, "falta la base auxiliar de la carpeta del programa"},
      {"sin_ayuda", "Ayuda", {}, "falta el fichero de ayuda"},
      {"sin_mapa_pdf", "41/PDF/mapa153.pdf", {}, "falta el mapa en PDF 153 (orientación)"},
      {"huecos_datos",
       {},
       {"DELETE FROM T119", "DELETE FROM NombresCampos WHERE CodTabla='T120'",
        "DELETE FROM NombresTablas WHERE CodTabla='T124'", "DELETE FROM AreasRecreat", "DELETE FROM T105p",
        "DROP TABLE Refugios", "DROP TABLE RefugiosCoord",
        "DELETE FROM ConsultasInfraest WHERE CodTabla='Miradores'", "DELETE FROM estratos",
        "DELETE FROM Criterio45", "DELETE FROM Criterio23",
        "DELETE FROM NombresTablas WHERE CodTabla='Criterio18'", "DELETE FROM CasasForest",
        "DELETE FROM BasesAereas", "DELETE FROM T210p", "DELETE FROM T430", "DELETE FROM T250d",
        "INSERT INTO ConsultasInfraest (CodTabla, NomCampo, TipoConsulta) VALUES ('CentrosInterp', "
        "'Horario', 't')"},
       "tablas vacías o sin metadatos (ver docs/sample-province.md)"},
  };
  return v;
}

QString generaArbol(const OpcionesArbol& o) {
  const QDir programa(o.destino);
  creaCarpeta(o.destino);
  // Old entries are removed, not overwritten: files of an earlier run may share their contents
  // with variants through hard links.
  for (const char* viejo :
       {"41", "variantes", "Ayuda", "Auxiliar.mdb", "peliculaentrada.avi", "FINDCOMP.AVI", "FILEMOVE.AVI"})
    borra(programa.filePath(viejo));

  const Provincia p = generaProvincia(o.escala);
  const QString datos = programa.filePath("41");
  for (const QString& c :
       {QStringLiteral("vxainternet/Biodiversidad"), QStringLiteral("vxainternet/Diseñoinventario"),
        QStringLiteral("vxainternet/vxa3"), QStringLiteral("imagenes"), QStringLiteral("Mapas/Mapas"),
        QStringLiteral("Mapas/Raster"), QStringLiteral("PDF")})
    creaCarpeta(QDir(datos).filePath(c));

  escribeBaseAuxiliar(programa.filePath("Auxiliar.mdb"));
  escribeAnimaciones(o.destino);
  {
    // The temporary folder lives only in this block and is deleted once the help file has been
    // made from it.
    QTemporaryDir temporal;
    if (!temporal.isValid()) throw std::runtime_error("No hay carpeta temporal para la ayuda");
    escribeAyuda(temporal.path(), programa.filePath("Ayuda/AyudaRodarodoz.chm"), o.chmcmd);
  }
  const ResumenBase resumen = escribeBaseProvincia(p, QDir(datos).filePath("41.mdb"));
  escribeMapasVectoriales(p, QDir(datos).filePath("Mapas/Mapas"));
  escribeFondos(p, QDir(datos).filePath("Mapas/Raster"));
  escribeMapasPdf(QDir(datos).filePath("PDF"), p);
  escribeImagenes(datos, p);
  escribePaginas(datos, p);

  if (o.variantes) {
    for (const Variante& v : variantes()) {
      const QString raiz = programa.filePath("variantes/" + v.nombre);
      QStringList entradas = {"Auxiliar.mdb", "peliculaentrada.avi", "FINDCOMP.AVI", "FILEMOVE.AVI"};
      creaCarpeta(raiz);
      // The help folder and the province have their own steps below, so this test matters only for
      // a variant that lacks one of these loose files.
      for (const QString& e : entradas)
        if (e != v.falta) enlaza(programa.filePath(e), QDir(raiz).filePath(e));
      if (v.falta != "Ayuda") copiaArbol(programa.filePath("Ayuda"), QDir(raiz).filePath("Ayuda"), {});
      // Dropping the first three characters makes the path relative to the province folder:
      // "41/PDF/mapa153.pdf" becomes "PDF/mapa153.pdf". A variant that lacks something outside
      // "41/" gets the whole province.
      copiaArbol(datos, QDir(raiz).filePath("41"), v.falta.startsWith("41/") ? v.falta.mid(3) : QString());
      if (!v.sentencias.isEmpty()) {
        const QString bd = QDir(raiz).filePath("41/41.mdb");
        // The database here is normally a hard link, so running SQL on it would also change the
        // default tree and the other variants. The link goes first because QFile::copy refuses to
        // overwrite, and a real copy takes its place.
        QFile::remove(bd);
        if (!QFile::copy(QDir(datos).filePath("41.mdb"), bd)) throw std::runtime_error("No se copia 41.mdb");
        // A copy takes over the permissions of its source, so write access is granted before the
        // statements run.
        QFile(bd).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        modificaBase(bd, v.sentencias);
      }
    }
  }
  int medidas = 0;
  // Records with estrato "00" or tipo "2" count among the plot records of the summary but not
  // among the measured ones.
  for (const Parcela& pc : p.parcelas)
    if (pc.estrato != "00" && pc.tipo != "2") ++medidas;
  // Every arg fills the lowest marker left, so the order of the calls must follow the numbers in
  // the text.
  return QStringLiteral(
             "Provincia de muestra 41 (escala %1): %2 municipios, %3 recintos, %4 registros de parcela "
             "(%5 parcelas medidas), %6 tablas de resultados, %7 filas de NombresCampos")
      .arg(o.escala)
      .arg(p.municipios.size())
      .arg(p.recintos.size())
      .arg(p.parcelas.size())
      .arg(medidas)
      .arg(resumen.tablasResultado)
      .arg(resumen.filasNombresCampos);
}

}  // namespace muestra
