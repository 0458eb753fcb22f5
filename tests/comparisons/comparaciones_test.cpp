// The comparison window on the sample province as a user drives it: the three tabs, every option,
// the species and strata lists, the tables, titles and charts, the two scrolling option panels and
// the strata look-ups.
#include "comparisons/Comparaciones.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "comparisons/PanelOpciones.h"
#include "comparisons/RegistraVentanas.h"
#include "core/Globales.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/ado/ado.h"
#include "platform/chart/chart.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/multi_row_tab_widget.h"
#include "platform/grid/TablaVXA3.h"
#include "tests/support/muestra_privada.h"
#include "tests/support/test_paths.h"
#include "tests/support/usuario.h"
#include "themes_physical/FormularioAmbito.h"
#include "themes_physical/RegistraVentanas.h"

namespace {

// The first two species of the sample's count tables: the first holds the counts whose rounding
// shows and a proportion of 12.5, the second a Null count and a Null proportion.
const char* const kPrimeraEspecie = "Pinus sylvestris";
const char* const kSegundaEspecie = "Pinus pinea";

}  // namespace

// Opens the window by itself on the sample data, without the viewer around it. Message boxes are
// collected in mensajes, status texts are read through Panel and export menus are collected in
// menus, so a test can check what the user would have been told.
class Comparacion : public MuestraPrivada {
 protected:
  void SetUp() override {
    MuestraPrivada::SetUp();
    // The base's skip or failure does not stop this override by itself; going on would touch a
    // sample that is not there.
    if (IsSkipped() || HasFatalFailure()) return;
    themes_physical::RegistraVentanas();
    comparisons::RegistraVentanas();
    // The window reads the surfaces table as soon as it opens, so the connection has to exist
    // before Abre.
    Conecta();
  }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The events are
  // processed so that the checks see the window after its first layout.
  Comparaciones* Abre() {
    auto* w = qobject_cast<Comparaciones*>(RegistroVentanas::Muestra(QStringLiteral("Comparaciones")));
    EXPECT_NE(w, nullptr);
    QApplication::processEvents();
    return w;
  }

  // Searches the whole tree below w by object name, so a test need not know which frame or tab
  // holds the control.
  template <typename T = QWidget>
  static T* Hijo(QWidget* w, const QString& nombre) {
    T* c = w->findChild<T*>(nombre);
    EXPECT_NE(c, nullptr) << nombre.toStdString();
    return c;
  }
  // Asks whether the control would show if w did. A hidden frame or tab page between the two makes
  // it false, while the state of w itself does not matter.
  static bool Visible(QWidget* w, const QString& nombre) { return Hijo<QWidget>(w, nombre)->isVisibleTo(w); }

  static void PulsaTab(QWidget* w, const char* control, int tab) {
    auto* t = Hijo<MultiRowTabWidget>(w, QString::fromLatin1(control));
    QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(tab).center());
    QApplication::processEvents();
  }
  // Clicks instead of calling setChecked, so the window receives the same signals as from a user.
  // The point is at the round mark on the left.
  static void Elige(QWidget* w, const QString& opcion) {
    auto* o = Hijo<QRadioButton>(w, opcion);
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
    QApplication::processEvents();
  }
  // Picks the item from the open list, as a click on it.
  static void EligeDeLista(ComboBox* c, const QString& texto) {
    // findText gives -1 for a missing text; stopping there avoids a click on an invalid index.
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setFocus(Qt::MouseFocusReason);
    c->showPopup();
    QAbstractItemView* v = c->view();
    // Brings the item into the viewport first, since the click is aimed at its visible rectangle.
    v->scrollTo(v->model()->index(i, 0));
    QApplication::processEvents();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(i, 0)).center());
    QApplication::processEvents();
    // Confirms that the click landed on the wanted item before the test relies on it.
    ASSERT_EQ(c->currentText(), texto);
  }
  // Keeps the list's order, so comparing the result checks the sorting as well as the contents.
  static QStringList Items(ComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
  }
  // The title, rows and first column of a table straight from the sample, for the grids to match.
  static QString TituloDe(const QString& codigo) {
    ado::Recordset rs;
    rs.open(QStringLiteral("SELECT Titulo FROM NombresTablas WHERE CodTabla=?"), Globales::ConexionBD,
            {codigo});
    // A code without a row gives an empty title instead of an error.
    return rs.eof() ? QString() : rs.value(0).toString();
  }
  // Counts the records without a header, which is why the tests compare it with filas() - 1.
  static int Filas(const QString& sql, const QVariantList& valores = {}) {
    ado::Recordset rs;
    rs.open(sql, Globales::ConexionBD, valores);
    return int(rs.recordCount());
  }
};

TEST_F(Comparacion, OpensOnTheInventoriesTabWithTheSurfacesOnShow) {
  Comparaciones* w = Abre();
  EXPECT_EQ(w->windowTitle(), "Comparación de inventarios");
  EXPECT_EQ(Hijo<QLabel>(w, "Titulo1")->text(), "COMPARACIÓN DE INVENTARIOS");
  auto* tabs = Hijo<MultiRowTabWidget>(w, "SSTab1");
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), "Comparación de inventarios");
  EXPECT_EQ(tabs->tabText(1), "Comparación dendrométrica");
  EXPECT_EQ(tabs->tabText(2), "Comparación dasométrica");
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(Panel(2), "Comparación de inventarios");
  EXPECT_EQ(Panel(3), "SUPERFICIES (HA)");
  EXPECT_TRUE(Hijo<QRadioButton>(w, "optSuperficie")->isChecked());
  EXPECT_TRUE(Visible(w, "fraSuperficie"));
  EXPECT_FALSE(Visible(w, "fraCantidadOpt"));
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

TEST_F(Comparacion, SurfacesAndBiomassShowTheirTableAndPicture) {
  struct Caso {
    const char *opcion, *panel3, *marco, *rejilla, *tabla, *imagen;
  };
  // Biomass goes first because the window opens on the surfaces; the second case is then a real
  // change back.
  const Caso casos[] = {
      {"optBiomasa", "BIOMASA PRINCIPAL  (VCC M³)", "fraBiomasa", "grdDatos2", "T902", "Image2"},
      {"optSuperficie", "SUPERFICIES (HA)", "fraSuperficie", "grdDatos", "T901", "Image1"},
  };
  Comparaciones* w = Abre();
  // Brings up the count options, so the check below shows that leaving for a table hides them
  // again.
  Elige(w, "optCantidad");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.opcion);
    Elige(w, c.opcion);
    EXPECT_EQ(Panel(3), c.panel3);
    ASSERT_TRUE(Visible(w, c.marco));
    // The result frames exclude each other: the two that do not belong to the case must be hidden.
    for (const char* otro : {"fraSuperficie", "fraBiomasa", "fraCantidad"})
      if (qstrcmp(otro, c.marco) != 0) EXPECT_FALSE(Visible(w, otro)) << otro;
    EXPECT_FALSE(Visible(w, "fraCantidadOpt"));
    auto* g = Hijo<TablaVXA3>(w, c.rejilla);
    // The caption is compared with the title stored in the database; the frame and the status
    // panel must then repeat the same text.
    EXPECT_EQ(g->TituloCaption(), TituloDe(c.tabla));
    EXPECT_EQ(Hijo<QGroupBox>(w, c.marco)->title(), g->TituloCaption());
    EXPECT_EQ(Panel(4), g->TituloCaption());
    EXPECT_EQ(g->filas() - 1, Filas(QStringLiteral("SELECT * FROM [%1]").arg(c.tabla)));
    auto* imagen = Hijo<QLabel>(w, c.imagen);
    EXPECT_TRUE(imagen->isVisibleTo(w));
    EXPECT_FALSE(imagen->pixmap().isNull());
  }
  // The surface picture is stretched to the grid's width.
  EXPECT_TRUE(Hijo<QLabel>(w, "Image1")->hasScaledContents());
  // Stretching the contents alone is not enough: the label itself must have the grid's width for
  // picture and table to line up.
  EXPECT_EQ(Hijo<QLabel>(w, "Image1")->width(), Hijo<TablaVXA3>(w, "grdDatos")->width());
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

TEST_F(Comparacion, AMissingPictureIsToldAndLeavesTheTableOnShow) {
  QTemporaryDir sinImagenes;
  // Points the data folder to an empty one before the window opens. The connection is already
  // made, so the table can still be read and just the picture is missing.
  Globales::RutaDatos = sinImagenes.path();
  Comparaciones* w = Abre();
  ASSERT_EQ(mensajes.size(), 1u);
  // Just the fixed beginning is compared, since the rest depends on the error.
  EXPECT_TRUE(mensajes[0].text.startsWith("¡ Se ha Producido un error !")) << mensajes[0].text.toStdString();
  EXPECT_EQ(mensajes[0].title, "Comparación de inventarios");
  EXPECT_TRUE(Visible(w, "fraSuperficie"));
  EXPECT_TRUE(Visible(w, "grdDatos"));
}

TEST_F(Comparacion, CountsOfASpeciesGiveTheTableAndABarOfEveryRecord) {
  Comparaciones* w = Abre();
  Elige(w, "optCantidad");
  EXPECT_EQ(Panel(3), "CANTIDAD DE PIES");
  EXPECT_EQ(Panel(4), "");
  EXPECT_TRUE(Visible(w, "fraCantidadOpt"));
  auto* lista = Hijo<ComboBox>(w, "cboEspecie");
  auto* boton = Hijo<QPushButton>(w, "CmdDatos");
  // List and button wait for the sub-option; choosing optCantidad alone must not unlock them.
  EXPECT_FALSE(lista->isEnabled());
  EXPECT_FALSE(boton->isEnabled());
  Elige(w, "optCantidadCP");
  ASSERT_TRUE(lista->isEnabled());
  EXPECT_TRUE(boton->isEnabled());
  const QStringList especies = Items(lista);
  // Twelve species and the entry for all of them, which the button refuses further on.
  ASSERT_EQ(especies.size(), 13);
  EXPECT_TRUE(especies.contains("Todas las especies"));

  // Refusals first: nothing chosen, then all species.
  QTest::mouseClick(boton, Qt::LeftButton);
  EXPECT_EQ(UltimoMensaje(), "Seleccione la primero una especie.");
  EXPECT_EQ(mensajes.back().icon, msg::Icon::Exclamation);
  EXPECT_EQ(mensajes.back().title, "VXA3");
  EligeDeLista(lista, "Todas las especies");
  QTest::mouseClick(boton, Qt::LeftButton);
  EXPECT_EQ(UltimoMensaje(), "Debe seleccionar una especie en concreto.");
  EXPECT_FALSE(Visible(w, "fraCantidad"));
  // Remembers the number of messages so far. The two refusals stay in the list, so a clean query
  // is one that leaves this number unchanged.
  const size_t cajas = mensajes.size();

  EligeDeLista(lista, kPrimeraEspecie);
  QTest::mouseClick(boton, Qt::LeftButton);
  EXPECT_EQ(mensajes.size(), cajas) << UltimoMensaje().toStdString();
  ASSERT_TRUE(Visible(w, "fraCantidad"));
  auto* g = Hijo<TablaVXA3>(w, "grdDatos3");
  // The species is joined to the stored title with a full stop and a space, and the same text goes
  // to grid, frame and status panel.
  const QString titulo = TituloDe("T903") + ". " + kPrimeraEspecie;
  EXPECT_EQ(g->TituloCaption(), titulo);
  EXPECT_EQ(Hijo<QGroupBox>(w, "fraCantidad")->title(), titulo);
  EXPECT_EQ(Panel(4), titulo);
  ASSERT_EQ(g->filas() - 1, 10);

  auto* c = Hijo<Chart>(w, "MSChart3");
  ASSERT_TRUE(c->isVisibleTo(w));
  EXPECT_EQ(c->ChartType(), Chart::kBar2d);
  EXPECT_EQ(c->TitleText(), QStringLiteral("Cantidad de pies  (millones) : ") + kPrimeraEspecie);
  EXPECT_EQ(c->ColumnCount(), 2);
  // Every record is a category, the last one included.
  ASSERT_EQ(c->RowCount(), 10);
  // The chart works with a current column and row, counted from 1; ColumnLabel and RowLabel read
  // whichever was set last.
  c->setColumn(1);
  EXPECT_EQ(c->ColumnLabel(), "VXA2");
  c->setColumn(2);
  EXPECT_EQ(c->ColumnLabel(), "VXA3");
  EXPECT_EQ(c->CategoryAxisTitle(), "Clase diamétrica (cm)");
  for (int i = 1; i <= 10; ++i) {
    c->setRow(i);
    // Row i of the grid and category i of the chart are the same record, because row 0 of the grid
    // is the header.
    EXPECT_EQ(c->RowLabel(), g->TextMatrix(i, 0)) << i;
  }
  c->setRow(10);
  EXPECT_EQ(c->RowLabel(), "CD >= 55");
  // Rounded to a whole number (halves to even), then in thousands.
  EXPECT_DOUBLE_EQ(*c->Value(1, 1), 4.564);
  // For example, 4564.5 goes to the even 4564 and is drawn as 4.564, while 4565.5 goes to 4566 and
  // is drawn as 4.566.
  EXPECT_DOUBLE_EQ(*c->Value(2, 1), 4.566);
  EXPECT_DOUBLE_EQ(*c->Value(3, 1), 0.999);
  // The species is kept as a parameter, so the stored query shows the question mark and not the
  // name.
  EXPECT_EQ(Globales::ConsultaActual, "SELECT * FROM [T903] WHERE Especie=? ORDER BY Orden");
  // Leaving the list for the button unmarked the sub-option; list, button and result stay.
  EXPECT_FALSE(Hijo<QRadioButton>(w, "optCantidadCP")->isChecked());
  EXPECT_EQ(lista->currentText(), kPrimeraEspecie);
  EXPECT_TRUE(boton->isEnabled());
}

TEST_F(Comparacion, ANullCountDrawsAsZeroWithoutABox) {
  Comparaciones* w = Abre();
  Elige(w, "optCantidad");
  Elige(w, "optCantidadCP");
  auto* lista = Hijo<ComboBox>(w, "cboEspecie");
  // The second species lacks the third-edition count of its fourth class.
  EligeDeLista(lista, kSegundaEspecie);
  QTest::mouseClick(Hijo<QPushButton>(w, "CmdDatos"), Qt::LeftButton);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  auto* c = Hijo<Chart>(w, "MSChart3");
  ASSERT_TRUE(c->isVisibleTo(w));
  ASSERT_EQ(c->RowCount(), 10);
  // Row 4 is the fourth class and column 2 the VXA3 edition. The Null reaches the chart as an
  // absent value, not as a stored 0, and the VXA2 value beside it is unaffected.
  EXPECT_FALSE(c->Value(4, 2).has_value());
  EXPECT_TRUE(c->Value(4, 1).has_value());
}

TEST_F(Comparacion, TheDiameterCurvesOfAllOrLargeTreesGiveALineChart) {
  Comparaciones* w = Abre();
  Elige(w, "optCantidad");
  Elige(w, "optCotejoCP");
  auto* lista = Hijo<ComboBox>(w, "cboEspecie2");
  auto* boton = Hijo<QPushButton>(w, "cmdDatos2");
  EXPECT_TRUE(Hijo<QRadioButton>(w, "optPiesMenores")->isEnabled());
  EXPECT_TRUE(Hijo<QRadioButton>(w, "optPiesMayores")->isEnabled());
  // The list opens in two steps: optCotejoCP enables the two tree options, and one of those must
  // be chosen before a species can be.
  EXPECT_FALSE(lista->isEnabled());
  EXPECT_FALSE(Hijo<ComboBox>(w, "cboEspecie")->isEnabled());

  struct Caso {
    const char *opcion, *tabla, *prefijo;
  };
  const Caso casos[] = {{"optPiesMenores", "T910Todos", "Proporción de cantidad de pies: "},
                        {"optPiesMayores", "T910May", "Proporción de cantidad de pies mayores: "}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.opcion);
    Elige(w, k.opcion);
    ASSERT_TRUE(lista->isEnabled());
    ASSERT_TRUE(boton->isEnabled());
    EXPECT_EQ(Items(lista).size(), 13);
    // The first case leaves a species chosen. Clearing both the index and the text brings back the
    // state in which the button asks for a species.
    lista->setCurrentIndex(-1);
    lista->setEditText(QString());
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(UltimoMensaje(), "Seleccione primero una especie.");
    EligeDeLista(lista, "Todas las especies");
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(UltimoMensaje(), "Debe seleccionar una especie en concreto.");
    // Taken again in each round, after the two refusals, so the successful queries below must add
    // no message.
    const size_t cajas = mensajes.size();
    EligeDeLista(lista, kPrimeraEspecie);
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(mensajes.size(), cajas) << UltimoMensaje().toStdString();
    auto* g = Hijo<TablaVXA3>(w, "grdDatos3");
    EXPECT_EQ(g->TituloCaption(), TituloDe(k.tabla) + ". " + kPrimeraEspecie);
    EXPECT_EQ(Panel(4), g->TituloCaption());
    auto* c = Hijo<Chart>(w, "MSChart3");
    ASSERT_TRUE(c->isVisibleTo(w));
    EXPECT_EQ(c->ChartType(), Chart::kLine2d);
    // The prefix holds an accented letter in UTF-8, so it is decoded as such before the species is
    // added.
    EXPECT_EQ(c->TitleText(), QString::fromUtf8(k.prefijo) + kPrimeraEspecie);
    ASSERT_EQ(c->RowCount(), 10);
    // Proportions go as stored.
    EXPECT_DOUBLE_EQ(*c->Value(1, 1), 12.5);
    // A Null proportion is a point on the zero line, not an error.
    EligeDeLista(lista, kSegundaEspecie);
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(mensajes.size(), cajas) << UltimoMensaje().toStdString();
    // The chart pointer is still good, as the second query fills the same control. The Null of the
    // fifth class stays an absent value.
    EXPECT_FALSE(c->Value(5, 1).has_value());
  }
}

// Covers the check inside the button's own handler, which the normal flow does not reach because
// the controls are locked until a tree option is chosen.
TEST_F(Comparacion, TheCurveButtonWithNeitherTreeOptionAsksForOne) {
  Comparaciones* w = Abre();
  Elige(w, "optCantidad");
  Elige(w, "optCotejoCP");
  // Enabled again as the window's first state has it.
  Hijo<QPushButton>(w, "cmdDatos2")->setEnabled(true);
  // A disabled button ignores the click, hence the enabling above.
  QTest::mouseClick(Hijo<QPushButton>(w, "cmdDatos2"), Qt::LeftButton);
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(UltimoMensaje(), "Seleccione primero \"Todos los pies\" o \"Pies Mayores\".");
  EXPECT_EQ(mensajes[0].title, "VXA3");
  // The refusal comes before any query, so no result frame may appear.
  EXPECT_FALSE(Visible(w, "fraCantidad"));
}

TEST_F(Comparacion, DendrometricTablesBySpeciesCodeAsStored) {
  struct Caso {
    int indice;
    const char *tabla, *columna;
  };
  // The fourth table names its species column differently, so the column is part of the case; a
  // query on Especie would not fit it.
  const Caso casos[] = {
      {0, "T920", "Especie"}, {1, "T921", "Especie"}, {2, "T922", "Especie"}, {3, "T924", "EspecieVxa"}};
  Comparaciones* w = Abre();
  PulsaTab(w, "SSTab1", 1);
  EXPECT_EQ(Panel(3), "Dendrométrica");
  EXPECT_EQ(Panel(4), "");
  EXPECT_FALSE(Visible(w, "fraSuperficie"));
  EXPECT_TRUE(Hijo<QRadioButton>(w, "optDendro0")->isChecked());
  auto* lista = Hijo<ComboBox>(w, "cboDendro");
  auto* boton = Hijo<QPushButton>(w, "cmdDendro");
  auto* g = Hijo<TablaVXA3>(w, "grdDatos4");
  // Pressed with nothing chosen. The refusal leaves the button enabled, so the user can pick a
  // species and try again.
  QTest::mouseClick(boton, Qt::LeftButton);
  EXPECT_EQ(UltimoMensaje(), "Seleccione primero una especie.");
  EXPECT_TRUE(boton->isEnabled());
  EXPECT_FALSE(g->isVisibleTo(w));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabla);
    Elige(w, QStringLiteral("optDendro%1").arg(c.indice));
    // Changing the option takes the previous table away, so an old result is not left under a new
    // heading.
    EXPECT_FALSE(g->isVisibleTo(w));
    // Codes as stored, in numeric order: no leading zero here.
    const QStringList codigos = Items(lista);
    ASSERT_GE(codigos.size(), 3);
    // Sorted as text, "21" would come before "3"; starting with 3 and 7 shows that the order is by
    // number.
    EXPECT_EQ(codigos.mid(0, 2), QStringList({"3", "7"}));
    EligeDeLista(lista, "7");
    QTest::mouseClick(boton, Qt::LeftButton);
    ASSERT_TRUE(g->isVisibleTo(w));
    EXPECT_EQ(Panel(4), TituloDe(c.tabla));
    // The grid's caption carries the code on a second line, while the status panel above shows the
    // title alone.
    EXPECT_EQ(g->TituloCaption(), TituloDe(c.tabla) + ".\r\n7");
    EXPECT_EQ(g->filas() - 1, Filas(QStringLiteral("SELECT * FROM [%1] WHERE %2=7").arg(c.tabla, c.columna)));
    EXPECT_TRUE(boton->isEnabled());
  }
  // The one message is the refusal at the start; the four queries must add none.
  EXPECT_EQ(mensajes.size(), 1u) << UltimoMensaje().toStdString();
}

TEST_F(Comparacion, DasometricPanelsListSpeciesAndStrataWithTheLeadingZeroAndFindTheirRows) {
  Comparaciones* w = Abre();
  PulsaTab(w, "SSTab1", 2);
  EXPECT_EQ(Panel(3), "Dasométrica");
  auto* sub = Hijo<MultiRowTabWidget>(w, "SSTab2");
  // The inner tabs open on index 1, which is why the cases below start there and the first round
  // needs no tab click.
  EXPECT_EQ(sub->currentIndex(), 1);
  EXPECT_EQ(sub->tabText(0), "Estratos VXA2");
  EXPECT_EQ(sub->tabText(1), "Estratos VXA3");
  auto* lista = Hijo<ComboBox>(w, "cboDaso");
  auto* g = Hijo<TablaVXA3>(w, "grdDatos4");
  auto* etiqueta = Hijo<QLabel>(w, "lblEspecie3");
  auto* estratos = Hijo<QToolButton>(w, "cmdEstratosVXA2");

  struct Panel_ {
    int subTab;
    const char *opcion, *estratos, *completa, *boton;
  };
  // The first table is the one behind option 6, filtered by stratum; the second is the whole table
  // behind option 7.
  const Panel_ paneles[] = {{1, "optDaso", "T948", "T3001", "Estratos"},
                            {0, "optDasoVXA2", "T938", "T2001", "Estratos VXA2"}};
  for (const Panel_& p : paneles) {
    SCOPED_TRACE(p.opcion);
    if (sub->currentIndex() != p.subTab) PulsaTab(w, "SSTab2", p.subTab);
    // The same button serves both inner tabs and changes its text with them.
    EXPECT_EQ(estratos->text(), p.boton);
    // Option 6 on show: the strata, upright, in numeric order, "3" written "03".
    EXPECT_TRUE(Hijo<QRadioButton>(w, QString::fromLatin1(p.opcion) + "6")->isChecked());
    EXPECT_EQ(etiqueta->text(), "Estrato");
    EXPECT_FALSE(lista->font().italic());
    EXPECT_EQ(Items(lista), QStringList({"03", "10", "11", "12", "13", "14", "15", "16", "17", "18"}));
    // The list starts with no choice, and the grid stays hidden until a stratum is picked.
    EXPECT_EQ(lista->currentText(), "");
    EXPECT_FALSE(g->isVisibleTo(w));
    EligeDeLista(lista, "03");
    ASSERT_TRUE(g->isVisibleTo(w));
    EXPECT_EQ(g->TituloCaption(), TituloDe(p.estratos) + " 03");
    EXPECT_EQ(Panel(4), TituloDe(p.estratos));
    // Twelve records belong to stratum 3 in the sample, found although the list writes it "03".
    EXPECT_EQ(g->filas() - 1, 12);

    // Options 0 to 4: species codes, those below 10 with the zero, still finding their rows.
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      // Joins prefix and index: optDasoVXA2 with 3 gives optDasoVXA23.
      Elige(w, QStringLiteral("%1%2").arg(p.opcion).arg(i));
      EXPECT_FALSE(g->isVisibleTo(w));
      EXPECT_EQ(etiqueta->text(), "Especie");
      // The list changes its style with its contents: italic for species, upright for strata.
      EXPECT_TRUE(lista->font().italic());
      EXPECT_EQ(Items(lista).mid(0, 3), QStringList({"03", "07", "21"}));
      // The option's index is also the index into OpcionesDaso, whose entries hold one table name
      // for each edition.
      const QString tabla = QString::fromLatin1(p.subTab == 0 ? Comparaciones::OpcionesDaso()[i].tablaVXA2
                                                              : Comparaciones::OpcionesDaso()[i].tablaVXA3);
      EligeDeLista(lista, "07");
      ASSERT_TRUE(g->isVisibleTo(w));
      EXPECT_EQ(g->TituloCaption(), TituloDe(tabla) + " 07");
      // The list says "07" and the table holds the number 7; equal row counts show that the padded
      // text was turned back into the number.
      EXPECT_EQ(g->filas() - 1, Filas(QStringLiteral("SELECT * FROM [%1] WHERE Especie=7").arg(tabla)));
    }
    // Option 7: the whole table, no list.
    Elige(w, QString::fromLatin1(p.opcion) + "7");
    EXPECT_FALSE(Visible(w, "Frame5"));
    ASSERT_TRUE(g->isVisibleTo(w));
    // Without a filter the caption is the bare title, with no code after it.
    EXPECT_EQ(g->TituloCaption(), TituloDe(p.completa));
    EXPECT_EQ(Panel(4), TituloDe(p.completa));
    EXPECT_EQ(g->filas() - 1, Filas(QStringLiteral("SELECT * FROM [%1]").arg(p.completa)));
  }
  // The hidden option: never on show, its tooltip its caption as every option's.
  for (const char* o : {"optDaso5", "optDasoVXA25"}) EXPECT_FALSE(Hijo<QRadioButton>(w, o)->isVisibleTo(w));
  // Runs over index 5 as well: the hidden option must keep its tooltip like the others.
  for (int i = 0; i < 8; ++i) {
    auto* o = Hijo<QRadioButton>(w, QStringLiteral("optDaso%1").arg(i));
    EXPECT_EQ(o->toolTip(), o->text());
  }
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
}

TEST_F(Comparacion, TypingIntoTheDasometricListLoadsNothing) {
  Comparaciones* w = Abre();
  PulsaTab(w, "SSTab1", 2);
  auto* lista = Hijo<ComboBox>(w, "cboDaso");
  lista->setFocus();
  // The typed text equals an item of the list, so this tells typing apart from picking: just a
  // pick may load the table.
  QTest::keyClicks(lista, "03");
  QApplication::processEvents();
  EXPECT_FALSE(Visible(w, "grdDatos4"));
  // Leaving the list with the text of an item is no pick either.
  QTest::keyClick(lista, Qt::Key_Tab);
  QApplication::processEvents();
  // Makes sure that the focus has really left the list; otherwise the check after it would prove
  // nothing about leaving.
  EXPECT_NE(QApplication::focusWidget(), lista);
  EXPECT_FALSE(Visible(w, "grdDatos4"));
}

// Each round leaves its panel scrolled to the end, so the next visit has to find it back at the
// top.
TEST_F(Comparacion, OptionPanelsScrollAndComeBackToTheirTopOnEachSubTabChange) {
  Comparaciones* w = Abre();
  PulsaTab(w, "SSTab1", 2);
  struct Caso {
    int subTab;
    const char *sufijo, *opcion;
  };
  // The first panel comes up again as the third case. That round is the one that shows the reset,
  // as its bar was left at 3200.
  const Caso casos[] = {{1, "VXA3", "optDaso"}, {0, "VXA2", "optDasoVXA2"}, {1, "VXA3", "optDaso"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sufijo);
    if (Hijo<MultiRowTabWidget>(w, "SSTab2")->currentIndex() != c.subTab) PulsaTab(w, "SSTab2", c.subTab);
    auto* panel = Hijo<PanelOpciones>(w, QStringLiteral("picMainPanel%1").arg(c.sufijo));
    auto* vertical = Hijo<QScrollBar>(w, QStringLiteral("VScroll%1").arg(c.sufijo));
    auto* horizontal = Hijo<QScrollBar>(w, QStringLiteral("HScroll%1").arg(c.sufijo));
    auto* contenido = Hijo<QWidget>(w, QStringLiteral("picScrollPanel%1").arg(c.sufijo));
    // At its top, the vertical bar over the viewport's whole height, no horizontal bar.
    EXPECT_EQ(vertical->value(), 0);
    // Position and bar are checked together, since a reset of the bar alone would leave the
    // content displaced.
    EXPECT_EQ(contenido->pos(), QPoint(0, 0));
    EXPECT_TRUE(vertical->isVisibleTo(w));
    EXPECT_FALSE(horizontal->isVisibleTo(w));
    EXPECT_EQ(vertical->height(), panel->height());
    // 3000 twips at 15 to the pixel are 200 pixels.
    EXPECT_EQ(horizontal->width(), 3000 / 15);
    // A click in the track moves the content by 500 twips; the far end is 3200.
    QTest::mouseClick(vertical, Qt::LeftButton, {}, QPoint(vertical->width() / 2, vertical->height() - 30));
    EXPECT_EQ(vertical->value(), 500);
    // The content moves against the bar: a value of 500 puts its top at -500, in twips.
    EXPECT_EQ(panel->TopContenido(), -500);
    vertical->setValue(vertical->maximum());
    EXPECT_EQ(vertical->value(), 3200);
    EXPECT_EQ(panel->TopContenido(), -3200);
    // In whole pixels: -3200 / 15 is cut to -213.
    EXPECT_EQ(contenido->y(), -3200 / 15);
    // The last option is reachable.
    auto* ultima = Hijo<QWidget>(w, QString::fromLatin1(c.opcion) + "7");
    // Adds the content's offset to the option's bottom edge, which gives its place in the
    // viewport; it must not lie below the panel's height.
    EXPECT_LE(contenido->y() + ultima->geometry().bottom(), panel->height());
    // Off to the other sub-tab and back below.
  }
}

// One button opens a different window depending on the inner tab, and its object name stays the
// same on both.
TEST_F(Comparacion, TheStrataButtonOpensTheLookUpOfTheSubTabOnShow) {
  Comparaciones* w = Abre();
  PulsaTab(w, "SSTab1", 2);
  auto* boton = Hijo<QToolButton>(w, "cmdEstratosVXA2");
  struct Caso {
    int subTab;
    const char* ventana;
  };
  for (const Caso& c : {Caso{1, "Estratos"}, Caso{0, "EstratosVXA2"}}) {
    SCOPED_TRACE(c.ventana);
    if (Hijo<MultiRowTabWidget>(w, "SSTab2")->currentIndex() != c.subTab) PulsaTab(w, "SSTab2", c.subTab);
    QTest::mouseClick(boton, Qt::LeftButton);
    QApplication::processEvents();
    QWidget* abierta = nullptr;
    // The look-up is a window of its own and not a child of w, so it is searched among the
    // top-level ones. Hidden windows are passed over.
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->objectName() == c.ventana && t->isVisible()) abierta = t;
    ASSERT_NE(abierta, nullptr);
    // Closed before the next round, so that the look-up does not stay on the screen while the
    // other is opened.
    abierta->close();
    QApplication::processEvents();
  }
}

TEST_F(Comparacion, AFilterValueTheListPaddedMatchesTheStoredNumber) {
  struct Caso {
    const char *texto, *condicion;
    QVariant valor;
  };
  // Text that reads as a number is compared by value: "03" becomes 3.0 and so matches a stored
  // "3", which a text comparison would miss. Other text is compared as it stands.
  const Caso casos[] = {{"03", "WHERE VAL(Estrato)=?", 3.0},
                        {"10", "WHERE VAL(Estrato)=?", 10.0},
                        {"Quercus ilex", "WHERE Estrato=?", QStringLiteral("Quercus ilex")}};
  for (const Caso& c : casos) {
    const Comparaciones::Filtro f = Comparaciones::FiltroLista(QStringLiteral("Estrato"), c.texto);
    EXPECT_EQ(f.condicion, c.condicion) << c.texto;
    // The value travels apart from the condition, one for its single question mark.
    ASSERT_EQ(f.valores.size(), 1);
    EXPECT_EQ(f.valores[0], c.valor) << c.texto;
  }
}

TEST_F(Comparacion, ARightClickOnEachGridOpensTheExportMenu) {
  Comparaciones* w = Abre();
  Globales::ExcelDisponible = true;
  for (const char* n : {"grdDatos", "grdDatos2", "grdDatos3", "grdDatos4"}) {
    auto* g = Hijo<TablaVXA3>(w, n);
    // Button 2 is the right one and 1 the left.
    int boton = 2, mayus = 0;
    float x = 0, y = 0;
    emit g->PulsaRaton(boton, mayus, x, y);
    boton = 1;
    emit g->PulsaRaton(boton, mayus, x, y);
  }
  // Eight presses give four menus: one for each right click and none for the left ones.
  ASSERT_EQ(menus.size(), 4u);
  // The menus are kept in the order of the clicks, so the last belongs to the last grid.
  EXPECT_EQ(menus[3], Hijo<TablaVXA3>(w, "grdDatos4"));
}
