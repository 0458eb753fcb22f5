/*
 * Fills a FlexGrid from queries and checks the texts, headings and widths that LlenaRejilla gives
 * the cells. The result depends on more than the data: the field's name and type, words in the
 * query text, the active child window and the formatting arguments all choose the rule. The
 * fixture therefore builds one table, Poligon, with columns that trigger different rules, and
 * stands in for the active window through a provider. The tests run a query through llena and read
 * the grid back.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QTableView>
#include <QTemporaryDir>

#include "core/Globales.h"
#include "core/LlenaRejilla.h"
#include "core/Validacion.h"
#include "platform/flexgrid/FlexGrid.h"
#include "tests/platform/grid/provincia_prueba.h"

namespace {

class LlenaRejillaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    Globales::Reinicia();
    Globales::SeparadorDecimal = ",";
    Globales::SeparadorMiles = ".";
    ruta_ = prueba::creaProvincia(dir_.path());
    // The second row mixes Nulls, a zero Boolean, a non-numeric text and a CD below 70, so that
    // the same columns also show their other outcome.
    prueba::ejecuta(ruta_,
                    "CREATE TABLE Poligon (Orden LONG, Nombre TEXT(50), Superficie DOUBLE, FccTotal LONG,"
                    " Activa BIT, CD LONG, Cant DOUBLE, [C D] TEXT(10), Todas LONG, [@Oculta] TEXT(5),"
                    " [1] DOUBLE, [2] LONG, [3] LONG, [<>] LONG);"
                    "INSERT INTO Poligon VALUES (1, 'Recinto ABCDEFGHIJ', 1234.5, 2048, 1, 70, 12.5, '05', 9,"
                    " 'x', 3.25, 4, 5, 6);"
                    "INSERT INTO Poligon VALUES (2, NULL, NULL, NULL, 0, 45, NULL, 'abc', 9, 'y', NULL, 7, 8,"
                    " NULL);");
    Globales::ConexionBD = ado::Connection::open(ruta_);
    // The provider reads hijo_ at the time of the call, so a test changes the active window just
    // by assigning the member. An empty optional stands for no active window.
    anterior_ = setProveedorHijoActivo([this] { return hijo_; });
    ventana_.resize(900, 500);
    rejilla_ = new FlexGrid(&ventana_);
    rejilla_->resize(600, 300);
    ventana_.show();
  }
  void TearDown() override {
    // The provider captures this, so the earlier one goes back before the fixture is destroyed.
    setProveedorHijoActivo(anterior_);
    Globales::Reinicia();
    QLocale::setDefault(QLocale::c());
  }

  // Opens a new recordset for each fill, because filling reads it through to the end, as the check
  // on eof confirms.
  void llena(const QString& sql, int16_t cod = 0, bool formatea = false, int16_t porTipo = 0) {
    ado::Recordset rs;
    rs.open(sql, Globales::ConexionBD);
    LlenaRejilla(rs, rejilla_, cod, formatea, porTipo);
    EXPECT_TRUE(rs.eof());
  }
  QStringList fila(int r) const {
    QStringList l;
    for (int c = 0; c < rejilla_->Cols(); ++c) l << rejilla_->TextMatrix(r, c);
    return l;
  }

  QTemporaryDir dir_;
  QString ruta_;
  QWidget ventana_;
  FlexGrid* rejilla_ = nullptr;
  std::optional<QString> hijo_ = QStringLiteral("ConsultaRecintos");
  ProveedorHijoActivo anterior_;
};

TEST_F(LlenaRejillaTest, PolygonSearchShowsFormattedTextsAndNullMarks) {
  llena(
      "SELECT Nombre, Superficie, FccTotal, Activa, Cant, [C D], Todas, [@Oculta] FROM Poligon ORDER BY "
      "Orden");
  EXPECT_EQ(rejilla_->Rows(), 3);
  EXPECT_EQ(fila(0),
            QStringList({"Nombre", "Superficie", "FccTotal", "Activa", "Cant", "C D", "Todas", "@Oculta"}));
  // The text '05' holds a number and shows as "5", while 'abc' in the next row stays as it is.
  // "Todas" and "@Oculta" have values in the table, but their cells are left blank and their
  // columns get width 0.
  EXPECT_EQ(fila(1), QStringList({"Recinto ABCDEFGHIJ", "1.234,50", "2.048", "Si", "12,50", "5", "", ""}));
  EXPECT_EQ(fila(2), QStringList({"", "-", "-", "No", "-", "abc", "", ""}));
  EXPECT_TRUE(rejilla_->Redraw());
  EXPECT_EQ(rejilla_->Row(), 2);

  // Widths: the longest text or the heading; "Superficie" follows its heading; hidden columns.
  const QWidget* v = &ventana_;
  EXPECT_EQ(rejilla_->ColWidth(0), AnchoTexto(rejilla_->font(), v, "Recinto ABCDEFGHIJ"));
  // The heading has ten characters and the longest value, "1.234,50", has eight, so the heading
  // sets the width.
  EXPECT_EQ(rejilla_->ColWidth(1), AnchoTexto(rejilla_->font(), v, "Superficie"));
  EXPECT_EQ(rejilla_->ColWidth(6), 0);
  EXPECT_EQ(rejilla_->ColWidth(7), 0);
  EXPECT_TRUE(rejilla_->vista()->isColumnHidden(6));

  // A Null text shows a blank when the query names one of the look-up tables.
  llena("SELECT Nombre FROM Poligon ORDER BY Orden /* descespecie */");
  // The table name stands inside an SQL comment, which the database ignores, so the rule works on
  // the text of the query.
  EXPECT_EQ(rejilla_->TextMatrix(2, 0), " ");
  hijo_.reset();
  llena("SELECT Superficie FROM Poligon ORDER BY Orden");
  // With no active window a Null number shows a blank instead of the dash seen above. Under
  // "Ambitotecnico" it shows "0,00".
  EXPECT_EQ(rejilla_->TextMatrix(2, 0), " ");
  hijo_ = QStringLiteral("Ambitotecnico");
  llena("SELECT FccTotal FROM Poligon ORDER BY Orden");
  EXPECT_EQ(rejilla_->TextMatrix(2, 0), "0,00");
}

TEST_F(LlenaRejillaTest, NumberRulesWhenFormattingByType) {
  // The window and the query text decide together: CANT_P_MA turns 12.5 into "13" under
  // ConsultaRecintos, but under ExistenciasCubiertaArborea that needs "T201" in the query, or else
  // "12,50" appears. porTipo matters too: FccTotal shows "2.048" with -1 and "2048" when porTipo
  // is 1, its own zero-based column.
  struct Caso {
    const char* sql;
    int16_t porTipo;
    const char* hijo;
    QStringList fila1;
  } casos[] = {
      {"SELECT Superficie, FccTotal, CD FROM Poligon ORDER BY Orden",
       -1,
       "ConsultaRecintos",
       {"1.234,50", "2.048", "70 y sup"}},
      {"SELECT Cant AS CANT_P_MA, Superficie FROM Poligon ORDER BY Orden",
       -1,
       "ConsultaRecintos",
       {"13", "1.234,50"}},
      {"SELECT Cant AS CANT_P_MA FROM Poligon /* T201 */ ORDER BY Orden",
       -1,
       "ExistenciasCubiertaArborea",
       {"13"}},
      {"SELECT Cant AS CANT_P_MA FROM Poligon ORDER BY Orden", -1, "ExistenciasCubiertaArborea", {"12,50"}},
      {"SELECT Superficie, FccTotal, Cant FROM Poligon ORDER BY Orden",
       1,
       "ConsultaRecintos",
       {"1.234,50", "2048", "12,50"}},
      {"SELECT FccTotal, Activa FROM Poligon ORDER BY Orden", 5, "Ambitotecnico", {"2.048,00", "-1,00"}},
  };
  for (const auto& c : casos) {
    hijo_ = QString::fromLatin1(c.hijo);
    llena(QString::fromLatin1(c.sql), 0, true, c.porTipo);
    EXPECT_EQ(fila(1), c.fila1) << c.sql;
  }
  llena("SELECT CD FROM Poligon ORDER BY Orden", 0, true, -1);
  // The first row's 70 reads "70 y sup", but 45 keeps its plain number, so the suffix depends on
  // the value and not just on the column.
  EXPECT_EQ(rejilla_->TextMatrix(2, 0), "45");
}

TEST_F(LlenaRejillaTest, CodeListHeadingsAndHiddenTotals) {
  // Code 31 selects the list in which the field names are looked up as codes: [1] becomes "Pinus
  // pinea" and [<>] becomes " Sin datos", with its leading blank.
  llena("SELECT Nombre, [1], [2], [3], [<>], Todas FROM Poligon ORDER BY Orden", 31);
  // A code without its row in the list keeps its field name.
  EXPECT_EQ(fila(0), QStringList({"Nombre", "Pinus pinea", "Quercus ilex", "3", " Sin datos", "Todas"}));
  EXPECT_EQ(rejilla_->ColWidth(5), 0);
  EXPECT_EQ(fila(1).mid(1, 4), QStringList({"3,25", "4", "5", "6"}));
}

TEST_F(LlenaRejillaTest, EmptyWideEqualAndManyRows) {
  llena("SELECT Nombre, Superficie FROM Poligon WHERE Orden > 5");
  // An empty result still leaves the heading row, and the headings alone set the widths.
  EXPECT_EQ(rejilla_->Rows(), 1);
  EXPECT_EQ(rejilla_->ColWidth(0), AnchoTexto(rejilla_->font(), &ventana_, "Nombre"));

  // Equal lengths: the first one read is measured (capitals weigh more).
  prueba::ejecuta(ruta_,
                  "CREATE TABLE Igual (Orden LONG, N TEXT(10)); INSERT INTO Igual VALUES (1, 'ABCDEFG');"
                  "INSERT INTO Igual VALUES (2, 'abcdefg');"
                  "CREATE TABLE Ancha (Orden LONG, N TEXT(255));");
  prueba::ejecuta(ruta_, "INSERT INTO Ancha VALUES (1, '" + QString(200, 'w') + "');");
  Globales::ConexionBD = ado::Connection::open(ruta_);
  llena("SELECT N FROM Igual ORDER BY Orden");
  EXPECT_EQ(rejilla_->ColWidth(0), AnchoTexto(rejilla_->font(), &ventana_, "ABCDEFG"));
  llena("SELECT N FROM Ancha");
  // Two hundred wide letters would need far more room, so the column stops at half the width of
  // the grid.
  EXPECT_EQ(rejilla_->ColWidth(0), rejilla_->Width() / 2);

  // More rows than a 16-bit count holds.
  prueba::ejecuta(ruta_,
                  "CREATE TABLE Muchas AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                  " WHERE i < 33000) SELECT i AS Orden, i * 1.5 AS Valor FROM n;");
  Globales::ConexionBD = ado::Connection::open(ruta_);
  llena("SELECT Orden, Valor FROM Muchas ORDER BY Orden");
  // 33,000 data rows plus the heading. A signed 16-bit counter ends at 32,767 and would overflow
  // here. The view's model leaves the heading out and so has one row less.
  EXPECT_EQ(rejilla_->Rows(), 33001);
  EXPECT_EQ(rejilla_->TextMatrix(33000, 0), "33.000");
  EXPECT_EQ(rejilla_->vista()->model()->rowCount(), 33000);
}

TEST_F(LlenaRejillaTest, ErrorsAreRaisedAgainAndDrawingComesBack) {
  // The recordset below has a connection of its own and can still be read. What fails is the
  // look-up of the code names, which needs the global one, so the error comes up in the middle of
  // a fill.
  Globales::ConexionBD.reset();  // the code look-up cannot run
  ado::Recordset rs2;
  rs2.open("SELECT [1] FROM Poligon", ado::Connection::open(ruta_));
  try {
    LlenaRejilla(rs2, rejilla_, 31, false, 0);
    ADD_FAILURE();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), RunTimeError::kObjectError1);
  }
  // Drawing is off during a fill. If the error path did not turn it on again, the grid would stay
  // frozen after the exception.
  EXPECT_TRUE(rejilla_->Redraw());
}

// The rows of the rule tables the cases above leave out: years, per-mille columns, "Distri"
// columns, quantities, Booleans, and the one column formatted by its type.
TEST_F(LlenaRejillaTest, YearsDistributionsQuantitiesAndTheColumnFormattedByType) {
  // One column per query, checked on its first row. A year shows "2048" without a thousands point,
  // while a "Distri" heading gives the same number as "2.048,00". With formatea set and porTipo
  // -1, the year gains decimals and becomes "2048,00".
  struct Caso {
    const char* sql;
    bool formatea;
    int16_t porTipo;
    const char* texto;
  } casos[] = {
      {"SELECT FccTotal AS Año FROM Poligon ORDER BY Orden", false, 0, "2048"},
      {"SELECT FccTotal AS Distribucion FROM Poligon ORDER BY Orden", false, 0, "2.048,00"},
      {"SELECT Cant AS CANT_P_MA FROM Poligon ORDER BY Orden", false, 0, "13"},
      {"SELECT Cant AS [CANT P MA] FROM Poligon ORDER BY Orden", false, 0, "13"},
      {"SELECT FccTotal AS Año FROM Poligon ORDER BY Orden", true, -1, "2048,00"},
      {"SELECT FccTotal AS [Tanto por mil respecto al total forestal (0/00)] FROM Poligon ORDER BY Orden",
       true, -1, "2048,00"},
      {"SELECT Activa FROM Poligon ORDER BY Orden", true, -1, "Si"},
      {"SELECT Activa FROM Poligon ORDER BY Orden", true, 0, "Si"},
      {"SELECT Superficie FROM Poligon ORDER BY Orden", true, 0, "1.234,50"},
      {"SELECT Cant AS CANT_P_MA FROM Poligon ORDER BY Orden", true, 0, "13"},
      {"SELECT FccTotal FROM Poligon ORDER BY Orden", true, 0, "2048"},
      {"SELECT CD FROM Poligon ORDER BY Orden", true, 0, "70"},
  };
  for (const auto& c : casos) {
    // The queries are read as UTF-8 because the alias "Año" has a letter outside ASCII; read as
    // Latin-1 it would be another name and miss the rule for years.
    llena(QString::fromUtf8(c.sql), 0, c.formatea, c.porTipo);
    EXPECT_EQ(rejilla_->TextMatrix(1, 0), QString::fromUtf8(c.texto)) << c.sql << " " << c.porTipo;
  }
  // A whole number formatted by type is measured with two decimals; unformatted, as stored.
  llena("SELECT FccTotal AS F FROM Poligon ORDER BY Orden", 0, true, -1);
  EXPECT_EQ(rejilla_->ColWidth(0), AnchoTexto(rejilla_->font(), &ventana_, "2048,00"));
  llena("SELECT FccTotal AS F FROM Poligon ORDER BY Orden", 0, false, 0);
  EXPECT_EQ(rejilla_->ColWidth(0), AnchoTexto(rejilla_->font(), &ventana_, "2048"));
}

}  // namespace
