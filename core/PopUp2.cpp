/*
 * Builds two menus with their actions inside one QWidget and forwards the triggers, and the wiring
 * of a grid, to static functions of PopUp. Menus and actions belong to the widget's object tree,
 * so they are destroyed with it.
 */
#include "core/PopUp2.h"

#include <QMenu>
#include <QPointer>

#include "core/PopUp.h"

namespace {
// Clears itself when the widget is deleted, so the next Instancia() builds a new one instead of
// returning a dangling pointer.
QPointer<PopUp2> g_instancia;
}

PopUp2* PopUp2::Instancia() {
  if (!g_instancia) g_instancia = new PopUp2();
  return g_instancia;
}

PopUp2::PopUp2(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PopUp2"));
  mnuExportar_ = new QMenu(QStringLiteral("Exportar"), this);
  mnuExportar_->setObjectName(QStringLiteral("mnuExportar"));
  mnuExcel_ = mnuExportar_->addAction(QStringLiteral("Exportar a Excel"));
  mnuExcel_->setObjectName(QStringLiteral("mnuExcel"));
  connect(mnuExcel_, &QAction::triggered, this, [] { PopUp::ListarExcel(); });

  mnuNuevoExcel_ = new QMenu(QStringLiteral("NuevoExcel"), this);
  mnuNuevoExcel_->setObjectName(QStringLiteral("mnuNuevoExcel"));
  mnuNuevoExportar_ = mnuNuevoExcel_->addAction(QStringLiteral("Exportar a Excel"));
  mnuNuevoExportar_->setObjectName(QStringLiteral("mnuNuevoExportar"));
  mnuAncho_ = mnuNuevoExcel_->addAction(QStringLiteral("Almacenar ancho en BD"));
  mnuAncho_->setObjectName(QStringLiteral("mnuAncho"));
  // Starts out of the menu; to offer it, a caller must both show and enable it through mnuAncho().
  mnuAncho_->setVisible(false);
  mnuAncho_->setEnabled(false);
  connect(mnuNuevoExportar_, &QAction::triggered, this, [] { PopUp::ExportarExcel(); });
  connect(mnuAncho_, &QAction::triggered, this, [] { PopUp::AlmacenarAncho(); });
}

void PopUp2::Conecta(FlexGrid* rejilla) { PopUp::Conecta(rejilla); }
