// The sample tree against the data-location check: the pieces, in the fixed order the data-location
// window tests them, must all be there in the default tree; each variant tree lacks exactly its piece.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/ado/ado.h"
#include "tests/support/test_paths.h"

namespace {

// One piece the check looks for. primerHueco returns paso as its result, so the number has to
// match the position in the check.
struct Pieza {
  int paso;
  const char* ruta;  // below the base folder (the program folder)
  // True asks for a regular file and false for a folder; an entry of the other kind under the same
  // name counts as missing.
  bool fichero;
};

// Steps 1 and 2 to 17 of the check, in order; the data folder is "41".
const Pieza kPiezas[] = {
    {1, "41/41.mdb", true},
    {2, "41", false},
    {3, "41/vxainternet", false},
    {4, "41/vxainternet/Biodiversidad", false},
    {5, "41/vxainternet/Diseñoinventario", false},
    {6, "41/vxainternet/vxa3", false},
    {7, "41/imagenes", false},
    {8, "41/Mapas", false},
    {9, "41/Mapas/Mapas", false},
    {10, "41/Mapas/Mapas/muni41.ddm", true},
    {11, "41/Mapas/Mapas/mapa41.ddm", true},
    {12, "41/Mapas/Raster", false},
    {13, "41/Mapas/Raster/41.ecw", true},
    {14, "41/Mapas/Raster/41_ce.ecw", true},
    {15, "41/Mapas/Raster/41_de.ecw", true},
    {16, "41/Mapas/Raster/41_fcc.ecw", true},
    {17, "41/PDF", false},
};

// The first step whose piece is missing, 0 when the tree is whole.
int primerHueco(const QString& base) {
  // The order decides the answer: without 41/vxainternet, steps 4, 5 and 6 would fail too, but 3
  // is returned because it comes first.
  for (const Pieza& p : kPiezas) {
    const QFileInfo fi(QDir(base).filePath(QString::fromUtf8(p.ruta)));
    if (!(p.fichero ? fi.isFile() : fi.isDir())) return p.paso;
  }
  return 0;
}

// The files listed here are outside the seventeen steps, so primerHueco would return 0 even if one
// were gone; they are looked up one by one.
TEST(ArbolMuestra, DefaultTreePassesTheCheckAndHoldsTheProgramFolderFiles) {
  EXPECT_EQ(primerHueco(testpaths::programDir()), 0);
  for (const char* f :
       {"Auxiliar.mdb", "peliculaentrada.avi", "FINDCOMP.AVI", "FILEMOVE.AVI", "Ayuda/AyudaRodarodoz.chm",
        "41/vxainternet/Biodiversidad/41Bio.pdf", "41/vxainternet/Diseñoinventario/indexdiseñoinventario.htm",
        "41/vxainternet/vxa3/indexvxa3.htm", "41/imagenes/banderita.ico",
        "41/imagenes/Unidadesvegetacion.jpg", "41/imagenes/Coniferasfrondosas.jpg",
        "41/imagenes/Especies.jpg", "41/41GraRe1.pdf", "41/41GraRe4.pdf", "41/41-901.bmp", "41/41-902.bmp"})
    EXPECT_TRUE(QFileInfo(testpaths::programDir(QString::fromUtf8(f))).isFile()) << f;
}

TEST(ArbolMuestra, EachVariantLacksExactlyItsPiece) {
  // One variant tree: the step primerHueco must stop at, and the path taken away. A null falta
  // means that no path is missing, as in huecos_datos, whose differences are inside the database.
  // Removing only mapa153.pdf keeps the folder 41/PDF, so step 17 still passes and the expected
  // step is 0.
  struct Caso {
    const char* variante;
    int paso;  // first failing step; 0: the check passes
    const char* falta;
  };
  const Caso casos[] = {
      {"sin_base_datos", 1, "41/41.mdb"},
      {"sin_vxainternet", 3, "41/vxainternet"},
      {"sin_biodiversidad", 4, "41/vxainternet/Biodiversidad"},
      {"sin_disenoinventario", 5, "41/vxainternet/Diseñoinventario"},
      {"sin_vxa3", 6, "41/vxainternet/vxa3"},
      {"sin_imagenes", 7, "41/imagenes"},
      {"sin_mapas", 8, "41/Mapas"},
      {"sin_mapas_vectoriales", 9, "41/Mapas/Mapas"},
      {"sin_muni41", 10, "41/Mapas/Mapas/muni41.ddm"},
      {"sin_mapa41", 11, "41/Mapas/Mapas/mapa41.ddm"},
      {"sin_raster", 12, "41/Mapas/Raster"},
      {"sin_41_ecw", 13, "41/Mapas/Raster/41.ecw"},
      {"sin_41_ce_ecw", 14, "41/Mapas/Raster/41_ce.ecw"},
      {"sin_41_de_ecw", 15, "41/Mapas/Raster/41_de.ecw"},
      {"sin_41_fcc_ecw", 16, "41/Mapas/Raster/41_fcc.ecw"},
      {"sin_pdf", 17, "41/PDF"},
      {"sin_auxiliar", 0, "Auxiliar.mdb"},
      {"sin_ayuda", 0, "Ayuda"},
      {"sin_mapa_pdf", 0, "41/PDF/mapa153.pdf"},
      {"huecos_datos", 0, nullptr},
  };
  const QDir programa(testpaths::programDir());
  QStringList todas;
  for (const QFileInfo& fi :
       QDir(programa.filePath("variantes")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
    todas << fi.fileName();
  // Catches a variant folder that has no case here; the ASSERT_TRUE on each base folder below
  // catches the opposite, a case without its folder.
  EXPECT_EQ(todas.size(), static_cast<qsizetype>(std::size(casos)));
  // Every file of the default tree, to compare each variant with.
  QStringList completo;
  // Folders are listed as well as files, with paths relative to the program folder so that each
  // can be looked up again under a variant. Walking only these two roots keeps the variant trees
  // themselves out of the list.
  for (const char* raiz : {"41", "Ayuda"}) {
    QDirIterator it(programa.filePath(raiz), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) completo << programa.relativeFilePath(it.next());
  }
  completo << "Auxiliar.mdb";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.variante);
    const QString base = programa.filePath(QStringLiteral("variantes/") + c.variante);
    ASSERT_TRUE(QFileInfo(base).isDir());
    EXPECT_EQ(primerHueco(base), c.paso);
    const QString falta = c.falta ? QString::fromUtf8(c.falta) : QString();
    for (const QString& r : completo) {
      // A removed folder takes its contents with it: for "Ayuda", both "Ayuda" and
      // "Ayuda/AyudaRodarodoz.chm" must be gone. The added slash stops a sibling that merely
      // shares the prefix, such as "41/Mapas2" for "41/Mapas", from counting as removed.
      const bool quitado = !falta.isEmpty() && (r == falta || r.startsWith(falta + "/"));
      // Checks both directions: the removed paths must be absent and all the others present, so a
      // variant that lacks too much fails as well.
      EXPECT_EQ(QFileInfo::exists(QDir(base).filePath(r)), !quitado) << qPrintable(r);
    }
  }
}

// The same arguments give the same bytes, so tests may rely on the values the generator documents.
TEST(ArbolMuestra, GeneratorWritesTheSameBytesAgain) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QProcess generador;
  // Error output joins standard output, so the readAll in the failure message below shows both.
  generador.setProcessChannelMode(QProcess::MergedChannels);
  generador.start(VXA_GENERADOR, {"--destino", dir.path(), "--chmcmd", VXA_CHMCMD, "--sin-variantes"});
  ASSERT_TRUE(generador.waitForFinished(120000));
  ASSERT_EQ(generador.exitCode(), 0) << generador.readAll().toStdString();
  QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
  int ficheros = 0;
  // Each generated file is matched by relative path with its counterpart in the default tree; one
  // without a counterpart stops the test at the open.
  while (it.hasNext()) {
    const QString f = it.next();
    const QString relativa = QDir(dir.path()).relativeFilePath(f);
    QFile a(f), b(testpaths::programDir(relativa));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << qPrintable(relativa);
    EXPECT_TRUE(a.readAll() == b.readAll()) << qPrintable(relativa);
    ++ficheros;
  }
  // Without a minimum, a generator that wrote nothing would pass, as the loop would have nothing
  // to compare.
  EXPECT_GT(ficheros, 60);
}

// Covers a call without arguments, a scale of zero and a scale that is not a number. Each must end
// with exit code 2.
TEST(ArbolMuestra, GeneratorRefusesBadArguments) {
  for (const QStringList& args : {QStringList{}, QStringList{"--destino", "/tmp/x", "--escala", "0"},
                                  QStringList{"--destino", "/tmp/x", "--escala", "muchas"}}) {
    QProcess generador;
    generador.start(VXA_GENERADOR, args);
    ASSERT_TRUE(generador.waitForFinished(30000));
    EXPECT_EQ(generador.exitCode(), 2) << qPrintable(args.join(' '));
  }
}

}  // namespace

namespace {

// Runs the text as it stands, with no bound values, and counts the rows it returns.
long filas(const ado::ConnectionPtr& c, const QString& sql) {
  ado::Recordset rs;
  rs.open(sql, c);
  return rs.recordCount();
}

TEST(ArbolMuestra, DataGapsVariantHoldsExactlyItsGaps) {
  auto normal = ado::Connection::open(testpaths::programDir("41/41.mdb"));
  auto huecos = ado::Connection::open(testpaths::programDir("variantes/huecos_datos/41/41.mdb"));
  struct Caso {
    const char* sql;
    // Compared exactly for the variant; the default tree only has to return more than 0.
    long enHuecos;  // rows in the variant; the default tree has some
  };
  const Caso casos[] = {
      {"SELECT * FROM T119", 0},
      {"SELECT * FROM T105p", 0},
      {"SELECT * FROM AreasRecreat", 0},
      {"SELECT * FROM estratos", 0},
      {"SELECT * FROM NombresCampos WHERE CodTabla='T120'", 0},
      {"SELECT * FROM NombresTablas WHERE CodTabla='T124'", 0},
      {"SELECT * FROM ConsultasInfraest WHERE CodTabla='Miradores'", 0},
      {"SELECT * FROM Criterio45", 0},
      {"SELECT * FROM Criterio23", 0},
      {"SELECT * FROM NombresTablas WHERE CodTabla='Criterio18'", 0},
      {"SELECT * FROM CasasForest", 0},
      {"SELECT * FROM BasesAereas", 0},
      {"SELECT * FROM T210p", 0},
      {"SELECT * FROM T430", 0},
      {"SELECT * FROM T250d", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    // Gives the zero below its meaning: a condition that matched nothing in either tree would
    // otherwise pass unnoticed.
    EXPECT_GT(filas(normal, c.sql), 0);
    EXPECT_EQ(filas(huecos, c.sql), c.enHuecos);
  }
  // What the gaps leave alone is still there.
  EXPECT_GT(filas(huecos, "SELECT * FROM NombresTablas WHERE CodTabla='T120'"), 0);
  // The two metadata gaps are mirror images: T120 loses its column rows but keeps its title, and
  // T124 loses its title but keeps its column rows.
  EXPECT_GT(filas(huecos, "SELECT * FROM NombresCampos WHERE CodTabla='T124'"), 0);
  EXPECT_GT(filas(huecos, "SELECT * FROM T105"), 0);
  EXPECT_GT(filas(huecos, "SELECT * FROM T210"), 0);
  EXPECT_GT(filas(huecos, "SELECT * FROM Viveros"), 0);
  // A search field that is no column of its grid.
  EXPECT_EQ(
      filas(huecos, "SELECT * FROM ConsultasInfraest WHERE CodTabla='CentrosInterp' AND NomCampo='Horario'"),
      1);
  // With the count of 1 above, this shows that the row exists only in the variant, so the variant
  // adds data as well as removing it.
  EXPECT_EQ(filas(normal, "SELECT * FROM ConsultasInfraest WHERE NomCampo='Horario'"), 0);
  EXPECT_TRUE(normal->tableExists("Refugios"));
  // Here the table itself is absent, together with its coordinate table, whereas CasasForest and
  // BasesAereas still exist with no rows.
  EXPECT_FALSE(huecos->tableExists("Refugios"));
  EXPECT_FALSE(huecos->tableExists("RefugiosCoord"));
  // The province has no winter stations, in any tree.
  EXPECT_FALSE(normal->tableExists("EstacInvierno"));
}

// The scale knob multiplies the polygons and the plots, for benchmarks.
TEST(ArbolMuestra, ScaleMultipliesPolygonsAndPlots) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QProcess generador;
  generador.start(VXA_GENERADOR,
                  {"--destino", dir.path(), "--escala", "2", "--chmcmd", VXA_CHMCMD, "--sin-variantes"});
  ASSERT_TRUE(generador.waitForFinished(120000));
  ASSERT_EQ(generador.exitCode(), 0);
  auto normal = ado::Connection::open(testpaths::programDir("41/41.mdb"));
  auto doble = ado::Connection::open(QDir(dir.path()).filePath("41/41.mdb"));
  for (const char* sql : {"SELECT * FROM Poligon", "SELECT * FROM Parcela", "SELECT * FROM EspecieParcela"}) {
    // The cast forces a floating division; between two integers, a ratio of 1.9 would be cut to 1.
    // The tolerance accepts ratios from 1.85 to 2.15, so the counts need not double exactly.
    const double razon = static_cast<double>(filas(doble, sql)) / filas(normal, sql);
    EXPECT_NEAR(razon, 2.0, 0.15) << sql;
  }
}

}  // namespace
