/*
 * Runs a table of plot-query choices through ConstruyeCondicion and checks both the parameterised
 * SQL condition and the sentence that describes the same query. Small builder functions fill a
 * Criterios, and each Caso pairs one with its expected outcome. The single TEST_P body resolves it
 * against the fixed lists from listas(). Accepted cases compare the condition text, its bound
 * values and the output of DescribeConsulta, while refused ones compare the Fallo and need a
 * message. The fixture sets the global decimal separator around each case, since reading typed
 * numbers depends on it.
 */
#include <gtest/gtest.h>

#include "core/Globales.h"
#include "queries_maps/CriteriosParcelas.h"

using namespace CriteriosParcelas;

namespace {

Listas listas() {
  Listas l;
  l.especiesCientifico = {{"Quercus ilex", "045"}, {"Populus x canadensis 'I-214'", "059"}};
  l.especiesVulgar = {{"Encina", "045"}, {"Chopo 'I-214'", "059"}};
  l.criterios = {{"Altitud (m)", "Parcela.Altitud"}, {"Volumen con corteza (m³/ha)", "EspecieParcela.VCC"}};
  // The comparison is written into the SQL text itself instead of being bound as a value, so only
  // these exact strings may pass: "> 0 OR 1 =" is refused as Comparacion1.
  l.comparaciones = {"=", ">", ">=", "<", "<=", "<>"};
  // Each entry gives a column and the key of its code table in codigos. Key "0" has no table
  // there, so Exposición is only used with typed numbers.
  l.criteriosMorf = {{"Clase de suelo", {"Parcela.ClaseSuelo", "14"}},
                     {"Exposición (grados)", {"Parcela.Exposicion", "0"}},
                     {"Uso del suelo", {"Parcela.UsoSuelo", "43"}}};
  // Codes mean something only within their own table: "arenoso" under 14 and "Monte arbolado"
  // under 43 both give "1".
  l.codigos = {{"14", {{"arenoso", "1"}, {"franco", "2"}}}, {"43", {{"Monte arbolado", "1"}}}};
  return l;
}

struct Caso {
  const char* nombre;
  Criterios criterios;
  const char* condicion;
  QVariantList valores;
  const char* descripcion;  // nullptr: refused
  // Accepted cases omit this last member and get Ninguno; refused ones must name the failure they
  // expect.
  Fallo fallo = Fallo::Ninguno;
};

// With numerica false, valor is a label to look up in the criterion's code table; with true it is
// read as a number. The wrong pairing is refused: "norte" as a number gives NumeroMorf, and "1"
// for the coded Clase de suelo gives ValorMorf.
Criterios morf(const char* criterio, const char* comparacion, const char* valor, bool numerica) {
  Criterios c;
  c.criterioMorf = QString::fromUtf8(criterio);
  c.comparacion2 = comparacion;
  c.valorMorf = QString::fromUtf8(valor);
  c.morfNumerica = numerica;
  return c;
}

Criterios criterio(const char* nombre, const char* comparacion, const char* valor) {
  Criterios c;
  c.criterio = QString::fromUtf8(nombre);
  c.comparacion1 = comparacion;
  c.valor = valor;
  return c;
}

// The flag picks which species list is searched, with no fallback to the other: "Quercus ilex"
// with cientifico false fails as Especie.
Criterios especie(const char* nombre, bool cientifico = true) {
  Criterios c;
  c.especie = QString::fromUtf8(nombre);
  c.cientifico = cientifico;
  return c;
}

// Fills all three parts at once to fix their order and the AND between them. The bound values
// become "045", 500.0 and "1", the last being the code of "arenoso".
Criterios tres() {
  Criterios c = morf("Clase de suelo", "=", "arenoso", false);
  c.especie = "Quercus ilex";
  c.criterio = "Altitud (m)";
  c.comparacion1 = ">";
  c.valor = "500";
  return c;
}

Criterios conBlancos() {
  // What the clearing leaves: every combo at a single blank.
  Criterios c;
  // A single blank must count as no choice, not as an unknown name to refuse. The typed valor is
  // no combo and keeps its default.
  c.especie = c.criterio = c.comparacion1 = c.criterioMorf = c.comparacion2 = c.valorMorf = " ";
  return c;
}

// Expected whenever no part takes effect, including half-filled ones such as "Altitud (m)" with
// ">" and no value.
const char* kTodas = "PARCELAS con ESPECIE = TODAS";

class Condiciones : public ::testing::TestWithParam<Caso> {
 protected:
  // With the comma set, "12,5" is bound as 12.5 while the sentence keeps the text as typed. The
  // separator is shared program state, so it is set before each case and reset after it.
  void SetUp() override { Globales::SeparadorDecimal = ","; }
  void TearDown() override { Globales::Reinicia(); }
};

TEST_P(Condiciones, SentenceAndConditionAgree) {
  const Caso& c = GetParam();
  const Listas l = listas();
  const Resultado r = ConstruyeCondicion(c.criterios, l);
  EXPECT_EQ(r.fallo, c.fallo);
  // Refused cases end here, so their condicion, valores and descripcion entries are never
  // compared.
  if (c.fallo != Fallo::Ninguno) {
    EXPECT_TRUE(r.condicion.vacia());
    EXPECT_FALSE(r.mensaje.isEmpty());
    return;
  }
  EXPECT_EQ(r.condicion.texto, QString::fromUtf8(c.condicion));
  // Values must follow the order of the ? marks, since nothing else ties a value to its column.
  EXPECT_EQ(r.condicion.valores, c.valores);
  EXPECT_EQ(DescribeConsulta(c.criterios, l), QString::fromUtf8(c.descripcion));
  // No user text ever reaches the SQL.
  for (const QString& v : {c.criterios.especie, c.criterios.valor, c.criterios.valorMorf})
    if (v.trimmed().size() > 1) {
      // Texts of one character or only blanks are skipped because they could match by chance: a
      // blank occurs in nearly every condition.
      EXPECT_FALSE(r.condicion.texto.contains(v)) << v.toStdString();
    }
}

// The lambda at the end turns nombre into the test name, so each must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Parcelas, Condiciones,
    ::testing::Values(
        Caso{"NoCriterion", {}, "", {}, kTodas}, Caso{"ClearedCombos", conBlancos(), "", {}, kTodas},
        Caso{"SpeciesAlone",
             especie("Quercus ilex"),
             "(especieparcela.especie=?)",
             {"045"},
             "PARCELAS con ESPECIE = Quercus ilex"},
        Caso{"SpeciesCriterionAndCodedValue",
             tres(),
             "(especieparcela.especie=? AND Parcela.Altitud > ? AND Parcela.ClaseSuelo = ?)",
             {"045", 500.0, "1"},
             "PARCELAS con ESPECIE = Quercus ilex y Altitud (m) > 500 y Clase de suelo = arenoso"},
        Caso{"CriterionWithoutValue", criterio("Altitud (m)", ">", ""), "", {}, kTodas},
        Caso{"BlankComparisonLeftOutOfBoth", criterio("Altitud (m)", " ", "500"), "", {}, kTodas},
        Caso{"DecimalCommaOfTheUser",
             criterio("Volumen con corteza (m³/ha)", "<=", "12,5"),
             "(EspecieParcela.VCC <= ?)",
             {12.5},
             "PARCELAS con ESPECIE = TODAS y Volumen con corteza (m³/ha) <= 12,5"},
        Caso{"NumericMorphologicalEmptyLeftOutOfBoth",
             morf("Exposición (grados)", ">=", "", true),
             "",
             {},
             kTodas},
        Caso{"NumericMorphologicalAtAPositionWithoutFixedTable",
             morf("Exposición (grados)", ">=", "90", true),
             "(Parcela.Exposicion >= ?)",
             {90.0},
             "PARCELAS con ESPECIE = TODAS y Exposición (grados) >= 90"},
        Caso{"CodeTableFromTheCriterionRow",
             morf("Uso del suelo", "<>", "Monte arbolado", false),
             "(Parcela.UsoSuelo <> ?)",
             {"1"},
             "PARCELAS con ESPECIE = TODAS y Uso del suelo <> Monte arbolado"},
        Caso{"CommonNameWithApostrophes",
             especie("Chopo 'I-214'", false),
             "(especieparcela.especie=?)",
             {"059"},
             "PARCELAS con ESPECIE = Chopo 'I-214'"},
        Caso{"ScientificNameWithApostrophes",
             especie("Populus x canadensis 'I-214'"),
             "(especieparcela.especie=?)",
             {"059"},
             "PARCELAS con ESPECIE = Populus x canadensis 'I-214'"},
        Caso{"LabelMissingFromItsCodeTable",
             morf("Clase de suelo", "=", "limoso", false),
             "",
             {},
             nullptr,
             Fallo::ValorMorf},
        Caso{"ScientificNameUnderCommonNames",
             especie("Quercus ilex", false),
             "",
             {},
             nullptr,
             Fallo::Especie},
        Caso{"QuoteInATypedName", especie("x' OR '1'='1"), "", {}, nullptr, Fallo::Especie},
        Caso{"ValueNotANumber", criterio("Altitud (m)", "=", "500 OR 1=1"), "", {}, nullptr, Fallo::Valor},
        Caso{"PastedComparison",
             criterio("Altitud (m)", "> 0 OR 1 =", "1"),
             "",
             {},
             nullptr,
             Fallo::Comparacion1},
        Caso{"UnknownCriterion", criterio("Altura", "=", "1"), "", {}, nullptr, Fallo::Criterio},
        Caso{"UnknownMorphologicalCriterion",
             morf("Textura", "=", "franco", false),
             "",
             {},
             nullptr,
             Fallo::CriterioMorf},
        Caso{"NumericMorphologicalNotANumber",
             morf("Exposición (grados)", "=", "norte", true),
             "",
             {},
             nullptr,
             Fallo::NumeroMorf},
        Caso{"CodedCriterionWithTheNumberBox",
             morf("Clase de suelo", "=", "1", true),
             "",
             {},
             nullptr,
             Fallo::ValorMorf}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
