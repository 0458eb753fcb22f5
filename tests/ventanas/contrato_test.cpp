// What every theme window built on FormularioAmbito does the same way, run over each catalogued
// child window once it has registered a real window, on the sample province of the build: the
// menu item and the toolbar button open it, panel 2 is set, Enter moves as Tab, the focus selects
// an option, only a move between children is an activation, the close empties the panels, and the
// next opening makes a fresh window. A window still a stand-in is skipped.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>

#include "app/Ventanas.h"
#include "core/CatalogoVentanas.h"
#include "platform/grid/TablaVXA3.h"
#include "tests/shell/entorno_shell.h"
#include "tests/support/test_paths.h"
#include "themes_physical/FormularioAmbito.h"

namespace {

using CatalogoVentanas::Ventana;

bool HayMuestra() { return QFileInfo(testpaths::programDir("41/41.mdb")).isFile(); }

std::vector<const Ventana*> Hijas() {
  std::vector<const Ventana*> v;
  for (const Ventana& w : CatalogoVentanas::Todas())
    if (w.tipo == RegistroVentanas::Tipo::Hija) v.push_back(&w);
  return v;
}

// The case name: the window's name without accents.
std::string NombreCaso(const ::testing::TestParamInfo<const Ventana*>& info) {
  std::string n;
  for (QChar c : QString::fromUtf8(info.param->nombre).normalized(QString::NormalizationForm_D))
    if (c.isLetterOrNumber() && c.unicode() < 128) n += char(c.unicode());
  return n;
}

const QString kCentinela = QStringLiteral("centinela");
const QString kOtraHija = QStringLiteral("OtraHijaDePrueba");

}  // namespace

namespace CatalogoVentanas {
void PrintTo(const Ventana* v, std::ostream* os) { *os << v->nombre; }
}  // namespace CatalogoVentanas

class Contrato : public EntornoShell, public ::testing::WithParamInterface<const Ventana*> {
 protected:
  void SetUp() override {
    if (!HayMuestra()) GTEST_SKIP() << "no sample province in " << testpaths::programDir().toStdString();
    EntornoShell::SetUp();
    RegistraVentanasDelPrograma();
    if (!RegistroVentanas::Registrada(Nombre())) GTEST_SKIP() << "still a stand-in";
    if (!GetParam()->elemento && !GetParam()->boton) GTEST_SKIP() << "nothing in the main window opens it";
    RegistroVentanas::Registra(kOtraHija, [] {
      auto* w = new QWidget;
      w->setObjectName(kOtraHija);
      return w;
    });
    principal = ArrancaDesde(testpaths::programDir(), testpaths::programDir());
    ASSERT_NE(principal, nullptr);
    principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
  }

  QString Nombre() const { return QString::fromUtf8(GetParam()->nombre); }

  // Opens the window by its menu item, else by its toolbar button (porBoton prefers the button).
  FormularioAmbito* Abre(bool porBoton) {
    const Ventana* v = GetParam();
    const bool hayMenu = v->elemento && !v->menuOculto;
    QAction* a = nullptr;
    if (porBoton && v->boton) a = principal->Boton(QString::fromUtf8(v->boton));
    if (!a && hayMenu) a = principal->findChild<QAction*>(QString::fromUtf8(v->elemento));
    if (!a && v->boton) a = principal->Boton(QString::fromUtf8(v->boton));
    EXPECT_NE(a, nullptr) << "neither a menu item nor a toolbar button";
    if (!a) return nullptr;
    EXPECT_TRUE(a->isEnabled());
    a->trigger();
    Vacia();
    QWidget* w = principal->HijaActiva();
    EXPECT_NE(w, nullptr);
    if (!w) return nullptr;
    EXPECT_EQ(w->objectName(), Nombre());
    return qobject_cast<FormularioAmbito*>(w);
  }

  static void Tecla(int tecla) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla));
    QApplication::processEvents();
  }

  MDIFormGeneral* principal = nullptr;
};

TEST_P(Contrato, OpensFromMenuAndToolbarAndSetsPanel2) {
  const Ventana* v = GetParam();
  for (bool porBoton : {false, true}) {
    SCOPED_TRACE(porBoton ? "toolbar" : "menu");
    FormularioAmbito* w = Abre(porBoton);
    if (!w && principal->HijaActiva()) GTEST_SKIP() << "not built on FormularioAmbito";
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(v->caption));
    EXPECT_FALSE(BarraEstado::Texto(2).isEmpty());
    RegistroVentanas::Descarga(Nombre());
    Vacia();
  }
}

TEST_P(Contrato, EnterMovesAsTabAndLeavesAGridAndTheFocusSelectsAnOption) {
  FormularioAmbito* w = Abre(false);
  if (!w) GTEST_SKIP() << "not built on FormularioAmbito";
  QWidget* foco = QApplication::focusWidget();
  ASSERT_NE(foco, nullptr);
  ASSERT_TRUE(w->isAncestorOf(foco)) << "the first activation gives the focus to a control";
  if (w->VistaPreviaTeclado()) {
    // From each stop of the tab order, Enter goes where Tab goes.
    for (int paso = 0; paso < 30; ++paso) {
      QPointer<QWidget> desde = QApplication::focusWidget();
      if (!desde || !w->isAncestorOf(desde)) break;
      Tecla(Qt::Key_Tab);
      QWidget* porTab = QApplication::focusWidget();
      desde->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      Tecla(Qt::Key_Return);
      EXPECT_EQ(QApplication::focusWidget(), porTab) << desde->objectName().toStdString();
      if (QApplication::focusWidget() == foco) break;
    }
    // A grid is left by Enter (shown here as a load would show it).
    const auto rejillas = w->findChildren<TablaVXA3*>();
    if (!rejillas.isEmpty()) {
      TablaVXA3* r = rejillas.first();
      r->setVisible(true);
      r->vista()->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      Tecla(Qt::Key_Return);
      QWidget* f = QApplication::focusWidget();
      EXPECT_TRUE(f && f != r && !r->isAncestorOf(f) && w->isAncestorOf(f));
    }
  }
  // Any focus that is not a mouse press selects the option it reaches.
  for (QRadioButton* o : w->findChildren<QRadioButton*>()) {
    if (!o->isVisibleTo(w) || !o->isEnabled() || o->isChecked()) continue;
    o->setFocus(Qt::ShortcutFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(o->isChecked()) << o->objectName().toStdString();
  }
}

TEST_P(Contrato, OnlyAMoveFromAnotherChildIsAnActivation) {
  FormularioAmbito* w = Abre(false);
  if (!w) GTEST_SKIP() << "not built on FormularioAmbito";
  BarraEstado::PonTexto(2, kCentinela);
  // The same child again, or coming back from a look-up window: nothing runs.
  Abre(true);
  EXPECT_EQ(BarraEstado::Texto(2), kCentinela);
  QWidget* estratos = RegistroVentanas::Muestra(QString::fromUtf8(CatalogoVentanas::Estratos));
  ASSERT_NE(estratos, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(estratos));
  principal->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
  Vacia();
  EXPECT_EQ(BarraEstado::Texto(2), "") << "the look-up emptied it; no activation writes it";
  RegistroVentanas::Descarga(QString::fromUtf8(CatalogoVentanas::Estratos));
  Vacia();
  principal->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
  Vacia();
  // (The look-up gave back the panels it took over.)
  EXPECT_EQ(BarraEstado::Texto(2), kCentinela);
  // Another child and back: the activation runs.
  RegistroVentanas::Muestra(kOtraHija);
  Vacia();
  EXPECT_EQ(BarraEstado::Texto(2), kCentinela);
  RegistroVentanas::Muestra(Nombre());
  Vacia();
  EXPECT_NE(BarraEstado::Texto(2), kCentinela);
  EXPECT_FALSE(BarraEstado::Texto(2).isEmpty());
}

TEST_P(Contrato, CloseEmptiesThePanelsAndReopeningMakesAFreshWindow) {
  FormularioAmbito* w = Abre(false);
  if (!w) GTEST_SKIP() << "not built on FormularioAmbito";
  for (int p = 2; p <= 4; ++p) BarraEstado::PonTexto(p, kCentinela);
  const QString consulta = QStringLiteral("SELECT 1");
  Globales::ConsultaActual = consulta;
  QPointer<QWidget> vieja = w;
  w->setProperty("vxaVieja", true);
  // The user closes the child's frame.
  ASSERT_NE(principal->Area()->currentSubWindow(), nullptr);
  principal->Area()->currentSubWindow()->close();
  Vacia();
  EXPECT_TRUE(vieja.isNull());
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(BarraEstado::Texto(p), "") << p;
  if (GetParam()->conservaConsulta)
    EXPECT_EQ(Globales::ConsultaActual, consulta);
  else
    EXPECT_TRUE(Globales::ConsultaActual.isEmpty());

  FormularioAmbito* nueva = Abre(true);
  ASSERT_NE(nueva, nullptr);
  EXPECT_FALSE(nueva->property("vxaVieja").isValid());
  EXPECT_FALSE(BarraEstado::Texto(2).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ventanas, Contrato, ::testing::ValuesIn(Hijas()), NombreCaso);
