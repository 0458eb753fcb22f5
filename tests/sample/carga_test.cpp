// Every result table of the sample loads through the program's own loader into its grid, with the
// filters the windows use, and the infrastructure tables serve the field search.
#include <gtest/gtest.h>

#include "core/CargaTabla.h"
#include "core/Globales.h"
#include "platform/ado/ado.h"
#include "platform/base/message_service.h"
#include "platform/controls/combo_box.h"
#include "platform/grid/TablaVXA3.h"
#include "tests/support/test_paths.h"

namespace {

// Fixture that points the global connection at the sample database and collects message texts
// instead of showing them. Its abre reads through that same global connection, so it works only
// between SetUp and TearDown.
class CargaMuestra : public testing::Test {
 protected:
  void SetUp() override {
    Globales::Reinicia();
    Globales::ConexionBD = ado::Connection::open(testpaths::programDir("41/41.mdb"));
    // The handler captures this fixture, so TearDown must put the previous one back before the
    // object goes away.
    previo_ = msg::setHandler([this](const msg::Request& r) {
      mensajes_ << r.text;
      return msg::Answer::Ok;
    });
  }
  void TearDown() override {
    msg::setHandler(previo_);
    Globales::Reinicia();
  }
  ado::Recordset abre(const QString& sql, const QVariantList& params = {}) {
    ado::Recordset rs;
    rs.open(sql, Globales::ConexionBD, params);
    return rs;
  }
  QStringList mensajes_;
  msg::Handler previo_;
};

TEST_F(CargaMuestra, EveryCodeLoadsWholeAndWithTheWindowsFilters) {
  TablaVXA3 rejilla;
  ado::Recordset codigos = abre("SELECT CodTabla, Titulo FROM NombresTablas");
  for (const auto& fila : codigos.rows()) {
    const QString codigo = fila[0].toString();
    SCOPED_TRACE(codigo.toStdString());
    // One grid serves every code, so the count below also shows that a load replaces the rows of
    // the table before it.
    ASSERT_EQ(CargaTabla(&rejilla, codigo), 0);
    EXPECT_EQ(rejilla.NumRegistros(), abre("SELECT * FROM [" + codigo + "]").recordCount());
    EXPECT_EQ(rejilla.TituloCaption(), fila[1].toString());
    // A filter field (a metadata row without a grid column) filters the table to one block.
    ado::Recordset filtros = abre(
        "SELECT NomCampo FROM NombresCampos WHERE CodTabla=? AND NumCabecera=-1 AND NomCampo IN "
        "('Especie','EspecieVXA3','EspecieVxa','Estrato','Concepto')",
        {codigo});
    if (filtros.recordCount() == 0) continue;
    const QString campo = filtros.value(0).toString();
    ado::Recordset valores = abre("SELECT DISTINCT " + campo + " FROM [" + codigo + "] ORDER BY " + campo);
    // With a single distinct value the filter could keep the whole table and prove nothing.
    ASSERT_GT(valores.recordCount(), 1);
    // The last value in ascending order avoids a Null, which Access sorts first and "=?" would
    // never match.
    const QVariant valor = valores.rows().last()[0];
    EXPECT_EQ(CargaTabla(&rejilla, codigo, "WHERE " + campo + "=?", {valor}), 0);
    EXPECT_EQ(rejilla.NumRegistros(),
              abre("SELECT * FROM [" + codigo + "] WHERE " + campo + "=?", {valor}).recordCount());
  }
  // A load can return 0 and still have shown a message; the texts collected over all tables are
  // printed on failure.
  EXPECT_TRUE(mensajes_.isEmpty()) << qPrintable(mensajes_.join('\n'));
}

TEST_F(CargaMuestra, InfrastructureTablesServeTheFieldSearchAndTheCoordinateQuery) {
  TablaVXA3 rejilla;
  ComboBox campos;
  for (const char* c : {"Viveros", "CasasForest", "BasesAereas", "PtosAgua", "AreasRecreat", "Miradores",
                        "CentrosInterp", "Refugios"}) {
    const QString codigo = QString::fromLatin1(c);
    SCOPED_TRACE(c);
    ASSERT_EQ(CargaTabla(&rejilla, codigo), 0);
    // The field list and ListaCamposTabla below both work from the grid, so the plain load has to
    // come first.
    ASSERT_EQ(RellenaCamposConsulta(&rejilla, &campos), 0);
    EXPECT_EQ(campos.count(), 4);
    const QString coord = codigo + "Coord";
    // For "Viveros" this joins Viveros to ViverosCoord on Codigo, with X and Y ahead of the grid's
    // own fields.
    QString sql = "SELECT DISTINCTROW [" + coord + "].X, [" + coord + "].Y," + ListaCamposTabla(&rejilla) +
                  " FROM " + codigo + " INNER JOIN " + coord + " ON [" + codigo + "].Codigo = [" + coord +
                  "].Codigo ";
    ASSERT_EQ(CargaTablaSQL(&rejilla, codigo, sql), 0);
    // Rows without coordinates drop out of the join.
    EXPECT_EQ(rejilla.NumRegistros(), abre("SELECT * FROM " + coord).recordCount());
    // Strictly fewer rows: each table of the sample needs at least one row without coordinates, or
    // the join would have nothing to drop.
    EXPECT_LT(rejilla.NumRegistros(), abre("SELECT * FROM " + codigo).recordCount());
  }
  EXPECT_TRUE(mensajes_.isEmpty()) << qPrintable(mensajes_.join('\n'));
}

}  // namespace
