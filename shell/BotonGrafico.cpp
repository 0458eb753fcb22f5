/*
 * Builds a ready-styled QToolButton for a given place and icon; the parent widget owns and deletes
 * it.
 */
#include "shell/BotonGrafico.h"

#include <QToolButton>

#include "core/Colores.h"

QToolButton* BotonGrafico(QWidget* padre, const char* nombre, const QRect& r, const QIcon& icono,
                          const QString& tooltip) {
  auto* b = new QToolButton(padre);
  b->setObjectName(QString::fromLatin1(nombre));
  b->setGeometry(r);
  b->setIcon(icono);
  // Leaves 14 pixels across and 12 down for border and padding: a 60 x 40 button gets a 46 x 28
  // icon.
  b->setIconSize(r.size() - QSize(14, 12));
  b->setToolTip(tooltip);
  b->setAutoRaise(false);
  b->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 2px outset rgb(0,160,0); }"
                                  "QToolButton:pressed { border-style: inset; }"
                                  "QToolButton:focus { border-color: rgb(232,184,74); }")
                       .arg(Colores::Verde.name()));
  b->setFocusPolicy(Qt::StrongFocus);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}
