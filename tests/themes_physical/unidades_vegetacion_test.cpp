// The vegetation-units window as a user drives it on the sample province: its three options with
// their pictures and tables, activations, empty tables and a missing picture.
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>

#include "tests/themes_physical/entorno_muestra_suelo.h"
#include "themes_physical/Unidadesvegetacion.h"

// Typed shortcuts onto the window under test. Archivo and Rgb bring both sides of a picture
// comparison to RGB32, because QImage finds images of different formats unequal even when their
// pixels look alike.
class UnidadesvegetacionTest : public EntornoMuestraSuelo {
 protected:
  // The base is named in full because this Abre hides the base's template of the same name.
  Unidadesvegetacion* Abre() { return EntornoMuestraSuelo::Abre<Unidadesvegetacion>("Unidadesvegetacion"); }
  static TablaVXA3* Rejilla(QWidget* w) { return Hijo<TablaVXA3>(w, "fg1"); }
  // The picture on show, as an image to compare with a file's.
  static QImage Imagen(QWidget* w) { return Hijo<QLabel>(w, "PctUsossuelo")->pixmap().toImage(); }
  QImage Archivo(const char* nombre) const {
    return QImage(Ruta(QStringLiteral("imagenes/") + QLatin1String(nombre)))
        .convertToFormat(QImage::Format_RGB32);
  }
  static QImage Rgb(const QImage& i) { return i.convertToFormat(QImage::Format_RGB32); }
};

TEST_F(UnidadesvegetacionTest, OpensOnLandUsesWithItsPictureAndJoinedTable) {
  // A non-empty value, so that the isEmpty check further down shows that opening the window
  // cleared it.
  Globales::ConsultaActual = QStringLiteral("SELECT 1");
  Unidadesvegetacion* w = Abre();
  EXPECT_EQ(w->windowTitle(), "Unidades de vegetación");
  EXPECT_FALSE(w->VistaPreviaTeclado());
  EXPECT_EQ(Hijo<QLabel>(w, "Titulo1")->text(), "UNIDADES DE VEGETACIÓN");
  EXPECT_EQ(Hijo<QGroupBox>(w, "Frmindicadores")->title(), "Indicador");
  EXPECT_EQ(Hijo<QRadioButton>(w, "OptUsosSuelo")->text(), "Usos del suelo");
  EXPECT_EQ(Hijo<QRadioButton>(w, "OptTipoVegetacion")->text(), "Nivel morfoespecífico");
  EXPECT_EQ(Hijo<QRadioButton>(w, "OptEspecieDominantes")->text(), "Nivel específico");
  EXPECT_TRUE(Hijo<QRadioButton>(w, "OptUsosSuelo")->isChecked());
  EXPECT_TRUE(Hijo<QLabel>(w, "PctUsossuelo")->hasScaledContents());
  EXPECT_EQ(Rgb(Imagen(w)), Archivo("Unidadesvegetacion.jpg"));
  TablaVXA3* g = Rejilla(w);
  EXPECT_TRUE(g->isVisibleTo(w));
  EXPECT_EQ(g->NomTabla(), "T101");
  EXPECT_EQ(g->AjusteTabla(), 9);
  EXPECT_EQ(g->CombinaCeldas(), 3);
  // Columns 0 to 5 combine and 6 does not, so the limit is checked from both sides.
  for (int c = 0; c <= 5; ++c) EXPECT_TRUE(g->CombinaColumna(c)) << c;
  EXPECT_FALSE(g->CombinaColumna(6));
  EXPECT_EQ(Panel(2), "Unidades de Vegetación");
  // The panel is tied first to the grid's own caption and then to the literal text, which fixes
  // both.
  EXPECT_EQ(Panel(3), g->TituloCaption());
  EXPECT_EQ(Panel(3), "101. USOS DEL SUELO");
  EXPECT_EQ(Panel(4), "");
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());
  // Geometry is relative to the parent widget, so these numbers hold wherever the window itself
  // stands.
  EXPECT_EQ(Hijo<QWidget>(w, "PctUsossuelo")->geometry(), QRect(240, 52, 529, 170));
  EXPECT_EQ(g->geometry().topLeft(), QPoint(32, 229));
  EXPECT_TRUE(mensajes.empty());
}

// One option and what it must bring up: the picture file, the table's name and the grid's
// AjusteTabla value.
struct OpcionVegetacion {
  const char* opcion;
  const char* imagen;
  const char* tabla;
  int ajuste;
};

// Joins the fixture with the parameter interface, so one test body can use the helpers above and
// GetParam.
class CadaIndicador : public UnidadesvegetacionTest,
                      public ::testing::WithParamInterface<OpcionVegetacion> {};

TEST_P(CadaIndicador, ShowsItsPictureAboveItsTable) {
  const OpcionVegetacion& c = GetParam();
  Unidadesvegetacion* w = Abre();
  // OptUsosSuelo is already checked when the window opens, so its row presses a checked button;
  // the expectations stay the same.
  Pulsa(w, c.opcion);
  // The streamed text is evaluated only when the assertion fails, so mensajes[0] is never read
  // from an empty list.
  ASSERT_TRUE(mensajes.empty()) << mensajes[0].text.toStdString();
  EXPECT_TRUE(Hijo<QRadioButton>(w, c.opcion)->isChecked());
  EXPECT_EQ(Rgb(Imagen(w)), Archivo(c.imagen));
  TablaVXA3* g = Rejilla(w);
  EXPECT_TRUE(g->isVisibleTo(w));
  EXPECT_EQ(g->NomTabla(), c.tabla);
  EXPECT_EQ(g->AjusteTabla(), c.ajuste);
  EXPECT_EQ(Panel(3), g->TituloCaption());
  EXPECT_EQ(Panel(4), "");
  // Null means that each override cursor set on the way has been restored.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The last argument names each case after its option, for instance OptTipoVegetacion. GoogleTest
// needs these names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Vegetacion, CadaIndicador,
    ::testing::Values(OpcionVegetacion{"OptUsosSuelo", "Unidadesvegetacion.jpg", "T101", 9},
                      OpcionVegetacion{"OptTipoVegetacion", "Coniferasfrondosas.jpg", "T125", 5},
                      OpcionVegetacion{"OptEspecieDominantes", "Especies.jpg", "T126", 9}),
    [](const ::testing::TestParamInfo<OpcionVegetacion>& i) { return std::string(i.param.opcion); });

TEST_F(UnidadesvegetacionTest, EveryActivationShowsAndMarksLandUsesAgain) {
  // Built here rather than through Abre, because the test needs the Area object to leave and
  // return and, later, its marco to close.
  auto* w = new Unidadesvegetacion;
  Area a(w);
  // Another option is chosen first, and T126 confirmed, so that finding T101 after the return
  // proves a reset and not an untouched window.
  Pulsa(w, "OptEspecieDominantes");
  ASSERT_EQ(Rejilla(w)->NomTabla(), "T126");
  a.VaYVuelve();
  EXPECT_TRUE(Hijo<QRadioButton>(w, "OptUsosSuelo")->isChecked());
  EXPECT_FALSE(Hijo<QRadioButton>(w, "OptEspecieDominantes")->isChecked());
  EXPECT_EQ(Rejilla(w)->NomTabla(), "T101");
  EXPECT_TRUE(Rejilla(w)->isVisibleTo(w));
  EXPECT_EQ(Rgb(Imagen(w)), Archivo("Unidadesvegetacion.jpg"));
  EXPECT_EQ(Panel(3), "101. USOS DEL SUELO");
  // Enter is not turned into Tab here.
  Hijo<QWidget>(w, "OptUsosSuelo")->setFocus(Qt::TabFocusReason);
  // The key goes to whichever widget really has the focus, and pending events are run before
  // looking again, so a focus change would have shown by then.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), Hijo<QWidget>(w, "OptUsosSuelo"));

  // Filled again, so that the check after closing proves that closing empties it too.
  Globales::ConsultaActual = QStringLiteral("SELECT 1");
  a.marco->close();
  QApplication::processEvents();
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(Panel(p), "") << p;
  EXPECT_TRUE(Globales::ConsultaActual.isEmpty());
}

// One way of leaving T125 with nothing to show: the statement run on the sample data and the
// message expected from it.
struct SinTabla {
  const char* nombre;
  const char* sql;
  const char* mensaje;  // the loader's own box; nullptr: none
};

class SinTablaQueMostrar : public UnidadesvegetacionTest, public ::testing::WithParamInterface<SinTabla> {};

TEST_P(SinTablaQueMostrar, ShowsThePictureAndNoOldTable) {
  const SinTabla& c = GetParam();
  // The data is changed before the window opens. T101 is left alone, so the window still opens
  // with a visible grid, and the hidden grid checked later can only come from the press.
  Cambia(QString::fromLatin1(c.sql));
  Unidadesvegetacion* w = Abre();
  ASSERT_TRUE(Rejilla(w)->isVisibleTo(w));
  Pulsa(w, "OptTipoVegetacion");
  if (c.mensaje) {
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].text, c.mensaje);
  } else {
    EXPECT_TRUE(mensajes.empty());
  }
  // The picture follows the option even without a table, while the grid is hidden and its caption
  // leaves the panel, so T101 is not left under the wrong picture.
  EXPECT_EQ(Rgb(Imagen(w)), Archivo("Coniferasfrondosas.jpg"));
  EXPECT_FALSE(Rejilla(w)->isVisibleTo(w));
  EXPECT_EQ(Panel(3), "");
}

// A table without rows is passed over in silence, while a table without its entry in NombresTablas
// brings up one message.
INSTANTIATE_TEST_SUITE_P(
    Vegetacion, SinTablaQueMostrar,
    ::testing::Values(SinTabla{"Vacia", "DELETE FROM T125;", nullptr},
                      SinTabla{"SinMetadatos", "DELETE FROM NombresTablas WHERE CodTabla = 'T125';",
                               "No hay entrada en NombresTablas. "}),
    [](const ::testing::TestParamInfo<SinTabla>& i) { return std::string(i.param.nombre); });

TEST_F(UnidadesvegetacionTest, AMissingPictureIsToldAndLeavesPictureAndTableInPlace) {
  // Asserted, because with the file still there the later checks would fail for a misleading
  // reason.
  ASSERT_TRUE(QFile::remove(Ruta("imagenes/Especies.jpg")));
  Unidadesvegetacion* w = Abre();
  // Moves off the opening state first: finding T125 afterwards then means "left as it was" and not
  // "back to the start".
  Pulsa(w, "OptTipoVegetacion");
  ASSERT_EQ(Rejilla(w)->NomTabla(), "T125");
  Pulsa(w, "OptEspecieDominantes");
  ASSERT_EQ(mensajes.size(), 1u);
  // Only the opening of the text is fixed; what follows it may vary.
  EXPECT_TRUE(mensajes[0].text.startsWith("¡ Se ha Producido un error !\r\n"))
      << mensajes[0].text.toStdString();
  EXPECT_EQ(mensajes[0].title, "Unidades de vegetación");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  EXPECT_EQ(Rgb(Imagen(w)), Archivo("Coniferasfrondosas.jpg"));
  EXPECT_EQ(Rejilla(w)->NomTabla(), "T125");
  EXPECT_TRUE(Rejilla(w)->isVisibleTo(w));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // A file that is no picture is told the same way.
  QFile basura(Ruta("imagenes/Especies.jpg"));
  // The file exists again but holds plain text, so this time the failure comes from its content.
  // It is closed before the press so that the text is on disk when the window reads it.
  ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
  basura.write("no es una imagen");
  basura.close();
  Pulsa(w, "OptEspecieDominantes");
  // The list keeps growing through the test, so the second failure is entry 1.
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_EQ(mensajes[1].title, "Unidades de vegetación");
  EXPECT_EQ(Rejilla(w)->NomTabla(), "T125");
}

TEST_F(UnidadesvegetacionTest, TheRightPressOffersTheExportMenu) {
  Unidadesvegetacion* w = Abre();
  // Set before the click, so that it already holds when the menu is asked for.
  Globales::ExcelDisponible = true;
  // The click is sent to the viewport, the widget that receives the mouse inside a Qt scroll area.
  QTest::mouseClick(Rejilla(w)->vista()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0], Rejilla(w));
}
