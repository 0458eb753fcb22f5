#pragma once

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>

#include "platform/maps/device_context.h"

class QLabel;
class ClaseMapa;
class claseVistas;

// Which query window the canvas serves: it decides the rasters known, the tooltip's theme and
// look-up, and the order of labels and map in the paint.
enum class TipoLienzo { OtraInformacion, Parcelas, Recintos };

// The map canvas of the query windows: shows the screen view "Rerazer" of the window's map over
// its raster, zooms in by click or box (left button), out (right button), pans (Shift + left
// drag), names what lies under the pointer in its tooltip, and paints raster, map, labels and the
// window's overlay in that order. Paints go to an image of the canvas's own, so things drawn
// between paints (the rubber band, a highlight) stay until the next paint, as on a picture box.
class LienzoMapa : public QWidget {
  Q_OBJECT
 public:
  explicit LienzoMapa(TipoLienzo tipo, QWidget* parent = nullptr);
  ~LienzoMapa() override;

  TipoLienzo tipo() const { return tipo_; }

  // The window's map, made anew by its Load; the canvas paints its views.
  void setClaseMapa(std::shared_ptr<ClaseMapa> mapa);
  ClaseMapa* claseMapa() const { return mapa_.get(); }
  // The screen view "Rerazer"; null when the window has none.
  claseVistas* vistaPantalla() const;

  // What the view classes bind to: the canvas window and its device.
  QWidget* hWnd() { return this; }
  maps::DeviceContext* hDC() { return &dc_; }

  // Tool of the press under way: button x 10 + shift state; 0 between presses.
  int HerramientaMapa = 0;

  // The raster of a background name for this canvas ("" for none).
  QString RutaRaster(const QString& sNomImg) const;
  bool CreaVistaPantalla(int nPos, const QString& sNomImg);
  // A window's opening of its map: a new map of the file with its screen view over the
  // background sNomImg, the tool back to none; "frmBusca" shows meanwhile and goes on every way
  // out. False where the file gives no map.
  bool AbreMapa(const QString& archivo, const QString& sNomImg);
  void PonPunteroHerramienta();
  void ZoomVentana();
  // The rubber band: an inverted box 3 pixels wide; drawing the same box again erases it.
  void DrawBox(float x1, float y1, float x2, float y2);
  // Paints again now (Refresh of a picture box).
  void Refresh();
  // The paint routine: 0 the screen view, any other index the printer view "Impresion".
  void Paint(int index);

  // The window's own steps of the paint, before the raster and after the map.
  std::function<void(int index)> Preambulo;
  std::function<void(int index, claseVistas& vista)> Superposicion;

  // Drawing state and figures of the canvas (pixels), for the windows' marks.
  int DrawWidth = 1;
  int FillStyle = 0;  // 0 solid, 1 transparent
  QColor FillColor = Qt::black;
  QColor ForeColor = Qt::black;
  void Circle(double x, double y, double radio, const QColor& color);
  // A box outlined in the colour, filled as FillStyle and FillColor say.
  void Box(double x1, double y1, double x2, double y2, const QColor& color);

  QLabel* lblNombre() const { return lblNombre_; }
  // Hidden pictures for the printed legend: the logo and the portrait picture (QLabel::picture()).
  QLabel* pctLogo() const { return pctLogo_; }
  QLabel* pctVXA3() const { return pctVXA3_; }
  // The canvas as last drawn (tests, screenshots).
  QImage imagen();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void render();
  void MouseDown(int button, int shift, float x, float y);
  void MouseMove(int button, int shift, float x, float y);
  void MouseUp(int button, int shift, float x, float y);
  void Tooltip(float x, float y);
  void muestraError(const std::exception& error);
  void figura(const std::function<void(QPainter&)>& dibujo);

  TipoLienzo tipo_;
  std::shared_ptr<ClaseMapa> mapa_;
  QImage buffer_;
  maps::DeviceContext dc_;
  bool sucio_ = true;
  QLabel* lblNombre_ = nullptr;
  QLabel* lblUtm_ = nullptr;
  QLabel* pctLogo_ = nullptr;
  QLabel* pctVXA3_ = nullptr;
  QCursor zoomMas_, zoomMenos_, pan_;
};
