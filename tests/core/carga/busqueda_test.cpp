// The field search rules shared by the infrastructure windows, over the small test province
// (T120: X, Y, Código as a grid column only, Nombre de la base).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "core/BusquedaCampo.h"
#include "core/CargaTabla.h"
#include "core/Globales.h"
#include "platform/grid/TablaVXA3.h"
#include "platform/grid/cColumna.h"
#include "tests/platform/grid/provincia_prueba.h"
#include "tests/support/test_paths.h"

namespace {

// Globales is process-wide, so it is reset before and after a test to keep one case's separators
// or connection out of the next. The grid is loaded with T120 up front because Construye and
// Columna look the heading up among the columns of a loaded grid.
class Busqueda : public ::testing::Test {
 protected:
  void SetUp() override {
    Globales::Reinicia();
    Globales::SeparadorDecimal = QStringLiteral(",");
    Globales::SeparadorMiles = QStringLiteral(".");
    Globales::ConexionBD = ado::Connection::open(prueba::creaProvincia(dir_.path()));
    ASSERT_EQ(CargaTabla(&rejilla_, QStringLiteral("T120")), 0);
  }
  void TearDown() override { Globales::Reinicia(); }

  QTemporaryDir dir_;
  TablaVXA3 rejilla_;
};

// What goes into Construye, then what must come out. When fallo is not Ninguno the condition is
// expected empty and ligado is not read, which is why those cases give it as {}.
struct Caso {
  const char* nombre;
  const char* cabecera;
  int tipo;
  const char* operador;
  const char* valor;
  BusquedaCampo::Fallo fallo;
  const char* condicion;
  QVariant ligado;
};

class Construccion : public Busqueda, public ::testing::WithParamInterface<Caso> {};

TEST_P(Construccion, BindsTheValueAndTakesOnlyAnOfferedOperator) {
  const Caso& c = GetParam();
  // The operator becomes part of the SQL text and cannot be bound like the value, so it has to
  // match an entry of this list. "= 1 OR 1" matches none and gives Fallo::Operador with no
  // condition.
  const QStringList ofrecidos = {"=", ">", ">=", "<", "<=", "<>"};
  const BusquedaCampo::Filtro f =
      BusquedaCampo::Construye(&rejilla_, QString::fromUtf8(c.cabecera), c.tipo,
                               QString::fromUtf8(c.operador), QString::fromUtf8(c.valor), ofrecidos);
  EXPECT_EQ(f.fallo, c.fallo);
  EXPECT_EQ(f.condicion, QString::fromUtf8(c.condicion));
  if (c.fallo == BusquedaCampo::Fallo::Ninguno) {
    ASSERT_EQ(f.valores.size(), 1);
    EXPECT_EQ(f.valores[0], c.ligado);
    // QVariant compares numbers across types, so an int 7 would equal the double 7.0. Checking the
    // type as well makes sure "7" is bound as a double.
    EXPECT_EQ(f.valores[0].typeId(), c.ligado.typeId());
  } else {
    EXPECT_TRUE(f.valores.isEmpty());
  }
}

using F = BusquedaCampo::Fallo;
// The number cases rest on the separators put in SetUp: " 1.234,5 " loses its blanks and its
// thousands point and is bound as 1234.5, while "12,5,1" has a second decimal comma and fails as a
// value. The lambda names the cases, so nombre must be unique and hold just letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, Construccion,
    ::testing::Values(
        Caso{"TextoConApostrofe", "Nombre de la base", 0, "=", "Base de l'Almona", F::Ninguno,
             "WHERE [Nombre] = ?", QVariant(QStringLiteral("Base de l'Almona"))},
        Caso{"NumeroConComaDecimal", "Código", 1, ">=", "12,5", F::Ninguno, "WHERE [Codigo] >= ?",
             QVariant(12.5)},
        Caso{"NumeroConMilesYBlancos", "Código", 1, "<", " 1.234,5 ", F::Ninguno, "WHERE [Codigo] < ?",
             QVariant(1234.5)},
        // The heading is only a grid column (no NumCabecera -1 row): the field is found all the same.
        Caso{"NumeroSinFilaDeFiltro", "Código", 1, "=", "7", F::Ninguno, "WHERE [Codigo] = ?", QVariant(7.0)},
        Caso{"NoEsNumero", "Código", 1, "=", "siete", F::Valor, "", {}},
        Caso{"DosSeparadoresDecimales", "Código", 1, "=", "12,5,1", F::Valor, "", {}},
        Caso{"TextoVacio", "Nombre de la base", 0, "=", "", F::Valor, "", {}},
        Caso{"OperadorEscrito", "Código", 1, "= 1 OR 1", "7", F::Operador, "", {}},
        Caso{"SinOperador", "Código", 1, "", "7", F::Operador, "", {}},
        Caso{"CabeceraDesconocida", "Nada", 0, "=", "x", F::Campo, "", {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Busqueda, PrefersTheFilterRowOfANumberAndQualifiesTheField) {
  // A table whose number field has both a grid column and a NumCabecera -1 row.
  prueba::ejecuta(dir_.path() + "/41.mdb",
                  "INSERT INTO NombresCampos VALUES ('T120', -1, 'Codigo', NULL, 'Código', 7, NULL, 0);");
  // The row was written through the file's path, not through the open connection, so the database
  // is opened again before the grid is reloaded.
  Globales::ConexionBD = ado::Connection::open(dir_.path() + "/41.mdb");
  ASSERT_EQ(CargaTabla(&rejilla_, QStringLiteral("T120")), 0);
  const cColumna* c = BusquedaCampo::Columna(&rejilla_, QStringLiteral("Código"), BusquedaCampo::kNumero);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->NumCabecera, -1);
  // The last argument puts the table before the field. Left out, as in the cases above, the
  // condition names the field alone: [Codigo].
  const auto f = BusquedaCampo::Construye(&rejilla_, QStringLiteral("Código"), 1, "<>", "8", {"<>"},
                                          QStringLiteral("T120"));
  EXPECT_EQ(f.condicion, "WHERE [T120].[Codigo] <> ?");
  // The condition loads: the bound value selects the rows.
  ASSERT_EQ(CargaTabla(&rejilla_, QStringLiteral("T120"), f.condicion, f.valores), 0);
  // T120 has three rows, and the one with code 8 drops out.
  EXPECT_EQ(rejilla_.NumRegistros(), 2);
}

TEST_F(Busqueda, OffersTwoOperatorsForATextAndTheComparisonTableForANumber) {
  EXPECT_EQ(BusquedaCampo::Operadores(BusquedaCampo::kTexto), QStringList({"=", "<>"}));
  // The text operators are checked before the auxiliary database is opened, so that half of the
  // test runs even where the file is missing and the rest is skipped.
  const QString auxiliar = testpaths::programDir("Auxiliar.mdb");
  if (!QFileInfo(auxiliar).isFile()) GTEST_SKIP() << "no sample Auxiliar.mdb";
  Globales::ConexionAuxiliar = ado::Connection::open(auxiliar);
  EXPECT_EQ(BusquedaCampo::Operadores(BusquedaCampo::kNumero),
            QStringList({"=", ">", ">=", "<", "<=", "<>"}));
}

TEST_F(Busqueda, TableNamesIgnoreLetterCase) {
  EXPECT_TRUE(BusquedaCampo::ExisteTabla(QStringLiteral("t120")));
  EXPECT_FALSE(BusquedaCampo::ExisteTabla(QStringLiteral("T121")));
  EXPECT_EQ(CargaTabla(&rejilla_, QStringLiteral("t120")), 0);
  EXPECT_EQ(rejilla_.NumRegistros(), 3);
}

}  // namespace
