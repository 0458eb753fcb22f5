// The technical window alone, on a copy of the build's sample province (skipped without one).
#include "themes_other/Ambitotecnico.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "core/Globales.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/ado/ado.h"
#include "platform/chart/chart.h"
#include "platform/grid/TablaVXA3.h"
#include "platform/grid/cColumna.h"
#include "tests/support/muestra_privada.h"
#include "tests/support/usuario.h"

namespace {

// The frames MarcoVisible looks at. At most one is expected on screen at a time.
const char* const kMarcos[] = {"FrameCortasregeneracion", "FrameTrabajopreparacionsuelo",
                               "FrameTratamientoculturalesvuelo", "FrameSuperficierepoblada"};

}  // namespace

class VentanaTecnica : public MuestraPrivada {
 protected:
  // The window goes before the base fixture is torn down. A test that never opened one leaves w
  // null, and deleting null does nothing.
  void TearDown() override {
    delete w;
    w = nullptr;
    MuestraPrivada::TearDown();
  }

  // Connects before the window is made. A test that needs altered data calls Cambia ahead of this,
  // so that the window loads the changed tables.
  void Abre() {
    Conecta();
    w = new Ambitotecnico;
    w->show();
    VaciaEventos();
  }

  template <typename T = QWidget>
  T* Hijo(const char* nombre) {
    // The name is read as UTF-8, which a name such as optAñoPromotor needs. A missing control is
    // recorded as a failure without stopping the test, and null is returned.
    T* c = w->findChild<T*>(QString::fromUtf8(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
  }

  // The sub-option's name is not Latin-1.
  void PulsaOpcion(const char* nombre) { QTest::mouseClick(Hijo<QRadioButton>(nombre), Qt::LeftButton); }

  // The boxes of one group share a single object name and differ only in their Index property.
  // Sorting by it makes position i in the list the box of index i, whatever order findChildren
  // gives.
  QList<QCheckBox*> Casillas(const char* nombre) {
    QList<QCheckBox*> l = w->findChildren<QCheckBox*>(QString::fromLatin1(nombre));
    std::sort(l.begin(), l.end(), [](QCheckBox* a, QCheckBox* b) {
      return a->property("Index").toInt() < b->property("Index").toInt();
    });
    return l;
  }

  // Joins the names of all visible frames, so one comparison checks both that the right frame
  // shows and that no other does: two visible frames give a joined text that equals neither name,
  // and none gives an empty text.
  QString MarcoVisible() {
    QString visto;
    for (const char* m : kMarcos)
      if (Hijo(m)->isVisible()) visto += QString::fromLatin1(m);
    return visto;
  }

  // Column 0 holds the row headings, so the box at list position i governs column i + 1.
  bool ColumnaVisible(int n) { return !rejilla()->vista()->isColumnHidden(n); }
  TablaVXA3* rejilla() { return Hijo<TablaVXA3>("grdDatos"); }
  Chart* grafico() { return Hijo<Chart>("MSChart1"); }
  // Turns pixels back into twips at 15 to the pixel. Positions come out as multiples of 15: 1275
  // is pixel 85, while a design value of 1900 lands on pixel 126 and reads 1890.
  int Left(const char* boton) { return Hijo(boton)->x() * 15; }

  Ambitotecnico* w = nullptr;
};

// Before any option is given the window shows its title and indicator frame but no option frame,
// grid or chart, and panel 3 is blank.
TEST_F(VentanaTecnica, AbiertaSinOpcionNoMuestraNada) {
  Abre();
  EXPECT_EQ(MarcoVisible(), QString());
  EXPECT_FALSE(rejilla()->isVisible());
  EXPECT_FALSE(grafico()->isVisible());
  for (const char* o : {"Opttrabajospreparacionsuelo", "Opttratamientosculturalesvuelo",
                        "OptSuperficierepoblada", "OptCortasregeneracion"})
    EXPECT_FALSE(Hijo<QRadioButton>(o)->isChecked()) << o;
  EXPECT_TRUE(Hijo("Titulo1")->isVisible());
  EXPECT_TRUE(Hijo("fraIndicador")->isVisible());
  EXPECT_EQ(BarraEstado::Texto(2), "Ámbito Técnico");
  EXPECT_EQ(BarraEstado::Texto(3), "");
  EXPECT_TRUE(mensajes.empty());
}

// What one option number must leave on screen. A null table means that no grid loads on entry, and
// a null casillas or datos skips the checks on those controls.
struct CasoOpcion {
  const char* nombre;
  int opcion;
  const char* marco;  // "" none
  const char* panel3;
  const char* tabla;  // nullptr: no grid
  const char* casillas;
  int numCasillas;
  const char* datos;  // data button, shown at 1275 when there is no grid yet
  const char* mapa;
  const char* estratos;
};

// Three outcomes: options 2 and 3 load their grid at once, option 1 waits for its data button, and
// option 4 shows only its frame. Number 7 stands for a value without a frame: nothing opens and no
// message appears.
const CasoOpcion kOpciones[] = {
    {"Suelo", 2, "FrameTrabajopreparacionsuelo", "Tratamientos del suelo", "T510", "chkSuelo", 9, "Command2",
     "cmdMapaSuelo", "Botonestratos02"},
    {"Vuelo", 3, "FrameTratamientoculturalesvuelo", "Tratamientos del vuelo", "T511", "chkVuelo", 8,
     "CmDdatosvuelo", "cmdMapaVuelo", "botonestratos3"},
    {"Cortas", 1, "FrameCortasregeneracion", "Cortas de regeneración", nullptr, "ChkCortas", 7,
     "Cmddatoscortas", "cmdMapaCortas", "Botonestratos"},
    {"Superficie", 4, "FrameSuperficierepoblada", "Superficie repoblada", nullptr, nullptr, 0, nullptr,
     nullptr, nullptr},
    {"Otra", 7, "", "", nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

class OpcionTecnica : public VentanaTecnica, public ::testing::WithParamInterface<CasoOpcion> {};

TEST_P(OpcionTecnica, MuestraAmbitoTecnicoAbreElIndicador) {
  const CasoOpcion& c = GetParam();
  Abre();
  // Called directly with the number, as a caller outside the window would, rather than by clicking
  // a radio button.
  w->MuestraAmbitoTecnico(c.opcion);
  VaciaEventos();
  EXPECT_EQ(MarcoVisible(), QString::fromLatin1(c.marco));
  EXPECT_FALSE(Hijo("OptCortasregeneracion")->isVisible());  // nothing shows it
  EXPECT_EQ(BarraEstado::Texto(3), QString::fromUtf8(c.panel3));
  EXPECT_FALSE(grafico()->isVisible());
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  EXPECT_EQ(rejilla()->isVisible(), c.tabla != nullptr);
  if (c.tabla) {
    EXPECT_EQ(rejilla()->NomTabla(), c.tabla);
    EXPECT_EQ(BarraEstado::Texto(4), rejilla()->TituloCaption());
    for (int i = 1; i <= c.numCasillas; ++i) EXPECT_TRUE(ColumnaVisible(i)) << i;
    EXPECT_FALSE(Hijo(c.datos)->isVisible());
    // With the grid on show the data button is hidden and the map button takes its place at 1275,
    // with the strata button at 2400. Without a grid the data button has 1275 and the map button
    // moves to 2400.
    EXPECT_EQ(Left(c.mapa), 1275);
    EXPECT_EQ(Left(c.estratos), 2400);
    EXPECT_TRUE(Hijo(c.estratos)->isVisible());
  } else if (c.datos) {
    EXPECT_TRUE(Hijo(c.datos)->isVisible());
    EXPECT_EQ(Left(c.datos), 1275);
    EXPECT_EQ(Left(c.mapa), 2400);
    EXPECT_FALSE(Hijo(c.estratos)->isVisible());
  }
  if (c.casillas) {
    const auto casillas = Casillas(c.casillas);
    // The count must hold before the loop, since an empty list would pass it without checking a
    // single box.
    ASSERT_EQ(casillas.size(), c.numCasillas);
    for (QCheckBox* b : casillas) {
      EXPECT_TRUE(b->isChecked());
      EXPECT_TRUE(b->isEnabled());
    }
  }
}

// The prefix is empty, so each case is named by its nombre field alone, which must therefore be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, OpcionTecnica, ::testing::ValuesIn(kOpciones),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(VentanaTecnica, CasillasMapaYDatosGuardanLaEleccion) {
  Abre();
  w->MuestraAmbitoTecnico(2);
  VaciaEventos();
  const auto casillas = Casillas("chkSuelo");
  ASSERT_EQ(casillas.size(), 9);
  ASSERT_EQ(casillas[3]->text(), "Subsolados");
  // Box 3 is the fourth, so column 4 goes and its neighbour, column 3, must stay.
  QTest::mouseClick(casillas[3], Qt::LeftButton);
  EXPECT_FALSE(ColumnaVisible(4));
  EXPECT_TRUE(ColumnaVisible(3));

  // The map replaces the grid: the boxes are disabled while it is hidden, and the data button is
  // the one way back.
  Pulsa(w, "cmdMapaSuelo");
  EXPECT_FALSE(rejilla()->isVisible());
  EXPECT_TRUE(Hijo("Command2")->isVisible());
  EXPECT_EQ(Left("Command2"), 1890);  // 1900 twips, to the pixel
  EXPECT_FALSE(Hijo("cmdMapaSuelo")->isVisible());
  EXPECT_FALSE(Hijo("Botonestratos02")->isVisible());
  for (QCheckBox* b : casillas) EXPECT_FALSE(b->isEnabled());
  ASSERT_EQ(documentos.size(), 1);
  EXPECT_TRUE(documentos[0].endsWith("mapa321.pdf", Qt::CaseInsensitive)) << documentos[0].toStdString();

  // Coming back must restore the grid with the earlier choice, not with every column shown again.
  Pulsa(w, "Command2");
  EXPECT_TRUE(rejilla()->isVisible());
  EXPECT_FALSE(ColumnaVisible(4));
  EXPECT_FALSE(casillas[3]->isChecked());
  EXPECT_TRUE(casillas[3]->isEnabled());

  // Treatments and fellings both open map 311.
  for (const auto& [opcion, boton] : {std::pair{3, "cmdMapaVuelo"}, std::pair{1, "cmdMapaCortas"}}) {
    w->MuestraAmbitoTecnico(opcion);
    VaciaEventos();
    Pulsa(w, boton);
    EXPECT_TRUE(documentos.back().endsWith("mapa311.pdf", Qt::CaseInsensitive)) << boton;
  }
}

TEST_F(VentanaTecnica, UnaCasillaConLaRejillaOcultaSoloCambiaLaCasilla) {
  // Emptied before the window opens, so the data button finds no rows and the grid stays hidden.
  Cambia("DELETE FROM T512");
  Abre();
  w->MuestraAmbitoTecnico(1);
  VaciaEventos();
  Pulsa(w, "Cmddatoscortas");
  EXPECT_FALSE(rejilla()->isVisible());
  EXPECT_TRUE(mensajes.empty());  // an empty table is not reported here
  EXPECT_EQ(BarraEstado::Texto(4), "");
  const auto casillas = Casillas("ChkCortas");
  // The boxes remain enabled in this state. The click must change the box without bringing up the
  // empty grid.
  QTest::mouseClick(casillas[1], Qt::LeftButton);
  EXPECT_FALSE(casillas[1]->isChecked());
  EXPECT_FALSE(rejilla()->isVisible());
}

TEST_F(VentanaTecnica, PorAnoYPromotorLlenaElGrafico) {
  Abre();
  w->MuestraAmbitoTecnico(4);
  VaciaEventos();
  PulsaOpcion("optAñoPromotor");
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  ASSERT_TRUE(rejilla()->isVisible());
  EXPECT_EQ(rejilla()->NomTabla(), "T311");
  EXPECT_EQ(BarraEstado::Texto(4), rejilla()->TituloCaption());
  EXPECT_EQ(Globales::ConsultaActual, "SELECT * FROM T311 ORDER BY Orden");
  Chart* g = grafico();
  ASSERT_TRUE(g->isVisible());
  EXPECT_TRUE(g->ShowLegend());

  ado::Recordset rs;
  // Reads the table again with the window's own query, so that record c and chart column c are the
  // same row and the two can be compared in step.
  rs.open(QStringLiteral("SELECT * FROM T311 ORDER BY Orden"), Globales::ConexionBD);
  ASSERT_EQ(rs.recordCount(), 11);
  ASSERT_EQ(rs.fieldCount(), 6);
  ASSERT_EQ(rejilla()->Cols(), 5);
  EXPECT_EQ(g->ColumnCount(), 10);  // the Total row is left out
  EXPECT_EQ(g->RowCount(), 4);
  // Chart rows are the value columns of the grid: the label of row r is the heading of grid column
  // r.
  for (int r = 1; r <= 4; ++r) {
    g->setRow(r);
    EXPECT_EQ(g->RowLabel(), rejilla()->TextMatrix(0, r));
  }
  bool nulo = false;
  // The recordset moves on with the chart column, and ten steps stop short of the eleventh row,
  // the total.
  for (int c = 1; c <= 10; ++c, rs.moveNext()) {
    g->setColumn(c);
    EXPECT_EQ(g->ColumnLabel(), rs.value(1).toString());
    for (int r = 1; r <= 4; ++r) {
      // Field 1 is the label, so the values start at field 2: chart row 1 reads field 2 and row 4
      // reads field 5.
      const QVariant v = rs.value(r + 1);
      nulo |= v.isNull();
      EXPECT_EQ(g->Value(r, c), v.isNull() ? 0.0 : v.toDouble()) << c << " " << r;
    }
  }
  // Without a Null in the data the zero branch above would pass untested.
  EXPECT_TRUE(nulo);  // the sample holds a Null, drawn as 0
}

struct CasoFallo {
  const char* nombre;
  const char* sql;
  const char* mensaje;  // the last box the user sees
  bool rejilla;
};

// The first two cases fail before a grid can be shown. In the third the grid has already loaded
// when the chart fails, so the grid stays visible and only the chart is hidden.
const CasoFallo kFallos[] = {
    {"SinFilas", "DELETE FROM T311", "En esta provincia no existe la información solicitada", false},
    {"SinMetadatos", "DELETE FROM NombresTablas WHERE CodTabla='T311'",
     "En esta provincia no existe la información solicitada", false},
    // A grid with more headings than the chart has categories stops the filling half-way: the
    // chart is not left half-filled.
    {"DesalineadaConLaRejilla",
     "INSERT INTO NombresCampos VALUES ('T311', 6, 'Orden', NULL, 'Orden', 7, '#,##0', -1)",
     "¡ Se ha Producido un error !\r\nValor de propiedad no válido", true},
};

class FalloTecnico : public VentanaTecnica, public ::testing::WithParamInterface<CasoFallo> {};

TEST_P(FalloTecnico, SinGraficoYConSuMensaje) {
  const CasoFallo& c = GetParam();
  Cambia(c.sql);
  Abre();
  w->MuestraAmbitoTecnico(4);
  VaciaEventos();
  // A second press that comes while the load lets events run starts no second load.
  QTimer::singleShot(0, w, [this] { PulsaOpcion("optAñoPromotor"); });
  PulsaOpcion("optAñoPromotor");
  VaciaEventos();
  ASSERT_FALSE(mensajes.empty());
  EXPECT_EQ(UltimoMensaje(), QString::fromUtf8(c.mensaje));
  EXPECT_EQ(mensajes.back().icon, msg::Icon::Critical);
  EXPECT_EQ(mensajes.back().title, "Ámbito técnico");
  // Counts only boxes with this window's title, since other boxes may come before the last one.
  // Exactly one shows that the second press reported nothing of its own.
  const size_t propios = std::count_if(mensajes.begin(), mensajes.end(), [](const msg::Request& m) {
    return m.title == QStringLiteral("Ámbito técnico");
  });
  EXPECT_EQ(propios, 1u);
  EXPECT_FALSE(grafico()->isVisible());
  EXPECT_EQ(rejilla()->isVisible(), c.rejilla);
}

INSTANTIATE_TEST_SUITE_P(, FalloTecnico, ::testing::ValuesIn(kFallos),
                         [](const auto& info) { return std::string(info.param.nombre); });
