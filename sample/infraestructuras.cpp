/*
 * Invents the point infrastructure of the province from a list of eight kinds. For each kind it
 * builds a result table with its field definitions, then places the points inside polygons that
 * are not water, adding a row to the table and, when the point keeps its coordinates, an entry to
 * the coordinate list. The point code ties the two together. One seeded generator runs through all
 * the kinds, so adding, removing or reordering kinds or draws changes the points that come after.
 */
#include "sample/infraestructuras.h"

#include <cmath>

#include "sample/azar.h"

namespace muestra {
namespace {

// Titles, prefixes and number headings are UTF-8 text with accents, hence the fromUtf8 calls
// below. A kind that leaves out decimales gets whole numbers.
struct Clase {
  const char* codigo;
  const char* titulo;
  const char* prefijo;  // of the names
  int cantidad;
  QStringList tipos;
  const char* campoNumero;
  const char* tituloNumero;
  int minimo, maximo;
  int decimales = 0;  // of the numeric field
};

}  // namespace

QVector<TablaInfraestructura> infraestructuras(const Provincia& p) {
  // The order matters: the position, counted from 1, gives both the title number (501 for the
  // first kind) and the thousands of the point codes.
  const QVector<Clase> clases = {
      {"Viveros",
       "VIVEROS FORESTALES",
       "Vivero",
       6,
       {"Público", "Privado"},
       "Superficie",
       "Superficie (ha)",
       1,
       40,
       1},
      {"CasasForest",
       "CASAS FORESTALES",
       "Casa forestal",
       25,
       {"Buen estado", "Regular", "En ruina"},
       "Habitaciones",
       "Habitaciones",
       1,
       12},
      {"BasesAereas",
       "BASES DE MEDIOS AÉREOS",
       "Base",
       4,
       {"Helicópteros", "Aviones anfibios"},
       "Pista",
       "Longitud de pista (m)",
       0,
       1800},
      {"PtosAgua",
       "PUNTOS DE AGUA",
       "Punto de agua",
       120,
       {"Balsa", "Depósito", "Embalse", "Hidrante"},
       "Capacidad",
       "Capacidad (m³)",
       20,
       90000},
      {"AreasRecreat",
       "ÁREAS RECREATIVAS",
       "Área recreativa",
       30,
       {"Merendero", "Zona de acampada", "Área de juegos"},
       "Plazas",
       "Plazas",
       10,
       400},
      {"Miradores",
       "MIRADORES",
       "Mirador",
       18,
       {"Con aparcamiento", "Sin aparcamiento"},
       "Altitud",
       "Altitud (m)",
       50,
       900},
      {"CentrosInterp",
       "CENTROS DE INTERPRETACIÓN",
       "Centro de interpretación",
       7,
       {"Parque natural", "Paraje natural"},
       "Visitantes",
       "Visitantes al año",
       800,
       60000},
      {"Refugios", "CASAS REFUGIO", "Refugio", 9, {"Libre", "Guardado"}, "Plazas", "Plazas", 4, 30},
  };
  const QStringList parajes = {"los Alcornocales", "la Dehesa Boyal",     "el Pinar",
                               "la Ermita",        "el Castañar",         "los Madroñales",
                               "la Sierra Chica",  "el Arroyo Hondo",     "l'Almona",
                               "las Navas",        "el Cerro del Hierro", "la Fuente Santa"};
  QVector<TablaInfraestructura> resultado;
  Azar azar(4103);
  int numero = 0;
  for (const Clase& c : clases) {
    ++numero;
    TablaInfraestructura t;
    t.tabla.codigo = c.codigo;
    t.tabla.titulo =
        QStringLiteral("5%1. %2").arg(numero, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(c.titulo));
    // X and Y lead the grid (hidden after a search); the name is the third column.
    t.tabla.campos = {
        {"X", "DOUBLE", "X", 1, 900, 7, "0"},
        {"Y", "DOUBLE", "Y", 2, 900, 7, "0"},
        {"Nombre", "TEXT(100)", "Nombre", 3, 3600, 0, {}},
        {"Municipio", "TEXT(100)", "Municipio", 4, 2600, 0, {}},
        {"Tipo", "TEXT(50)", "Tipo", 5, 1800, 0, {}},
        {c.campoNumero, "DOUBLE", QString::fromUtf8(c.tituloNumero), 6, 1500, 7,
         c.decimales > 0 ? "#,##0.0" : "#,##0"},
        // The numeric search compares the raw field: a field without a grid column of the same heading.
        {c.campoNumero, "DOUBLE", QString::fromUtf8(c.tituloNumero), -1, QVariant(), 7, {}, true},
        {"Codigo", "LONG", "Código", 7, 800, 7, "0"},
    };
    t.camposTexto = {"Nombre", "Municipio", "Tipo"};
    t.camposNumero = {c.campoNumero};
    for (int i = 0; i < c.cantidad; ++i) {
      int k = -1;
      // Draws again until the polygon is not water, so the province needs at least one polygon of
      // another use for the loop to end.
      while (k < 0 || p.recintos[k].uso == UsoAgua)
        k = azar.entero(0, static_cast<int>(p.recintos.size()) - 1);
      const Recinto& r = p.recintos[k];
      // Staying between 0.3 and 0.7 keeps the point near the middle of the cell, so rounding to
      // whole metres does not carry it over an edge into another municipality.
      const QPointF q = r.punto(azar.entre(0.3, 0.7), azar.entre(0.3, 0.7));
      const double x = std::round(q.x()), y = std::round(q.y());
      // Each kind starts at another place name, and a number is added once the twelve names run
      // out: in the fourth kind i = 0 takes place 4, "el Castañar", and i = 12 takes it again with
      // " 2".
      const QString nombre =
          QStringLiteral("%1 de %2")
              .arg(QString::fromUtf8(c.prefijo), parajes[(i + numero) % parajes.size()]) +
          (i >= parajes.size() ? QStringLiteral(" %1").arg(i / parajes.size() + 1) : QString());
      // Unique as long as no kind has more than 1000 points: the 120th point of the fourth kind is
      // 4120.
      const int codigo = numero * 1000 + i + 1;
      // Rounds to the decimals of the field: with one decimal 12.34 becomes 123 / 10 = 12.3; with
      // none the scale is 1.
      const double escala = std::pow(10.0, c.decimales);
      const double cantidad = std::round(azar.entre(c.minimo, c.maximo) * escala) / escala;
      // The last point of each kind and one in twenty have no coordinates: listed, but not drawn.
      const bool sinCoordenadas = i % 20 == 19 || i == c.cantidad - 1;
      t.tabla.filas.append({sinCoordenadas ? QVariant() : QVariant(x),
                            sinCoordenadas ? QVariant() : QVariant(y), nombre,
                            p.municipios[r.municipio].nombre, c.tipos[i % c.tipos.size()], cantidad, codigo});
      if (!sinCoordenadas) t.coordenadas.append({codigo, x, y});
    }
    resultado.append(t);
  }
  return resultado;
}

}  // namespace muestra
