/*
 * Turns the province into map files through GDAL: two GeoPackages with the polygons and municipal
 * limits, and four GeoTIFF backgrounds of the same grid. The vector side creates a file, then
 * fills a layer inside one transaction. The raster side walks the pixels, finds the polygon under
 * each centre and asks a painter function for its colour, so a new background needs little more
 * than a new painter. GDAL is set up on the first file created, and failures while creating or
 * filling a file are thrown as exceptions.
 */
#include "sample/mapas.h"

#include <cpl_conv.h>
#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogrsf_frmts.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "sample/azar.h"

namespace muestra {
namespace {

// Closing is what flushes a dataset to disk and frees it. As the deleter of the unique_ptr it also
// runs when an exception leaves the function halfway.
struct CierraDataset {
  void operator()(GDALDataset* d) const { GDALClose(d); }
};
using Dataset = std::unique_ptr<GDALDataset, CierraDataset>;

// Only failures reach the build log; GDAL warns, for one, about the ".ddm" extension.
void CPL_STDCALL informa(CPLErr clase, CPLErrorNum, const char* mensaje) {
  if (clase >= CE_Failure) std::fprintf(stderr, "GDAL: %s\n", mensaje);
}

// Both file creators call this before they ask for a driver, since none is registered until
// GDALAllRegister has run. The flag makes later calls do nothing.
void iniciaGdal() {
  static bool hecho = false;
  if (hecho) return;
  GDALAllRegister();
  CPLSetErrorHandler(informa);
  // GeoPackage stamps its tables with the current date unless told otherwise.
  CPLSetConfigOption("OGR_CURRENT_DATE", "2009-01-01T00:00:00.000Z");
  // Keeps GDAL from leaving ".aux.xml" side files next to the maps.
  CPLSetConfigOption("GDAL_PAM_ENABLED", "NO");
  hecho = true;
}

OGRSpatialReference srs() {
  OGRSpatialReference s;
  s.importFromEPSG(25830);
  // Makes x the easting and y the northing whatever axis order the EPSG definition states, which
  // is how the polygons hold their coordinates.
  s.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return s;
}

// Starts from an empty file: an earlier one is removed first, so no old layers remain. The zero
// sizes and GDT_Unknown ask for a dataset without raster. The driver is chosen by name because the
// ".ddm" extension does not identify it.
Dataset creaGeoPackage(const QString& ruta) {
  iniciaGdal();
  QFile::remove(ruta);
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
  if (!driver) throw std::runtime_error("GDAL no tiene el controlador GPKG");
  Dataset d(driver->Create(ruta.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr));
  if (!d) throw std::runtime_error("No se puede crear " + ruta.toStdString());
  return d;
}

// A width of 0 leaves the field without a length limit. Fields are added before the first feature,
// because features take their structure from the layer definition.
void campo(OGRLayer* capa, const char* nombre, OGRFieldType tipo, int ancho = 0) {
  OGRFieldDefn f(nombre, tipo);
  if (ancho) f.SetWidth(ancho);
  if (capa->CreateField(&f) != OGRERR_NONE)
    throw std::runtime_error(std::string("No se crea el campo ") + nombre);
}

// Checks both the start and the commit. Grouping a layer's inserts in one transaction spares
// SQLite a commit for each of the thousands of features.
void transaccion(OGRErr e) {
  if (e != OGRERR_NONE) throw std::runtime_error("Falla una transacción del GeoPackage");
}

// A ring has to end where it starts, so the four corners give five points. addRing copies the
// ring, which is why a local one will do.
OGRPolygon cuadrilatero(const Recinto& r) {
  OGRLinearRing anillo;
  for (int k = 0; k < 4; ++k) anillo.addPoint(r.v[k].x(), r.v[k].y());
  anillo.addPoint(r.v[0].x(), r.v[0].y());
  OGRPolygon pol;
  pol.addRing(&anillo);
  return pol;
}

// The map reader takes a layer's theme from its metadata item TEMA, and its line colour from LINEA.
void temaYColor(OGRLayer* capa, const char* tema, const char* linea) {
  if (capa->SetMetadataItem("TEMA", tema) != CE_None || capa->SetMetadataItem("LINEA", linea) != CE_None)
    throw std::runtime_error("No se escribe el tema de una capa");
}

// Gets each municipality's outline by grouping the polygons by municipality and dissolving the
// edges they share. This relies on each polygon lying wholly inside one municipality.
void capaLimites(GDALDataset* d, const Provincia& p) {
  OGRSpatialReference s = srs();
  OGRLayer* capa = d->CreateLayer("Municipios", &s, wkbMultiPolygon, nullptr);
  temaYColor(capa, "LIMITES", "#000000");
  campo(capa, "ETIQUETA", OFTString, 5);
  campo(capa, "CODIGO", OFTString, 5);
  campo(capa, "MUNICIPIO", OFTString, 100);
  campo(capa, "SUPERFICIE", OFTReal);
  QVector<OGRMultiPolygon> partes(p.municipios.size());
  for (const Recinto& r : p.recintos) {
    OGRPolygon pol = cuadrilatero(r);
    partes[r.municipio].addGeometry(&pol);
  }
  transaccion(capa->StartTransaction());
  for (int m = 0; m < p.municipios.size(); ++m) {
    std::unique_ptr<OGRGeometry> union_(partes[m].UnionCascaded());
    if (!union_) throw std::runtime_error("No se unen los recintos de un municipio");
    // forceToMultiPolygon takes ownership of its argument, hence the release. The result may be
    // one polygon or several, and the layer type wants a multipolygon in both cases.
    std::unique_ptr<OGRGeometry> multi(OGRGeometryFactory::forceToMultiPolygon(union_.release()));
    OGRFeature f(capa->GetLayerDefn());
    f.SetField("ETIQUETA", p.municipios[m].codigo.toUtf8().constData());
    f.SetField("CODIGO", p.municipios[m].codigo.toUtf8().constData());
    f.SetField("MUNICIPIO", p.municipios[m].nombre.toUtf8().constData());
    // Square metres from hectares, 2.5 ha becoming 25000, taken from the province data and not
    // measured on the dissolved shape.
    f.SetField("SUPERFICIE", p.municipios[m].superficieHa * 10000.0);
    f.SetGeometry(multi.get());
    if (capa->CreateFeature(&f) != OGRERR_NONE) throw std::runtime_error("No se escribe un municipio");
  }
  transaccion(capa->CommitTransaction());
}

void capaTeselas(GDALDataset* d, const Provincia& p) {
  OGRSpatialReference s = srs();
  OGRLayer* capa = d->CreateLayer("Teselas", &s, wkbPolygon, nullptr);
  temaYColor(capa, "MAPA", "#3c7828");
  campo(capa, "ETIQUETA", OFTString, 10);
  campo(capa, "POLYGON", OFTInteger);
  campo(capa, "ESTRATO", OFTString, 2);
  campo(capa, "MUNICIPIO", OFTString, 5);
  campo(capa, "SUPERFICIE", OFTReal);
  transaccion(capa->StartTransaction());
  for (const Recinto& r : p.recintos) {
    OGRFeature f(capa->GetLayerDefn());
    // Pads to at least three digits and never cuts: 7 gives "007" and 1234 stays "1234".
    const QString etiqueta = QStringLiteral("%1").arg(r.numero, 3, 10, QLatin1Char('0'));
    f.SetField("ETIQUETA", etiqueta.toUtf8().constData());
    f.SetField("POLYGON", r.numero);
    f.SetField("ESTRATO", r.estrato.toUtf8().constData());
    f.SetField("MUNICIPIO", p.municipios[r.municipio].codigo.toUtf8().constData());
    f.SetField("SUPERFICIE", r.superficieHa * 10000.0);
    OGRPolygon pol = cuadrilatero(r);
    f.SetGeometry(&pol);
    if (capa->CreateFeature(&f) != OGRERR_NONE) throw std::runtime_error("No se escribe un recinto");
  }
  transaccion(capa->CommitTransaction());
}

struct Rgb {
  int r, g, b;
};

// Channel by channel blend from a (t = 0) to b (t = 1). Clamping t lets callers pass values beyond
// their range and get the end colour.
Rgb mezcla(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
          static_cast<int>(a.b + (b.b - a.b) * t)};
}

const Rgb kFuera{236, 236, 230}, kAgua{120, 170, 215}, kUrbano{200, 120, 110}, kAgricola{238, 226, 170},
    kDesarbolado{210, 200, 140}, kHumedal{160, 200, 190};

Rgb colorUso(const Recinto& r) {
  switch (r.uso) {
    case UsoAgua: return kAgua;
    case UsoArtificial: return kUrbano;
    case UsoAgricola: return kAgricola;
    case UsoHumedal: return kHumedal;
    case UsoDesarbolado: return kDesarbolado;
    default: return {90, 150, 80};
  }
}

using Pintor = Rgb (*)(const Provincia&, double x, double y, const Recinto* r);

// Shades the height colour by the slope, measured between points 150 m to either side. Ground that
// rises to the north or the west gets lighter, as if lit from the south-east: a rise of 24 m
// northwards and none eastwards gives 0.75 + 0.2 = 0.95.
Rgb relieve(const Provincia& p, double x, double y, const Recinto* r) {
  if (!r) return kFuera;
  if (r->uso == UsoAgua) return kAgua;
  const double h = p.altitudEn(x, y);
  const double dzx = p.altitudEn(x + 150, y) - p.altitudEn(x - 150, y);
  const double dzy = p.altitudEn(x, y + 150) - p.altitudEn(x, y - 150);
  const double sombra = std::clamp(0.75 + (dzy - dzx) / 120.0, 0.45, 1.1);
  // The two ramps share their colour at 300 m, so there is no jump there; from 900 m up the colour
  // stays the last one.
  const Rgb base = h < 300 ? mezcla({150, 190, 120}, {215, 205, 150}, h / 300.0)
                           : mezcla({215, 205, 150}, {160, 120, 85}, (h - 300) / 600.0);
  return {std::min(255, static_cast<int>(base.r * sombra)), std::min(255, static_cast<int>(base.g * sombra)),
          std::min(255, static_cast<int>(base.b * sombra))};
}

Rgb composicion(const Provincia&, double, double, const Recinto* r) {
  if (!r) return kFuera;
  if (r->estrato == "00") return colorUso(*r);
  // Derives a fixed colour from the species code, so no palette has to be kept: "045" gives 45 and
  // the colour 85, 185, 105. The remainders keep the channels within 40-219, 110-229 and 30-149.
  const int n = r->esp1.toInt();
  return {static_cast<int>(40 + (n * 53) % 180), static_cast<int>(110 + (n * 31) % 120),
          static_cast<int>(30 + (n * 71) % 120)};
}

Rgb distribucion(const Provincia&, double, double, const Recinto* r) {
  if (!r) return kFuera;
  if (r->estrato == "00") return colorUso(*r);
  static const Rgb clases[4] = {{40, 120, 40}, {120, 170, 60}, {190, 200, 90}, {90, 140, 140}};
  // The class is not in the province data: it comes from a hash of the polygon number, so all the
  // pixels of a polygon agree. A hash of 0.6 picks class 2; the index stays in range as long as
  // the hash is below 1.
  return clases[static_cast<int>(Azar::hash01(r->numero, 56) * 4)];
}

Rgb cabida(const Provincia&, double, double, const Recinto* r) {
  if (!r) return kFuera;
  if (r->estrato == "00") return colorUso(*r);
  return mezcla({200, 230, 160}, {20, 90, 30}, r->fcc / 100.0);
}

void fondo(const Provincia& p, const QString& ruta, Pintor pintor) {
  iniciaGdal();
  QFile::remove(ruta);
  const double res = 150.0;
  const double margen = 5000.0;
  // The corner is the north-west one, moved outwards to a whole kilometre; since y grows
  // northwards, bottom() is the northern edge. The size is not enlarged for that shift, so the
  // east and south margins can lose up to 1 km of their 5.
  const double x0 = std::floor((p.extension.left() - margen) / 1000) * 1000;
  const double y1 = std::ceil((p.extension.bottom() + margen) / 1000) * 1000;
  const int ancho = static_cast<int>(std::ceil((p.extension.width() + 2 * margen) / res));
  const int alto = static_cast<int>(std::ceil((p.extension.height() + 2 * margen) / res));
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
  char** opciones = nullptr;
  opciones = CSLSetNameValue(opciones, "COMPRESS", "DEFLATE");
  opciones = CSLSetNameValue(opciones, "PHOTOMETRIC", "RGB");
  Dataset d(driver->Create(ruta.toUtf8().constData(), ancho, alto, 3, GDT_Byte, opciones));
  CSLDestroy(opciones);
  if (!d) throw std::runtime_error("No se puede crear " + ruta.toStdString());
  double gt[6] = {x0, res, 0, y1, 0, -res};
  d->SetGeoTransform(gt);
  OGRSpatialReference s = srs();
  d->SetSpatialRef(&s);
  // Holds the bands one after another, not pixel by pixel: in a 4 x 3 image, row 1 column 2 is n =
  // 6, with red at 6, green at 18 and blue at 30. The zero spacings passed to RasterIO mean this
  // layout.
  std::vector<uint8_t> banda(static_cast<size_t>(ancho) * alto * 3);
  for (int j = 0; j < alto; ++j)
    for (int i = 0; i < ancho; ++i) {
      // Samples the pixel centre. Row 0 is the northernmost, in line with the negative pixel
      // height of the geotransform.
      const double x = x0 + (i + 0.5) * res, y = y1 - (j + 0.5) * res;
      const int k = p.recintoEn(x, y);
      const Rgb c = pintor(p, x, y, k < 0 ? nullptr : &p.recintos[k]);
      const size_t n = static_cast<size_t>(j) * ancho + i;
      banda[n] = static_cast<uint8_t>(c.r);
      banda[n + static_cast<size_t>(ancho) * alto] = static_cast<uint8_t>(c.g);
      banda[n + 2 * static_cast<size_t>(ancho) * alto] = static_cast<uint8_t>(c.b);
    }
  int bandas[3] = {1, 2, 3};
  if (d->RasterIO(GF_Write, 0, 0, ancho, alto, banda.data(), ancho, alto, GDT_Byte, 3, bandas, 0, 0, 0,
                  nullptr) != CE_None)
    throw std::runtime_error("No se escribe " + ruta.toStdString());
}

}  // namespace

// The inner blocks close each file before the next begins. The folder must already exist, as
// nothing here creates it.
void escribeMapasVectoriales(const Provincia& p, const QString& carpeta) {
  {
    Dataset d = creaGeoPackage(QDir(carpeta).filePath("muni41.ddm"));
    capaLimites(d.get(), p);
  }
  {
    Dataset d = creaGeoPackage(QDir(carpeta).filePath("mapa41.ddm"));
    capaTeselas(d.get(), p);
    capaLimites(d.get(), p);
  }
}

void escribeFondos(const Provincia& p, const QString& carpeta) {
  const QDir dir(carpeta);
  fondo(p, dir.filePath("41.ecw"), relieve);
  fondo(p, dir.filePath("41_ce.ecw"), composicion);
  fondo(p, dir.filePath("41_de.ecw"), distribucion);
  fondo(p, dir.filePath("41_fcc.ecw"), cabida);
}

}  // namespace muestra
