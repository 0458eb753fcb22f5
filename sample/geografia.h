#pragma once

// The invented geography of the sample province: outline, municipalities, the forest map's polygons
// (a tiling of jittered grid cells, each wholly inside one municipality) and the sample plots, each
// inside its polygon. Everything comes from fixed seeds, so every run gives the same province.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVector>

namespace muestra {

struct Especie {
  QString codigo;      // three digits, "045"
  QString cientifico;  // "Quercus ilex"
  QString vulgar;      // "Encina"
  bool conifera = false;
};

struct EstratoDef {
  QString codigo;  // "01"
  QString descripcion;
  QString especie;  // main species code
};

struct Municipio {
  QString codigo;  // "41001"
  QString nombre;
  QPointF semilla;
  double superficieHa = 0;
};

// Land use of a polygon, as the physiography tables count it.
enum Uso : int {
  UsoArbolado = 0,
  UsoArboladoRalo,
  UsoDesarbolado,
  UsoAgricola,
  UsoHumedal,
  UsoAgua,
  UsoArtificial,
  NumUsos
};

struct Recinto {
  int numero = 0;     // POLYGON, from 1
  QPointF v[4];       // corners, counter-clockwise from the south-west one
  int municipio = 0;  // index into Provincia::municipios
  int uso = UsoAgricola;
  QString estrato;  // "00" when not wooded
  QString esp1;     // main species code; empty: none
  int o1 = 0;       // occupancy of the main species, tenths
  QString e1;       // state code (code list 17); empty: none
  int fcc = 0;      // canopy cover, percent
  double superficieHa = 0;
  int altitud = 0;      // metres
  int pendiente = 0;    // percent
  int orientacion = 0;  // 0 N, 1 E, 2 S, 3 O, 4 llano
  QPointF centro() const;
  // The point at (u, v) of the cell, both in [0, 1], by bilinear interpolation of the corners.
  QPointF punto(double u, double v) const;
};

struct EspecieEnParcela {
  QString especie;
  QVariant piesMayores, areaBasimetrica, vcc, diametroMedio, alturaMedia;  // Null: not measured
};

struct Parcela {
  int estadillo = 0;
  QString cla, subclase, estrato, tipo;
  int recinto = 0;   // index into Provincia::recintos
  int x = 0, y = 0;  // UTM metres
  int fccTot = 0, fccArb = 0;
  QVector<EspecieEnParcela> especies;
};

struct Provincia {
  int escala = 1;
  double lado = 0;  // grid cell side, metres
  QVector<QPointF> contorno;
  QRectF extension;  // the outline's bounds
  QVector<Especie> especies;
  QVector<EstratoDef> estratos;
  QVector<Municipio> municipios;
  QVector<Recinto> recintos;
  QVector<Parcela> parcelas;
  // Cell lookup for the rasters: index into recintos, -1 outside.
  int columnas = 0, filas = 0;
  QPointF origen;       // south-west corner of the grid
  QVector<int> celdas;  // filas x columnas, row 0 in the south
  int recintoEn(double x, double y) const;
  const Especie* especie(const QString& codigo) const;
  int altitudEn(double x, double y) const;
};

// scale multiplies the polygons and plots (1: about 15,000 polygons and 2,000 plots).
Provincia generaProvincia(int escala);

}  // namespace muestra
