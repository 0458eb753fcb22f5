#pragma once

#include <QCursor>
#include <QPixmap>

// The pointers of the map tools, drawn here: a magnifier with a plus, one with a minus, a hand.
namespace CursoresMapa {

QPixmap ImagenZoomMas();
QPixmap ImagenZoomMenos();
QPixmap ImagenPan();
QCursor Cursor(const QPixmap& imagen);

}  // namespace CursoresMapa
