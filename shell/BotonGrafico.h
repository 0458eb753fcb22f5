#pragma once

// The green picture buttons of the entry and province screens: raised, sunk while pressed, a gold
// border while they have the focus, the pointing hand over them.

#include <QIcon>
#include <QRect>
#include <QString>

class QToolButton;
class QWidget;

QToolButton* BotonGrafico(QWidget* padre, const char* nombre, const QRect& r, const QIcon& icono,
                          const QString& tooltip);
