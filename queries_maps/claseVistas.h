#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "platform/maps/device_context.h"
#include "platform/maps/xecw_image.h"
#include "platform/maps/xgeocom.h"

class QWidget;
class ClaseMapa;

// One view of a query window's map on one drawing surface (the canvas or the printer page), with
// its raster background and the polygons marked on it.
class claseVistas {
 public:
  claseVistas();
  ~claseVistas();
  claseVistas(const claseVistas&) = delete;
  claseVistas& operator=(const claseVistas&) = delete;

  std::shared_ptr<xecw::Image> Ecw;
  std::shared_ptr<xgeo::View> Vista;
  // The marked polygons, in order; read by position from 1.
  QVector<xgeo::FeaturePtr> ColRecintos;
  // The polygons marked since the last SupRecintos.
  QVector<xgeo::FeaturePtr> gRecintosActivos;

  // Marks every feature of theme "MAPA" labelled sRecinto (written "###000" first, also in
  // sRecinto); idM receives the theme's number. False, and nothing marked, when there is none.
  bool AnnadeRecintoEtiq(ClaseMapa& clmapa, long& idM, QString& sRecinto);
  // The same for many labels, letting pending events run once at the end instead of after each
  // (a search marks tens of thousands); the number of labels found.
  int AnnadeRecintosEtiq(ClaseMapa& clmapa, long& idM, const QStringList& etiquetas);
  int DameNRecintos() const;
  void AnadeImagen(const QString& sNomImg);
  bool PonExtensionImagen(QWidget* hwnd);
  bool GeneraVista(xgeo::Composition& compos, const std::shared_ptr<xgeo::Map>& mapa);
  // Binds the view to a device: a window's client size, or (hwnd null) the device's scale size.
  void Escala(QWidget* hwnd, maps::DeviceContext* hDC);
  void QuitaTodosRecintos();
  QString DameEtiquetaRecinto(int iRecinto) const;
  double SupRecintos();
  void DibujaRecintos();
  void PintaRecinto(const xgeo::FeaturePtr& R);
  bool ExisteRecinto(const QString& sEtiqueta) const;

 private:
  bool MarcaEtiqueta(ClaseMapa& clmapa, long& idM, QString& sRecinto);
};

// The label "###000" asks for: a number gets at least three digits, any other text is kept.
QString FormatoRecinto(const QString& texto);
