#pragma once

#include <QString>

#include "platform/ado/ado.h"
#include "platform/maps/xgeocom.h"

// What the map canvas's tooltip says about the point under the pointer.
namespace TooltipMapa {

enum class Tema { Municipios, Recintos };

// " X = 235101, Y = 4141001 (m)": whole metres, halves to even.
QString TextoCoordenadas(double xm, double ym);
// Square metres as hectares with at most one decimal ("12,3", "12"), in the locale's separator.
QString TextoHectareas(double superficieM2);
// The number a text begins with, as the classic Val reads it (0 when none).
double Val(const QString& texto);

// The name of the feature under the pointer. Municipalities: the municipality whose whole code is
// the province code and the label's last three digits (zero-padded); polygons: POLYGON equal to the label's
// number. With no row, the label's number. Values travel as bound parameters. Throws
// RunTimeError 13 when a municipality label does not end in three digits.
QString NombreElemento(Tema tema, const xgeo::Feature& f, const ado::ConnectionPtr& conexion,
                       const QString& codigoProvincia);

// Readies the look-up for the first hover: its table is copied from the file and indexed now
// (the map's view is being made), not under the pointer. Harmless when repeated.
void Prepara(Tema tema, const ado::ConnectionPtr& conexion);

// The whole tooltip for a point (with or without a feature).
QString Texto(Tema tema, const xgeo::Feature* f, double xm, double ym, const ado::ConnectionPtr& conexion,
              const QString& codigoProvincia);

}  // namespace TooltipMapa
