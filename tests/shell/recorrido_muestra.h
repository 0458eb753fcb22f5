#pragma once

// A journey: the viewer started from the build's program folder on its sample province, as the
// user does, and windows reached by their menu items and toolbar keys. Skipped without the sample.
// A journey derives and registers the window libraries it goes through.

#include <QFileInfo>

#include "tests/shell/entorno_shell.h"
#include "tests/support/test_paths.h"

class RecorridoMuestra : public EntornoShell {
 protected:
  void SetUp() override {
    if (!HayMuestra()) GTEST_SKIP() << "no sample province in " << testpaths::programDir().toStdString();
    EntornoShell::SetUp();
  }

  static bool HayMuestra() { return QFileInfo(testpaths::programDir("41/41.mdb")).isFile(); }

  // Started on the sample, or on another data tree from the same program folder.
  MDIFormGeneral* ArrancaEnMuestra(const QString& datos = testpaths::programDir()) {
    return ArrancaDesde(testpaths::programDir(), datos);
  }

  // The menu item of that name, checked for its caption, chosen: the window it brings to the front.
  QWidget* PorMenu(MDIFormGeneral* principal, const char* item, const char* texto) {
    auto* a = principal->findChild<QAction*>(QString::fromUtf8(item));
    EXPECT_NE(a, nullptr) << item;
    if (!a) return nullptr;
    EXPECT_EQ(a->text(), QString::fromUtf8(texto));
    a->trigger();
    Vacia();
    return principal->HijaActiva();
  }
  // The toolbar key of that name pressed: the window it brings to the front.
  QWidget* PorBoton(MDIFormGeneral* principal, const char* clave) {
    principal->Boton(QString::fromLatin1(clave))->trigger();
    Vacia();
    return principal->HijaActiva();
  }

  template <typename T = QWidget>
  static T* Control(QWidget* w, const char* nombre) {
    T* c = w->findChild<T*>(QString::fromUtf8(nombre));
    EXPECT_NE(c, nullptr) << nombre;
    return c;
  }
};
