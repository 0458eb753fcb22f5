#include "core/PopUp2.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>

#include "core/Globales.h"
#include "core/PopUp.h"
#include "platform/flexgrid/FlexGrid.h"

namespace {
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
  mnuAncho_->setVisible(false);
  mnuAncho_->setEnabled(false);
  connect(mnuNuevoExportar_, &QAction::triggered, this, [] { PopUp::ExportarExcel(); });
  connect(mnuAncho_, &QAction::triggered, this, [] { PopUp::AlmacenarAncho(); });
}

void PopUp2::PulsaRatonRejilla(FlexGrid* rejilla, int boton) {
  if (boton != 2 || !Globales::ExcelDisponible || PopUp::Ocupado()) return;
  Globales::TablaExportar = rejilla;
  PopUp2::Instancia()->mnuExportar()->exec(QCursor::pos());
  Globales::TablaExportar = nullptr;
}

void PopUp2::Conecta(FlexGrid* rejilla) {
  QObject::connect(rejilla, &FlexGrid::MouseDown, rejilla,
                   [rejilla](int& boton, int&, float&, float&) { PulsaRatonRejilla(rejilla, boton); });
}
