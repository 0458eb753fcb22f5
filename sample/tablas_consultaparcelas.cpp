/*
 * Adds a species and three plot records to a database, anchored on the first neighbouring pair of
 * plots that share a number and lack species "058".
 */
#include "sample/tablas_consultaparcelas.h"

namespace muestra {

void escribeParcelasConsulta(BaseDatos& bd, const Provincia& p) {
  bd.inserta("DescEspecie", {{kEspecieApostrofo, "Populus x canadensis 'I-214'", "Chopo 'I-214'"}});
  // The first plot number measured twice whose records lack the hybrid poplar "058".
  for (int i = 0; i + 1 < p.parcelas.size(); ++i) {
    const Parcela& a = p.parcelas[i];
    const Parcela& b = p.parcelas[i + 1];
    // Just neighbours are compared, so records of one number must stand next to each other in
    // p.parcelas.
    if (a.estadillo != b.estadillo) continue;
    const auto tiene = [](const Parcela& pc, const QString& e) {
      for (const EspecieEnParcela& x : pc.especies)
        if (x.especie == e) return true;
      return false;
    };
    if (tiene(a, "058") || tiene(b, "058")) continue;
    const QVariant nulo;
    bd.inserta(
        "EspecieParcela",
        {{a.estadillo, a.cla, a.subclase, kEspecieApostrofo, kPiesMayoresUnicos, 4.5, 20.5, 18.5, 9.5},
         {a.estadillo, a.cla, a.subclase, "058", kPiesMayoresUnicos, 2.5, nulo, 16.0, nulo},
         {b.estadillo, b.cla, b.subclase, kEspecieApostrofo, kPiesMayoresUnicos, 3.5, 15.0, 17.5, 9.0}});
    // Stopping at the first pair keeps these records on one plot number.
    return;
  }
}

}  // namespace muestra
