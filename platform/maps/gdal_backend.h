#pragma once

// What the GDAL module offers the map layers: the file reading alone, into plain values. The
// module is loaded with the first map or image opened, so that a start without maps never maps
// GDAL's libraries.

#include <QImage>
#include <QList>
#include <QPair>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

namespace maps {

enum class GeometryKind { Point, Line, Polygon };

struct VectorFeature {
  GeometryKind kind = GeometryKind::Polygon;
  QVector<QPolygonF> parts;  // rings, lines or points, in map metres
  QString label;             // field ETIQUETA, else the first text field, else the feature number
  double area = 0;           // field SUPERFICIE, else the surface's own area
  QRectF bounds;
};

// One OGR layer with geometry.
struct VectorLayer {
  QString name;
  std::optional<QString> theme;  // metadata item TEMA
  QString lineColor;             // metadata items LINEA and RELLENO, as written
  QString fillColor;
  QVector<VectorFeature> features;
};

struct VectorFile {
  std::optional<QString> theme;              // the file's metadata item TEMA
  QList<QPair<QString, QString>> themeRows;  // (capa, tema) rows of the attribute tables "temas"
  QVector<VectorLayer> layers;
};

// An open raster; its pixels are read on demand.
class RasterFile {
 public:
  virtual ~RasterFile() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // The six affine coefficients, pixel to map.
  virtual const double* geoTransform() const = 0;
  virtual bool hasOverviews() const = 0;
  // Reads the map rectangle (left < right, bottom < top) into `out`, which already has the wanted
  // size and is transparent; false on a read error.
  virtual bool read(double left, double top, double right, double bottom, QImage& out) const = 0;
};

class GdalBackend {
 public:
  enum class Status { Ok, Unreadable, NotGeoreferenced };

  virtual ~GdalBackend() = default;
  // False when no vector map can be read from the file (nothing opens, or no layer has geometry).
  virtual bool readVector(const QString& file, VectorFile& out) = 0;
  // Null with *status set when the file is no georeferenced raster.
  virtual std::unique_ptr<RasterFile> openRaster(const QString& file, Status* status) = 0;
};

// The loaded module, loading it now if need be; throws RunTimeError (number 48, source `source`)
// naming the module when it cannot be loaded.
GdalBackend& gdal(const QString& source);

}  // namespace maps

// The module's one entry point.
extern "C" maps::GdalBackend* vxa_gdal_backend();
