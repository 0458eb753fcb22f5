#pragma once

// The vector-map library: a factory opens map files; a map answers label searches and point
// look-ups; a composition makes views; a view draws the map on a device at a centre and scale and
// converts between pixels (y downward) and map metres (UTM). Any call may throw RunTimeError.

#include <QColor>
#include <QRect>
#include <QString>
#include <memory>

#include "platform/maps/device_context.h"
#include "platform/maps/image_cache.h"
#include "platform/maps/xgeo_contents.h"

class QPainter;

namespace xgeo {

class Map {
 public:
  // The map takes the contents of a file.
  void setContents(std::shared_ptr<const Contents> contents);
  const std::shared_ptr<const Contents>& contents() const { return contents_; }

  // Full extent of the map, low corner first.
  void ExtensionMapa(double& x1, double& y1, double& x2, double& y2) const;
  // First feature of the theme bearing exactly that label; null when none.
  FeaturePtr BuscaEtiqueta(long idTema, const QString& etiqueta);
  // The next feature of the last search; null after the last.
  FeaturePtr BuscaSiguiente();
  // The feature of the theme at the map point; null when none.
  FeaturePtr ElementoEnPunto(long idTema, double x, double y) const;

 private:
  FeaturePtr feature(int layer, int index) const;
  const Contents& require() const;

  std::shared_ptr<const Contents> contents_;
  QVector<QPair<int, int>> search_;
  int searchPos_ = 0;
};

class View;

class Composition {
 public:
  std::shared_ptr<View> createView();
};

class Factory {
 public:
  // Opens a map file; throws when it is missing or no vector map can be read from it.
  std::shared_ptr<const Contents> openContents(const QString& path);
  std::shared_ptr<Map> createMap();
  std::shared_ptr<Composition> createComposition();
};

class View {
 public:
  View();

  // Binds the device and its rectangle (0, 0, width, height).
  void bindDevice(maps::DeviceContext* dc, const QRect& rect);
  void attachMap(std::shared_ptr<Map> map);
  const std::shared_ptr<Map>& map() const { return map_; }
  // The view's one integer setting (kept; it changes nothing here).
  void setMode(int mode) { mode_ = mode; }
  int mode() const { return mode_; }

  // Shows at least that rectangle; corners low-low/high-high or left-top/right-bottom.
  void Extension(double x1, double y1, double x2, double y2);
  // The rectangle shown: west, north, east, south.
  void ExtensionVisible(double& x1, double& y1, double& x2, double& y2) const;
  void DefineTrf();

  // Scale denominator (1:Escala) on this device.
  double Escala() const;
  void setEscala(double escala);
  void Centro(double x, double y);
  void CentroExtensionVisible(double& x, double& y) const;

  double TrfXVista(double px) const;
  double TrfYVista(double py) const;
  double TrfXMapa(double x) const;
  double TrfYMapa(double y) const;

  bool IdTema(const QString& nombre, long& id) const;
  bool IdCapa(const QString& nombre, long& id) const;
  // An unknown layer number changes nothing.
  void CapaVisible(long id, bool visible);
  void ColorLinea(long id, const QColor& color);
  bool capaVisible(long id) const;
  QColor colorLinea(long id) const;

  // Outline style of later single-feature drawing: style (0 solid), width in pixels, colour.
  void EstiloLinea(int estilo, int ancho, const QColor& color);
  void drawOutline(const Feature& feature);
  // Fill of later single-feature filling: style (0 solid), colour.
  void setFillStyle(int style, const QColor& color);
  void fillFeature(const Feature& feature);

  // Draws the visible layers (and labels when they are on) on the device.
  void Dibuja();
  // 0: no labels; any other value: labels drawn at their features' centres.
  void EtiquetasVisibles(int n);
  maps::DeviceContext* dc() const { return dc_; }
  const QRect& deviceRect() const { return rect_; }

  // The drawing of the last Dibuja, when it was cached (tests and benchmarks).
  const maps::ImageCache& cache() const { return cache_; }

 private:
  maps::Frame frame() const;
  double leftEdge() const;
  double topEdge() const;
  void fit(const QRectF& rect);
  void renderLayers(QPainter& painter, const QRect& pixels, const maps::Frame& frame) const;
  void drawFeatureOutline(QPainter& painter, const Feature& f) const;
  const Contents* contents() const;

  maps::DeviceContext* dc_ = nullptr;
  QRect rect_;
  std::shared_ptr<Map> map_;
  int mode_ = 0;
  double cx_ = 0, cy_ = 0, res_ = 1;
  bool hasExtent_ = false;
  QRectF wanted_;  // the last extent asked for, refitted to each new device
  QVector<bool> visible_;
  QVector<QColor> lineColors_;
  int labels_ = 0;
  std::uint64_t styleKey_ = 1;
  QColor outlineColor_ = Qt::blue;
  int outlineWidth_ = 1;
  int outlineStyle_ = 0;
  QColor fillColor_ = Qt::green;
  int fillStyle_ = 0;
  maps::ImageCache cache_;
};

}  // namespace xgeo
