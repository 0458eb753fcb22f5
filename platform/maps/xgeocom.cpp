/*
 * Answers label and point look-ups on a loaded vector map and draws it on a device. A map and the
 * features it hands out share one Contents through shared pointers, while a view reaches that
 * Contents through its map. The view's position is a centre and a resolution in map metres per
 * pixel; edges, scale, conversions and the drawing frame are computed from these and the device
 * rectangle, so a device and an extent or scale must be set before drawing. Changes to layer style
 * raise a key that travels in the frame to the image cache. Layer and theme numbers are 1-based
 * for callers and 0-based in the vectors.
 */
#include "platform/maps/xgeocom.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/base/run_time_error.h"

namespace xgeo {

namespace {

const QString kSource = QStringLiteral("XGeoCom");
constexpr double kMetresPerInch = 0.0254;

[[noreturn]] void notSet() {
  throw RunTimeError(91, kSource, QStringLiteral("Variable de objeto no establecida"));
}

// The negative y factor turns map north-up into pixel y-down. With left 1000, top 2000 and a
// resolution of 2, the map point (1010, 1990) becomes x = 505 - 500 = 5 and y = -995 + 1000 = 5.
QTransform mapToPixels(const maps::Frame& f) {
  return QTransform(1.0 / f.resX, 0, 0, -1.0 / f.resY, -f.left / f.resX, f.top / f.resY);
}

// Lines one screen pixel wide also on a printer's finer dots.
int lineWidth(const maps::DeviceContext* dc, int width) {
  const QPaintDevice* d = dc ? dc->device() : nullptr;
  // At 600 dpi a width of 1 becomes 6.25 and rounds to 6; at 96 dpi or less, or without a device,
  // the width stays as given.
  const double dots = d && d->logicalDpiX() > 96 ? d->logicalDpiX() / 96.0 : 1.0;
  return std::max(1, int(std::lround(width * dots)));
}

QPainterPath pathOf(const Feature& f) {
  QPainterPath path;
  // All rings share one path, so the odd-even rule leaves a ring inside another ring unfilled.
  path.setFillRule(Qt::OddEvenFill);
  for (const QPolygonF& ring : f.parts()) path.addPolygon(ring);
  return path;
}

}  // namespace

// ---------------------------------------------------------------- map

void Map::setContents(std::shared_ptr<const Contents> contents) {
  contents_ = std::move(contents);
  // Search hits are layer and feature indexes into the old contents and would point at wrong or
  // absent features in the new ones.
  search_.clear();
  searchPos_ = 0;
}

const Contents& Map::require() const {
  // Guards the public look-ups with error 91. feature() dereferences contents_ unchecked, so its
  // callers must test for contents first.
  if (!contents_) notSet();
  return *contents_;
}

void Map::ExtensionMapa(double& x1, double& y1, double& x2, double& y2) const {
  const QRectF& e = require().extent();
  x1 = e.left();
  y1 = e.top();
  x2 = e.right();
  y2 = e.bottom();
}

FeaturePtr Map::feature(int layer, int index) const {
  // Shares ownership of the whole contents but points at one feature, so nothing is copied and the
  // feature stays valid after the map receives other contents.
  return FeaturePtr(contents_, &contents_->layers()[layer].features[index]);
}

FeaturePtr Map::BuscaEtiqueta(long idTema, const QString& etiqueta) {
  const Contents& c = require();
  // The old hits are dropped before the theme number is checked, so after a search in an unknown
  // theme BuscaSiguiente returns null instead of continuing the earlier search.
  search_.clear();
  searchPos_ = 0;
  if (idTema < 1 || idTema > c.themes().size()) return {};
  search_ = c.themes()[idTema - 1].byLabel.value(etiqueta);
  return BuscaSiguiente();
}

FeaturePtr Map::BuscaSiguiente() {
  // A map without contents gives null here, whereas starting a search on it throws.
  if (!contents_ || searchPos_ >= search_.size()) return {};
  const auto& [layer, index] = search_[searchPos_++];
  return feature(layer, index);
}

FeaturePtr Map::ElementoEnPunto(long idTema, double x, double y) const {
  const Contents& c = require();
  if (idTema < 1 || idTema > c.themes().size()) return {};
  const QVector<int>& layers = c.themes()[idTema - 1].layers;
  // The last drawn lies on top.
  for (auto l = layers.rbegin(); l != layers.rend(); ++l) {
    const Layer& layer = c.layers()[*l];
    const QVector<int> candidates = layer.index.query(x, y);
    // The index only proposes candidates and contains() decides. They are walked backwards because
    // renderLayers draws the query's results forwards.
    for (auto i = candidates.rbegin(); i != candidates.rend(); ++i)
      if (layer.features[*i].contains(x, y)) return feature(*l, *i);
  }
  return {};
}

// ---------------------------------------------------------------- factory, composition

std::shared_ptr<const Contents> Factory::openContents(const QString& path) { return readContents(path); }
std::shared_ptr<Map> Factory::createMap() { return std::make_shared<Map>(); }
std::shared_ptr<Composition> Factory::createComposition() { return std::make_shared<Composition>(); }
std::shared_ptr<View> Composition::createView() { return std::make_shared<View>(); }

// ---------------------------------------------------------------- view

View::View() = default;

void View::bindDevice(maps::DeviceContext* dc, const QRect& rect) {
  // The device pointer is borrowed, not owned. The stored rectangle starts at (0, 0) whatever the
  // origin of rect, and the resolution is left alone: call DefineTrf afterwards to refit the last
  // extent to the new size.
  dc_ = dc;
  rect_ = QRect(0, 0, rect.width(), rect.height());
  cache_.clear();
}

void View::attachMap(std::shared_ptr<Map> map) {
  map_ = std::move(map);
  const Contents* c = contents();
  const int n = c ? c->layers().size() : 0;
  // Visibility and colours are sized from the contents present now and lose earlier changes. If
  // the map receives other contents later, attach it again so that these per-layer settings match
  // its layers.
  visible_ = QVector<bool>(n, true);
  lineColors_.resize(n);
  for (int i = 0; i < n; ++i) lineColors_[i] = c->layers()[i].lineColor;
  ++styleKey_;
}

const Contents* View::contents() const { return map_ && map_->contents() ? map_->contents().get() : nullptr; }

void View::fit(const QRectF& r) {
  cx_ = r.center().x();
  cy_ = r.center().y();
  const double w = rect_.width(), h = rect_.height();
  double res = 0;
  // The larger ratio makes the whole rectangle fit: 1000 x 400 metres on 500 x 400 pixels gives
  // max(2, 1) = 2, which shows 1000 x 800 metres.
  if (w > 0 && h > 0) res = std::max(r.width() / w, r.height() / h);
  // An empty device or a rectangle without size keeps the previous resolution, so only the centre
  // moves and later divisions by res_ stay defined.
  if (res > 0 && std::isfinite(res)) res_ = res;
}

void View::Extension(double x1, double y1, double x2, double y2) {
  wanted_ = QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)));
  hasExtent_ = true;
  fit(wanted_);
}

void View::DefineTrf() {
  // Does nothing after setEscala or Centro, because they clear hasExtent_ and their choice would
  // otherwise be overwritten by the older extent.
  if (hasExtent_) fit(wanted_);
}

double View::leftEdge() const { return cx_ - res_ * rect_.width() / 2.0; }
double View::topEdge() const { return cy_ + res_ * rect_.height() / 2.0; }

void View::ExtensionVisible(double& x1, double& y1, double& x2, double& y2) const {
  x1 = leftEdge();
  y1 = topEdge();
  x2 = cx_ + res_ * rect_.width() / 2.0;
  y2 = cy_ - res_ * rect_.height() / 2.0;
}

// One metre per pixel at 96 units per inch is 96 / 0.0254, a scale of about 1:3780. Without a
// device 96 is assumed, so the same resolution reports another scale once a finer device is bound.
double View::Escala() const { return res_ * (dc_ ? dc_->unitsPerInch() : 96.0) / kMetresPerInch; }

void View::setEscala(double escala) {
  // Written as a negated comparison so that NaN is rejected too.
  if (!(escala > 0) || !std::isfinite(escala))
    throw RunTimeError(380, kSource, QStringLiteral("Valor de escala no válido"));
  res_ = escala * kMetresPerInch / (dc_ ? dc_->unitsPerInch() : 96.0);
  hasExtent_ = false;
}

void View::Centro(double x, double y) {
  cx_ = x;
  cy_ = y;
  hasExtent_ = false;
}

void View::CentroExtensionVisible(double& x, double& y) const {
  x = cx_;
  y = cy_;
}

// These four are inverse pairs. With the left edge at 1000 and a resolution of 2, pixel 5 is x
// 1010, and TrfXMapa(1010) is 5 again; the y pair subtracts from the top edge because pixel y runs
// downward.
double View::TrfXVista(double px) const { return leftEdge() + px * res_; }
double View::TrfYVista(double py) const { return topEdge() - py * res_; }
double View::TrfXMapa(double x) const { return (x - leftEdge()) / res_; }
double View::TrfYMapa(double y) const { return (topEdge() - y) / res_; }

bool View::IdTema(const QString& nombre, long& id) const {
  const Contents* c = contents();
  id = c ? c->themeId(nombre) : 0;
  return id != 0;
}

bool View::IdCapa(const QString& nombre, long& id) const {
  const Contents* c = contents();
  id = c ? c->layerId(nombre) : 0;
  return id != 0;
}

void View::CapaVisible(long id, bool visible) {
  // An unchanged value leaves styleKey_ alone, so the frame's key does not change for nothing.
  if (id < 1 || id > visible_.size() || visible_[id - 1] == visible) return;
  visible_[id - 1] = visible;
  ++styleKey_;
}

void View::ColorLinea(long id, const QColor& color) {
  if (id < 1 || id > lineColors_.size() || lineColors_[id - 1] == color) return;
  lineColors_[id - 1] = color;
  ++styleKey_;
}

bool View::capaVisible(long id) const { return id >= 1 && id <= visible_.size() && visible_[id - 1]; }
QColor View::colorLinea(long id) const {
  return id >= 1 && id <= lineColors_.size() ? lineColors_[id - 1] : QColor();
}

void View::EtiquetasVisibles(int n) {
  if (labels_ == n) return;
  labels_ = n;
  ++styleKey_;
}

void View::EstiloLinea(int estilo, int ancho, const QColor& color) {
  // Outline and fill settings do not raise styleKey_: they affect single features painted straight
  // on the device, not the layer drawing.
  outlineStyle_ = estilo;
  outlineWidth_ = std::max(1, ancho);
  outlineColor_ = color;
}

void View::setFillStyle(int style, const QColor& color) {
  fillStyle_ = style;
  fillColor_ = color;
}

maps::Frame View::frame() const {
  maps::Frame f;
  f.left = leftEdge();
  f.top = topEdge();
  f.resX = f.resY = res_;
  f.size = rect_.size();
  f.key = styleKey_;
  return f;
}

void View::drawOutline(const Feature& feature) {
  QPainter* p = dc_ ? dc_->painter() : nullptr;
  if (!p || rect_.isEmpty()) return;
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  // The map transform is applied first and the painter's own transform after it, so an offset
  // already set on the device is kept.
  p->setTransform(mapToPixels(frame()) * p->transform());
  QPen pen(outlineColor_, lineWidth(dc_, outlineWidth_), outlineStyle_ == 0 ? Qt::SolidLine : Qt::DashLine);
  // A cosmetic pen keeps its width in device pixels; otherwise the map transform would scale it as
  // metres.
  pen.setCosmetic(true);
  p->setPen(pen);
  p->setBrush(Qt::NoBrush);
  for (const QPolygonF& part : feature.parts()) p->drawPolyline(part);
  p->restore();
  dc_->notifyChanged();
}

void View::fillFeature(const Feature& feature) {
  QPainter* p = dc_ ? dc_->painter() : nullptr;
  if (!p || rect_.isEmpty()) return;
  p->save();
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setTransform(mapToPixels(frame()) * p->transform());
  QPen pen(fillColor_, lineWidth(dc_, 1));
  pen.setCosmetic(true);
  p->setPen(pen);
  // Style 1 leaves the inside empty and draws the edge only; other styles fill with the same
  // colour as the edge.
  p->setBrush(fillStyle_ == 1 ? QBrush(Qt::NoBrush) : QBrush(fillColor_));
  p->drawPath(pathOf(feature));
  p->restore();
  dc_->notifyChanged();
}

void View::renderLayers(QPainter& painter, const QRect& pixels, const maps::Frame& f) const {
  const Contents* c = contents();
  if (!c) return;
  double x1, y1, x2, y2;
  // A margin of two pixels catches the lines that cross into the strip.
  f.mapRect(pixels.adjusted(-2, -2, 2, 2), x1, y1, x2, y2);
  const QRectF wanted(QPointF(x1, y1), QPointF(x2, y2));
  const QTransform base = painter.transform();
  const QTransform tf = mapToPixels(f);
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int li = 0; li < c->layers().size(); ++li) {
    // The defaults in value() cover a layer that has no entry because the contents changed after
    // attachMap.
    if (!visible_.value(li, true)) continue;
    const Layer& layer = c->layers()[li];
    const QVector<int> ids = layer.index.query(wanted);
    QPen pen(lineColors_.value(li, layer.lineColor), lineWidth(dc_, 1));
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(layer.fillColor.isValid() ? QBrush(layer.fillColor) : QBrush(Qt::NoBrush));
    painter.setTransform(tf * base);
    QVector<QPointF> dots;
    for (int i : ids) {
      const Feature& feat = layer.features[i];
      const QRectF& b = feat.bounds();
      // Features smaller than a pixel are a pixel.
      if (feat.kind() == Feature::Kind::Point || (b.width() < f.resX && b.height() < f.resY)) {
        // Dots are stored in pixels and drawn once the map transform is off.
        dots.append(tf.map(b.center()));
        continue;
      }
      if (feat.kind() == Feature::Kind::Polygon && layer.fillColor.isValid()) {
        painter.drawPath(pathOf(feat));
      } else {
        for (const QPolygonF& part : feat.parts()) painter.drawPolyline(part);
      }
    }
    // Dots and labels use pixel coordinates, and under the map transform text would be scaled and
    // flipped.
    painter.setTransform(base);
    for (const QPointF& d : dots) {
      if (layer.features.isEmpty()) break;
      painter.drawPoint(d);
    }
    if (labels_ != 0) {
      painter.setPen(pen.color());
      QFont font = painter.font();
      font.setPointSizeF(7);
      painter.setFont(font);
      for (int i : ids) {
        const Feature& feat = layer.features[i];
        const QPointF at = tf.map(feat.bounds().center());
        painter.drawText(QRectF(at.x() - 60, at.y() - 8, 120, 16), Qt::AlignCenter, feat.ContenidoEtiq());
      }
    }
  }
}

void View::Dibuja() {
  QPainter* p = dc_ ? dc_->painter() : nullptr;
  if (!p || rect_.isEmpty() || !contents()) return;
  const maps::Frame f = frame();
  // A cacheable device receives an image, for which the cache calls renderLayers on the pixels it
  // needs; other devices are drawn on directly.
  if (dc_->cacheable()) {
    const QImage& image =
        cache_.image(f, [this](QPainter& painter, const QRect& pixels, const maps::Frame& fr) {
          renderLayers(painter, pixels, fr);
        });
    p->drawImage(QPoint(0, 0), image);
  } else {
    p->save();
    // Lines from the two-pixel margin would otherwise spill outside the view. The surrounding save
    // and restore also undo the pen, font and transform that renderLayers leaves changed.
    p->setClipRect(rect_, Qt::IntersectClip);
    renderLayers(*p, rect_, f);
    p->restore();
  }
}

}  // namespace xgeo
