/*
 * Reads a vector map file into layers, features and themes, and answers lookups and hit tests on
 * them. The reader takes the plain values of the GDAL module, moves them into features, builds one
 * spatial index per layer, and in a second pass groups the layers by theme. The result is handed
 * out as a shared pointer to const, so its holders share one finished copy. Ids of layers and
 * themes count from 1, while the positions stored inside count from 0.
 */
#include "platform/maps/xgeo_contents.h"

#include <QFileInfo>
#include <QMultiHash>
#include <algorithm>

#include "platform/base/caseless_path.h"
#include "platform/base/run_time_error.h"
#include "platform/maps/gdal_backend.h"

namespace xgeo {

void Feature::Envolvente(double& x1, double& y1, double& x2, double& y2) const {
  x1 = bounds_.left();
  y1 = bounds_.top();
  x2 = bounds_.right();
  y2 = bounds_.bottom();
}

bool Feature::contains(double x, double y) const {
  // The bounds test is a cheap way out before the edges are walked; lines and points never contain
  // anything.
  if (kind_ != Kind::Polygon || x < bounds_.left() || x > bounds_.right() || y < bounds_.top() ||
      y > bounds_.bottom())
    return false;
  bool inside = false;
  // Each edge crossed to the right of the point flips the flag, over all rings together. A point
  // in a hole crosses the outer ring once and the hole once, so it ends outside.
  for (const QPolygonF& ring : parts_) {
    const int n = ring.size();
    // j starts at the last point, which closes the ring even when its first point is not repeated.
    for (int i = 0, j = n - 1; i < n; j = i++) {
      const QPointF& a = ring[i];
      const QPointF& b = ring[j];
      // The first test is false for a horizontal edge, so the division never meets a zero, and it
      // counts a vertex shared by two edges only once when the ring passes through it.
      if ((a.y() > y) != (b.y() > y) && x < (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()) + a.x())
        inside = !inside;
    }
  }
  return inside;
}

long Contents::layerId(const QString& name) const {
  // Letter case is ignored and the first match wins; 0 means no such layer.
  for (int i = 0; i < layers_.size(); ++i)
    if (layers_[i].name.compare(name, Qt::CaseInsensitive) == 0) return i + 1;
  return 0;
}

long Contents::themeId(const QString& name) const {
  for (int i = 0; i < themes_.size(); ++i)
    if (themes_[i].name.compare(name, Qt::CaseInsensitive) == 0) return i + 1;
  return 0;
}

int Contents::featureCount() const {
  int n = 0;
  for (const Layer& l : layers_) n += l.features.size();
  return n;
}

namespace {

const QString kSource = QStringLiteral("XGeoCom");

Feature::Kind kindOf(maps::GeometryKind k) {
  switch (k) {
    case maps::GeometryKind::Point: return Feature::Kind::Point;
    case maps::GeometryKind::Line: return Feature::Kind::Line;
    case maps::GeometryKind::Polygon: break;
  }
  return Feature::Kind::Polygon;
}

}  // namespace

class ContentsReader {
 public:
  static std::shared_ptr<const Contents> read(const QString& requested) {
    const QString path = caseless::resolve(requested);
    if (!QFileInfo(path).isFile())
      throw RunTimeError(53, kSource, QStringLiteral("No se encuentra el fichero: %1").arg(requested));
    maps::VectorFile file;
    if (!maps::gdal(kSource).readVector(path, file))
      throw RunTimeError(
          75, kSource,
          QStringLiteral("El fichero no es un mapa vectorial que se pueda leer: %1").arg(requested));
    // Layer name (lower case) -> theme, from the attribute table "temas" when the file has one.
    QMultiHash<QString, QString> listed;
    for (const auto& [capa, tema] : file.themeRows) listed.insert(capa.toLower(), tema);
    auto contents = std::make_shared<Contents>();
    contents->path_ = path;
    bool first = true;
    for (maps::VectorLayer& read : file.layers) {
      Layer layer;
      layer.name = read.name;
      // QMultiHash::values gives the latest insertion first, hence the backward walk below.
      const QList<QString> fromTable = listed.values(layer.name.toLower());
      if (!fromTable.isEmpty()) {
        // The table's order, first row first.
        for (auto i = fromTable.crbegin(); i != fromTable.crend(); ++i) layer.themes.append(*i);
      } else {
        std::optional<QString> theme = read.theme;
        // The file's own theme serves only a file with a single layer; with several, a layer
        // without a theme takes its own name as one.
        if (!theme && file.layers.size() == 1) theme = file.theme;
        layer.themes.append(theme ? *theme : layer.name);
      }
      // A colour that is missing or cannot be parsed leaves the layer's default.
      if (QColor c(read.lineColor); c.isValid()) layer.lineColor = c;
      if (QColor c(read.fillColor); c.isValid()) layer.fillColor = c;
      layer.features.reserve(read.features.size());
      for (maps::VectorFeature& rf : read.features) {
        Feature f;
        f.kind_ = kindOf(rf.kind);
        f.parts_ = std::move(rf.parts);
        f.label_ = std::move(rf.label);
        f.area_ = rf.area;
        f.bounds_ = rf.bounds;
        layer.features.append(std::move(f));
      }
      // The boxes follow the order of the features, so a position returned by the index is also a
      // feature's position.
      QVector<QRectF> boxes;
      boxes.reserve(layer.features.size());
      for (const Feature& f : layer.features) {
        boxes.append(f.bounds_);
        layer.extent = layer.extent.isNull() ? f.bounds_ : layer.extent.united(f.bounds_);
      }
      layer.index.build(boxes);
      // A layer without features leaves the extent of the whole map alone.
      if (!layer.features.isEmpty())
        contents->extent_ = first ? layer.extent : contents->extent_.united(layer.extent);
      if (!layer.features.isEmpty()) first = false;
      contents->layers_.append(std::move(layer));
    }
    for (int li = 0; li < contents->layers_.size(); ++li) {
      const Layer& layer = contents->layers_[li];
      for (const QString& name : layer.themes) {
        // Themes match ignoring case, so the first spelling met becomes the theme's name.
        long id = contents->themeId(name);
        if (id == 0) {
          contents->themes_.append(Theme{name, {}, {}});
          id = contents->themes_.size();
        }
        // Taken only after the append, which may move the themes in memory.
        Theme& theme = contents->themes_[id - 1];
        // A layer may list one theme twice, for instance in two table rows; without this its
        // features would be entered twice under their labels.
        if (theme.layers.contains(li)) continue;
        theme.layers.append(li);
        for (int fi = 0; fi < layer.features.size(); ++fi)
          theme.byLabel[layer.features[fi].label_].append({li, fi});
      }
    }
    return contents;
  }
};

std::shared_ptr<const Contents> readContents(const QString& path) { return ContentsReader::read(path); }

}  // namespace xgeo
