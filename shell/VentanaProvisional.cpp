/*
 * Builds a dark green panel from the texts it is given: the title boxed in capitals at the top, a
 * fixed notice in the space below.
 */
#include "shell/VentanaProvisional.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/Colores.h"

VentanaProvisional::VentanaProvisional(const QString& nombre, const QString& titulo, QWidget* padre)
    : QWidget(padre) {
  setObjectName(nombre);
  setWindowTitle(titulo);
  // A child widget does not fill its own background by default; without this the green of the
  // palette would not show.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Colores::VerdeOscuro);
  p.setColor(QPalette::WindowText, Qt::white);
  setPalette(p);
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(24, 24, 24, 24);
  auto* rotulo = new QLabel(titulo.toUpper(), this);
  rotulo->setObjectName(QStringLiteral("lblTitulo"));
  rotulo->setAlignment(Qt::AlignCenter);
  rotulo->setFrameShape(QFrame::Box);
  rotulo->setLineWidth(2);
  QFont f = rotulo->font();
  f.setPointSizeF(14);
  f.setBold(true);
  rotulo->setFont(f);
  rotulo->setMinimumHeight(48);
  capa->addWidget(rotulo);
  auto* aviso =
      new QLabel(QStringLiteral("Esta ventana estará disponible en una próxima versión del visor."), this);
  aviso->setObjectName(QStringLiteral("lblAviso"));
  aviso->setAlignment(Qt::AlignCenter);
  // Stretch 1 gives the notice the spare height, so the title stays at the top.
  capa->addWidget(aviso, 1);
}
