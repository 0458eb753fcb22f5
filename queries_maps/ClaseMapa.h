#pragma once

#include <QString>
#include <memory>

#include "platform/maps/device_context.h"
#include "platform/maps/xgeocom.h"
#include "queries_maps/ColeccionVistas.h"

class QWidget;

// The map of a query window: one opened vector map and its named views ("Rerazer" the screen,
// "Impresion" the printer page while a print runs).
class ClaseMapa {
 public:
  ClaseMapa();
  ~ClaseMapa();
  ClaseMapa(const ClaseMapa&) = delete;
  ClaseMapa& operator=(const ClaseMapa&) = delete;

  std::shared_ptr<xgeo::Map> Mapa;
  ColeccionVistas& ColVistas();

  // Copies the polygons marked on the screen view to the printer view (each label once).
  void CopiaRecintosaImpresion();
  // A view of the whole map under the key, with its raster, bound to the device (hwnd null: the
  // printer's scale size). False on any failure, without a message.
  bool CreaVista(int nPos, const QString& sNombreVista, const QString& sNomImg, QWidget* hwnd,
                 maps::DeviceContext* hDC);
  void QuitaVista(const QString& sNombreVista);
  bool CreaMapa(const QString& sNomMapaDDM);

 private:
  std::unique_ptr<xgeo::Factory> factory_;
  std::shared_ptr<xgeo::Composition> composition_;
  std::unique_ptr<ColeccionVistas> vistas_;
};
