// The infrastructure theme on the sample province of the build: the menu item opens it, a
// recreation table is searched and listed again, the winter stations the province lacks are told
// with the province of panel 1. Skipped while the build has no sample province.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "core/VentanaPrincipal.h"
#include "platform/controls/combo_box.h"
#include "platform/grid/TablaVXA3.h"
#include "tests/shell/entorno_shell.h"
#include "tests/support/test_paths.h"
#include "themes_other/RegistraVentanas.h"
#include "themes_physical/RegistraVentanas.h"

namespace {

// Looks for the database file itself, as a folder without it could not be started from.
bool HayMuestra() { return QFileInfo(testpaths::programDir("41/41.mdb")).isFile(); }

}  // namespace

class RecorridoInfraestructura : public EntornoShell {
 protected:
  void SetUp() override {
    // Tested before the base SetUp(), so without a sample province no environment is built and no
    // theme is registered.
    if (!HayMuestra()) GTEST_SKIP() << "no sample province in " << testpaths::programDir().toStdString();
    EntornoShell::SetUp();
    themes_physical::RegistraVentanas();
    themes_other::RegistraVentanas();
  }

  template <typename T = QWidget>
  static T* Control(QWidget* w, const char* nombre) {
    // Matches class and object name together, so a control of another class under the same name is
    // reported as missing too.
    T* c = w->findChild<T*>(QString::fromUtf8(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
  }

  QWidget* AbreDesdeMenu(MDIFormGeneral* principal) {
    principal->findChild<QAction*>(QStringLiteral("mnuInfraestructura"))->trigger();
    Vacia();
    QWidget* w = principal->HijaActiva();
    // Null stands for both failures, no active child and a different window in front; the tests
    // assert on it before going on.
    return w && w->objectName() == QLatin1String("Infraestructura") ? w : nullptr;
  }

  // Clicks the middle of the tab as a user would instead of setting the index. Tabs count from 0,
  // so Pestana(w, 2) opens the third.
  static void Pestana(QWidget* w, int i) {
    QTabBar* barra = Control<QTabWidget>(w, "SSTab1")->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    QApplication::processEvents();
  }

  static void Escribe(ComboBox* c, const QString& texto) {
    c->setFocus(Qt::OtherFocusReason);
    // Twenty presses cover a prefix of up to 20 characters at one character a press. What was left
    // of a longer one would stand in front of the new text.
    for (int i = 0; i < 20; ++i) QTest::keyClick(c, Qt::Key_Backspace);  // a fresh typed prefix
    QTest::keyClicks(c, texto);
    QApplication::processEvents();
  }
};

TEST_F(RecorridoInfraestructura, MenuOpensTheThemeAndTheRecreationTableIsSearched) {
  MDIFormGeneral* principal = ArrancaDesde(testpaths::programDir(), testpaths::programDir());
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();
  QWidget* w = AbreDesdeMenu(principal);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(BarraEstado::Texto(2), "Infraestructura");
  // Taken from the panel and used again in the last check, so the message must name the same
  // province the user sees.
  const QString provincia = BarraEstado::Texto(1);
  EXPECT_EQ(provincia, "Sevilla");
  // Opening chooses no indicator and opens no map.
  for (QRadioButton* o : w->findChildren<QRadioButton*>())
    EXPECT_FALSE(o->isChecked()) << o->objectName().toStdString();
  EXPECT_TRUE(documentos.isEmpty());
  EXPECT_EQ(BarraEstado::Texto(4), "");

  Pestana(w, 2);
  QTest::mouseClick(Control<QRadioButton>(w, "OptRecreo(0)"), Qt::LeftButton);
  Vacia();
  auto* rejilla = Control<TablaVXA3>(w, "grdDatos");
  // The full row count, against which both the search and the return to the whole list are
  // measured.
  const int todas = rejilla->NumRegistros();
  ASSERT_GT(todas, 0);
  EXPECT_EQ(Control<QGroupBox>(w, "FrameInfraestructura")->title(), rejilla->TituloCaption());
  // Field, operator and value are typed in turn and make up the condition Tipo = Merendero.
  Escribe(Control<ComboBox>(w, "CboInfraestructura"), "Tipo");
  Escribe(Control<ComboBox>(w, "cboOperador"), "=");
  Escribe(Control<ComboBox>(w, "cboDatos"), "Merendero");
  // Confirms that the typing settled on the entry, so a wrong search result cannot come from a
  // wrong value in the box.
  EXPECT_EQ(Control<ComboBox>(w, "cboDatos")->currentText(), "Merendero");
  Pulsa(w, "cmdBuscar");
  Vacia();
  EXPECT_GT(rejilla->NumRegistros(), 0);
  // Fewer rows than the whole table but more than none: the search must have filtered, and the
  // loop below has something to check.
  EXPECT_LT(rejilla->NumRegistros(), todas);
  // Rows start at 1 and the last is included; column 4 holds the value searched for and must match
  // in each one.
  for (int f = 1; f <= rejilla->NumRegistros(); ++f) EXPECT_EQ(rejilla->TextMatrix(f, 4), "Merendero") << f;
  Pulsa(w, "cmdTodos");
  Vacia();
  EXPECT_EQ(rejilla->NumRegistros(), todas);

  QTest::mouseClick(Control<QRadioButton>(w, "OptRecreo(2)"), Qt::LeftButton);
  Vacia();
  // With panel 1 at "Sevilla" the text reads "En Sevilla no existe información sobre Estaciones de
  // Invierno".
  EXPECT_EQ(UltimoMensaje(), "En " + provincia + " no existe información sobre Estaciones de Invierno");
}

// Pictures of the window for a person to look at: VXA_CAPTURAS=<folder> (run under Xvfb).
TEST_F(RecorridoInfraestructura, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  MDIFormGeneral* principal = ArrancaDesde(testpaths::programDir(), testpaths::programDir());
  ASSERT_NE(principal, nullptr);
  principal->resize(1280, 800);
  QWidget* w = AbreDesdeMenu(principal);
  ASSERT_NE(w, nullptr);
  Captura(principal, carpeta + "/Infraestructura-viaria.png");
  Pestana(w, 1);
  QTest::mouseClick(Control<QRadioButton>(w, "optForestal(0)"), Qt::LeftButton);
  // Only a prefix is typed and no search is pressed, so the picture shows the box as the typing
  // leaves it.
  Escribe(Control<ComboBox>(w, "CboInfraestructura"), "Sup");
  // Gives the window time to finish painting, since the picture is taken with a plain grab()
  // straight after.
  QTest::qWait(400);
  principal->grab().save(carpeta + "/Infraestructura-forestal.png");
  Pestana(w, 2);
  QTest::mouseClick(Control<QRadioButton>(w, "OptRecreo(0)"), Qt::LeftButton);
  Escribe(Control<ComboBox>(w, "CboInfraestructura"), "Nom");
  QTest::qWait(400);
  principal->grab().save(carpeta + "/Infraestructura-recreo.png");
}
