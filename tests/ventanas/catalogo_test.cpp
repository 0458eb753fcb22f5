// The catalogue of windows against what the window libraries register and what the main window
// offers: every real registration is a catalogued name, and the stand-ins left are exactly the
// windows not built yet.
#include <QMenu>
#include <QToolBar>

#include "app/Ventanas.h"
#include "core/CatalogoVentanas.h"
#include "tests/shell/entorno_shell.h"

namespace {

// The shell's own windows: not theme, query or look-up windows, so not catalogued.
const QStringList kPropiasDelShell = {"Internet", "frmAbout", "frmBusca"};

// The catalogued windows still opening as a stand-in; a window leaves the list when it registers.
const QStringList kProvisionales = {
};

}  // namespace

class Catalogo : public EntornoShell {
 protected:
  void SetUp() override {
    EntornoShell::SetUp();
    RegistraVentanasDelPrograma();
  }
};

TEST_F(Catalogo, EveryRealWindowIsRegisteredUnderItsCataloguedNameAndCaption) {
  ASSERT_NE(Arranca(arbol.Programa()), nullptr);
  for (const QString& nombre : RegistroVentanas::Registradas()) {
    if (RegistroVentanas::Provisional(nombre) || kPropiasDelShell.contains(nombre)) continue;
    // A misspelt registration is a name the catalogue does not know (and leaves its stand-in).
    const CatalogoVentanas::Ventana* v = CatalogoVentanas::Busca(nombre);
    ASSERT_NE(v, nullptr) << nombre.toStdString();
    QWidget* w = RegistroVentanas::Carga(nombre);
    ASSERT_NE(w, nullptr) << nombre.toStdString();
    EXPECT_EQ(w->objectName(), nombre);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(v->caption)) << nombre.toStdString();
    RegistroVentanas::Descarga(nombre);
    Vacia();
  }
}

TEST_F(Catalogo, TheStandInsLeftAreTheWindowsNotBuiltYet) {
  Crea();
  QStringList provisionales;
  for (const CatalogoVentanas::Ventana& v : CatalogoVentanas::Todas()) {
    const QString nombre = QString::fromUtf8(v.nombre);
    EXPECT_TRUE(RegistroVentanas::Registrada(nombre)) << v.nombre;
    if (RegistroVentanas::Provisional(nombre)) provisionales << nombre;
  }
  provisionales.sort();
  QStringList esperadas = kProvisionales;
  esperadas.sort();
  EXPECT_EQ(provisionales, esperadas);
}

TEST_F(Catalogo, TheMainWindowReachesEachWindowWhereTheCatalogueSays) {
  MDIFormGeneral* principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  for (const CatalogoVentanas::Ventana& v : CatalogoVentanas::Todas()) {
    const QString nombre = QString::fromUtf8(v.nombre);
    SCOPED_TRACE(v.nombre);
    if (v.elemento) {
      auto* item = principal->findChild<QAction*>(QString::fromUtf8(v.elemento));
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->text(), QString::fromUtf8(v.textoMenu));
      EXPECT_EQ(item->isVisible(), !v.menuOculto);
      EXPECT_EQ(item->isEnabled(), !v.menuOculto);
    }
    if (v.elemento && !v.menuOculto) {
      principal->findChild<QAction*>(QString::fromUtf8(v.elemento))->trigger();
      Vacia();
      EXPECT_NE(RegistroVentanas::Existente(nombre), nullptr);
      RegistroVentanas::Descarga(nombre);
      Vacia();
    }
    if (v.boton) {
      QAction* boton = principal->Boton(QString::fromUtf8(v.boton));
      ASSERT_NE(boton, nullptr);
      boton->trigger();
      Vacia();
      EXPECT_NE(RegistroVentanas::Existente(nombre), nullptr);
      RegistroVentanas::Descarga(nombre);
      Vacia();
    }
  }
}
