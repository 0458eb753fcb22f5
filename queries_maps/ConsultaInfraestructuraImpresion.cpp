#include <cmath>

#include "platform/grid/TablaVXA3.h"
#include "queries_maps/ConsultaInfraestructura.h"
#include "queries_maps/ImpresionMapa.h"
#include "queries_maps/LienzoMapa.h"
#include "queries_maps/claseVistas.h"

// The page of the screen view: a 4-pixel box per row with coordinates and the picked row's 10-pixel
// box, in black, on the print view; the grid's current cell goes back to the picked row, column 0.
void ConsultaInfraestructura::ImprimeMapa() {
  using ImpresionMapa::Marca;
  ImpresionMapa::Imprime(
      *Ventana(), QStringLiteral("Rerazer"),
      {QStringLiteral("Consulta otra Información"), TextoLibre, std::nullopt, [this](claseVistas& v) {
         QVector<Marca> marcas;
         TablaVXA3* g = grdDatos();
         for (int f = 1; f < g->filas(); ++f)
           if (const std::optional<QPointF> p = Punto(f))
             marcas.append(
                 {Marca::Forma::Caja, {v.Vista->TrfXMapa(p->x()), v.Vista->TrfYMapa(p->y())}, 4, 30});
         const int r = g->FilaSeleccionada();
         if (const std::optional<QPointF> p = Punto(r))
           marcas.append({Marca::Forma::Caja,
                          {std::round(v.Vista->TrfXMapa(p->x())), std::round(v.Vista->TrfYMapa(p->y()))},
                          10,
                          60});
         g->setColActual(0);
         g->setFilaActual(r);
         return marcas;
       }});
}
