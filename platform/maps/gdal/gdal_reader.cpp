// The vector and raster reading of platform/maps over GDAL/OGR.

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/maps/gdal_backend.h"

namespace {

using maps::GeometryKind;

// A missing or empty ring adds no part. Only x and y are kept, in map coordinates.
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
void collect(const OGRGeometry* g, QVector<QPolygonF>& parts, GeometryKind& kind) {
  if (!g) return;
  // Flattening drops the Z and M variants of a type, so a 3D polygon takes the same case as a flat
  // one.
  switch (wkbFlatten(g->getGeometryType())) {
    case wkbPolygon: {
      const auto* p = g->toPolygon();
      // The outer ring goes in first and its holes follow as parts of their own: a square with one
      // hole gives two parts.
      addRing(p->getExteriorRing(), parts);
      for (int i = 0; i < p->getNumInteriorRings(); ++i) addRing(p->getInteriorRing(i), parts);
      kind = GeometryKind::Polygon;
      break;
    }
    case wkbLineString:
      addLine(g->toLineString(), parts);
      kind = GeometryKind::Line;
      break;
    case wkbPoint: {
      const auto* p = g->toPoint();
      parts.append(QPolygonF({QPointF(p->getX(), p->getY())}));
      kind = GeometryKind::Point;
      break;
    }
    case wkbMultiPolygon:
    case wkbMultiLineString:
    case wkbMultiPoint:
    case wkbGeometryCollection: {
      const auto* c = g->toGeometryCollection();
      // The parts of all members land in one flat list, and kind ends up as that of the last
      // member that set it.
      for (int i = 0; i < c->getNumGeometries(); ++i) collect(c->getGeometryRef(i), parts, kind);
      break;
    }
    default: {
      // Curves and the like: read them as their linear form.
      std::unique_ptr<OGRGeometry> linear(g->getLinearGeometry());
      // A type without a linear form comes back as the same type. Recursing on it would never end,
      // so it adds no parts.
      if (linear && wkbFlatten(linear->getGeometryType()) != wkbFlatten(g->getGeometryType()))
        collect(linear.get(), parts, kind);
      break;
    }
  }
}

// Keeps a missing item (nullopt) apart from one that is present but empty.
std::optional<QString> item(const char* value) {
  if (!value) return std::nullopt;
  return QString::fromUtf8(value);
}

// The (capa, tema) rows of the attribute tables "temas", when the file has one.
QList<QPair<QString, QString>> themeRows(GDALDataset* ds) {
  QList<QPair<QString, QString>> out;
  for (OGRLayer* l : ds->GetLayers()) {
    if (QString::fromUtf8(l->GetName()).compare(QStringLiteral("temas"), Qt::CaseInsensitive) != 0 ||
        l->GetLayerDefn()->GetGeomFieldCount() > 0)
      continue;
    const int tema = l->GetLayerDefn()->GetFieldIndex("tema");
    const int capa = l->GetLayerDefn()->GetFieldIndex("capa");
    // Both columns are needed to make a row, so a table that lacks either is passed over.
    if (tema < 0 || capa < 0) continue;
    l->ResetReading();
    for (auto& f : *l)
      out.append(
          {QString::fromUtf8(f->GetFieldAsString(capa)), QString::fromUtf8(f->GetFieldAsString(tema))});
  }
  return out;
}

void readFeatures(OGRLayer* ogr, maps::VectorLayer& layer) {
  OGRFeatureDefn* defn = ogr->GetLayerDefn();
  // The label comes from ETIQUETA, else from the first string field, else from the feature id.
  int labelField = defn->GetFieldIndex("ETIQUETA");
  if (labelField < 0)
    for (int i = 0; i < defn->GetFieldCount() && labelField < 0; ++i)
      if (defn->GetFieldDefn(i)->GetType() == OFTString) labelField = i;
  const int areaField = defn->GetFieldIndex("SUPERFICIE");
  ogr->ResetReading();
  // FALSE asks for the count only if it is cheap to get; the answer may be negative, so it serves
  // just to reserve space.
  const GIntBig count = ogr->GetFeatureCount(FALSE);
  if (count > 0) layer.features.reserve(static_cast<int>(count));
  for (auto& of : *ogr) {
    const OGRGeometry* g = of->GetGeometryRef();
    if (!g || g->IsEmpty()) continue;
    maps::VectorFeature f;
    collect(g, f.parts, f.kind);
    if (f.parts.isEmpty()) continue;
    f.label =
        labelField >= 0 ? QString::fromUtf8(of->GetFieldAsString(labelField)) : QString::number(of->GetFID());
    // A stored area goes before the computed one. The fallback applies to surfaces only and is in
    // squared units of the layer's coordinates.
    if (areaField >= 0 && of->IsFieldSetAndNotNull(areaField)) {
      f.area = of->GetFieldAsDouble(areaField);
    } else if (OGR_GT_IsSurface(wkbFlatten(g->getGeometryType())) ||
               wkbFlatten(g->getGeometryType()) == wkbMultiPolygon) {
      f.area = OGR_G_Area(OGRGeometry::ToHandle(const_cast<OGRGeometry*>(g)));
    }
    OGREnvelope env;
    g->getEnvelope(&env);
    // Map y grows upwards while QRectF counts downwards, so top() holds the smallest y and
    // bottom() the largest.
    f.bounds = QRectF(QPointF(env.MinX, env.MinY), QPointF(env.MaxX, env.MaxY));
    layer.features.append(std::move(f));
  }
}

// Owns the dataset from construction on and closes it in the destructor. The constructor reads
// only the size; georeferenced() has to run before read() or geoTransform() can give map
// positions.
class Raster : public maps::RasterFile {
 public:
  explicit Raster(GDALDataset* ds) : ds_(ds) {
    width_ = ds_->GetRasterXSize();
    height_ = ds_->GetRasterYSize();
  }
  ~Raster() override { GDALClose(ds_); }

  // Besides testing, this fills gt_. Rotated or sheared rasters are refused because read() works
  // out columns from x alone and rows from y alone.
  bool georeferenced() { return ds_->GetGeoTransform(gt_) == CE_None && gt_[2] == 0 && gt_[4] == 0; }

  int width() const override { return width_; }
  int height() const override { return height_; }
  const double* geoTransform() const override { return gt_; }
  bool hasOverviews() const override { return ds_->GetRasterBand(1)->GetOverviewCount() > 0; }

  // Fills out, whose size the caller sets, with four bytes per pixel in the order red, green,
  // blue, alpha. Where the rectangle misses the raster, the pixels stay as they were and the
  // result is still true; false means that GDAL failed to read.
  bool read(double left, double top, double right, double bottom, QImage& out) const override {
    const QSize size = out.size();
    // Raster pixel window of the map rectangle, clipped to the raster.
    const double px1 = (left - gt_[0]) / gt_[1], px2 = (right - gt_[0]) / gt_[1];
    // With gt_[3] = 1000 and gt_[5] = -10, a top of 1000 and a bottom of 500 become rows 0 and 50.
    const double py1 = (top - gt_[3]) / gt_[5], py2 = (bottom - gt_[3]) / gt_[5];
    const double rx1 = std::max(0.0, std::min(px1, px2)), rx2 = std::min<double>(width_, std::max(px1, px2));
    const double ry1 = std::max(0.0, std::min(py1, py2)), ry2 = std::min<double>(height_, std::max(py1, py2));
    if (rx2 <= rx1 || ry2 <= ry1) return true;
    // Matching part of the output.
    const double sx = size.width() / std::abs(px2 - px1), sy = size.height() / std::abs(py2 - py1);
    // For a raster 100 columns wide, a window from -50 to 50 and an output of 200 pixels, rx1 is
    // 0, rx2 is 50 and sx is 2. The image then fills output columns 100 to 200.
    const int ox1 = int(std::lround((rx1 - std::min(px1, px2)) * sx));
    const int oy1 = int(std::lround((ry1 - std::min(py1, py2)) * sy));
    const int ox2 = std::min(size.width(), int(std::lround((rx2 - std::min(px1, px2)) * sx)));
    const int oy2 = std::min(size.height(), int(std::lround((ry2 - std::min(py1, py2)) * sy)));
    const int ow = ox2 - ox1, oh = oy2 - oy1;
    if (ow <= 0 || oh <= 0) return true;

    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    extra.eResampleAlg = GRIORA_NearestNeighbour;
    // Makes GDAL sample from the fractional window set below. With whole pixels alone, the image
    // would shift slightly against the map when zoomed in.
    extra.bFloatingPointWindowValidity = TRUE;
    extra.dfXOff = rx1;
    extra.dfYOff = ry1;
    extra.dfXSize = rx2 - rx1;
    extra.dfYSize = ry2 - ry1;
    // The whole-pixel window must enclose the fractional one and stay within the raster: 10.4 to
    // 20.2 gives offset 10 and size 11.
    const int xoff = int(std::floor(rx1)), yoff = int(std::floor(ry1));
    const int xsize = std::max(1, std::min(width_ - xoff, int(std::ceil(rx2)) - xoff));
    const int ysize = std::max(1, std::min(height_ - yoff, int(std::ceil(ry2)) - yoff));
    // bits() detaches a shared image first, so base points into memory that belongs to out alone.
    GByte* base = out.bits() + oy1 * out.bytesPerLine() + ox1 * 4;
    const GSpacing line = out.bytesPerLine();
    const int bands = ds_->GetRasterCount();
    CPLErr err = CE_None;
    // The handler is popped after the reads, so no return may be added in between.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    if (bands >= 3) {
      int list[4] = {1, 2, 3, 4};
      const bool alpha = bands >= 4 && ds_->GetRasterBand(4)->GetColorInterpretation() == GCI_AlphaBand;
      // Without an alpha band only three bytes of each pixel are written below, so the fourth is
      // set to opaque here.
      if (!alpha)
        for (int y = oy1; y < oy2; ++y) {
          GByte* row = out.scanLine(y) + ox1 * 4;
          for (int x = 0; x < ow; ++x) row[x * 4 + 3] = 255;
        }
      // A pixel spacing of 4 and a band spacing of 1 interleave the bands: band 2 lands in byte 1
      // of each pixel.
      err = ds_->RasterIO(GF_Read, xoff, yoff, xsize, ysize, base, ow, oh, GDT_Byte, alpha ? 4 : 3, list, 4,
                          line, 1, &extra);
    } else {
      GDALRasterBand* band = ds_->GetRasterBand(1);
      // One byte per pixel with no padding, so its line spacing is ow and not that of the image.
      std::vector<GByte> values(size_t(ow) * oh);
      err = band->RasterIO(GF_Read, xoff, yoff, xsize, ysize, values.data(), ow, oh, GDT_Byte, 1, ow, &extra);
      int hasNoData = 0;
      const double noData = band->GetNoDataValue(&hasNoData);
      const GDALColorTable* table = band->GetColorTable();
      QRgb lut[256];
      // Each byte value gets its colour from the palette, or a grey of the same level where the
      // palette has no entry.
      for (int i = 0; i < 256; ++i) {
        if (table && i < table->GetColorEntryCount()) {
          const GDALColorEntry* e = table->GetColorEntry(i);
          lut[i] = qRgba(e->c1, e->c2, e->c3, e->c4);
        } else {
          lut[i] = qRgba(i, i, i, 255);
        }
      }
      // Pixels without data become transparent. The range check keeps the index inside the table
      // and also rejects NaN, which fails both comparisons.
      if (hasNoData && noData >= 0 && noData < 256) lut[int(noData)] = qRgba(0, 0, 0, 0);
      for (int y = 0; y < oh; ++y) {
        GByte* row = base + y * line;
        const GByte* src = values.data() + size_t(y) * ow;
        for (int x = 0; x < ow; ++x) {
          const QRgb c = lut[src[x]];
          row[x * 4] = GByte(qRed(c));
          row[x * 4 + 1] = GByte(qGreen(c));
          row[x * 4 + 2] = GByte(qBlue(c));
          row[x * 4 + 3] = GByte(qAlpha(c));
        }
      }
    }
    CPLPopErrorHandler();
    return err == CE_None;
  }

 private:
  GDALDataset* ds_;
  double gt_[6] = {0, 1, 0, 0, 0, -1};
  int width_ = 0, height_ = 0;
};

class Backend : public maps::GdalBackend {
 public:
  bool readVector(const QString& file, maps::VectorFile& out) override {
    // Drivers must be registered before a file can be opened; repeating the call adds nothing.
    GDALAllRegister();
    // A file that cannot be opened is reported by the return value, so GDAL's own message is
    // silenced.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    auto* ds = static_cast<GDALDataset*>(
        GDALOpenEx(file.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
    CPLPopErrorHandler();
    if (!ds) return false;
    // Only layers with geometry make a map (a plain database opens too, with tables alone).
    int withGeometry = 0;
    for (OGRLayer* l : ds->GetLayers()) withGeometry += l->GetLayerDefn()->GetGeomFieldCount() > 0;
    if (withGeometry == 0) {
      GDALClose(ds);
      return false;
    }
    out.theme = item(ds->GetMetadataItem("TEMA"));
    out.themeRows = themeRows(ds);
    // Layers belong to the dataset, so names, metadata and features are all copied into out before
    // it is closed.
    for (OGRLayer* ogr : ds->GetLayers()) {
      if (ogr->GetLayerDefn()->GetGeomFieldCount() == 0) continue;
      maps::VectorLayer layer;
      layer.name = QString::fromUtf8(ogr->GetName());
      layer.theme = item(ogr->GetMetadataItem("TEMA"));
      // A missing colour becomes a null string, whereas the theme above keeps the difference
      // between absent and empty.
      layer.lineColor = item(ogr->GetMetadataItem("LINEA")).value_or(QString());
      layer.fillColor = item(ogr->GetMetadataItem("RELLENO")).value_or(QString());
      readFeatures(ogr, layer);
      out.layers.append(std::move(layer));
    }
    GDALClose(ds);
    return true;
  }

  std::unique_ptr<maps::RasterFile> openRaster(const QString& file, Status* status) override {
    GDALAllRegister();
    // The data tree is read only: no side files beside the rasters.
    CPLSetConfigOption("GDAL_PAM_ENABLED", "NO");
    CPLPushErrorHandler(CPLQuietErrorHandler);
    auto* ds = static_cast<GDALDataset*>(
        GDALOpenEx(file.toUtf8().constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
    CPLPopErrorHandler();
    if (!ds || ds->GetRasterCount() == 0) {
      if (ds) GDALClose(ds);
      *status = Status::Unreadable;
      return nullptr;
    }
    // From here on the Raster owns ds, so the early return below closes it through the destructor.
    auto raster = std::make_unique<Raster>(ds);
    if (!raster->georeferenced()) {
      *status = Status::NotGeoreferenced;
      return nullptr;
    }
    *status = Status::Ok;
    return raster;
  }
};

}  // namespace

// C linkage and default visibility keep the symbol findable by its plain name in a shared library.
// The backend is a static object that lives until the program ends, so callers must not delete it.
extern "C" __attribute__((visibility("default"))) maps::GdalBackend* vxa_gdal_backend() {
  static Backend backend;
  return &backend;
}
