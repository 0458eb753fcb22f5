#pragma once

#include <QColor>
#include <QHash>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "platform/maps/spatial_index.h"

namespace xgeo {

// One labelled feature of a vector map, read once when the map file is opened.
class Feature {
 public:
  enum class Kind { Point, Line, Polygon };

  // The label text ("41007", "012").
  const QString& ContenidoEtiq() const { return label_; }
  // Area in square metres.
  double Superficie() const { return area_; }
  // Bounds, low corner first.
  void Envolvente(double& x1, double& y1, double& x2, double& y2) const;

  Kind kind() const { return kind_; }
  // Rings (polygons) or parts (lines, points), in map metres.
  const QVector<QPolygonF>& parts() const { return parts_; }
  // Map bounds as a rectangle (top() is the lowest y).
  const QRectF& bounds() const { return bounds_; }
  // Whether the map point lies inside (polygons: even-odd over every ring, so holes are out).
  bool contains(double x, double y) const;

 private:
  friend class ContentsReader;
  QString label_;
  double area_ = 0;
  Kind kind_ = Kind::Polygon;
  QVector<QPolygonF> parts_;
  QRectF bounds_;
};

// A feature handed out by a map; it keeps the map's contents alive.
using FeaturePtr = std::shared_ptr<const Feature>;

// One drawable set of features of a map file (an OGR layer).
struct Layer {
  QString name;        // layer name ("Teselas")
  QStringList themes;  // the themes it belongs to ("MAPA", "LIMITES")
  QColor lineColor = QColor(64, 64, 64);
  QColor fillColor;  // invalid: not filled
  QVector<Feature> features;
  maps::SpatialIndex index;
  QRectF extent;
};

// One label-searchable, hit-testable set of features: the layers that share a theme name.
struct Theme {
  QString name;
  QVector<int> layers;
  QHash<QString, QVector<QPair<int, int>>> byLabel;  // label -> (layer, feature)
};

// Everything a map file holds, read once.
class Contents {
 public:
  const QString& path() const { return path_; }
  const QVector<Layer>& layers() const { return layers_; }
  const QVector<Theme>& themes() const { return themes_; }
  const QRectF& extent() const { return extent_; }
  // 1-based numbers; 0 when there is none of that name (letter case ignored).
  long layerId(const QString& name) const;
  long themeId(const QString& name) const;
  int featureCount() const;

 private:
  friend class ContentsReader;
  QString path_;
  QVector<Layer> layers_;
  QVector<Theme> themes_;
  QRectF extent_;
};

// Reads a vector map file with OGR: any format it recognises, whatever the file's name. Every OGR
// layer with geometry is a layer. Its themes: the rows naming it in the file's attribute table
// "temas" (fields tema, capa); else its metadata item TEMA (or the file's TEMA for a file of one
// layer); else the layer's name. The label is the field ETIQUETA (else the first text field), the
// area the field SUPERFICIE (else the geometry's area); LINEA and RELLENO ("#rrggbb") give the
// layer's colours. Throws RunTimeError when the file cannot be read.
std::shared_ptr<const Contents> readContents(const QString& path);

}  // namespace xgeo
