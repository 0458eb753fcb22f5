/*
 * Fills a window in which a chosen vegetation indicator puts its picture above its table. The
 * constructor builds the options from kIndicadores, and an option's row number there is what
 * OpcionClick receives to find the image path, the table code and the layout values.
 * InicializaAmbito readies the status panels and the hidden grid, then shows row 0. A load goes
 * picture first, table second, and the grid appears once its table has loaded.
 */
#include "themes_physical/Unidadesvegetacion.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>

#include "core/CargaTabla.h"
#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/caseless_path.h"
#include "platform/base/hourglass.h"
#include "platform/base/run_time_error.h"
#include "platform/grid/TablaVXA3.h"

namespace {

struct Indicador {
  const char* nombre;
  const char* caption;
  const char* imagen;  // under RutaDatos
  const char* tabla;
  int ajuste;
  bool combina;  // cells of columns 0 to 5 joined
};

// Row order is a contract: the constructor pairs these rows with its array of option members by
// position, and InicializaAmbito takes row 0 to be OptUsosSuelo.
const Indicador kIndicadores[] = {
    {"OptUsosSuelo", "Usos del suelo", "\\imagenes\\Unidadesvegetacion.jpg", "T101", 9, true},
    {"OptTipoVegetacion", "Nivel morfoespecífico", "\\imagenes\\Coniferasfrondosas.jpg", "T125", 5, false},
    {"OptEspecieDominantes", "Nivel específico", "\\imagenes\\Especies.jpg", "T126", 9, false},
};

// The picture, or the run-time error a missing or unreadable file gives.
QPixmap CargaImagen(const QString& ruta) {
  const QString archivo = caseless::resolve(ruta);
  if (!QFileInfo(archivo).isFile())
    throw RunTimeError(53, QStringLiteral("Unidadesvegetacion"),
                       QStringLiteral("No se encuentra el archivo"));
  QImageReader lector(archivo);
  const QImage imagen = lector.read();
  // A file that exists but cannot be decoded gives a null image, so it is told apart from a
  // missing one.
  if (imagen.isNull())
    throw RunTimeError(481, QStringLiteral("Unidadesvegetacion"), QStringLiteral("Imagen no válida"));
  return QPixmap::fromImage(imagen);
}

}  // namespace

Unidadesvegetacion::Unidadesvegetacion(QWidget* parent)
    : FormularioAmbito(CatalogoVentanas::Unidadesvegetacion, parent) {
  PonVistaPreviaTeclado(false);
  Titulo1 = CreaTitulo(QStringLiteral("Titulo1"), QStringLiteral("UNIDADES DE VEGETACIÓN"));
  Coloca(Titulo1, 480, 120, 5175, 495);

  Frmindicadores = CreaMarco(QStringLiteral("Frmindicadores"), QStringLiteral("Indicador"));
  Coloca(Frmindicadores, 480, 750, 2805, 2295);
  // Addresses of the members, so one loop can both create the buttons and store them.
  QRadioButton** opciones[] = {&OptUsosSuelo, &OptTipoVegetacion, &OptEspecieDominantes};
  for (int i = 0; i < 3; ++i) {
    const Indicador& ind = kIndicadores[i];
    *opciones[i] =
        CreaOpcion(QString::fromLatin1(ind.nombre), QString::fromUtf8(ind.caption), Frmindicadores);
    // Tops fall at 480, 1080 and 1680 twips; the last button ends at 2055, inside the frame's
    // 2295.
    Coloca(*opciones[i], 240, 480 + 600 * i, 2400, 375);
    ConectaOpcion(*opciones[i], [this, i] { OpcionClick(i); });
  }

  PctUsossuelo = new QLabel(this);
  PctUsossuelo->setObjectName(QStringLiteral("PctUsossuelo"));
  PctUsossuelo->setScaledContents(true);
  PctUsossuelo->setFrameStyle(QFrame::Box | QFrame::Plain);
  Coloca(PctUsossuelo, 3600, 780, 7935, 2550);

  fg1 = CreaRejilla(QStringLiteral("fg1"));
  Coloca(fg1, 480, 3435, 11070, 3300);

  QWidget* orden[] = {OptUsosSuelo, OptTipoVegetacion, OptEspecieDominantes, Frmindicadores, Titulo1, fg1};
  for (size_t i = 1; i < std::size(orden); ++i) setTabOrder(orden[i - 1], orden[i]);
}

void Unidadesvegetacion::InicializaAmbito() {
  Globales::ConsultaActual.clear();
  BarraEstado::PonTexto(2, QStringLiteral("Unidades de Vegetación"));
  BarraEstado::PonTexto(3, QString());
  BarraEstado::PonTexto(4, QString());
  fg1->setExportacionActiva(&Globales::ExcelDisponible);
  // Hidden until OpcionClick has a loaded table to show.
  fg1->setVisible(false);
  // The option marked is the one shown: "Usos del suelo".
  if (OptUsosSuelo->isChecked())
    OpcionClick(0);
  else
    SeleccionaOpcion(OptUsosSuelo);
}

void Unidadesvegetacion::OpcionClick(int indice) {
  const Indicador& ind = kIndicadores[indice];
  if (ind.combina) DoEvents();
  // Capturing ind by reference is sound because it names a row of a static table.
  EjecutaCarga([this, &ind] {
    // If the picture throws, the rest of the load is skipped, so the grid and panel 3 keep their
    // earlier state.
    PctUsossuelo->setPixmap(CargaImagen(Globales::RutaDatos + QString::fromLatin1(ind.imagen)));
    if (CargaTabla(fg1, QString::fromLatin1(ind.tabla)) != 0) {
      // No table of another indicator under this picture.
      fg1->setVisible(false);
      BarraEstado::PonTexto(3, QString());
      return;
    }
    fg1->setAjusteTabla(ind.ajuste);
    BarraEstado::PonTexto(3, fg1->TituloCaption());
    fg1->setVisible(true);
    if (ind.combina) {
      // Joining is set after the load, for columns 0 to 5 of the first table; the other two rows
      // leave these settings untouched.
      fg1->setCombinaCeldas(3);
      for (int c = 0; c <= 5; ++c) fg1->setCombinaColumna(c, true);
    }
  });
}
