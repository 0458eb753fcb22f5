/*
 * Shows a small frameless window with a clip and a text. The constructor builds the controls,
 * centres the window, tries the clip and starts a one-shot timer, whose timeout hides the window
 * without closing it, so the object stays available. Closing and destruction both stop the timer.
 */
#include "shell/frmBusca.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

#include "core/Globales.h"
#include "core/MensajesError.h"
#include "platform/base/fonts.h"
#include "platform/base/message_service.h"
#include "platform/base/twips.h"
#include "shell/Servicios.h"

frmBusca::frmBusca(QWidget* padre) : QWidget(padre) {
  setObjectName(QStringLiteral("frmBusca"));
  setWindowTitle(QStringLiteral("Buscando ..."));
  // Not kept on top: the boxes of the check it covers must come above it.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setFixedSize(twips::size(2760, 1185));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  animacion_ = Servicios::CreaAnimacion(this, QStringLiteral("Animation1"));
  animacion_->setGeometry(8, 8, 48, 50);
  auto* label1 = new QLabel(QStringLiteral("Buscando información ..."), this);
  label1->setObjectName(QStringLiteral("Label1"));
  QFont f;
  f.setFamilies(fonts::families(QStringLiteral("MS Sans Serif")));
  f.setPointSizeF(8.25);
  f.setBold(true);
  label1->setFont(f);
  label1->setAttribute(Qt::WA_TranslucentBackground);
  label1->setGeometry(62, 22, width() - 66, 30);

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  // The single run counts from construction, not from each show of the window.
  timer1_->setSingleShot(true);
  connect(timer1_, &QTimer::timeout, this, [this] {
    timer1_->stop();
    hide();
  });

  try {
    Servicios::CentrarFormulario(this);
    // frmProvincia::Carga fills RutaAplicacion; while it is empty the folder of the executable
    // serves.
    QString carpeta = Globales::RutaAplicacion;
    if (carpeta.isEmpty()) carpeta = QCoreApplication::applicationDirPath();
    animacionAbierta_ = Servicios::AbreAnimacion(animacion_, carpeta + QStringLiteral("/FINDCOMP.AVI"));
    // With or without its clip the pop-up goes away on its own.
    timer1_->start(2000);
  } catch (const std::exception& e) {
    MuestraErrorVentana(windowTitle(), e);
  }
}

void frmBusca::closeEvent(QCloseEvent* evento) {
  // Unloading stops the timer at once.
  timer1_->stop();
  evento->accept();
}

frmBusca::~frmBusca() {
  timer1_->stop();
  // The animation widget still exists here, since the QWidget destructor deletes the children only
  // after this body has run.
  Servicios::ParaAnimacion(animacion_);
}
