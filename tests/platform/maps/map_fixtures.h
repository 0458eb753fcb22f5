#pragma once

#include <QColor>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVector>

// Small map files written with GDAL for the map tests and the benchmark: vector maps as
// GeoPackage and rasters as GeoTIFF, under whatever names the data tree uses.
namespace fixtures {

struct Poligono {
  QString etiqueta;
  QVector<QPolygonF> anillos;  // first the outer ring, then holes
  double superficie = -1;      // -1: no SUPERFICIE field value (the geometry's area is used)
};

struct Capa {
  QString nombre;
  QString tema;  // empty: no TEMA item
  QVector<Poligono> poligonos;
  QString linea;  // "#rrggbb" or empty
};

// The province of the tests: a box in UTM zone 30 around Sevilla.
inline const QRectF kProvincia(QPointF(200000, 4100000), QPointF(340000, 4240000));

// temaFichero: a TEMA item of the whole file (what ogr2ogr -mo writes); temas: rows (tema, capa)
// of an attribute table "temas", as the sample province writes it.
void escribeMapa(const QString& ruta, const QVector<Capa>& capas, const QString& temaFichero = {},
                 const QVector<QPair<QString, QString>>& temas = {});

// Municipalities 41001..41020 in a grid of 5 across by 4 down (west to east, north to south),
// theme "LIMITES", each with a SUPERFICIE of its square.
Capa capaMunicipios();
// The square of municipality n (1..20).
QRectF cuadroMunicipio(int n);

// n polygons of the forest map in a grid over the province, labelled "001", "002", ... (the last
// one again labelled "002" when duplicado), layer "Teselas" of theme "MAPA"; irregular rings of
// `vertices` points.
Capa capaTeselas(int n, int vertices = 12, bool duplicado = true);
// The cell of polygon i (0-based) of capaTeselas(n).
QRectF celdaTesela(int n, int i);

// A GeoTIFF over the rectangle: 3 bands (a gradient with a tint) or 1 band with a colour table.
void escribeRaster(const QString& ruta, const QRectF& extension, int ancho, int alto, const QColor& tinte,
                   bool paleta = false);

}  // namespace fixtures
