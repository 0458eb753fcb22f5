// The socio-economic window alone, on a copy of the sample province: its three options, the
// employment chart and the re-run of the marked option on each activation.
#include "themes_other/Socioeconomico.h"

#include <QDir>
#include <QFrame>
#include <QRadioButton>
#include <QTableView>

#include "platform/chart/chart.h"
#include "platform/grid/TablaVXA3.h"
#include "tests/themes_other/copia_muestra.h"

namespace {

// Compared as a whole string with Globales::ConsultaActual, so spacing and case count. The
// ascending order makes the row with the highest Orden the last one, which is the row the chart
// draws.
const QString kConsulta = QStringLiteral("SELECT * FROM PersonasOcupadas ORDER BY Orden");

}  // namespace

// Tests open the window with Abre, mark an option with Elige and read grids, chart and panels by
// object name. The documents it opens and the boxes it shows pile up in documentos and mensajes,
// so counts run over the whole test unless cleared. The window queries when an option is clicked
// or the window is activated, so after Cambia one of these must follow before the new data shows.
class SocioeconomicoTest : public CopiaMuestra {
 protected:
  void Abre() { CopiaMuestra::Abre<Socioeconomico>(); }
  void Elige(const char* opcion) {
    QTest::mouseClick(Hijo<QRadioButton>(opcion), Qt::LeftButton);
    // Lets work queued by the click finish, so that callers can check the result at once.
    VaciaEventos();
  }
  TablaVXA3* Rejilla(const char* nombre) { return Hijo<TablaVXA3>(nombre); }
  Chart* Grafico() { return Hijo<Chart>("MSChart"); }
  // Adds each comparison as 0 or 1. Only the end of the path is compared, ignoring case, so the
  // folder of the copy does not matter.
  int MapasAbiertos() {
    int n = 0;
    for (const QString& d : documentos) n += d.endsWith(QStringLiteral("mapa411.pdf"), Qt::CaseInsensitive);
    return n;
  }

  // The four sectors of the last row in Orden order, read straight from the database.
  std::vector<double> UltimaFila() {
    // Uses its own SQLite handle so that the expected values do not pass through the code under
    // test. Columns 2 to 5, counted from 0, are the sectors; an empty table gives an empty vector,
    // which the caller must check for.
    std::vector<double> v;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(base).constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM PersonasOcupadas ORDER BY Orden DESC LIMIT 1", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW)
      for (int c = 2; c <= 5; ++c) v.push_back(sqlite3_column_double(st, c));
    // The statement goes before the connection: sqlite3_close refuses to close while one is still
    // pending.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
  }
};

TEST_F(SocioeconomicoTest, OpensOnTheSurfaceOptionWithItsMapAndNoKeyPreview) {
  Abre();
  EXPECT_FALSE(static_cast<Socioeconomico*>(w)->VistaPreviaTeclado());
  EXPECT_EQ(Panel(2), "Ámbito Socioeconómico");
  EXPECT_EQ(w->windowTitle(), "Socioeconomico");
  EXPECT_TRUE(Hijo<QRadioButton>("OptSuperficie")->isChecked());
  // Nothing has been clicked yet, so opening alone must have run the marked option, and just once.
  EXPECT_EQ(MapasAbiertos(), 1);
  EXPECT_TRUE(QFileInfo(documentos.back()).isFile()) << documentos.back().toStdString();
  EXPECT_EQ(Hijo("Titulo1")->property("text").toString(), "SOCIOECONÓMICO");
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

// One option with what it must leave on view. rejilla names the grid that shows; the test derives
// from it the one that must be hidden.
struct CasoOpcion {
  const char* nombre;
  const char* opcion;
  const char* rejilla;  // the grid on show
  const char* tabla;
  const char* panel3;  // nullptr: the grid's title
  bool grafico;
  bool marco;  // Shape2
  int ajuste;
  // Zero skips the width check, so it does not claim that the width is 0.
  float anchoPrimera;  // 0: not set
};

const CasoOpcion kOpciones[] = {
    {"Superficie", "OptSuperficie", "grdDatos2", "Municipios", "Sup. forestal/habitante/tér. municipal",
     false, true, 11, 0},
    {"Personas", "OptPersonas", "grdDatos", "PersonasOcupadas", nullptr, true, false, 6, 400},
    {"Industrias", "OptIndustrias", "grdDatos", "T430", nullptr, false, false, 5, 520},
};

class OpcionSocioeconomica : public SocioeconomicoTest, public ::testing::WithParamInterface<CasoOpcion> {};

TEST_P(OpcionSocioeconomica, ShowsItsTableAndHidesTheOthers) {
  const CasoOpcion& c = GetParam();
  Abre();
  // Read before any click, because the other options reuse the panels but must leave this title in
  // panel 4.
  const QString tituloMunicipios = Rejilla("grdDatos2")->TituloCaption();
  ASSERT_FALSE(tituloMunicipios.isEmpty());
  // From another option, so that the switch is seen.
  Elige(QLatin1String(c.opcion) == "OptIndustrias" ? "OptPersonas" : "OptIndustrias");
  // Drops the map opened with the window, so the counts below belong to the chosen option alone.
  documentos.clear();
  Elige(c.opcion);
  TablaVXA3* g = Rejilla(c.rejilla);
  EXPECT_TRUE(g->isVisible());
  EXPECT_EQ(g->NomTabla(), c.tabla);
  EXPECT_GT(g->NumRegistros(), 0);
  EXPECT_EQ(g->AjusteTabla(), c.ajuste);
  if (c.anchoPrimera > 0) EXPECT_EQ(g->AnchoPrimeraColumna(), c.anchoPrimera);
  const char* otra = QLatin1String(c.rejilla) == "grdDatos" ? "grdDatos2" : "grdDatos";
  EXPECT_FALSE(Visible(otra));
  EXPECT_EQ(Visible("MSChart"), c.grafico);
  EXPECT_EQ(Visible("Shape2"), c.marco);
  EXPECT_EQ(Panel(3), c.panel3 ? QString::fromUtf8(c.panel3) : g->TituloCaption());
  // Only the surface option writes panel 4; the municipalities' title stays from the opening.
  EXPECT_EQ(Panel(4), tituloMunicipios);
  EXPECT_EQ(MapasAbiertos(), QLatin1String(c.opcion) == "OptSuperficie" ? 1 : 0);
  // With the map count just checked, this rules out any other document having been opened.
  EXPECT_EQ(documentos.size(), size_t(MapasAbiertos()));
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  // A null override cursor means that a wait cursor set during the load was taken off again.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(, OpcionSocioeconomica, ::testing::ValuesIn(kOpciones),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(SocioeconomicoTest, TheChartShowsTheLastRowAsStoredWithTheWindow) {
  Abre();
  Elige("OptPersonas");
  Chart* ch = Grafico();
  ASSERT_TRUE(ch->isVisible());
  EXPECT_EQ(ch->ChartType(), Chart::kBar2d);
  EXPECT_EQ(ch->TitleText(), "PERSONAS OCUPADAS POR SECTOR DE ACTIVIDAD");
  EXPECT_EQ(ch->CategoryAxisTitle(), "Sector de Actividad");
  EXPECT_EQ(ch->ValueAxisTitle(), "Número de Personas ");
  ASSERT_EQ(ch->RowCount(), 1);
  ASSERT_EQ(ch->ColumnCount(), 4);
  const QStringList series = {"Agricultura", "Industria", "Construcción", "Servicios"};
  const std::vector<double> ultima = UltimaFila();
  // Guards ultima[c - 1] below, since UltimaFila may come back short.
  ASSERT_EQ(ultima.size(), 4u);
  // Chart rows and columns start at 1 and the lists at 0, so column 1 is compared with series[0].
  // setColumn comes first because ColumnLabel reads the current column.
  for (int c = 1; c <= 4; ++c) {
    ch->setColumn(c);
    EXPECT_EQ(ch->ColumnLabel(), series[c - 1]);
    EXPECT_EQ(ch->Value(1, c), ultima[c - 1]) << c;
  }
  EXPECT_EQ(Globales::ConsultaActual, kConsulta);
  // The grid lists the same sectors under the same headings.
  TablaVXA3* g = Rejilla("grdDatos");
  // Grid column 0 is not a sector, so the headings are shifted by one: sector 0 is in column 1.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(g->TextMatrix(0, c + 1), series[c]);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

TEST_F(SocioeconomicoTest, SectorsAreWholeNumbersHalvesToEvenAndNullOrTextDrawAsZero) {
  // Only the row with the highest Orden is changed, as it is the one drawn. The pair 2.5 and 3.5
  // tells the roundings apart: half to even gives 2 and 4, half up 3 and 4, and truncation 2 and
  // 3.
  Cambia(
      "UPDATE PersonasOcupadas SET Sector1 = 2.5, Sector2 = 3.5, Sector3 = NULL, Sector4 = 'no' "
      "WHERE Orden = (SELECT MAX(Orden) FROM PersonasOcupadas)");
  Abre();
  Elige("OptPersonas");
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  Chart* ch = Grafico();
  EXPECT_TRUE(ch->isVisible());
  EXPECT_EQ(ch->Value(1, 1), 2.0);
  EXPECT_EQ(ch->Value(1, 2), 4.0);
  EXPECT_EQ(ch->Value(1, 3), 0.0);
  EXPECT_EQ(ch->Value(1, 4), 0.0);
}

struct CasoSinGrafico {
  const char* nombre;
  const char* sql;
  int mensajes;  // the loader's own box for missing metadata
};

// Both cases end without a chart, but only missing metadata brings up a box; a table without rows
// stays silent.
const CasoSinGrafico kSinGrafico[] = {
    {"SinFilas", "DELETE FROM PersonasOcupadas", 0},
    {"SinMetadatos", "DELETE FROM NombresTablas WHERE CodTabla = 'PersonasOcupadas'", 1},
};

class SinGrafico : public SocioeconomicoTest, public ::testing::WithParamInterface<CasoSinGrafico> {};

TEST_P(SinGrafico, NoTableNoChartAndNoErrorBox) {
  Abre();
  Elige("OptPersonas");
  // The chart must be showing first, or its absence later would prove nothing.
  ASSERT_TRUE(Grafico()->isVisible());
  Cambia(GetParam().sql);
  // The option is already marked; clicking it again still reruns it, now on the changed data.
  Elige("OptPersonas");
  EXPECT_FALSE(Grafico()->isVisible());
  ASSERT_EQ(mensajes.size(), size_t(GetParam().mensajes));
  if (!mensajes.empty()) EXPECT_EQ(mensajes[0].text, "No hay entrada en NombresTablas. ");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(, SinGrafico, ::testing::ValuesIn(kSinGrafico),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(SocioeconomicoTest, IndustriesJoinTheirFirstColumnAndSayWhenThereAreNone) {
  Abre();
  Elige("OptIndustrias");
  TablaVXA3* g = Rejilla("grdDatos");
  EXPECT_EQ(g->CombinaCeldas(), 3);
  EXPECT_TRUE(g->CombinaColumna(0));
  // The repeated sector is one cell down the first column.
  ASSERT_EQ(g->TextMatrix(1, 0), g->TextMatrix(2, 0));
  // The view counts data rows from 0, while TextMatrix keeps row 0 for the headings, so this is
  // the cell compared above as row 1.
  EXPECT_GT(g->vista()->rowSpan(0, 0), 1);
  EXPECT_TRUE(mensajes.empty());

  Cambia("DELETE FROM T430");
  Elige("OptPersonas");
  Elige("OptIndustrias");
  // Exactly one box also shows that passing through the persons option raised none.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "No existen datos de Industrias Forestales.");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Exclamation);
  EXPECT_EQ(mensajes[0].title, "VXA3");
  EXPECT_FALSE(Visible("MSChart"));
}

TEST_F(SocioeconomicoTest, EachActivationRunsTheMarkedOptionAgain) {
  Abre();
  ASSERT_EQ(MapasAbiertos(), 1);
  // A foreign text is put in panel 4 so that its rewriting by the activation can be seen.
  BarraEstado::PonTexto(4, QStringLiteral("otra"));
  Reactiva();
  EXPECT_EQ(MapasAbiertos(), 2) << "the surface map opens again";
  EXPECT_TRUE(Visible("grdDatos2"));
  EXPECT_EQ(Panel(4), Rejilla("grdDatos2")->TituloCaption());

  Elige("OptPersonas");
  // Cleared so that finding the query again below proves a fresh run and not a leftover.
  Globales::ConsultaActual.clear();
  Reactiva();
  EXPECT_EQ(MapasAbiertos(), 2);
  EXPECT_TRUE(Visible("MSChart"));
  EXPECT_TRUE(Visible("grdDatos"));
  EXPECT_EQ(Panel(3), Rejilla("grdDatos")->TituloCaption());
  EXPECT_EQ(Panel(4), "") << "the activation empties it and the persons option leaves it";
  EXPECT_EQ(Globales::ConsultaActual, kConsulta);

  Elige("OptIndustrias");
  Reactiva();
  EXPECT_TRUE(Visible("grdDatos"));
  EXPECT_EQ(Rejilla("grdDatos")->NomTabla(), "T430");
  // The persons query was stored here a moment ago, so choosing industries must also have emptied
  // it.
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

TEST_F(SocioeconomicoTest, AnActivationErrorIsShownInTheWindowsBox) {
  Abre();
  // Dropped after a good opening, so the failure arises in the activation and not in Abre.
  Cambia("DROP TABLE Municipios");
  Reactiva();
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith("¡ Se ha Producido un error !\r\n"))
      << mensajes[0].text.toStdString();
  EXPECT_EQ(mensajes[0].title, "Socioeconomico");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  // The cursor must be restored on the error path too.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SocioeconomicoTest, BothGridsOfferTheExportMenu) {
  // Set before the window opens, so that it already holds when the grids are used.
  Globales::ExcelDisponible = true;
  Abre();
  Elige("OptSuperficie");
  // The click goes to the viewport because in a Qt scroll area that inner widget, not the view,
  // receives the mouse.
  QTest::mouseClick(Rejilla("grdDatos2")->vista()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
  Elige("OptIndustrias");
  QTest::mouseClick(Rejilla("grdDatos")->vista()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
  // Fatal, as the lines below index both entries; menus and exportadaDurante are read with the
  // same index.
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0], Rejilla("grdDatos2"));
  EXPECT_EQ(menus[1], Rejilla("grdDatos"));
  EXPECT_EQ(exportadaDurante[1], Rejilla("grdDatos"));
}

TEST_F(SocioeconomicoTest, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  Abre();
  // Divides by 15 to get pixels: 11880 / 15 = 792 wide and 7800 / 15 = 520 high.
  w->resize(11880 / 15, 7800 / 15);
  QTest::qWait(200);
  w->grab().save(carpeta + "/Socioeconomico-superficie.png");
  Elige("OptPersonas");
  QTest::qWait(300);
  w->grab().save(carpeta + "/Socioeconomico-personas.png");
  Elige("OptIndustrias");
  QTest::qWait(200);
  w->grab().save(carpeta + "/Socioeconomico-industrias.png");
}
