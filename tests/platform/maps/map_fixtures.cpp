/*
 * Writes the GeoPackage and GeoTIFF files that map tests read, and builds sample layers for them.
 * The layer builders only fill Capa values in memory; escribeMapa turns a list of those into a
 * file, so a test can change a layer in between. Shapes are placed by cell functions that divide
 * kProvincia into a grid, which lets a test work out where a shape lies without opening the file.
 * Both writers use EPSG:25830 and throw std::runtime_error when the file cannot be created or a
 * data write is refused.
 */
#include "tests/platform/maps/map_fixtures.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <stdexcept>

namespace fixtures {

void escribeMapa(const QString& ruta, const QVector<Capa>& capas, const QString& temaFichero,
                 const QVector<QPair<QString, QString>>& temas) {
  GDALAllRegister();
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  // Removes an older file so that its layers cannot mix with the new ones.
  QFile::remove(ruta);
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
  CPLPushErrorHandler(CPLQuietErrorHandler);
  // Zero size, zero bands and no pixel type make a dataset for vector layers only.
  GDALDataset* ds = driver->Create(ruta.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr);
  if (!ds) throw std::runtime_error("no GPKG");
  // This theme belongs to the whole file; the one set on a layer below belongs to that layer.
  // Empty texts are not written, so a reader finds no item at all.
  if (!temaFichero.isEmpty()) ds->SetMetadataItem("TEMA", temaFichero.toUtf8().constData());
  OGRSpatialReference srs;
  srs.importFromEPSG(25830);
  for (const Capa& c : capas) {
    OGRLayer* layer = ds->CreateLayer(c.nombre.toUtf8().constData(), &srs, wkbMultiPolygon, nullptr);
    OGRFieldDefn etiqueta("ETIQUETA", OFTString);
    layer->CreateField(&etiqueta);
    OGRFieldDefn superficie("SUPERFICIE", OFTReal);
    layer->CreateField(&superficie);
    if (!c.tema.isEmpty()) layer->SetMetadataItem("TEMA", c.tema.toUtf8().constData());
    if (!c.linea.isEmpty()) layer->SetMetadataItem("LINEA", c.linea.toUtf8().constData());
    // One transaction per layer spares SQLite a separate commit for every feature.
    ds->StartTransaction();
    for (const Poligono& p : c.poligonos) {
      OGRFeature f(layer->GetLayerDefn());
      f.SetField("ETIQUETA", p.etiqueta.toUtf8().constData());
      // A negative area leaves the field unset, while zero is stored as a value.
      if (p.superficie >= 0) f.SetField("SUPERFICIE", p.superficie);
      OGRPolygon poly;
      for (const QPolygonF& anillo : p.anillos) {
        OGRLinearRing ring;
        for (const QPointF& pt : anillo) ring.addPoint(pt.x(), pt.y());
        // Repeats the first point at the end if the ring is still open, so callers may pass rings
        // either way.
        ring.closeRings();
        poly.addRing(&ring);
      }
      // The layer is declared as multipolygon, so even a single polygon is wrapped.
      OGRMultiPolygon multi;
      multi.addGeometry(&poly);
      f.SetGeometry(&multi);
      if (layer->CreateFeature(&f) != OGRERR_NONE) throw std::runtime_error("feature");
    }
    ds->CommitTransaction();
  }
  if (!temas.isEmpty()) {
    OGRLayer* tabla = ds->CreateLayer("temas", nullptr, wkbNone, nullptr);
    OGRFieldDefn tema("tema", OFTString), capa("capa", OFTString);
    tabla->CreateField(&tema);
    tabla->CreateField(&capa);
    for (const auto& [t, c] : temas) {
      OGRFeature f(tabla->GetLayerDefn());
      f.SetField("tema", t.toUtf8().constData());
      f.SetField("capa", c.toUtf8().constData());
      if (tabla->CreateFeature(&f) != OGRERR_NONE) throw std::runtime_error("temas");
    }
  }
  // Closing writes what is still pending; the file is complete only after this.
  GDALClose(ds);
  CPLPopErrorHandler();
}

// Numbers run from 1 to 20, row by row in a grid of 5 by 4. Row 0 lies at bottom(), the larger y,
// which is north on the map. For n = 7, i is 6, giving column 1 of row 1.
QRectF cuadroMunicipio(int n) {
  const int i = n - 1;
  const double w = kProvincia.width() / 5, h = kProvincia.height() / 4;
  const double x = kProvincia.left() + (i % 5) * w;
  const double ytop = kProvincia.bottom() - (i / 5) * h;
  return QRectF(QPointF(x, ytop - h), QPointF(x + w, ytop));
}

Capa capaMunicipios() {
  Capa c{QStringLiteral("Municipios"), QStringLiteral("LIMITES"), {}, QStringLiteral("#ffff00")};
  for (int n = 1; n <= 20; ++n) {
    const QRectF r = cuadroMunicipio(n);
    Poligono p;
    p.etiqueta = QStringLiteral("41%1").arg(n, 3, 10, QLatin1Char('0'));
    p.anillos = {QPolygonF(r)};
    p.superficie = r.width() * r.height();
    c.poligonos.append(p);
  }
  return c;
}

namespace {
// Side of the smallest square grid with room for n cells: 10 gives 4, which leaves 6 cells free.
// The minimum of 1 avoids a division by zero when n is 0.
int lado(int n) { return std::max(1, int(std::ceil(std::sqrt(double(n))))); }
}  // namespace

// Unlike cuadroMunicipio, i counts from 0. With n = 10 and i = 5 the side is 4, so the cell is
// column 1 of row 1.
QRectF celdaTesela(int n, int i) {
  const int s = lado(n);
  const double w = kProvincia.width() / s, h = kProvincia.height() / s;
  const double x = kProvincia.left() + (i % s) * w;
  const double ytop = kProvincia.bottom() - (i / s) * h;
  return QRectF(QPointF(x, ytop - h), QPointF(x + w, ytop));
}

Capa capaTeselas(int n, int vertices, bool duplicado) {
  Capa c{QStringLiteral("Teselas"), QStringLiteral("MAPA"), {}, QStringLiteral("#00ff00")};
  for (int i = 0; i < n; ++i) {
    const QRectF cell = celdaTesela(n, i);
    // A star-ish ring inside the cell, so the shapes are not boxes.
    QPolygonF ring;
    const QPointF centre = cell.center();
    for (int k = 0; k < vertices; ++k) {
      const double a = 2 * M_PI * k / vertices;
      // The radius alternates between 0.48 and 0.42 of the cell's shorter side. Both stay under
      // one half, so neighbouring shapes never touch.
      const double r = (k % 2 ? 0.42 : 0.48) * std::min(cell.width(), cell.height());
      ring.append(centre + QPointF(r * std::cos(a), r * std::sin(a)));
    }
    Poligono p;
    // With duplicado, the last shape repeats the label of the second: five shapes give 001, 002,
    // 003, 004, 002. It takes at least three shapes to make a real repeat.
    p.etiqueta = (duplicado && i == n - 1) ? QStringLiteral("002")
                                           : QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
    p.anillos = {ring};
    p.superficie = 10000.0 * (i + 1);  // (i + 1) hectares
    c.poligonos.append(p);
  }
  return c;
}

void escribeRaster(const QString& ruta, const QRectF& e, int ancho, int alto, const QColor& tinte,
                   bool paleta) {
  GDALAllRegister();
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
  GDALDataset* ds = driver->Create(ruta.toUtf8().constData(), ancho, alto, paleta ? 1 : 3, GDT_Byte, nullptr);
  if (!ds) throw std::runtime_error("no GTiff");
  // The origin is the north-west corner, and the pixel height is negative because rows run south
  // while y grows north.
  double gt[6] = {e.left(), e.width() / ancho, 0, e.bottom(), 0, -e.height() / alto};
  ds->SetGeoTransform(gt);
  OGRSpatialReference srs;
  srs.importFromEPSG(25830);
  ds->SetSpatialRef(&srs);
  std::vector<GByte> band(size_t(ancho) * alto);
  if (paleta) {
    GDALColorTable table;
    for (int i = 0; i < 256; ++i) {
      GDALColorEntry c{short(i), short(tinte.green()), short(255 - i), 255};
      table.SetColorEntry(i, &c);
    }
    ds->GetRasterBand(1)->SetColorTable(&table);
    // The index climbs from 0 at the left edge to 255 at the right. The minimum of 1 covers an
    // image one pixel wide.
    for (int y = 0; y < alto; ++y)
      for (int x = 0; x < ancho; ++x) band[size_t(y) * ancho + x] = GByte((x * 255) / std::max(1, ancho - 1));
    if (ds->GetRasterBand(1)->RasterIO(GF_Write, 0, 0, ancho, alto, band.data(), ancho, alto, GDT_Byte, 0,
                                       0) != CE_None)
      throw std::runtime_error("raster");
  } else {
    const int tint[3] = {tinte.red(), tinte.green(), tinte.blue()};
    for (int b = 0; b < 3; ++b) {
      // Three parts tint and one part ramp: a tint of 200 runs from 150 on the left to 213 on the
      // right. The highest possible result is 255, so it fits a byte.
      for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x)
          band[size_t(y) * ancho + x] = GByte((tint[b] * 3 + (x * 255) / std::max(1, ancho - 1)) / 4);
      if (ds->GetRasterBand(b + 1)->RasterIO(GF_Write, 0, 0, ancho, alto, band.data(), ancho, alto, GDT_Byte,
                                             0, 0) != CE_None)
        throw std::runtime_error("raster");
    }
  }
  GDALClose(ds);
}

}  // namespace fixtures
