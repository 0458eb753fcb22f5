/*
 * Connects right clicks on the result grids with the export commands. A click stores the grid in
 * TablaExportar and opens a menu; the chosen command runs while that menu call is still in
 * progress, and the grid is cleared afterwards. A running command raises a shared counter that
 * makes further right clicks do nothing. The commands turn result numbers into errors and show
 * them in a box.
 */
#include "core/PopUp.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>

#include "core/CargaTabla.h"
#include "core/Excel2.h"
#include "core/Globales.h"
#include "core/ListadoExcel.h"
#include "core/MensajesError.h"
#include "core/PopUp2.h"
#include "core/VentanaPrincipal.h"
#include "core/frmEspera.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/grid/TablaVXA3.h"

namespace {

// Empties itself if the window is destroyed, and Instancia then builds a new one.
QPointer<PopUp> g_instancia;
// A count and not a flag, so that a command started inside another does not end the busy state
// when it finishes.
int g_ocupado = 0;
// Empty in normal use, which selects the real menus.
PopUp::Menu g_menu;

// A command of the menu: nothing else may pop up a menu (or switch TablaExportar) meanwhile.
class ComandoEnCurso {
 public:
  // Paired with the destructor, so the count also drops when a command leaves by an exception.
  ComandoEnCurso() { ++g_ocupado; }
  ~ComandoEnCurso() { --g_ocupado; }
};

}  // namespace

PopUp* PopUp::Instancia() {
  if (!g_instancia) g_instancia = new PopUp();
  return g_instancia;
}

PopUp::PopUp(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PopUp"));
  // The window owns both menus and their actions, and they go with it.
  mnuExportar_ = new QMenu(QStringLiteral("Exportar"), this);
  mnuExportar_->setObjectName(QStringLiteral("mnuExportar"));
  mnuExcel_ = mnuExportar_->addAction(QStringLiteral("Exportar a Excel"));
  mnuExcel_->setObjectName(QStringLiteral("mnuExcel"));
  // Clicking the "Exportar" branch itself runs the table export.
  connect(mnuExportar_->menuAction(), &QAction::triggered, this, [] { ExportarExcel(); });
  connect(mnuExcel_, &QAction::triggered, this, [] { ListarExcel(); });

  mnuNuevoExcel_ = new QMenu(QStringLiteral("NuevoExcel"), this);
  mnuNuevoExcel_->setObjectName(QStringLiteral("mnuNuevoExcel"));
  mnuNuevoExportar_ = mnuNuevoExcel_->addAction(QStringLiteral("Exportar a Excel"));
  mnuNuevoExportar_->setObjectName(QStringLiteral("mnuNuevoExportar"));
  mnuAncho_ = mnuNuevoExcel_->addAction(QStringLiteral("Almacenar ancho en BD"));
  mnuAncho_->setObjectName(QStringLiteral("mnuAncho"));
#ifdef VXA_DESARROLLO
  mnuAncho_->setVisible(true);
#else
  // Without VXA_DESARROLLO the entry is hidden, not removed: mnuAncho() still returns it and its
  // connection below still works.
  mnuAncho_->setVisible(false);
#endif
  connect(mnuNuevoExportar_, &QAction::triggered, this, [] { ExportarExcel(); });
  connect(mnuAncho_, &QAction::triggered, this, [] { AlmacenarAncho(); });
}

bool PopUp::Ocupado() { return g_ocupado > 0; }

PopUp::Menu PopUp::EstableceMenu(Menu menu) {
  Menu antes = std::move(g_menu);
  g_menu = std::move(menu);
  return antes;
}

void PopUp::PulsaRatonTabla(QWidget* rejilla, int boton) {
  // Ignoring clicks while busy also protects the running command: a nested click would replace
  // TablaExportar and then set it to null.
  if (boton != 2 || !rejilla || !Globales::ExcelDisponible || Ocupado()) return;
  // Must come before the menu opens, because ListadoExcel reads the grid from here and not from an
  // argument.
  Globales::TablaExportar = rejilla;
  if (g_menu)
    g_menu(rejilla);
  else if (qobject_cast<FlexGrid*>(rejilla))
    PopUp2::Instancia()->mnuExportar()->exec(QCursor::pos());
  else
    Instancia()->mnuNuevoExcel()->exec(QCursor::pos());
  // exec returns only once the menu has closed and its triggered handlers have run, so the command
  // has finished with the grid by now.
  Globales::TablaExportar = nullptr;
}

void PopUp::Conecta(TablaVXA3* tabla) {
  // The grid is also the context object, so the connection ends with it and the captured pointer
  // is not used after that.
  QObject::connect(tabla, &TablaVXA3::PulsaRaton, tabla,
                   [tabla](int& boton, int&, float&, float&) { PulsaRatonTabla(tabla, boton); });
}

void PopUp::Conecta(FlexGrid* rejilla) {
  QObject::connect(rejilla, &FlexGrid::MouseDown, rejilla,
                   [rejilla](int& boton, int&, float&, float&) { PulsaRatonTabla(rejilla, boton); });
}

QString PopUp::DescripcionEstandar(int32_t numero) {
  switch (numero) {
    case 5: return QStringLiteral("Llamada a procedimiento o argumento no válidos");
    case 6: return QStringLiteral("Desbordamiento");
    case 7: return QStringLiteral("Memoria insuficiente");
    case 11: return QStringLiteral("División por cero");
    case 13: return QStringLiteral("No coinciden los tipos");
    case 53: return QStringLiteral("No se ha encontrado el archivo");
    case 75: return QStringLiteral("Error de acceso a la ruta o el archivo");
    case 91: return QStringLiteral("Variable de objeto o bloque With no establecido");
    case 380: return QStringLiteral("Valor de propiedad no válido");
    case 381: return QStringLiteral("Índice de matriz de propiedades no válido");
    // Numbers outside the list share one general text, so an unusual error is told apart by its
    // number alone.
    default: return QStringLiteral("Error definido por la aplicación o por el objeto");
  }
}

void PopUp::ExportarExcel() {
  ComandoEnCurso enCurso;
  try {
    // Declared inside the try so that it is destroyed before the handler opens the error box.
    Hourglass reloj;
    const int32_t resultado = ExportaExcel(std::nullopt, QStringLiteral("Resultado"), true, true, false,
                                           frmEspera::Instancia()->picBarra());
    // The export reports failure by number; raising it here gives failures and thrown errors the
    // same box. The text comes from the number, so details of the first error are not carried
    // over.
    if (resultado != 0)
      throw RunTimeError(resultado, QStringLiteral("PopUp"), DescripcionEstandar(resultado));
  } catch (const RunTimeError& e) {
    MuestraErrorMenu(e);
  }
}

void PopUp::ListarExcel() {
  ComandoEnCurso enCurso;
  try {
    Hourglass reloj;
    // Status bar text 4 is preferred and text 3 stands in when it is empty. If both are empty the
    // title is still passed, and the listing keeps its two title rows.
    QString titulo = BarraEstado::Texto(4);
    if (titulo.isEmpty()) titulo = BarraEstado::Texto(3);
    // Asks for a visible workbook, with no file name and no printing. ListadoExcel has already
    // shown its own box when it returns a nonzero number.
    const int32_t resultado = ListadoExcel(titulo, std::nullopt, QStringLiteral("Resultado"), true, true,
                                           false, frmEspera::Instancia()->picBarra());
    if (resultado != 0)
      throw RunTimeError(resultado, QStringLiteral("PopUp"), DescripcionEstandar(resultado));
  } catch (const RunTimeError& e) {
    MuestraErrorMenu(e);
  }
}

void PopUp::AlmacenarAncho() {
  ComandoEnCurso enCurso;
  Hourglass reloj;
  // Only -1 brings up a message; other results end the command silently.
  if (GuardaAnchos() == -1)
    msg::show(QStringLiteral("Error: Falta la conexión a la BD"), msg::Icon::Critical);
}
