/*
 * Loads tables of a small province into grids and checks what reaches the user: cell texts,
 * widths, message boxes and return codes. CargaTabla takes the title and columns from the metadata
 * tables and the rows from the data table. The helpers that list fields, fill the search lists and
 * save widths then work on the grid it loaded, so a load comes before them. The tests share the
 * connection in Globales and a message handler that records boxes instead of showing them. The
 * last test repeats the first load on the sample province and is skipped when that has not been
 * built.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include "core/CargaTabla.h"
#include "core/Globales.h"
#include "platform/base/message_service.h"
#include "platform/controls/combo_box.h"
#include "platform/grid/TablaVXA3.h"
#include "tests/platform/grid/provincia_prueba.h"
#include "tests/support/test_paths.h"

namespace {

class CargaTablaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected texts, such as "1.000,25", need the Spanish point for thousands and comma for
    // decimals, whatever the locale of the machine.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    Globales::Reinicia();
    Globales::ConexionBD = ado::Connection::open(prueba::creaProvincia(dir_.path()));
    // A real box would stop the run to wait for an answer. This one notes text, title and icon and
    // answers Ok at once, so the tests can check both that a box came up and that none did.
    anterior_ = msg::setHandler([this](const msg::Request& r) {
      cajas_ << r.text;
      titulos_ << r.title;
      iconos_ << r.icon;
      return msg::Answer::Ok;
    });
  }
  void TearDown() override {
    // The handler captures this, so it must be taken out before the fixture is destroyed, or a
    // later message would reach a dead object.
    msg::setHandler(anterior_);
    Globales::Reinicia();
    QLocale::setDefault(QLocale::c());
  }

  QTemporaryDir dir_;
  msg::Handler anterior_;
  QStringList cajas_, titulos_;
  QList<msg::Icon> iconos_;
};

// What the physiography window does with its first table button.
TEST_F(CargaTablaTest, LoadsT105AndItsPercentageTwinIntoTwoGrids) {
  // The window owns both grids as their Qt parent and deletes them at the end of the test. It is
  // shown because the checks on real column widths and scroll bar visibility need a laid-out
  // widget.
  QWidget ventana;
  ventana.resize(1200, 700);
  ventana.show();
  auto* grd1 = new TablaVXA3(&ventana);
  auto* grd2 = new TablaVXA3(&ventana);
  grd1->setTop(50);
  ASSERT_EQ(CargaTabla(grd1, "T105"), 0);
  grd1->setAjusteTabla(7);
  grd1->setVisible(true);
  ASSERT_EQ(CargaTabla(grd2, "T105p"), 0);
  grd2->setTop(2900);
  grd2->setAjusteTabla(5);
  grd2->setVisible(true);
  grd2->setAnchoPrimeraColumna(1750);
  EXPECT_TRUE(cajas_.isEmpty());

  EXPECT_EQ(grd1->TituloCaption(), "105. SUPERFICIE POR USO Y ALTITUD.");
  EXPECT_EQ(grd2->TituloCaption(), "105. SUPERFICIE POR USO Y ALTITUD. PORCENTAJE (%)");
  const QStringList cabeceras = {"Uso", "< 200 m", "200-400 m", "400-600 m", "600-800 m", "> 800 m", "Total"};
  for (TablaVXA3* g : {grd1, grd2}) {
    ASSERT_EQ(g->Cols(), cabeceras.size());
    for (int c = 0; c < g->Cols(); ++c) EXPECT_EQ(g->TextMatrix(0, c), cabeceras[c]);
    // Row 0 is the heading, so the count is one more than the data rows and the last data row is
    // filas() - 1. For T105 that is row 8, the total read below.
    EXPECT_EQ(g->filas(), prueba::kFilasT105 + 1);
    EXPECT_EQ(g->TextMatrix(1, 0), "Monte arbolado");
    EXPECT_EQ(g->TextMatrix(g->filas() - 1, 0), "Total");
  }
  // Both grids have the same shape, but their decimals differ: two places for the areas of T105,
  // one for the percentages of T105p.
  EXPECT_EQ(grd1->TextMatrix(1, 1), "1.000,25");
  EXPECT_EQ(grd1->TextMatrix(8, 6), "41.256,25");
  EXPECT_EQ(grd2->TextMatrix(1, 1), "16,0");
  EXPECT_EQ(grd2->TextMatrix(8, 6), "100,0");
  // The numbers keep their metadata widths; with room to spare, the labels show whole in a first
  // column wider than the 2400 and the 1750 put.
  EXPECT_EQ(grd1->AnchoCol(6), 1200);
  // AnchoPrimeraColumna gives back the 1750 that was asked for, while AnchoCol(0) gives the width
  // in use, which grew past it to fit the longest label.
  EXPECT_EQ(grd2->AnchoPrimeraColumna(), 1750);
  for (TablaVXA3* g : {grd1, grd2}) {
    EXPECT_GT(g->AnchoCol(0), 2400);
    EXPECT_GE(
        g->vista()->columnWidth(0),
        QFontMetrics(g->vista()->font()).horizontalAdvance(QStringLiteral("Agrícola y prados artificiales")));
  }
  // The first grid shows its eight rows above the second, which are more than the seven asked for.
  EXPECT_LE(grd1->Top() + grd1->Height(), grd2->Top());
  EXPECT_EQ(grd1->vista()->verticalScrollBar()->isVisible(), false);
  EXPECT_TRUE(grd1->ExportacionActiva() == Globales::ExcelDisponible);
}

TEST_F(CargaTablaTest, MissingMetadataEmptyFiltersAndBadTablesAsTheCallersExpect) {
  TablaVXA3 g;
  // A good load comes first, so that the failing ones below have a table, T105, that they must
  // leave in place.
  ASSERT_EQ(CargaTabla(&g, "T105"), 0);
  // Unbinds the export flag, so that a later true can come from nothing but the load under test
  // binding it again.
  g.setExportacionActiva(nullptr);
  struct Caso {
    const char* codigo;
    const char* filtro;
    QVariantList valores;
    int resultado;
    const char* caja;  // nullptr: no box
  } casos[] = {
      {"TNada", "", {}, -1, "No hay entrada en NombresTablas. "},
      {"T'1", "", {}, -1, "No hay entrada en NombresTablas. "},  // an apostrophe ends no literal
      {"T900", "", {}, -1, "No hay entrada en NombresCampos. "},
      {"T201", "WHERE EspecieVXA3=?", {QStringLiteral("Abies pinsapo")}, -1, nullptr},
  };
  for (const auto& c : casos) {
    cajas_.clear();
    EXPECT_EQ(CargaTabla(&g, c.codigo, c.filtro, c.valores), c.resultado) << c.codigo;
    if (c.caja) {
      ASSERT_EQ(cajas_.size(), 1) << c.codigo;
      EXPECT_EQ(cajas_[0], QString::fromUtf8(c.caja));
      EXPECT_EQ(titulos_.last(), "VXA3");
      EXPECT_EQ(iconos_.last(), msg::Icon::Critical);
    } else {
      EXPECT_TRUE(cajas_.isEmpty()) << c.codigo;
    }
    // Nothing reached the grid but the export flag, bound whatever the result.
    EXPECT_EQ(g.NomTabla(), "T105");
    EXPECT_EQ(g.NumRegistros(), prueba::kFilasT105);
    // The global changes after the load and the grid must follow it, which shows that the grid is
    // tied to the variable and did not copy its value. Both are put back for the next case.
    Globales::ExcelDisponible = true;
    EXPECT_TRUE(g.ExportacionActiva()) << c.codigo;
    Globales::ExcelDisponible = false;
    g.setExportacionActiva(nullptr);
  }

  // A missing data table and a metadata field the table lacks: clean re-raised errors.
  for (const char* codigo : {"T902", "T901"}) {
    try {
      CargaTabla(&g, codigo);
      ADD_FAILURE() << codigo;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), RunTimeError::kObjectError1) << codigo;
      EXPECT_FALSE(e.description().isEmpty());
    }
    EXPECT_EQ(g.NomTabla(), "T105");
  }
}

TEST_F(CargaTablaTest, FilterValuesAreBoundWhateverTheyHold) {
  TablaVXA3 g;
  // The filter may come with WHERE in either letter case or without it. The value travels as a
  // parameter, so the quote in "Quercus d'Oro" finds its row, and "x' OR '1'='1" is compared as a
  // plain species name and finds none.
  struct Caso {
    const char* filtro;
    const char* especie;
    int filas;
  } casos[] = {
      {"WHERE EspecieVXA3=?", "Quercus d'Oro", 1},
      {"EspecieVXA3=?", "Pinus pinea", 2},
      {"where EspecieVXA3=?", "x' OR '1'='1", 0},
  };
  for (const auto& c : casos) {
    const int r = CargaTabla(&g, "T201", c.filtro, {QString::fromUtf8(c.especie)});
    EXPECT_EQ(r, c.filas ? 0 : -1) << c.especie;
    if (c.filas) {
      EXPECT_EQ(g.NumRegistros(), c.filas) << c.especie;
    }
  }
  // The last case returned -1 and left the grid alone, so these cells still belong to the rows of
  // Pinus pinea.
  EXPECT_EQ(g.TextMatrix(1, 0), "Pies");
  EXPECT_EQ(g.TextMatrix(1, 1), "1.520,00");
}

TEST_F(CargaTablaTest, CargaTablaSQLExtendsTheCallersQuery) {
  TablaVXA3 g;
  QString sql = "SELECT T120.X,T120.Y," + QString("T120.Codigo,T120.Nombre") + " FROM T120 ";
  // The query is an in-out argument: the filter and the order are appended to the caller's own
  // string. The filter is joined on as it is, so the blank after "FROM T120" is what keeps the two
  // words apart.
  ASSERT_EQ(CargaTablaSQL(&g, "T120", sql, "WHERE T120.Codigo>?", {7}), 0);
  EXPECT_EQ(
      sql,
      "SELECT T120.X,T120.Y,T120.Codigo,T120.Nombre FROM T120 WHERE T120.Codigo>? Order by [T120].Orden ASC");
  EXPECT_EQ(g.NumRegistros(), 2);
  EXPECT_EQ(g.TextMatrix(0, 0), "X");
  EXPECT_EQ(g.TextMatrix(1, 3), "Base de Osuna");

  QString vacia = "SELECT * FROM T120 ";
  EXPECT_EQ(CargaTablaSQL(&g, "T120", vacia), 0);
  // With no filter, the caller's trailing blank meets the one before "Order by", hence the two
  // spaces.
  EXPECT_EQ(vacia, "SELECT * FROM T120  Order by [T120].Orden ASC");
}

TEST_F(CargaTablaTest, FieldListAndWidthSaving) {
  TablaVXA3 g;
  ASSERT_EQ(CargaTabla(&g, "T120"), 0);
  // The coordinates are left out of the list, since a caller such as the query above writes X and
  // Y itself before adding it.
  EXPECT_EQ(ListaCamposTabla(&g), "T120.Codigo,T120.Nombre");
  // Coordinates last: no comma left at the end.
  prueba::ejecuta(Globales::ConexionBD->path(),
                  "INSERT INTO NombresTablas VALUES ('T121', '121. BASES', NULL, NULL, 0);"
                  "CREATE TABLE T121 (Orden LONG, Codigo LONG, X DOUBLE, Y DOUBLE);"
                  "INSERT INTO T121 VALUES (1, 7, 235000, 4140000);"
                  "INSERT INTO NombresCampos VALUES ('T121', 1, 'Codigo', NULL, NULL, NULL, NULL, NULL);"
                  "INSERT INTO NombresCampos VALUES ('T121', 2, 'X', NULL, NULL, NULL, NULL, NULL);"
                  "INSERT INTO NombresCampos VALUES ('T121', 3, 'Y', NULL, NULL, NULL, NULL, NULL);");
  Globales::ConexionBD = ado::Connection::open(Globales::ConexionBD->path());
  TablaVXA3 g2;
  ASSERT_EQ(CargaTabla(&g2, "T121"), 0);
  EXPECT_EQ(ListaCamposTabla(&g2), "T121.Codigo");

  // Reinicia has left no grid to export, so there is nothing to save. A grid that was never loaded
  // gives the same -1 below.
  EXPECT_EQ(GuardaAnchos(), -1);  // no grid with its menu up
  TablaVXA3 vacia;
  Globales::TablaExportar = &vacia;
  EXPECT_EQ(GuardaAnchos(), -1);
  // The database refuses the writes: said in a box, not reported as done.
  Globales::TablaExportar = &g;
  // The result is 0 even though the writes fail, so the box is the one sign of it and a caller
  // cannot rely on the return value.
  EXPECT_EQ(GuardaAnchos(), 0);
  ASSERT_EQ(cajas_.size(), 1);
  EXPECT_TRUE(cajas_[0].startsWith("No se han podido almacenar los anchos"));

  // On a copy that takes writes: one UPDATE per grid column, none for the filter field.
  cajas_.clear();
  TablaVXA3 especies;
  ASSERT_EQ(CargaTabla(&especies, "T201"), 0);
  especies.setAnchoColumnas(900);
  struct Escritos {
    int updates = 0;
  } escritos;
  // SQLite calls the authorizer while it compiles a statement, once for each column that an UPDATE
  // sets. Two calls therefore mean two statements that write one column each. It is a C callback,
  // so the lambda captures nothing and gets the counter through the data pointer, and it must
  // return SQLITE_OK or the statement would not compile.
  sqlite3_set_authorizer(
      Globales::ConexionBD->handle(),
      [](void* datos, int accion, const char*, const char*, const char*, const char*) {
        if (accion == SQLITE_UPDATE) ++static_cast<Escritos*>(datos)->updates;
        return SQLITE_OK;
      },
      &escritos);
  Globales::TablaExportar = &especies;
  EXPECT_EQ(GuardaAnchos(), 0);
  EXPECT_TRUE(cajas_.isEmpty());
  EXPECT_EQ(escritos.updates, 2);
  ado::Recordset rs;
  // Ordering by NumCabecera brings the filter field first and then the grid columns from left to
  // right, so the second and third rows match AnchoCol(0) and AnchoCol(1).
  rs.open("SELECT NomCampo, Ancho FROM NombresCampos WHERE CodTabla='T201' ORDER BY NumCabecera",
          Globales::ConexionBD);
  ASSERT_EQ(rs.recordCount(), 3);
  EXPECT_TRUE(rs.value("Ancho").isNull());  // EspecieVXA3, no grid column
  rs.moveNext();
  EXPECT_EQ(rs.value("Ancho").toDouble(), especies.AnchoCol(0));
  rs.moveNext();
  EXPECT_EQ(rs.value("Ancho").toDouble(), especies.AnchoCol(1));
  // The grid may settle on a width slightly off the 900 asked for, which is why the stored values
  // are compared with AnchoCol and not with 900.
  EXPECT_NEAR(especies.AnchoCol(1), 900, 15);
}

}  // namespace

namespace {

TEST_F(CargaTablaTest, FieldSearchListsTheGridsFieldsAndTheirValues) {
  TablaVXA3 g;
  ComboBox campos, valores;
  ASSERT_EQ(CargaTabla(&g, "T120"), 0);
  ASSERT_EQ(RellenaCamposConsulta(&g, &campos), 0);
  ASSERT_EQ(campos.ListCount(), 2);
  EXPECT_EQ(campos.List(0), "Nombre de la base");
  // The item data carries the kind of field, 0 for text and 1 for number, the same codes that the
  // field search takes as its type.
  EXPECT_EQ(campos.ItemData(0), 0);
  EXPECT_EQ(campos.List(1), "Código");
  EXPECT_EQ(campos.ItemData(1), 1);

  QString cabecera = "Nombre de la base";
  ASSERT_EQ(RellenaValoresCampo(&g, &valores, cabecera, 0), 0);
  EXPECT_EQ(valores.ListCount(), 2);  // the Null value adds nothing
  EXPECT_EQ(valores.List(0), "Base de Cazalla");
  EXPECT_TRUE(cajas_.isEmpty());

  struct Caso {
    const char* tabla;
    const char* cabecera;  // nullptr: the fields, else the values of that heading
    const char* caja;
  } casos[] = {
      {"T105", nullptr, "No hay registros de T105\r\nen ConsultaInfraest"},
      {"T116", nullptr, "El campo 'NoExiste' de ConsultaInfraest \r\n no existe en la tabla 'T116'"},
      {"T120", "Nada", "No se ha encontrado coincidencia \r\ncon la columna 'Nada'\r\nen la tabla 'T120'"},
  };
  for (const auto& c : casos) {
    cajas_.clear();
    ASSERT_EQ(CargaTabla(&g, c.tabla), 0);
    QString cab = QString::fromUtf8(c.cabecera ? c.cabecera : "");
    // A case with a heading tests the list of values; one without tests the list of fields. Both
    // use the table just loaded into the grid.
    const int r = c.cabecera ? RellenaValoresCampo(&g, &valores, cab, 0) : RellenaCamposConsulta(&g, &campos);
    EXPECT_EQ(r, -1) << c.tabla;
    ASSERT_EQ(cajas_.size(), 1) << c.tabla;
    EXPECT_EQ(cajas_[0], QString::fromUtf8(c.caja));
    EXPECT_EQ(titulos_[0], "VXA3");
  }
  // A missing field stops the fill after the list was emptied; an unknown heading touches nothing.
  EXPECT_EQ(campos.ListCount(), 0);
  EXPECT_EQ(valores.ListCount(), 2);

  // A field without values: its own box, the list keeps its items.
  QTemporaryDir otro;
  const QString ruta = otro.filePath("vacia.mdb");
  prueba::ejecuta(ruta, "CREATE TABLE T120 (Orden LONG, Codigo LONG, X DOUBLE, Y DOUBLE, Nombre TEXT(100));");
  // The grid must be loaded before the connection changes, because the new database has no
  // metadata tables. The field name then comes from the grid and the values from the empty T120.
  ASSERT_EQ(CargaTabla(&g, "T120"), 0);
  Globales::ConexionBD = ado::Connection::open(ruta);
  cajas_.clear();
  EXPECT_EQ(RellenaValoresCampo(&g, &valores, cabecera, 0), -1);
  // The box names the field, Nombre, although the search was made by its heading, "Nombre de la
  // base".
  EXPECT_EQ(cajas_.value(0), "No existen datos para comparar. \r\nCampo 'Nombre'\r\nTabla 'T120'");
  EXPECT_EQ(valores.ListCount(), 2);
}

}  // namespace

namespace {

// The same load over the sample province once the build has written it into the program folder.
TEST_F(CargaTablaTest, LoadsT105AndT105pOfTheSampleProvince) {
  const QString ruta = testpaths::programDir("41/41.mdb");
  if (!QFile::exists(ruta)) GTEST_SKIP() << "sample province not built: " << ruta.toStdString();
  Globales::ConexionBD = ado::Connection::open(ruta);
  QWidget ventana;
  ventana.resize(1200, 700);
  ventana.show();
  auto* grd1 = new TablaVXA3(&ventana);
  auto* grd2 = new TablaVXA3(&ventana);
  ASSERT_EQ(CargaTabla(grd1, "T105"), 0);
  ASSERT_EQ(CargaTabla(grd2, "T105p"), 0);
  EXPECT_EQ(grd1->TituloCaption(), "105. SUPERFICIE POR USO Y ALTITUD.");
  EXPECT_TRUE(grd2->TituloCaption().startsWith("105. SUPERFICIE POR USO Y ALTITUD."));
  // Accepts a lone dash or a number grouped in threes with an optional decimal part: "-1.234,5"
  // matches, but "1234,5" does not because its thousands point is missing.
  const QRegularExpression numero("^(-|-?\\d{1,3}(\\.\\d{3})*(,\\d+)?)$");
  for (TablaVXA3* g : {grd1, grd2}) {
    ASSERT_GE(g->Cols(), 3);
    // columna() counts from 1 and TextMatrix from 0, so columna(1) is the column shown at index 0.
    EXPECT_EQ(g->TextMatrix(0, 0), g->columna(1)->TituloCabecera);
    EXPECT_FALSE(g->TextMatrix(0, 1).isEmpty());
    EXPECT_GE(g->filas(), 3);
    EXPECT_FALSE(g->TextMatrix(1, 0).isEmpty());
    EXPECT_FALSE(g->TextMatrix(g->filas() - 1, 0).isEmpty());
    // The first and last data rows are checked from column 1 on, because column 0 holds labels,
    // not numbers.
    for (int r : {1, g->filas() - 1})
      for (int c = 1; c < g->Cols(); ++c)
        EXPECT_TRUE(numero.match(g->TextMatrix(r, c)).hasMatch()) << g->TextMatrix(r, c).toStdString();
    for (int c = 0; c < g->Cols(); ++c) EXPECT_GT(g->AnchoCol(c), 0);
  }
  const QStringList cabeceras = {"Uso", "< 200 m", "200-400 m", "400-600 m", "600-800 m", "> 800 m", "Total"};
  for (TablaVXA3* g : {grd1, grd2}) {
    ASSERT_EQ(g->Cols(), cabeceras.size());
    for (int c = 0; c < g->Cols(); ++c) EXPECT_EQ(g->TextMatrix(0, c), cabeceras[c]);
    EXPECT_EQ(g->TextMatrix(1, 0), "Monte arbolado");
    EXPECT_EQ(g->TextMatrix(g->filas() - 1, 0), "Total");
    // Labels that the metadata width cuts take what they need (no window limits the room).
    EXPECT_GE(g->AnchoCol(0), 2400);
  }
  EXPECT_EQ(grd2->TextMatrix(1, 6), "100,0");
}

}  // namespace
