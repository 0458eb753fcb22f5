/*
 * Drives the program's main window and checks its menus, toolbar, child windows, bars, help and
 * start-up settings. Except for the locale test, which creates the window through app, each test
 * calls Arranca on the test tree, stores the returned window in principal, then finds commands by
 * object name and triggers them. Results are read from the window itself, from RegistroVentanas,
 * Globales and BarraEstado, and from what the fixture records in mensajes and documentos. Two
 * tests start the program repeatedly, so they must tear it down between passes.
 */
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

#include "core/Procedimientos.h"
#include "platform/spreadsheet/WorkbookService.h"
#include "tests/shell/entorno_shell.h"

class Principal : public EntornoShell {
 protected:
  // Searches by object name through all descendants, so items of nested submenus are found too.
  // The name is decoded as UTF-8 because some names carry accents, such as mnuVXA3Diseño. The
  // result is null when nothing matches, and principal must be set before the call.
  QAction* Accion(const char* nombre) {
    return principal->findChild<QAction*>(QString::fromUtf8(nombre), Qt::FindChildrenRecursively);
  }
  // Null until the test stores the result of Arranca. Nothing in this class deletes the window,
  // and the pointer must not be used after app.reset() until a new start replaces it.
  MDIFormGeneral* principal = nullptr;
};

TEST_F(Principal, MenusCarryTheirCaptionsAccessKeysAndShortcuts) {
  principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  EXPECT_EQ(principal->windowTitle(), "Tercer Morvalia");
  struct Caso {
    const char* nombre;
    const char* titulo;
    const char* atajo;
  };
  // Captions are compared exactly, ampersands included, so moving an access key fails the test:
  // "Á&mbitos VXA3" answers to M, not to Á. The two spaces in "C&onsultas  VXA3" count as well.
  // "Uso forestal &monte desarbolado" appears twice because two different items, one per submenu,
  // share that caption.
  const Caso casos[] = {
      {"MnArchivo", "&Archivo", ""},
      {"MnArchivoseleccionarprovincia", "&Seleccionar origen de datos", "Ctrl+O"},
      {"MnArchivoSalir", "&Salir", "Ctrl+S"},
      {"mnuVXA3", "&VXA3", ""},
      {"mnuVXA3Caracteristicas", "&VXA3", ""},
      {"mnuVXA3Diseño", "&Diseño inventario", ""},
      {"mnuAmbitos", "Á&mbitos VXA3", ""},
      {"MnAmbitosVXA3Fisico", "&Físico Natural", ""},
      {"MnAmbitosVXA3FisicoUnidadesVegetación", "&Unidades de vegetación", ""},
      {"MnAmbitosVXA3FisicoEstructuraVegetacion", "&Estructura de la vegetación", ""},
      {"MnAmbitosVXA3FisicoExistenciasCubiertarborea", "Existencias cubierta &arbórea", ""},
      {"MnAmbitosVXA3FisicoExistenciasCubiertarbustiva", "Existencias cubierta ar&bustiva", ""},
      {"MnAmbitosVXA3FisicoRegeneracion", "&Regeneración", ""},
      {"MnAmbitosVXA3FisicoFisiografia", "&Fisiografía", ""},
      {"MnAmbitosVXA3FisicoSuelo", "&Suelo", ""},
      {"mnuDesarboladoFisico", "Uso forestal &monte desarbolado", ""},
      {"MnAmbitosVXA3Riesgos", "&Riesgos", ""},
      {"MnAmbitosVXA3RiesgosErosion", "&Erosión", ""},
      {"MnAmbitosVXA3RiesgosIncendios", "&Incendios", ""},
      {"MnAmbitosVXA3RiesgosEstadofitosanitario", "E&stado fitosanitario", ""},
      {"mnuDesarboladoRiesgos", "Uso forestal &monte desarbolado", ""},
      {"MnAmbitosVXA3Tecnico", "&Técnico", ""},
      {"MnAmbitosVXA3TecnicoTratamientomejorasuelo", "&Tratamiento mejora suelo", ""},
      {"MnAmbitosVXA3TecnicoTratamientomejoravuelo", "T&ratamiento mejora vuelo", ""},
      {"MnAmbitosVXA3TecnicoSuperficierepoblada", "&Superficie repoblada", ""},
      {"mnuSocioeconomico", "&Socioeconómico", ""},
      {"mnuInfraestructura", "&Infraestructural", ""},
      {"MnAmbitosVXA3CapacidadesBiodiversidad", "&Biodiversidad", ""},
      {"MnAmbitosVXA3Institucional", "&Institucional", ""},
      {"mnuValoracion", "&Valoración económica", ""},
      {"mnuComparaciones", "&Comparaciones", ""},
      {"mnuDesarrollo", "In&dicadores paneuropeos", ""},
      {"mnuPradosSebes", "&Prados con sebes", ""},
      {"mnuConsultas", "C&onsultas  VXA3", ""},
      {"MnConsultasVXA3Seleccionparcelas", "Selección &parcelas", ""},
      {"MnConsultasVXA3Seleccionrecintos", "Selección &recintos", ""},
      {"MnConsultasVXA3Otrainformacion", "Selección &otra información", ""},
      {"mnuVentana", "&Ventana", ""},
      {"mnuAyuda", "&Ayuda", ""},
      {"mnuAbrirAyuda", "Abrir ayuda", ""},
      {"mnuEstratos", "Estratos", ""},
      {"mnuVerHerramientas", "Ver Barra de &heramientas", ""},
      {"mnuVerEstado", "Ver Barra de &estado", ""},
      {"mnuAcercade", "Acerca de ...", ""},
  };
  for (const Caso& c : casos) {
    QAction* a = Accion(c.nombre);
    // Stops at the first name not found, since the next checks dereference the action.
    ASSERT_NE(a, nullptr) << c.nombre;
    EXPECT_EQ(a->text(), QString::fromUtf8(c.titulo)) << c.nombre;
    // toString() gives the portable form by default, so "Ctrl+O" reads the same whatever the
    // platform's own notation.
    EXPECT_EQ(a->shortcut().toString(), QString::fromUtf8(c.atajo)) << c.nombre;
  }
  // These three items exist and carry captions, as the table above has already asserted, which is
  // why Accion is dereferenced here without a null check. They must be both hidden and disabled.
  for (const char* oculto : {"mnuDesarboladoFisico", "mnuDesarboladoRiesgos", "mnuPradosSebes"}) {
    EXPECT_FALSE(Accion(oculto)->isVisible()) << oculto;
    EXPECT_FALSE(Accion(oculto)->isEnabled()) << oculto;
  }
  // Each menu's items in their order (separators by name).
  const std::pair<const char*, QStringList> orden[] = {
      {"MnArchivo", {"MnArchivoseleccionarprovincia", "mnuSep1", "MnArchivoSalir"}},
      {"mnuVXA3", {"mnuVXA3Caracteristicas", "mnuVXA3Diseño"}},
      {"mnuAmbitos",
       {"MnAmbitosVXA3Fisico", "MnAmbitosVXA3Riesgos", "MnAmbitosVXA3Tecnico", "mnuSocioeconomico",
        "mnuInfraestructura", "MnAmbitosVXA3CapacidadesBiodiversidad", "MnAmbitosVXA3Institucional",
        "mnuValoracion"}},
      {"MnAmbitosVXA3Fisico",
       {"MnAmbitosVXA3FisicoUnidadesVegetación", "MnAmbitosVXA3FisicoEstructuraVegetacion",
        "MnAmbitosVXA3FisicoExistenciasCubiertarborea", "MnAmbitosVXA3FisicoExistenciasCubiertarbustiva",
        "MnAmbitosVXA3FisicoRegeneracion", "MnAmbitosVXA3FisicoFisiografia", "MnAmbitosVXA3FisicoSuelo",
        "mnuDesarboladoFisico"}},
      {"MnAmbitosVXA3Riesgos",
       {"MnAmbitosVXA3RiesgosErosion", "MnAmbitosVXA3RiesgosIncendios",
        "MnAmbitosVXA3RiesgosEstadofitosanitario", "mnuDesarboladoRiesgos"}},
      {"MnAmbitosVXA3Tecnico",
       {"MnAmbitosVXA3TecnicoTratamientomejorasuelo", "MnAmbitosVXA3TecnicoTratamientomejoravuelo",
        "MnAmbitosVXA3TecnicoSuperficierepoblada"}},
      {"mnuConsultas",
       {"MnConsultasVXA3Seleccionparcelas", "MnConsultasVXA3Seleccionrecintos",
        "MnConsultasVXA3Otrainformacion"}},
      {"mnuAyuda",
       {"mnuAbrirAyuda", "mnuEstratos", "mnuSeparador2", "mnuVerHerramientas", "mnuVerEstado",
        "mnuSeparador3", "mnuAcercade"}},
  };
  for (const auto& [menu, items] : orden) {
    QStringList nombres;
    // A submenu and the action that opens it answer to the same name, so "MnArchivo" is found as a
    // QAction by Accion and as a QMenu here. The type given to findChild decides which one comes
    // back.
    for (QAction* a : principal->findChild<QMenu*>(QString::fromUtf8(menu))->actions())
      nombres << a->objectName();
    EXPECT_EQ(nombres, items) << menu;
  }
  // The menu bar in its order.
  QStringList barra;
  // actions() includes hidden entries, so they are filtered out to compare only what the user
  // sees. Captions are collected instead of names.
  for (QAction* a : principal->menuBar()->actions())
    if (a->isVisible()) barra << a->text();
  EXPECT_EQ(barra, QStringList({"&Archivo", "&VXA3", "Á&mbitos VXA3", "&Comparaciones",
                                "In&dicadores paneuropeos", "C&onsultas  VXA3", "&Ventana", "&Ayuda"}));
}

TEST_F(Principal, ToolbarHasFortyThreePositionsWithTooltipsAndPictures) {
  principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  const QList<QAction*> posiciones = principal->Toolbar1()->actions();
  // Must be an assertion that stops the test: the loops below index the list directly up to
  // position 43.
  ASSERT_EQ(posiciones.size(), 43);
  // Positions count from 1, hence the i - 1 when indexing. Positions 41 and 42 are two separators
  // in a row, so the last button stands at 43.
  const QList<int> separadores = {3, 12, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 39, 41, 42};
  for (int i = 1; i <= 43; ++i) {
    QAction* a = posiciones[i - 1];
    EXPECT_EQ(a->isSeparator(), separadores.contains(i)) << i;
    if (a->isSeparator()) continue;
    EXPECT_FALSE(a->icon().isNull()) << i;
    // When no icon text was set, Qt derives iconText() from text() without ampersands and trailing
    // dots. A caption taken over from a menu with its access key would then differ from its icon
    // text and fail; a button with no caption passes at once.
    EXPECT_TRUE(a->text().isEmpty() || a->iconText() == a->text()) << i;
  }
  struct Caso {
    int posicion;
    const char* clave;
    const char* tooltip;
    int imagen;  // picture of the main window's image list
  };
  // The picture number does not follow from the position and has to be listed. DesarboladoFisico
  // at position 11 uses picture 33, while Erosion at position 13 continues the earlier run with
  // 12.
  const Caso casos[] = {
      {1, "vxa3", "VXA3", 3},
      {2, "Inventario", "Diseño inventario", 4},
      {4, "Unidades", "Unidades de vegetación", 5},
      {5, "Vegetacion", "Estructura vegetación", 6},
      {6, "Arboreo", "Cubierta arbórea", 7},
      {7, "Arbustivo", "Cubierta arbustiva", 8},
      {8, "Regeneracion", "Regeneración", 9},
      {9, "Fisiografia", "Fisiografia", 10},
      {10, "Suelo", "Suelo", 11},
      {11, "DesarboladoFisico", "Ámbito físico-natural. Uso forestal m. desarbolado", 33},
      {13, "Erosion", "Erosión", 12},
      {14, "Incendios", "Incendios", 13},
      {15, "Fitosanitario", "Estado fitosanitario", 14},
      {16, "DesarboladoRiesgo", "Ámbito de riesgos. Uso forestal monte desarbolado", 34},
      {18, "Tecnico", "Ámbito técnico", 15},
      {20, "Socioeconomico", "Ámbito socioeconomico", 16},
      {22, "Infraestructura", "Ámbito Infraestructural", 17},
      {24, "Institucional", "Ámbito institucional", 18},
      {26, "Biodiversidad", "Biodiversidad", 19},
      {28, "Valoracion", "Valoración económica", 20},
      {30, "Comparaciones", "Ámbito comparaciones", 21},
      {32, "Desarrollo", "Indicadores paneuropeos", 22},
      {34, "PradosSebes", "Prados con sebes", 35},
      {36, "Consulta", "Selección de parcelas", 23},
      {37, "Recintos", "Selección de recintos", 24},
      {38, "Información", "Selección otra información", 25},
      {40, "Salir", "Salir", 26},
      {43, "Estratos", "Estratos provincia", 28},
  };
  // Ties the two tables together: 28 buttons plus 15 separators give the 43 positions. A button
  // added to the toolbar needs a row here, or this sum no longer matches.
  ASSERT_EQ(std::size(casos) + separadores.size(), 43u);
  QList<QImage> vistas;
  for (const Caso& c : casos) {
    QAction* a = posiciones[c.posicion - 1];
    const QImage vista = a->icon().pixmap(24, 24).toImage();
    // The search must come before the append, or each picture would find itself. QImage compares
    // pixels, so two separate icons with the same drawing are also caught.
    EXPECT_FALSE(vistas.contains(vista)) << c.posicion << " looks like another button";
    vistas << vista;
    // The object name of a button is its key, the same text that other tests hand to Boton and
    // ButtonClick.
    EXPECT_EQ(a->objectName(), QString::fromUtf8(c.clave)) << c.posicion;
    EXPECT_EQ(a->toolTip(), QString::fromUtf8(c.tooltip)) << c.posicion;
    // The picture other windows take from the image list by number is the button's own.
    EXPECT_EQ(a->icon().pixmap(24, 24).toImage(), principal->Imagen(c.imagen).pixmap(24, 24).toImage())
        << c.posicion;
  }
}

TEST_F(Principal, HabilitarSwitchesOnlyTheDataCommands) {
  principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  // Menus that must follow the switch in both directions. MnArchivo and mnuPradosSebes are left
  // out on purpose, since their state must not change; they are checked at the end of each pass.
  const char* const conmutados[] = {"mnuVXA3",      "mnuAmbitos", "mnuComparaciones", "mnuDesarrollo",
                                    "mnuConsultas", "mnuVentana", "mnuAyuda"};
  // Switching off comes first, so the second pass also proves that a disabled window can be
  // enabled again.
  for (bool on : {false, true}) {
    principal->Habilitar(on);
    for (const char* m : conmutados) EXPECT_EQ(Accion(m)->isEnabled(), on) << m;
    for (QAction* a : principal->Toolbar1()->actions()) {
      if (a->isSeparator()) continue;
      // Three buttons ignore the switch. With on false, "Salir" is expected enabled (true ||
      // false) and "Suelo" disabled (false || false). Menu and toolbar differ here: the vxa3
      // button stays enabled while the mnuVXA3 menu goes off, and the PradosSebes button follows
      // the switch although its menu item stays disabled.
      const bool fijo = QStringList({"vxa3", "Inventario", "Salir"}).contains(a->objectName());
      EXPECT_EQ(a->isEnabled(), fijo || on) << a->objectName().toStdString();
    }
    // The file menu has to survive switching off, otherwise the user could not leave through it.
    EXPECT_TRUE(Accion("MnArchivo")->isEnabled());
    EXPECT_TRUE(Accion("MnArchivoSalir")->isEnabled());
    EXPECT_FALSE(Accion("mnuPradosSebes")->isEnabled());
  }
}

TEST_F(Principal, CommandsOpenTheirWindowsOnceAndTheDocumentWithoutAWindow) {
  principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  Accion("MnAmbitosVXA3FisicoFisiografia")->trigger();
  QWidget* fisiografia = principal->HijaActiva();
  ASSERT_NE(fisiografia, nullptr);
  EXPECT_EQ(fisiografia->objectName(), "Fisiografia");
  // Three routes lead to the same windows: a menu action, a toolbar key passed to ButtonClick, and
  // the button's own action. Suelo is opened in between so that the next step has to bring
  // Fisiografia back to the front.
  principal->ButtonClick(QStringLiteral("Suelo"));
  EXPECT_EQ(principal->HijaActiva()->objectName(), "Suelo");
  principal->Boton(QStringLiteral("Fisiografia"))->trigger();
  EXPECT_EQ(principal->HijaActiva(), fisiografia);  // brought to the front, not made again
  // A key that belongs to no button must be ignored. The count stays at 2, for Fisiografia and
  // Suelo.
  principal->ButtonClick(QStringLiteral("NoExiste"));
  EXPECT_EQ(principal->Area()->subWindowList().size(), 2);

  Accion("MnAmbitosVXA3TecnicoSuperficierepoblada")->trigger();
  EXPECT_EQ(principal->HijaActiva()->objectName(), "Ambitotecnico");

  principal->Boton(QStringLiteral("Biodiversidad"))->trigger();
  Accion("MnAmbitosVXA3CapacidadesBiodiversidad")->trigger();
  // The button and the menu item each request the document, giving two entries. The path is built
  // below the data folder, with the province code 41 in front of the file name. No window may be
  // registered under the name Biodiversidad.
  ASSERT_EQ(documentos.size(), 2);
  EXPECT_EQ(documentos[0], arbol.Datos() + "/vxainternet/Biodiversidad/41Bio.pdf");
  EXPECT_EQ(RegistroVentanas::Existente(QStringLiteral("Biodiversidad")), nullptr);
}

// A technical window as its subsystem builds it: the main window's items pick the indicator.
class TecnicoDePrueba : public QWidget {
  Q_OBJECT

 public:
  TecnicoDePrueba() { setObjectName(QStringLiteral("Ambitotecnico")); }
  // Q_INVOKABLE makes the method callable by name through Qt's meta-object system; no code in this
  // test calls it directly. The number is recorded before the window is shown, so pedidas keeps
  // the requests in order. Keep the name and the int parameter as they are, because a call by name
  // is matched at run time and not by the compiler.
  Q_INVOKABLE void MuestraAmbitoTecnico(int iOpcion) {
    pedidas << iOpcion;
    RegistroVentanas::Muestra(objectName());
  }
  // Static, so the test can read the requests without holding the instance made by the registered
  // factory. It outlives each window and therefore has to be cleared at the start of a test that
  // uses it.
  static inline QList<int> pedidas;
};

TEST_F(Principal, EveryCommandOpensItsWindowByItsOwnName) {
  principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  struct Caso {
    const char* orden;  // a menu item's name or a toolbar key
    const char* ventana;
  };
  // Window names follow no rule that could be derived from the command names: some have an accent,
  // such as Regeneración, and upper and lower case vary. That is why each pair is written out.
  const Caso menus[] = {
      {"MnAmbitosVXA3FisicoUnidadesVegetación", "Unidadesvegetacion"},
      {"MnAmbitosVXA3FisicoEstructuraVegetacion", "EstructuraVegetacion"},
      {"MnAmbitosVXA3FisicoExistenciasCubiertarborea", "ExistenciasCubiertaArborea"},
      {"MnAmbitosVXA3FisicoExistenciasCubiertarbustiva", "ExistenciasCubiertaarbustiva"},
      {"MnAmbitosVXA3FisicoRegeneracion", "Regeneración"},
      {"MnAmbitosVXA3FisicoFisiografia", "Fisiografia"},
      {"MnAmbitosVXA3FisicoSuelo", "Suelo"},
      {"MnAmbitosVXA3RiesgosErosion", "Erosion"},
      {"MnAmbitosVXA3RiesgosIncendios", "Incendios"},
      {"MnAmbitosVXA3RiesgosEstadofitosanitario", "Estadofitosanitario"},
      {"mnuSocioeconomico", "Socioeconomico"},
      {"mnuInfraestructura", "Infraestructura"},
      {"MnAmbitosVXA3Institucional", "Institucional"},
      {"mnuValoracion", "Valoracioneconomica"},
      {"mnuComparaciones", "Comparaciones"},
      {"mnuDesarrollo", "Desarrollosostenible"},
      {"MnConsultasVXA3Seleccionparcelas", "ConsultaParcelas"},
      {"MnConsultasVXA3Seleccionrecintos", "ConsultaRecintos"},
      {"MnConsultasVXA3Otrainformacion", "ConsultaInfraestructura"},
  };
  for (const Caso& c : menus) {
    Accion(c.orden)->trigger();
    // Without an active child the next check would dereference null, so the test stops here and
    // reports the command.
    ASSERT_NE(principal->HijaActiva(), nullptr) << c.orden;
    EXPECT_EQ(principal->HijaActiva()->objectName(), QString::fromUtf8(c.ventana)) << c.orden;
  }
  // The 22 rows name 22 different windows: the 19 already opened from the menus, plus
  // DesarboladoFisico, DesarboladoRiesgos and PradosSebes, whose menu items are hidden. The final
  // count of child windows therefore has to be 22, not 19 + 22 = 41.
  const Caso botones[] = {
      {"Unidades", "Unidadesvegetacion"},
      {"Vegetacion", "EstructuraVegetacion"},
      {"Arboreo", "ExistenciasCubiertaArborea"},
      {"Arbustivo", "ExistenciasCubiertaarbustiva"},
      {"Regeneracion", "Regeneración"},
      {"Fisiografia", "Fisiografia"},
      {"Suelo", "Suelo"},
      {"DesarboladoFisico", "DesarboladoFisico"},
      {"Erosion", "Erosion"},
      {"Incendios", "Incendios"},
      {"Fitosanitario", "Estadofitosanitario"},
      {"DesarboladoRiesgo", "DesarboladoRiesgos"},
      {"Socioeconomico", "Socioeconomico"},
      {"Infraestructura", "Infraestructura"},
      {"Institucional", "Institucional"},
      {"Valoracion", "Valoracioneconomica"},
      {"Comparaciones", "Comparaciones"},
      {"Desarrollo", "Desarrollosostenible"},
      {"PradosSebes", "PradosSebes"},
      {"Consulta", "ConsultaParcelas"},
      {"Recintos", "ConsultaRecintos"},
      {"Información", "ConsultaInfraestructura"},
  };
  for (const Caso& c : botones) {
    principal->Boton(QString::fromUtf8(c.orden))->trigger();
    ASSERT_NE(principal->HijaActiva(), nullptr) << c.orden;
    EXPECT_EQ(principal->HijaActiva()->objectName(), QString::fromUtf8(c.ventana)) << c.orden;
  }
  // Each window once, whichever way it was reached.
  EXPECT_EQ(principal->Area()->subWindowList().size(), std::size(botones));

  // The strata look-up floats above the main window, from the help menu and the toolbar alike.
  Accion("mnuEstratos")->trigger();
  // Looked up in the registry and not through HijaActiva, because this window is not one of the
  // children in the area. Comparing the pointer after the second command shows that the same
  // window is used again.
  QWidget* estratos = RegistroVentanas::Existente(QStringLiteral("Estratos"));
  ASSERT_NE(estratos, nullptr);
  EXPECT_TRUE(estratos->isVisible());
  principal->Boton(QStringLiteral("Estratos"))->trigger();
  EXPECT_EQ(RegistroVentanas::Existente(QStringLiteral("Estratos")), estratos);
}

TEST_F(Principal, TechnicalItemsChooseTheirIndicatorAndTheButtonNone) {
  // The list is static, so requests left by an earlier use would otherwise be counted here.
  TecnicoDePrueba::pedidas.clear();
  // Registered before any command asks for Ambitotecnico, so that the window opened is the one
  // that records its calls.
  RegistroVentanas::Registra(QStringLiteral("Ambitotecnico"), [] { return new TecnicoDePrueba; });
  principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  principal->Boton(QStringLiteral("Tecnico"))->trigger();
  ASSERT_NE(principal->HijaActiva(), nullptr);
  EXPECT_EQ(principal->HijaActiva()->objectName(), "Ambitotecnico");
  // The button only shows the window. An entry here would mean that it had also chosen an
  // indicator.
  EXPECT_TRUE(TecnicoDePrueba::pedidas.isEmpty());
  QWidget* tecnico = principal->HijaActiva();
  for (const char* item :
       {"MnAmbitosVXA3TecnicoTratamientomejorasuelo", "MnAmbitosVXA3TecnicoTratamientomejoravuelo",
        "MnAmbitosVXA3TecnicoSuperficierepoblada"})
    Accion(item)->trigger();
  // The items were triggered in menu order, so mejora suelo asks for 2, mejora vuelo for 3 and
  // Superficie repoblada for 4. The window is still the one the button opened, and it remains the
  // only child.
  EXPECT_EQ(TecnicoDePrueba::pedidas, QList<int>({2, 3, 4}));
  EXPECT_EQ(principal->HijaActiva(), tecnico);
  EXPECT_EQ(principal->Area()->subWindowList().size(), 1);
}

TEST_F(Principal, WindowMenuArrangesAndListsTheChildren) {
  principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  principal->resize(1000, 700);
  for (const char* v : {"Erosion", "Incendios"}) RegistroVentanas::Muestra(QString::fromLatin1(v));
  QMenu* ventana = principal->findChild<QMenu*>(QStringLiteral("mnuVentana"));
  // The menu is never really opened here, so the signal that precedes an opening is sent by hand.
  // The entries for the children are read only after it.
  emit ventana->aboutToShow();
  QStringList textos;
  for (QAction* a : ventana->actions())
    if (!a->isSeparator()) textos << a->text();
  // The children follow the three arranging commands in the order they were shown, with their
  // number as access key. The entry reads "Erosión" with its accent, while the registry name is
  // "Erosion".
  EXPECT_EQ(textos,
            QStringList({"Cascada", "Mosaico horizontal", "Mosaico vertical", "&1 Erosión", "&2 Incendios"}));
  ventana->findChild<QAction*>(QStringLiteral("mnuVertical"))->trigger();
  // subWindowList() returns the children in creation order by default, so hijas[0] is Erosion and
  // hijas[1] is Incendios.
  const auto hijas = principal->Area()->subWindowList();
  EXPECT_EQ(hijas[0]->geometry().top(), hijas[1]->geometry().top());
  // QRect::right() is left + width - 1. Two windows that touch still pass: one at 0 with width 500
  // has its right edge at 499, and the next starts at 500. The same holds for bottom() below.
  EXPECT_LT(hijas[0]->geometry().right(), hijas[1]->geometry().left());
  // Signals a second opening, as a user would cause, and then looks the action up afresh instead
  // of keeping one from the first opening.
  emit ventana->aboutToShow();
  ventana->findChild<QAction*>(QStringLiteral("mnuHorizontal"))->trigger();
  EXPECT_EQ(hijas[0]->geometry().left(), hijas[1]->geometry().left());
  EXPECT_LT(hijas[0]->geometry().bottom(), hijas[1]->geometry().top());
}

TEST_F(Principal, CascadeLaysOutMaximisedChildrenOneBelowTheOther) {
  principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  principal->resize(1000, 700);
  for (const char* v : {"Erosion", "Incendios"}) RegistroVentanas::Muestra(QString::fromLatin1(v));
  QMenu* ventana = principal->findChild<QMenu*>(QStringLiteral("mnuVentana"));
  emit ventana->aboutToShow();
  ventana->findChild<QAction*>(QStringLiteral("mnuCascada"))->trigger();
  const auto hijas = principal->Area()->subWindowList();
  ASSERT_EQ(hijas.size(), 2);
  // A child left maximised would cover the others, so the cascade has to restore each one before
  // placing it.
  for (QMdiSubWindow* h : hijas) EXPECT_FALSE(h->isMaximized());
  EXPECT_LT(hijas[0]->geometry().top(), hijas[1]->geometry().top());
  EXPECT_LT(hijas[0]->geometry().left(), hijas[1]->geometry().left());
  // The offsets alone do not prove a cascade; the second window must also be narrower than the
  // area.
  EXPECT_LT(hijas[1]->geometry().width(), principal->Area()->viewport()->width());
}

TEST_F(Principal, HiddenBarsComeBackWithWhatWasWrittenMeanwhile) {
  principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  QAction* estado = Accion("mnuVerEstado");
  QAction* herramientas = Accion("mnuVerHerramientas");
  EXPECT_TRUE(estado->isChecked());
  estado->trigger();
  herramientas->trigger();
  EXPECT_FALSE(principal->statusBar()->isVisible());
  EXPECT_FALSE(principal->Toolbar1()->isVisible());
  // Written while the bar is hidden. The text must be stored and not dropped, since it is read
  // back once the bar is visible again.
  BarraEstado::PonTexto(4, QStringLiteral("105. SUPERFICIE POR USO Y ALTITUD."));
  estado->trigger();
  herramientas->trigger();
  EXPECT_TRUE(principal->statusBar()->isVisible());
  EXPECT_TRUE(principal->Toolbar1()->isVisible());
  EXPECT_EQ(BarraEstado::Texto(4), "105. SUPERFICIE POR USO Y ALTITUD.");
  EXPECT_FALSE(principal->TextoPanel(5).isEmpty());
  EXPECT_FALSE(principal->TextoPanel(6).isEmpty());
}

TEST_F(Principal, HelpOpensTheFileBesideTheProgram) {
  principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  QString pedido;
  // The handler takes the place of the help viewer and only notes the requested path. It captures
  // the local pedido by reference, so the previous handler has to be put back before the test
  // ends.
  auto previo = Servicios::EstableceManejadorAyuda([&](QWidget*, const QString& chm) { pedido = chm; });
  Accion("mnuAbrirAyuda")->trigger();
  Servicios::EstableceManejadorAyuda(previo);
  EXPECT_EQ(pedido, arbol.Programa() + "/Ayuda/AyudaRodarodoz.chm");
}

TEST_F(Principal, HelpWithoutItsFileWarnsInEnglishAndOpensNothing) {
  principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  const QString chm = arbol.Programa() + "/Ayuda/AyudaRodarodoz.chm";
  ASSERT_FALSE(QFile::exists(chm));
  // Drops anything recorded during start-up, so the count below covers the click alone.
  mensajes.clear();
  QMenu* ayuda = Accion("mnuAyuda")->menu();
  ASSERT_NE(ayuda, nullptr);
  // popup() returns at once, unlike exec(), so the test can go on to click. The menu has to be
  // showing before the item's rectangle is used to aim the mouse.
  ayuda->popup(principal->mapToGlobal(QPoint(0, 0)));
  QTest::mouseClick(ayuda, Qt::LeftButton, {}, ayuda->actionGeometry(Accion("mnuAbrirAyuda")).center());
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "The file " + chm +
                                  " does not exist.\nPlease make sure the correct path and file name have "
                                  "been specified.");
  EXPECT_EQ(mensajes[0].title, "HTML Help Class");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Exclamation);
  // A hidden top-level window with that name is tolerated; only a visible one fails.
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->objectName() == "HelpWindow" && w->isVisible());
}

TEST_F(Principal, SeparatorsComeFromTheUsersRegionalSettings) {
  struct Caso {
    QLocale::Language idioma;
    QLocale::Territory territorio;
    const char* decimal;
    const char* miles;
  };
  const Caso casos[] = {{QLocale::Spanish, QLocale::Spain, ",", "."},
                        {QLocale::English, QLocale::UnitedStates, ".", ","}};
  // A default-constructed QLocale copies the current default. It is kept to be restored at the
  // end, because setDefault acts on the whole process.
  const QLocale previo;
  for (const Caso& c : casos) {
    // Set before the application object is created, so that the separators are taken from this
    // locale. Spain expects a comma for decimals and a point for thousands, the United States the
    // reverse.
    QLocale::setDefault(QLocale(c.idioma, c.territorio));
    Crea();
    app->Principal(true);
    EXPECT_EQ(Globales::SeparadorDecimal, c.decimal);
    EXPECT_EQ(Globales::SeparadorMiles, c.miles);
    app.reset();
  }
  QLocale::setDefault(previo);
}

#include "principal_test.moc"

// The workbook is written by the program itself: the export is offered with no spreadsheet
// program registered, and only withheld when no workbook can be written.
TEST_F(Principal, ExportIsOfferedWheneverAWorkbookCanBeWritten) {
  QTemporaryDir libros;
  // The first folder exists and can be written. The second is a path inside it that is never
  // created, so no workbook can be placed there.
  const std::pair<QString, bool> casos[] = {{libros.path(), true}, {libros.filePath("no-existe"), false}};
  for (const auto& [carpeta, ofrecida] : casos) {
    sheet::setExportFolder(carpeta);
    principal = Arranca(arbol.Programa());
    ASSERT_NE(principal, nullptr);
    // Holds in both passes, which shows that the offer depends on the folder and not on a
    // registered spreadsheet program.
    EXPECT_FALSE(HayExcel());
    EXPECT_EQ(Globales::ExcelDisponible, ofrecida) << carpeta.toStdString();
    // Clears the application, the window registry and the globals, so the next pass computes
    // ExcelDisponible anew. principal points to a destroyed window until Arranca sets it again.
    app.reset();
    Vacia();
    RegistroVentanas::Reinicia();
    Globales::Reinicia();
  }
  // The setting lives outside the fixture, while the temporary folder is deleted when the test
  // ends, so it must not stay in force.
  sheet::setExportFolder({});
}
