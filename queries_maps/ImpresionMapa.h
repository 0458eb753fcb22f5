#pragma once

// The printed map page of the query windows: what the screen view shows, at a scale rounded to
// whole thousands, with the window's results marked in black, a frame round the printable area
// and the 110 x 34 mm title block in its bottom-right corner. One routine for the three windows;
// what differs between them comes in DatosImpresion. How a window wires it: docs/maps.md.

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>
#include <optional>

class LienzoMapa;
class QPrinter;
class claseVistas;

namespace ImpresionMapa {

// A result mark in black, in pixels of the print view (TrfXMapa / TrfYMapa of the printer view).
struct Marca {
  enum class Forma { Circulo, Caja };
  Forma forma = Forma::Circulo;
  QPointF punto;      // a circle's centre, a box's top-left corner
  double medida = 0;  // a circle's radius; a box's side, to the right and down
  double grosor = 1;  // pen width
};

struct DatosImpresion {
  // The window's title in the block: "Consulta de Parcelas", "Consulta de Recintos",
  // "Consulta otra Información".
  QString subtitulo;
  // The free text of the printer dialog (at most 60 characters).
  QString textoLibre;
  // Polygon window only: whether its layer "Teselas" is on show. Set, the page draws that layer
  // blue and shown as on screen, and takes the polygons selected on the screen view.
  std::optional<bool> teselas;
  // The window's results, asked for once the map is painted; null or empty: no marks.
  std::function<QVector<Marca>(claseVistas& impresion)> marcas;
};

// Geometry of the page for a printer (one unit of the pixel system is about a device pixel, one
// of the millimetre system a millimetre; both start at the printable area's top-left corner).
struct Pagina {
  double dpiX = 0, dpiY = 0;
  int64_t W = 0, H = 0;            // pixel system
  int64_t P8 = 0, P4 = 0, P2 = 0;  // pens of the frame, the block and its rules
  int64_t bx = 0, by = 0;          // block corner, pixel system
  double SW = 0, SH = 0;           // millimetre system
  int64_t tx = 0, ty = 0;          // block corner, millimetre system
  int64_t mm(double v) const;      // millimetres to pixels (horizontal resolution)
};
// Paper in twips, unprintable offsets in device pixels.
Pagina CalculaPagina(const QSizeF& papelTwips, const QPointF& desplazamiento, double dpiX, double dpiY);
Pagina CalculaPagina(const QPrinter& impresora);

// The fitted scale rounded to whole thousands (halves to the even thousand); 1000 below 500.
int32_t EscalaRedondeada(double escala);

// Prints the page on Impresora() from the screen view under the key `vista` of the canvas's map,
// through the printer view "Impresion". Any error ends the document, removes "Impresion" and is
// raised again (0x80040001, source and description kept); a printer view that cannot be made is
// such an error.
void Imprime(LienzoMapa& lienzo, const QString& vista, const DatosImpresion& datos);

// The print button of a query window: the printer dialog with the window's free text; when
// confirmed, the hourglass, `imprime` (the window's ImprimeMapa("Rerazer")) and the canvas
// repainted. An error is shown in the map box with the window's caption.
void PulsaImprimir(LienzoMapa& lienzo, const QString& caption, QString& TextoLibre,
                   const std::function<void()>& imprime);

}  // namespace ImpresionMapa
