#pragma once

// Media of the program folder and of the data tree: the animation clips (uncompressed 8-bit AVI,
// which the animation control plays), pictures, PDF documents and HTML pages.

#include <QImage>
#include <QString>
#include <QVector>
#include <functional>

#include "sample/geografia.h"

namespace muestra {

// Writes an uncompressed, palettised AVI of the frames (all of one size), fps frames a second.
void escribeAvi(const QString& ruta, const QVector<QImage>& fotogramas, int fps);
void escribeAnimaciones(const QString& carpetaPrograma);

// A one-page PDF with a heading, a subtitle and the province outline; the creation date is fixed.
void escribePdf(const QString& ruta, const QString& encabezado, const QString& subtitulo, const Provincia& p);
// The thematic maps "mapaNNN.pdf" the windows open.
void escribeMapasPdf(const QString& carpetaPdf, const Provincia& p);
// Map numbers and titles of the thematic maps.
const QVector<std::pair<int, QString>>& mapasTematicos();

void escribeImagenes(const QString& carpetaDatos, const Provincia& p);
void escribePaginas(const QString& carpetaDatos, const Provincia& p);

}  // namespace muestra
