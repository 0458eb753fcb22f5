/*
 * Lets the user choose the data folder, checks it and opens the databases kept in Globales. Carga
 * sets the shared paths and the province name, opens the auxiliary connection and disables the
 * commands of the main window, so it has to run before Aceptar. Aceptar validates the folder,
 * closes this window, opens the province database and shows the main window. A folder that fails
 * the check leaves the window open for another try, while an exception in either method goes
 * through Falla.
 */
#include "shell/frmProvincia.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/Colores.h"
#include "core/Globales.h"
#include "core/MensajesError.h"
#include "core/RegistroVentanas.h"
#include "platform/base/fonts.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/twips.h"
#include "shell/Aplicacion.h"
#include "shell/ArbolDatos.h"
#include "shell/BotonGrafico.h"
#include "shell/Iconos.h"
#include "shell/MDIFormGeneral.h"
#include "shell/Servicios.h"

namespace {

frmProvincia::Selector& selector() {
  static frmProvincia::Selector s;
  return s;
}

}  // namespace

// Returns the previous selector so that the caller can put it back; an empty one brings back the
// real folder dialog.
frmProvincia::Selector frmProvincia::EstableceSelector(Selector s) {
  Selector previo = std::move(selector());
  selector() = std::move(s);
  return previo;
}

frmProvincia::frmProvincia(Aplicacion* aplicacion) : aplicacion_(aplicacion) {
  setObjectName(QStringLiteral("frmProvincia"));
  setWindowTitle(QStringLiteral("Escoger ubicación de los datos"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(twips::size(5025, 2760));
  setWindowIcon(Iconos::Icono(Iconos::Glifo::Programa));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Colores::VerdeOscuro);
  setPalette(pal);

  auto* lbl = new QLabel(QStringLiteral("Seleccione la ubicación de los datos:"), this);
  lbl->setObjectName(QStringLiteral("lblUnidad"));
  lbl->setAlignment(Qt::AlignCenter);
  QFont f;
  f.setFamilies(fonts::families(QStringLiteral("MS Sans Serif")));
  f.setPointSize(12);
  f.setBold(true);
  lbl->setFont(f);
  QPalette pl = lbl->palette();
  pl.setColor(QPalette::WindowText, pl.color(QPalette::HighlightedText));
  lbl->setPalette(pl);
  lbl->setGeometry(4, 12, width() - 8, 26);
  // The face of the original is narrower than its metric twins: shrink until the prompt fits.
  while (lbl->fontMetrics().horizontalAdvance(lbl->text()) > lbl->width() - 4 && f.pointSize() > 8) {
    // The size goes from 12 points down to 8 at the lowest, even if the prompt is still too wide,
    // so there are at most four rounds. The label needs the new font each time, because the next
    // test measures with the label's own metrics.
    f.setPointSize(f.pointSize() - 1);
    lbl->setFont(f);
  }

  // Without drives the choice is a folder: the one that holds the province folder "41".
  drvUnidad_ = new QLineEdit(this);
  drvUnidad_->setObjectName(QStringLiteral("drvUnidad"));
  drvUnidad_->setGeometry(20, 56, width() - 40 - 34, 26);
  drvUnidad_->setToolTip(QStringLiteral("Carpeta que contiene la carpeta de la provincia"));
  auto* examinar = BotonGrafico(this, "cmdExaminar", QRect(width() - 20 - 30, 55, 30, 28),
                                Iconos::Icono(Iconos::Glifo::Carpeta), QStringLiteral("Examinar..."));
  examinar->setIconSize(QSize(20, 20));

  auto* aceptar = BotonGrafico(this, "cmdAceptar", QRect(width() / 2 - 60, 106, 51, 47),
                               Iconos::Icono(Iconos::Glifo::Aceptar), QStringLiteral("Aceptar"));
  auto* cancelar = BotonGrafico(this, "cmdCancelar", QRect(width() / 2 + 9, 106, 51, 47),
                                Iconos::Icono(Iconos::Glifo::Salir), QStringLiteral("Salir"));
  connect(examinar, &QToolButton::clicked, this, [this] { Examinar(); });
  connect(aceptar, &QToolButton::clicked, this, [this] { Aceptar(); });
  connect(cancelar, &QToolButton::clicked, this, [this] { close(); });

  // Key preview: Enter moves on like Tab and never presses a button.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  // The loop above reaches only the controls that exist by now; one created later would miss the
  // filter.
  installEventFilter(this);
  setTabOrder(drvUnidad_, examinar);
  setTabOrder(examinar, aceptar);
  setTabOrder(aceptar, cancelar);
}

QString frmProvincia::Carpeta() const { return drvUnidad_->text().trimmed(); }

// Native separators are for display; Aceptar turns them back before it uses the path.
void frmProvincia::PonCarpeta(const QString& carpeta) {
  drvUnidad_->setText(QDir::toNativeSeparators(carpeta));
}

// False means that Falla has already reported the error and called Termina.
bool frmProvincia::Carga() {
  try {
    aplicacion_->Principal(true)->Habilitar(false);
    Globales::NombreProvincia = QString::fromUtf8(Globales::kNombreProvinciaBuild);
    Globales::RutaDatos = aplicacion_->CarpetaPrograma();
    Globales::RutaAplicacion = Globales::RutaDatos;
    // Lets go of the old connection before the new one opens; if opening fails, none is left in
    // its place.
    Globales::ConexionAuxiliar.reset();
    Globales::ConexionAuxiliar =
        ado::Connection::open(ArbolDatos::Ruta(Globales::RutaAplicacion, QStringLiteral("Auxiliar.mdb")));
    if (Carpeta().isEmpty()) PonCarpeta(Globales::RutaAplicacion);
    Servicios::CentrarFormulario(this);
    return true;
  } catch (const std::exception& e) {
    Falla(e);
  }
  return false;
}

void frmProvincia::Falla(const std::exception& error) {
  MuestraErrorBD(error);
  aplicacion_->Termina();
}

void frmProvincia::Examinar() {
  QString inicio = Carpeta();
  // A typed folder that does not exist cannot be a starting point, so browsing then begins in the
  // program folder.
  if (inicio.isEmpty() || !QFileInfo(inicio).isDir()) inicio = aplicacion_->CarpetaPrograma();
  QString elegida;
  if (selector()) {
    elegida = selector()(this, inicio);
  } else {
    elegida = QFileDialog::getExistingDirectory(this, QStringLiteral("Seleccione la ubicación de los datos"),
                                                inicio, QFileDialog::ShowDirsOnly);
  }
  // An empty result is a cancelled choice, and the field keeps its text.
  if (!elegida.isEmpty()) PonCarpeta(elegida);
}

void frmProvincia::Aceptar() {
  const QString nombre = Globales::NombreProvincia;
  try {
    const QString base = QDir::fromNativeSeparators(Carpeta());
    Globales::RutaDatos = base;
    // An empty field is not looked up at all; it ends in the same message as a folder without a
    // database.
    const QString bd = base.isEmpty() ? QString() : ArbolDatos::BaseProvincia(base);
    if (bd.isEmpty()) {
      msg::show(QString::fromUtf8(ArbolDatos::kMensajeSinBase), msg::Icon::Critical, QStringLiteral("VXA3"));
      return;
    }
    Globales::CodigoProvincia = QString::fromLatin1(Globales::kCodigoProvinciaBuild);
    // From here the data path is the folder of the database file, not the chosen one: a bd of
    // D:/datos/41/x.mdb would give D:/datos/41.
    Globales::RutaDatos = QFileInfo(bd).absolutePath();
    Hourglass reloj;
    QWidget* busca = RegistroVentanas::Muestra(QStringLiteral("frmBusca"));
    // Paints the pop-up at once instead of leaving it to the event loop, which has to wait for the
    // check below.
    if (busca) busca->repaint();
    const int falta = ArbolDatos::PrimeraQueFalta(Globales::RutaDatos);
    auto ocultaBusca = [] {
      if (QWidget* b = RegistroVentanas::Existente(QStringLiteral("frmBusca"))) b->hide();
    };
    // falta is an index into Piezas, so 0 already names a missing piece and only a negative value
    // means that the tree is complete.
    if (falta >= 0) {
      msg::show(ArbolDatos::Piezas()[falta].mensaje + nombre, msg::Icon::Critical, QStringLiteral("VXA3"));
      ocultaBusca();
      return;
    }
    ocultaBusca();
    // Set before close(), because closeEvent would otherwise take this for a cancel and, at
    // start-up, end the program. The code below can still use the object, since closeEvent only
    // schedules its deletion.
    aceptada_ = true;
    close();
    MDIFormGeneral* principal = aplicacion_->Principal(true);
    principal->Habilitar(true);
    principal->PonTextoPanel(1, nombre);
    const QString rutaBandera =
        ArbolDatos::Ruta(Globales::RutaDatos, QStringLiteral("imagenes/banderita.ico"));
    const QIcon bandera(rutaBandera);
    // Building a QIcon reports no error for a missing or unreadable file, so the result is tested
    // here. The throw lands in the catch below and ends in Falla.
    if (bandera.availableSizes().isEmpty() && bandera.pixmap(16, 16).isNull())
      throw RunTimeError(481, QStringLiteral("frmProvincia"),
                         QStringLiteral("Imagen no válida: ") + rutaBandera);
    principal->PonImagenPanel(1, bandera);
    Globales::ConexionBD.reset();
    Globales::ConexionBD = ado::Connection::open(bd);
    // A second show of the visible window changes nothing.
    if (!principal->isVisible()) principal->showMaximized();
    principal->raise();
    principal->activateWindow();
    aplicacion_->MarcaPrincipalMostrada();
  } catch (const std::exception& e) {
    Falla(e);
  }
}

// Returning true consumes the key, so neither the field nor a button sees Enter. The focus follows
// the order set in the constructor: folder field, browse, accept, exit.
bool frmProvincia::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

void frmProvincia::closeEvent(QCloseEvent* evento) {
  evento->accept();
  // Deletion waits for the event loop, so the window must be created with new and not used again
  // once it has closed.
  deleteLater();
  // Cancelled at start-up, before the main window was ever shown: nothing is left to use.
  if (!aceptada_ && !aplicacion_->PrincipalMostrada()) aplicacion_->Termina();
}
