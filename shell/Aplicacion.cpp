/*
 * Drives the program from the entry screen to its end. The constructor prepares the lock object,
 * the window registry and the exit callback; Inicia then shows the entry screen, and the other
 * windows are created on demand. Windows are held in QPointers, which turn null when a window is
 * destroyed elsewhere, so each use tests them first. Salir and Termina share terminada_, which
 * keeps the end from running twice.
 */
#include "shell/Aplicacion.h"

#include <QApplication>

#include "core/CatalogoVentanas.h"
#include "core/Globales.h"
#include "core/RegistroVentanas.h"
#include "core/VentanaPrincipal.h"
#include "shell/Iconos.h"
#include "shell/InstanciaUnica.h"
#include "shell/Internet.h"
#include "shell/MDIFormGeneral.h"
#include "shell/Servicios.h"
#include "shell/VentanaProvisional.h"
#include "shell/frmAbout.h"
#include "shell/frmBusca.h"
#include "shell/frmProvincia.h"
#include "shell/frmentrada.h"

namespace {

Aplicacion* g_actual = nullptr;

}  // namespace

// Needs a live QApplication, for the program folder and the icon. The lock object is only built
// here; TomaBloqueo takes the lock. The parameter has been moved from, so the body reads
// opciones_.
Aplicacion::Aplicacion(Opciones opciones) : opciones_(std::move(opciones)) {
  carpetaPrograma_ = opciones_.carpetaPrograma.isEmpty() ? QCoreApplication::applicationDirPath()
                                                         : opciones_.carpetaPrograma;
  bloqueo_ = std::make_unique<InstanciaUnica>(
      opciones_.archivoBloqueo.isEmpty() ? InstanciaUnica::ArchivoPorDefecto() : opciones_.archivoBloqueo);
  g_actual = this;
  QApplication::setWindowIcon(Iconos::Icono(Iconos::Glifo::Programa));
  RegistraVentanas();
  Servicios::EstableceSalida([this] { Salir(); });
}

Aplicacion::~Aplicacion() {
  // Comes first because the callback holds this and must not reach Salir during destruction. The
  // windows go next, before the database connections are released.
  Servicios::EstableceSalida({});
  delete entrada_.data();
  delete provincia_.data();
  delete principal_.data();
  Globales::ConexionBD.reset();
  Globales::ConexionAuxiliar.reset();
  // A later instance may have taken over the pointer, and it must then stay.
  if (g_actual == this) g_actual = nullptr;
}

Aplicacion* Aplicacion::Actual() { return g_actual; }

void Aplicacion::RegistraVentanas() {
  using RegistroVentanas::Tipo;
  // Every catalogued window has a stand-in until its own registration replaces it.
  for (const CatalogoVentanas::Ventana& v : CatalogoVentanas::Todas()) {
    const QString nombre = QString::fromUtf8(v.nombre);
    const QString titulo = QString::fromUtf8(v.caption);
    // The factory runs after the loop has moved on, so it keeps its own copies of the name and
    // title.
    RegistroVentanas::RegistraProvisional(
        nombre, [nombre, titulo] { return new VentanaProvisional(nombre, titulo); }, v.tipo);
  }
  RegistroVentanas::Registra(
      QStringLiteral("Internet"), [] { return new Internet; }, Tipo::Hija);
  RegistroVentanas::Registra(
      QStringLiteral("frmBusca"), [] { return new frmBusca; }, Tipo::Superior);
  RegistroVentanas::Registra(
      QStringLiteral("frmAbout"), [] { return new frmAbout; }, Tipo::Superior);
}

frmentrada* Aplicacion::Entrada() const { return entrada_; }

frmProvincia* Aplicacion::Provincia() const { return provincia_; }

bool Aplicacion::TomaBloqueo() { return bloqueo_->Toma(); }

bool Aplicacion::Inicia() {
  entrada_ = new frmentrada(this);
  if (!entrada_->Carga()) {
    // Sets the flag without calling Termina, so neither fin nor exit runs; the caller must end the
    // program on false. A later Salir then does nothing.
    terminada_ = true;
    return false;
  }
  entrada_->show();
  return true;
}

MDIFormGeneral* Aplicacion::Principal(bool crear) {
  if (!principal_ && crear) principal_ = new MDIFormGeneral(this);
  return principal_;
}

void Aplicacion::MuestraProvincia() {
  // An existing window is brought to the front without running Carga again.
  if (provincia_) {
    provincia_->raise();
    provincia_->activateWindow();
    return;
  }
  provincia_ = new frmProvincia(this);
  if (!provincia_->Carga()) return;
  provincia_->show();
  provincia_->raise();
  provincia_->activateWindow();
}

void Aplicacion::Salir() {
  if (terminada_) return;
  if (principal_) {
    principal_->close();  // its unload ends the program
    // Covers a close that hid the window without ending the program. If the window is still
    // visible, the close was refused and the program goes on.
    if (!terminada_ && !principal_->isVisible()) Termina();
    return;
  }
  Termina();
}

void Aplicacion::Termina() {
  if (terminada_) return;
  // Set before fin runs, so a call back into Salir or Termina returns at once.
  terminada_ = true;
  if (opciones_.fin) {
    opciones_.fin();
  } else {
    QCoreApplication::exit(0);
  }
}
