/*
 * Builds on disk the program folder the shell's tests start from, and takes pieces out of it
 * again. The constructor writes two small SQLite databases, the data folders, one-byte map files,
 * linked HTML pages and a real icon, all under the temporary folder the object owns. A test then
 * calls Quita or QuitaDelPrograma to make one piece missing before the shell looks for it.
 */
#include "tests/shell/arbol_prueba.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QImage>

// Both statements run in one call, which stops at the first error: on a file that already has
// table t, CREATE fails and no second row is added.
void CreaBaseSqlite(const QString& ruta) {
  sqlite3* db = nullptr;
  sqlite3_open(QFile::encodeName(ruta).constData(), &db);
  sqlite3_exec(db, "CREATE TABLE t (Orden INTEGER, Nombre TEXT); INSERT INTO t VALUES (1, 'Sevilla');",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

namespace {

// Creates the missing folders first, since opening a file for writing does not: section drops the
// last part, so "/a/b/c.htm" gives "/a/b". An existing file is overwritten.
void Escribe(const QString& ruta, const QByteArray& contenido) {
  QDir().mkpath(ruta.section(QLatin1Char('/'), 0, -2));
  QFile f(ruta);
  f.open(QIODevice::WriteOnly);
  f.write(contenido);
}

}  // namespace

ArbolPrueba::ArbolPrueba() {
  const QString p = Programa();
  const QString d = Datos();
  CreaBaseSqlite(p + QStringLiteral("/Auxiliar.mdb"));
  // The data folder must exist before 41.mdb is created in it, as SQLite makes files but not
  // folders.
  QDir().mkpath(d);
  CreaBaseSqlite(d + QStringLiteral("/41.mdb"));
  for (const char* carpeta : {"vxainternet/Biodiversidad", "vxainternet/Diseñoinventario", "vxainternet/vxa3",
                              "imagenes", "Mapas/Mapas", "Mapas/Raster", "PDF"})
    QDir().mkpath(d + QLatin1Char('/') + QString::fromUtf8(carpeta));
  // These files exist but hold a single byte, so they suit checks of presence, not the opening of
  // a map.
  for (const char* archivo :
       {"Mapas/Mapas/muni41.ddm", "Mapas/Mapas/mapa41.ddm", "Mapas/Raster/41.ecw", "Mapas/Raster/41_ce.ecw",
        "Mapas/Raster/41_de.ecw", "Mapas/Raster/41_fcc.ecw", "vxainternet/Biodiversidad/41Bio.pdf"})
    Escribe(d + QLatin1Char('/') + QString::fromUtf8(archivo), "x");
  Escribe(d + QStringLiteral("/vxainternet/vxa3/indexvxa3.htm"),
          "<html><head><meta charset=\"utf-8\"><title>VXA3</title></head><body><h1>Tercer inventario</h1>"
          "<p>Página de prueba del VXA3 de Sevilla.</p><a href=\"otra.htm\">Otra</a></body></html>");
  Escribe(d + QStringLiteral("/vxainternet/vxa3/otra.htm"),
          "<html><head><meta charset=\"utf-8\"><title>Otra</title></head><body>Otra página</body></html>");
  Escribe(
      d + QStringLiteral("/vxainternet/Diseñoinventario/indexdiseñoinventario.htm"),
      "<html><head><meta charset=\"utf-8\"><title>Diseño</title></head><body><h1>Diseño del inventario</h1>"
      "</body></html>");
  QImage bandera(16, 16, QImage::Format_ARGB32);
  bandera.fill(Qt::darkGreen);
  bandera.save(d + QStringLiteral("/imagenes/banderita.ico"), "ICO");
}

void ArbolPrueba::Quita(const QString& relativa) {
  const QString r = Datos() + QLatin1Char('/') + relativa;
  // Folders need a recursive removal, as QFile::remove deletes files only. A path that does not
  // exist takes the file branch and changes nothing.
  if (QFileInfo(r).isDir()) {
    QDir(r).removeRecursively();
  } else {
    QFile::remove(r);
  }
}

void ArbolPrueba::QuitaDelPrograma(const QString& relativa) {
  QFile::remove(Programa() + QLatin1Char('/') + relativa);
}
