// The maps: GDAL's own tools open them, and the plots and polygons of the database agree with them.
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <QHash>
#include <QProcess>
#include <memory>

#include "platform/ado/ado.h"
#include "tests/support/test_paths.h"

namespace {

// Runs one external tool to its end, waiting up to 60 seconds, and returns its output as text. The
// channels are merged so that a tool's error messages reach the failure text of the checks. A
// crash is reported through codigo as -1, which no comparison with 0 accepts.
QString ejecuta(const QString& programa, const QStringList& args, int* codigo) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programa, args);
  p.waitForFinished(60000);
  *codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return QString::fromUtf8(p.readAll());
}

TEST(MapasMuestra, GdalToolsOpenTheVectorMapsAndRasters) {
  struct Caso {
    const char* herramienta;
    const char* fichero;
    QStringList esperado;
  };
  // The .ecw rasters must be reported as GTiff: GDAL picks the driver from the content here,
  // whatever the extension says.
  const Caso casos[] = {
      {"ogrinfo", "41/Mapas/Mapas/muni41.ddm", {"Municipios (Multi Polygon)"}},
      {"ogrinfo", "41/Mapas/Mapas/mapa41.ddm", {"Teselas (Polygon)", "Municipios (Multi Polygon)"}},
      {"gdalinfo", "41/Mapas/Raster/41.ecw", {"GTiff", "ETRS89 / UTM zone 30N", "Band 3"}},
      {"gdalinfo", "41/Mapas/Raster/41_ce.ecw", {"GTiff", "ETRS89 / UTM zone 30N"}},
      {"gdalinfo", "41/Mapas/Raster/41_de.ecw", {"GTiff", "ETRS89 / UTM zone 30N"}},
      {"gdalinfo", "41/Mapas/Raster/41_fcc.ecw", {"GTiff", "ETRS89 / UTM zone 30N"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    int codigo = 0;
    // Only ogrinfo takes "-ro": mid(0) keeps the one-element list, while mid(1) leaves it empty,
    // so gdalinfo gets the path alone.
    const QString salida = ejecuta(c.herramienta,
                                   QStringList{"-ro"}.mid(QString(c.herramienta) == "ogrinfo" ? 0 : 1) +
                                       QStringList{testpaths::programDir(c.fichero)},
                                   &codigo);
    EXPECT_EQ(codigo, 0) << qPrintable(salida);
    for (const QString& e : c.esperado)
      EXPECT_TRUE(salida.contains(e)) << qPrintable(e) << "\n" << qPrintable(salida);
  }
  int codigo = 0;
  // With a layer name and "-so", ogrinfo prints the layer's summary, feature count included,
  // without listing the 14980 features.
  const QString teselas = ejecuta(
      "ogrinfo", {"-ro", "-so", testpaths::programDir("41/Mapas/Mapas/mapa41.ddm"), "Teselas"}, &codigo);
  EXPECT_TRUE(teselas.contains("Feature Count: 14980")) << qPrintable(teselas);
  EXPECT_TRUE(teselas.contains("TEMA=MAPA")) << qPrintable(teselas);
  const QString municipios = ejecuta(
      "ogrinfo", {"-ro", "-so", testpaths::programDir("41/Mapas/Mapas/muni41.ddm"), "Municipios"}, &codigo);
  EXPECT_TRUE(municipios.contains("Feature Count: 105")) << qPrintable(municipios);
  EXPECT_TRUE(municipios.contains("TEMA=LIMITES")) << qPrintable(municipios);
}

// Deleter for unique_ptr, so the dataset is closed with GDALClose even when an ASSERT leaves the
// test early.
struct CierraDataset {
  void operator()(GDALDataset* d) const { GDALClose(d); }
};

// Each plot lies inside the polygon it names, and shares its stratum and municipality; each
// polygon row matches its map feature's label.
TEST(MapasMuestra, PlotsFallInsideTheirPolygonsAndPolygonsMatchTheMap) {
  // The drivers must be registered before GDALOpenEx, which otherwise has none to try.
  GDALAllRegister();
  CPLPushErrorHandler(CPLQuietErrorHandler);  // the ".ddm" extension draws a warning
  std::unique_ptr<GDALDataset, CierraDataset> d(static_cast<GDALDataset*>(
      GDALOpenEx(testpaths::programDir("41/Mapas/Mapas/mapa41.ddm").toUtf8().constData(), GDAL_OF_VECTOR,
                 nullptr, nullptr, nullptr)));
  CPLPopErrorHandler();
  ASSERT_TRUE(d);
  OGRLayer* capa = d->GetLayerByName("Teselas");
  ASSERT_TRUE(capa);
  struct Tesela {
    // A cloned geometry, because the feature it comes from dies with its loop step; shared,
    // because QHash needs values it can copy.
    std::shared_ptr<OGRGeometry> geometria;
    QString etiqueta, estrato, municipio;
  };
  // Keyed by polygon number. A repeated number would replace the earlier entry, so size() counts
  // distinct polygons, which the row count is compared with below.
  QHash<int, Tesela> teselas;
  for (auto& f : *capa)
    teselas.insert(f->GetFieldAsInteger("POLYGON"),
                   Tesela{std::shared_ptr<OGRGeometry>(f->GetGeometryRef()->clone()),
                          QString::fromUtf8(f->GetFieldAsString("ETIQUETA")),
                          QString::fromUtf8(f->GetFieldAsString("ESTRATO")),
                          QString::fromUtf8(f->GetFieldAsString("MUNICIPIO"))});
  auto bd = ado::Connection::open(testpaths::programDir("41/41.mdb"));
  ado::Recordset parcelas;
  parcelas.open("SELECT Estadillo, CX, CY, Recinto, Estrato, Municipio FROM Parcela", bd);
  // Keeps the loop below from passing on an empty or nearly empty table.
  ASSERT_GT(parcelas.recordCount(), 2000);
  for (const auto& p : parcelas.rows()) {
    const int recinto = p[3].toInt();
    // Must precede the lookup: operator[] would insert an empty Tesela with a null geometry for an
    // unknown number.
    ASSERT_TRUE(teselas.contains(recinto)) << p[0].toInt();
    const Tesela& t = teselas[recinto];
    // CX and CY go in untransformed, so the plots must use the layer's own coordinates. Contains
    // excludes the boundary: a plot exactly on an edge fails.
    OGRPoint punto(p[1].toDouble(), p[2].toDouble());
    EXPECT_TRUE(t.geometria->Contains(&punto)) << "parcela " << p[0].toInt();
    EXPECT_EQ(t.estrato, p[4].toString());
    EXPECT_EQ(t.municipio, p[5].toString());
  }
  ado::Recordset poligonos;
  poligonos.open("SELECT POLYGON, Estrato, Superficie FROM Poligon", bd);
  EXPECT_EQ(poligonos.recordCount(), teselas.size());
  for (const auto& r : poligonos.rows()) {
    const Tesela& t = teselas[r[0].toInt()];
    // Labels are padded to three digits: 7 becomes "007", and 1234 stays "1234".
    EXPECT_EQ(t.etiqueta, QStringLiteral("%1").arg(r[0].toInt(), 3, 10, QLatin1Char('0')));
    EXPECT_EQ(t.estrato, r[1].toString());
    // Square metres to hectares: an area of 25000 must be stored as 2.5, give or take 0.01.
    EXPECT_NEAR(t.geometria->toPolygon()->get_Area() / 10000.0, r[2].toDouble(), 0.01);
  }
}

}  // namespace
