/*
 * Supplies the fixed criterion lists and comparison operators behind the plot filters. Each
 * function builds its list once, on its first call, and then returns a reference to that same
 * constant list, so callers share it without copying. A coded criterion carries its own value
 * names, a numeric one a range, and a plot criterion an SQL expression. The three lists do not
 * depend on one another.
 */
#include "sample/criterios.h"

namespace muestra {

const QVector<CriterioMorfologico>& criteriosMorfologicos() {
  // A nonzero tabla goes with a filled valores, a zero tabla with an empty list and the two
  // limits, as in Exposición with 0 to 359. Inserting a name shifts the codes of those after it:
  // code 3 is Latizal under Grado de desarrollo but Latizal bajo under Clase natural de edad. One
  // name contains apostrophes, which need escaping inside an SQL literal.
  static const QVector<CriterioMorfologico> c = {
      {"Afloramientos rocosos",
       "Rocosidad",
       31,
       {"Sin afloramientos", "Menos del 10 %", "Del 10 al 25 %", "Del 25 al 50 %", "Más del 50 %"}},
      {"Clase de suelo", "ClaseSuelo", 14, {"arenoso", "franco", "arcilloso", "limoso"}},
      {"Clase natural de edad",
       "ClaseEdad",
       34,
       {"Repoblado", "Monte bravo", "Latizal bajo", "Latizal alto", "Fustal joven", "Fustal maduro"}},
      {"Distribución espacial", "DistEspacial", 56, {"Regular", "Irregular", "Por bosquetes", "Aclarada"}},
      {"Erosión", "Erosion", 13, {"Sin erosión", "Erosión laminar", "Regueros", "Cárcavas"}},
      {"Exposición (grados)", "Exposicion", 0, {}, 0, 359},
      {"Forma de masa", "FormaMasa", 39, {"Monte alto", "Monte medio", "Monte bajo", "Masa irregular"}},
      {"Grado de desarrollo de la masa", "Desarrollo", 17, {"Repoblado", "Monte bravo", "Latizal", "Fustal"}},
      {"Hojarasca (cm)", "Hojarasca", 0, {}, 0, 12},
      {"Humus (cm)", "Humus", 0, {}, 0, 20},
      {"Materia orgánica", "MateriaOrganica", 37, {"Bajo", "Medio", "Alto"}},
      {"Modelo de combustible",
       "ModCombustible",
       38,
       {"Modelo 1", "Modelo 2", "Modelo 3", "Modelo 4", "Modelo 5", "Modelo 6", "Modelo 7", "Modelo 8",
        "Modelo 9", "Modelo 10", "Modelo 11", "Modelo 12", "Modelo 13"}},
      {"Origen de la masa", "Origen", 45, {"Natural", "Repoblación", "Natural y repoblación"}},
      {"Pedregosidad", "Pedregosidad", 35, {"Sin piedras", "Pocas piedras", "Pedregoso", "Muy pedregoso"}},
      {"Penetrabilidad",
       "Penetrabilidad",
       32,
       {"Fácilmente penetrable", "Penetrable con dificultad", "Impenetrable"}},
      {"Presencia de plagas", "Plagas", 33, {"Sin daños", "Daños leves", "Daños graves"}},
      {"Propiedad del monte",
       "Propiedad",
       42,
       {"Montes de utilidad pública", "Montes públicos no catalogados", "Montes de particulares",
        "Montes vecinales en mano común", "Consorcios y convenios"}},
      {"Reacción del suelo. pH",
       "Reaccion",
       30,
       {"Ácido (pH < 5,5)", "Neutro (pH 5,5 a 7,5)", "Básico (pH > 7,5)"}},
      {"Regeneración", "Regeneracion", 36, {"Sin regeneración", "Escasa", "Normal", "Abundante"}},
      {"Tipo de suelo", "TipoSuelo", 61, {"Silíceo", "Calizo", "Yesoso", "Salino"}},
      {"Tratamiento selvícola",
       "Tratamiento",
       67,
       {"Sin tratamiento", "Clareo", "Claras", "Poda de formación", "Desbroce ('roza')",
        "Cortas de regeneración"}},
      {"Uso del suelo",
       "UsoSuelo",
       43,
       {"Monte arbolado", "Monte arbolado ralo", "Monte desarbolado", "Agrícola y prados artificiales",
        "Humedal", "Agua", "Artificial"}},
  };
  return c;
}

const QVector<CriterioParcela>& criteriosParcela() {
  // Columns are qualified with Parcela or EspecieParcela, so the expressions resolve only in a
  // query that has both tables under those names.
  static const QVector<CriterioParcela> c = {
      {"Altitud (m)", "Parcela.Altitud"},
      {"Altura media (m)", "EspecieParcela.AlturaMedia"},
      {"Diámetro medio (cm)", "EspecieParcela.DiametroMedio"},
      {"Fracción de cabida cubierta arbórea (%)", "Parcela.FccArb"},
      {"Fracción de cabida cubierta total (%)", "Parcela.FccTot"},
      {"Número de pies mayores por hectárea", "EspecieParcela.PiesMayores"},
      {"Pendiente (%)", "Parcela.Pendiente"},
      {"Volumen con corteza (m³/ha)", "EspecieParcela.VCC"},
      {"Área basimétrica (m²/ha)", "EspecieParcela.AreaBasimetrica"},
  };
  return c;
}

const QStringList& operadores() {
  // The spellings are SQL's own, <> for not equal included, so an entry can enter a condition
  // unchanged.
  static const QStringList o = {"=", ">", ">=", "<", "<=", "<>"};
  return o;
}

}  // namespace muestra
