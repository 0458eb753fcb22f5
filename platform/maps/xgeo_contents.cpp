#include "platform/maps/xgeo_contents.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QFileInfo>
#include <QMultiHash>
#include <algorithm>

#include "platform/base/caseless_path.h"
#include "platform/base/run_time_error.h"

namespace xgeo {

void Feature::Envolvente(double& x1, double& y1, double& x2, double& y2) const {
  x1 = bounds_.left();
  y1 = bounds_.top();
  x2 = bounds_.right();
  y2 = bounds_.bottom();
}

bool Feature::contains(double x, double y) const {
  if (kind_ != Kind::Polygon || x < bounds_.left() || x > bounds_.right() || y < bounds_.top() ||
      y > bounds_.bottom())
    return false;
  bool inside = false;
  for (const QPolygonF& ring : parts_) {
    const int n = ring.size();
    for (int i = 0, j = n - 1; i < n; j = i++) {
      const QPointF& a = ring[i];
      const QPointF& b = ring[j];
      if ((a.y() > y) != (b.y() > y) && x < (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()) + a.x())
        inside = !inside;
    }
  }
  return inside;
}

long Contents::layerId(const QString& name) const {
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

void addRing(const OGRLinearRing* ring, QVector<QPolygonF>& parts) {
  if (!ring || ring->getNumPoints() == 0) return;
  QPolygonF poly;
  poly.reserve(ring->getNumPoints());
  for (int i = 0; i < ring->getNumPoints(); ++i) poly.append(QPointF(ring->getX(i), ring->getY(i)));
  parts.append(std::move(poly));
}

void addLine(const OGRLineString* line, QVector<QPolygonF>& parts) {
  QPolygonF poly;
  poly.reserve(line->getNumPoints());
  for (int i = 0; i < line->getNumPoints(); ++i) poly.append(QPointF(line->getX(i), line->getY(i)));
  parts.append(std::move(poly));
}

// Flattens any geometry into rings, lines or points; returns the kind found.
void collect(const OGRGeometry* g, QVector<QPolygonF>& parts, Feature::Kind& kind) {
  if (!g) return;
  switch (wkbFlatten(g->getGeometryType())) {
    case wkbPolygon: {
      const auto* p = g->toPolygon();
      addRing(p->getExteriorRing(), parts);
      for (int i = 0; i < p->getNumInteriorRings(); ++i) addRing(p->getInteriorRing(i), parts);
      kind = Feature::Kind::Polygon;
      break;
    }
    case wkbLineString:
      addLine(g->toLineString(), parts);
      kind = Feature::Kind::Line;
      break;
    case wkbPoint: {
      const auto* p = g->toPoint();
      parts.append(QPolygonF({QPointF(p->getX(), p->getY())}));
      kind = Feature::Kind::Point;
      break;
    }
    case wkbMultiPolygon:
    case wkbMultiLineString:
    case wkbMultiPoint:
    case wkbGeometryCollection: {
      const auto* c = g->toGeometryCollection();
      for (int i = 0; i < c->getNumGeometries(); ++i) collect(c->getGeometryRef(i), parts, kind);
      break;
    }
    default: {
      // Curves and the like: read them as their linear form.
      std::unique_ptr<OGRGeometry> linear(g->getLinearGeometry());
      if (linear && wkbFlatten(linear->getGeometryType()) != wkbFlatten(g->getGeometryType()))
        collect(linear.get(), parts, kind);
      break;
    }
  }
}

QColor colorItem(OGRLayer* layer, const char* item) {
  const char* v = layer->GetMetadataItem(item);
  if (!v) return {};
  QColor c(QString::fromUtf8(v));
  return c.isValid() ? c : QColor();
}

}  // namespace

class ContentsReader {
 public:
  // Layer name (lower case) -> theme, from the attribute table "temas" when the file has one.
  static QMultiHash<QString, QString> themeTable(GDALDataset* ds) {
    QMultiHash<QString, QString> out;
    for (OGRLayer* l : ds->GetLayers()) {
      if (QString::fromUtf8(l->GetName()).compare(QStringLiteral("temas"), Qt::CaseInsensitive) != 0 ||
          l->GetLayerDefn()->GetGeomFieldCount() > 0)
        continue;
      const int tema = l->GetLayerDefn()->GetFieldIndex("tema");
      const int capa = l->GetLayerDefn()->GetFieldIndex("capa");
      if (tema < 0 || capa < 0) continue;
      l->ResetReading();
      for (auto& f : *l)
        out.insert(QString::fromUtf8(f->GetFieldAsString(capa)).toLower(),
                   QString::fromUtf8(f->GetFieldAsString(tema)));
    }
    return out;
  }

  static std::shared_ptr<const Contents> read(const QString& requested) {
    const QString path = caseless::resolve(requested);
    if (!QFileInfo(path).isFile())
      throw RunTimeError(53, kSource, QStringLiteral("No se encuentra el fichero: %1").arg(requested));
    GDALAllRegister();
    CPLPushErrorHandler(CPLQuietErrorHandler);
    GDALDataset* ds = static_cast<GDALDataset*>(
        GDALOpenEx(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
    CPLPopErrorHandler();
    // Only layers with geometry make a map (a plain database opens too, with tables alone).
    int withGeometry = 0;
    if (ds)
      for (OGRLayer* l : ds->GetLayers()) withGeometry += l->GetLayerDefn()->GetGeomFieldCount() > 0;
    if (!ds || withGeometry == 0) {
      if (ds) GDALClose(ds);
      throw RunTimeError(
          75, kSource,
          QStringLiteral("El fichero no es un mapa vectorial que se pueda leer: %1").arg(requested));
    }
    auto contents = std::make_shared<Contents>();
    contents->path_ = path;
    const char* fileTheme = ds->GetMetadataItem("TEMA");
    const QMultiHash<QString, QString> listed = themeTable(ds);
    bool first = true;
    for (OGRLayer* ogr : ds->GetLayers()) {
      if (ogr->GetLayerDefn()->GetGeomFieldCount() == 0) continue;
      Layer layer;
      layer.name = QString::fromUtf8(ogr->GetName());
      const QList<QString> fromTable = listed.values(layer.name.toLower());
      if (!fromTable.isEmpty()) {
        // The table's order, first row first.
        for (auto i = fromTable.crbegin(); i != fromTable.crend(); ++i) layer.themes.append(*i);
      } else {
        const char* theme = ogr->GetMetadataItem("TEMA");
        if (!theme && withGeometry == 1) theme = fileTheme;
        layer.themes.append(theme ? QString::fromUtf8(theme) : layer.name);
      }
      if (QColor c = colorItem(ogr, "LINEA"); c.isValid()) layer.lineColor = c;
      layer.fillColor = colorItem(ogr, "RELLENO");
      readFeatures(ogr, layer);
      QVector<QRectF> boxes;
      boxes.reserve(layer.features.size());
      for (const Feature& f : layer.features) {
        boxes.append(f.bounds_);
        layer.extent = layer.extent.isNull() ? f.bounds_ : layer.extent.united(f.bounds_);
      }
      layer.index.build(boxes);
      if (!layer.features.isEmpty())
        contents->extent_ = first ? layer.extent : contents->extent_.united(layer.extent);
      if (!layer.features.isEmpty()) first = false;
      contents->layers_.append(std::move(layer));
    }
    GDALClose(ds);
    for (int li = 0; li < contents->layers_.size(); ++li) {
      const Layer& layer = contents->layers_[li];
      for (const QString& name : layer.themes) {
        long id = contents->themeId(name);
        if (id == 0) {
          contents->themes_.append(Theme{name, {}, {}});
          id = contents->themes_.size();
        }
        Theme& theme = contents->themes_[id - 1];
        if (theme.layers.contains(li)) continue;
        theme.layers.append(li);
        for (int fi = 0; fi < layer.features.size(); ++fi)
          theme.byLabel[layer.features[fi].label_].append({li, fi});
      }
    }
    return contents;
  }

 private:
  static void readFeatures(OGRLayer* ogr, Layer& layer) {
    OGRFeatureDefn* defn = ogr->GetLayerDefn();
    int labelField = defn->GetFieldIndex("ETIQUETA");
    if (labelField < 0)
      for (int i = 0; i < defn->GetFieldCount() && labelField < 0; ++i)
        if (defn->GetFieldDefn(i)->GetType() == OFTString) labelField = i;
    const int areaField = defn->GetFieldIndex("SUPERFICIE");
    ogr->ResetReading();
    const GIntBig count = ogr->GetFeatureCount(FALSE);
    if (count > 0) layer.features.reserve(static_cast<int>(count));
    for (auto& of : *ogr) {
      const OGRGeometry* g = of->GetGeometryRef();
      if (!g || g->IsEmpty()) continue;
      Feature f;
      collect(g, f.parts_, f.kind_);
      if (f.parts_.isEmpty()) continue;
      f.label_ = labelField >= 0 ? QString::fromUtf8(of->GetFieldAsString(labelField))
                                 : QString::number(of->GetFID());
      if (areaField >= 0 && of->IsFieldSetAndNotNull(areaField)) {
        f.area_ = of->GetFieldAsDouble(areaField);
      } else if (OGR_GT_IsSurface(wkbFlatten(g->getGeometryType())) ||
                 wkbFlatten(g->getGeometryType()) == wkbMultiPolygon) {
        f.area_ = OGR_G_Area(OGRGeometry::ToHandle(const_cast<OGRGeometry*>(g)));
      }
      OGREnvelope env;
      g->getEnvelope(&env);
      f.bounds_ = QRectF(QPointF(env.MinX, env.MinY), QPointF(env.MaxX, env.MaxY));
      layer.features.append(std::move(f));
    }
  }
};

std::shared_ptr<const Contents> readContents(const QString& path) { return ContentsReader::read(path); }

}  // namespace xgeo
