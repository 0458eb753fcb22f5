#pragma once

// The program's pictures, drawn here so that they share one style: a green tile with a light
// glyph. The numbers of the toolbar images are those of the main window's image list.

#include <QIcon>
#include <QPixmap>

namespace Iconos {

// Picture n (from 1) of the main window's image list; an empty icon for an unused number.
QIcon ImagenBarra(int indice);

enum class Glifo {
  Atras,
  Adelante,
  Parar,
  Imprimir,
  Salir,
  Entrar,
  Aceptar,
  Carpeta,
  Bandera,
  Programa,
};
QIcon Icono(Glifo glifo);

// The entry screen's logos and the main window's background picture.
QPixmap LogoGrande(const QSize& tamano);
QPixmap LogoPulsable(const QSize& tamano);
QPixmap LogoCliente(const QSize& tamano);
QPixmap FondoPrincipal(const QSize& tamano);

}  // namespace Iconos
