/*
 * Updates a chosen application from ficheros.zip in the updater's folder. Command1_Click asks for
 * the executable, and ActualizaAplicacion looks for an archive entry of the same name, marks it
 * and has it extracted. ExtraeActualizacion keeps a backup, unpacks into a temporary folder,
 * checks the result and then swaps it in. The cUnzip object carries state between these steps, so
 * the search has to come before the extraction. Failures reach the user as one message box, shown
 * after the wait cursor is gone.
 */
#include "updater/src/Entrada.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "updater/src/Configuracion.h"
#include "updater/src/ErrorEjecucion.h"
#include "updater/src/Ficheros.h"
#include "updater/src/GCommonDialog.h"
#include "updater/src/Mensajes.h"
#include "updater/src/Ventanas.h"
#include "updater/src/cUnzip.h"

namespace {

const QString kArchivo = QStringLiteral("ficheros.zip");
const QChar kSeparador = QLatin1Char('/');
const QChar kMarcaCopia = QLatin1Char('_');

// The inventory's logo: a rainbow over green trees above the letters VXA, on black.
QPixmap logo() {
  QPixmap imagen(104, 131);
  imagen.fill(Qt::black);
  QPainter p(&imagen);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor arco[] = {QColor(220, 30, 30), QColor(240, 140, 20), QColor(240, 230, 40),
                         QColor(40, 170, 60), QColor(40, 90, 220),  QColor(120, 50, 170)};
  for (int i = 0; i < 6; ++i) {
    p.setPen(QPen(arco[i], 4));
    // Radii run 44, 40, down to 24; the step equals the pen width of 4, so the bands touch without
    // gaps.
    const int r = 44 - i * 4;
    // Qt measures arc angles in sixteenths of a degree, so 180 * 16 is the upper half circle.
    p.drawArc(QRect(52 - r, 62 - r, 2 * r, 2 * r), 0, 180 * 16);
  }
  p.setPen(Qt::NoPen);
  // Centre x, base y and size. For {22, 84, 16} the tip is at y 52 and the base runs from x 10 to
  // x 34.
  const int copas[][3] = {{22, 84, 16}, {40, 78, 20}, {60, 80, 18}, {80, 86, 14}};
  for (const auto& c : copas) {
    QPainterPath arbol;
    arbol.moveTo(c[0], c[1] - c[2] * 2);
    arbol.lineTo(c[0] - c[2] / 2 - 4, c[1]);
    arbol.lineTo(c[0] + c[2] / 2 + 4, c[1]);
    arbol.closeSubpath();
    p.fillPath(arbol, QColor(20, 130, 40));
    p.fillRect(c[0] - 1, c[1], 3, 5, QColor(110, 70, 30));
  }
  p.setPen(Qt::white);
  QFont letras = ventanas::fuente(16, true);
  // A pixel size replaces the point size, so the letters fit the fixed pixmap whatever the
  // screen's resolution.
  letras.setPixelSize(24);
  p.setFont(letras);
  p.drawText(QRect(0, 95, 104, 32), Qt::AlignCenter, QStringLiteral("VXA"));
  return imagen;
}

// The hourglass while the archive is read and written, gone before any box is shown.
class Reloj {
 public:
  Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Reloj() { quita(); }
  // Override cursors form a stack, so the flag makes sure this object pops its own just once. The
  // destructor covers exits by exception.
  void quita() {
    if (activo_) QApplication::restoreOverrideCursor();
    activo_ = false;
  }

 private:
  bool activo_ = true;
};

// Returns a fragment without capital or full stop, because ExtraeActualizacion sets it inside a
// longer sentence.
QString motivoExtraccion(int resultado) {
  switch (resultado) {
    case unzip::BadPassword:
      return QStringLiteral("la contraseña del archivo de actualización no es correcta");
    case unzip::Error:
    case unzip::Damaged: return QStringLiteral("el fichero dentro del archivo de actualización está dañado");
    case unzip::LimitExceeded:
      return QStringLiteral("el fichero dentro del archivo de actualización supera el tamaño admitido");
    case unzip::WriteFailed: return QStringLiteral("no se ha podido escribir en la carpeta de la aplicación");
    case unzip::Unsupported:
      return QStringLiteral(
          "el archivo de actualización usa un método de compresión o de cifrado no admitido");
    case unzip::Warning:
      return QStringLiteral(
          "la entrada del archivo de actualización no es un fichero normal o no se puede "
          "escribir con ese nombre");
    case unzip::NoArchive: return QStringLiteral("no se encuentra el archivo de actualización");
    case unzip::NotZip: return QStringLiteral("el archivo de actualización no es un archivo ZIP");
    case unzip::NothingFound: return QStringLiteral("el archivo de actualización ya no contiene ese fichero");
    default: return QStringLiteral("error %1 al descomprimir el archivo de actualización").arg(resultado);
  }
}

}  // namespace

Entrada::Entrada(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Entrada"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Seleccione la aplicación VXA3 que desea actualizar"));
  const QPixmap imagen = logo();
  setWindowIcon(QIcon(imagen));
  setFixedSize(ventanas::twips(0, 0, 6675, 2250).size());

  Picture1 = new QLabel(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setGeometry(ventanas::twips(120, 120, 1635, 2025));
  Picture1->setFrameShape(QFrame::Panel);
  Picture1->setFrameShadow(QFrame::Sunken);
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Picture1->setPixmap(imagen);

  Command1 = new QPushButton(QStringLiteral("Seleccione aplicación VXA"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(ventanas::twips(1800, 840, 4815, 495));
  Command1->setFont(ventanas::fuente(12, true));
  connect(Command1, &QPushButton::clicked, this, &Entrada::Command1_Click);

  ventanas::centra(this);
  m_cUnzip = new cUnzip(this);
  m_cUnzip->setObjectName(QStringLiteral("m_cUnzip"));
  // The slot answers through reference parameters, so it has to run before the signal returns; a
  // queued call would be too late.
  connect(m_cUnzip, &cUnzip::PasswordRequest, this, &Entrada::m_cUnzip_PasswordRequest, Qt::DirectConnection);
}

QString Entrada::StrSacaValoresString(const QString& RutaPathFichero) {
  // With no separator lastIndexOf gives -1, so mid(0) returns the whole text.
  return RutaPathFichero.mid(RutaPathFichero.lastIndexOf(kSeparador) + 1);
}

// Keeps the final separator, so a name can be appended directly; without a separator the result is
// empty.
QString Entrada::ruta(const QString& Path) { return Path.left(Path.lastIndexOf(kSeparador) + 1); }

// Puts marks before the file name until it is free: "/vxa/Lugo.exe" gives "/vxa/_Lugo.exe", or
// "/vxa/__Lugo.exe" if that one exists.
QString Entrada::nombrenuevo(const QString& nombre) {
  QString candidato = ruta(nombre) + kMarcaCopia + StrSacaValoresString(nombre);
  while (ficheros::existeFicheroNormal(candidato))
    candidato = ruta(candidato) + kMarcaCopia + StrSacaValoresString(candidato);
  return candidato;
}

void Entrada::m_cUnzip_PasswordRequest(QString& sPassword, bool& bCancel) {
  sPassword = configuracion::contrasenaArchivo();
  // Not cancelled even when no password is configured; ExtraeActualizacion then explains the
  // resulting BadPassword.
  bCancel = false;
}

void Entrada::Command1_Click() {
  try {
    QString Filename, FileTitle;
    {
      GCommonDialog dialogo;
      dialogo.DialogoAbrirFichero(Filename, FileTitle, true, false, false, false,
                                  QStringLiteral("Ficheros VXA (*.exe)|*.EXE|"), 1, QString(),
                                  QStringLiteral("Seleccione fichero VXA que desea actualizar"),
                                  QStringLiteral("ZIP"), this, 0, false, nullptr);
    }
    // An empty name is how a dialog closed without a choice shows up here.
    if (Filename.isEmpty()) {
      mensajes::mostrar(QStringLiteral("No se ha seleccionado ningún fichero"), this);
      return;
    }
    ActualizaAplicacion(Filename);
  } catch (const ErrorEjecucion& error) {
    // Unwinding has already destroyed the Reloj of ActualizaAplicacion, so the box appears with
    // the normal cursor.
    mensajes::mostrar(
        QStringLiteral("Se ha producido el error %1:\n%2").arg(error.numero()).arg(error.descripcion()),
        this);
  }
}

void Entrada::ActualizaAplicacion(const QString& path) {
  const QString archivo = configuracion::carpetaPrograma() + kSeparador + kArchivo;
  const QString nombre = StrSacaValoresString(path);
  Reloj reloj;
  if (!BuscaEnZip(archivo, nombre)) {
    // Tells an archive that could not be listed from one that was listed but lacks this file.
    const QString problema = problemaArchivo(archivo);
    reloj.quita();
    mensajes::mostrar(
        problema.isEmpty() ? QStringLiteral("No existe actualización para ese fichero") : problema, this);
    return;
  }
  QString aviso;
  const bool hecho = ExtraeActualizacion(path, aviso);
  reloj.quita();
  if (!hecho) {
    mensajes::mostrar(aviso, this);
    return;
  }
  mensajes::mostrar(QStringLiteral("Actualización realizada con éxito"), this);
  // Closes on success; after a failure the window stays open for another try.
  close();
}

bool Entrada::BuscaEnZip(const QString& archivo, const QString& nombre) {
  m_cUnzip->ZipFile(archivo);
  m_cUnzip->Directory();
  for (long i = 1; i <= m_cUnzip->FileCount(); ++i) {
    // Entries count from 1 and the comparison is exact, case included. The first match is marked,
    // and that selection is what Unzip later works on.
    if (m_cUnzip->Filename(i) == nombre) {
      m_cUnzip->FileSelected(i, true);
      return true;
    }
  }
  return false;
}

// Why the archive could not be searched at all; empty when it was listed.
QString Entrada::problemaArchivo(const QString& archivo) const {
  // Entries were listed, so the archive itself was readable and the name was simply not among
  // them.
  if (m_cUnzip->FileCount() > 0) return {};
  const QString nombre = QDir::toNativeSeparators(archivo);
  const QFileInfo datos(archivo);
  if (!datos.isFile() || m_cUnzip->LastResult() == unzip::NoArchive)
    return QStringLiteral("No se encuentra el archivo de actualización \"%1\"").arg(nombre);
  // A file of no bytes at all is empty to the user, though not a ZIP archive to the library.
  if (datos.size() == 0) return QStringLiteral("El archivo de actualización \"%1\" está vacío").arg(nombre);
  switch (m_cUnzip->LastResult()) {
    // A valid archive with no entries gets the same wording as a file of zero bytes.
    case unzip::Ok: return QStringLiteral("El archivo de actualización \"%1\" está vacío").arg(nombre);
    case unzip::NotZip:
      return QStringLiteral("El archivo de actualización \"%1\" no es un archivo ZIP").arg(nombre);
    case unzip::Damaged: return QStringLiteral("El archivo de actualización \"%1\" está dañado").arg(nombre);
    case unzip::LimitExceeded:
      return QStringLiteral("El archivo de actualización \"%1\" tiene demasiadas entradas").arg(nombre);
    default:
      return QStringLiteral("No se ha podido leer el archivo de actualización \"%1\" (error %2)")
          .arg(nombre)
          .arg(m_cUnzip->LastResult());
  }
}

// The old file never leaves its name until the new one, complete, synced and with the old
// permissions, replaces it by one rename; the old file stays under the backup name too.
bool Entrada::ExtraeActualizacion(const QString& path, QString& aviso) {
  const QString nombre = StrSacaValoresString(path);
  // Read at the start, from the old file, because the new one must receive them before it takes
  // over the name.
  const int permisos = ficheros::permisos(path);
  // This call stands outside the try blocks below, so an ErrorEjecucion from it goes up to
  // Command1_Click and nothing has been extracted yet.
  const QString copia = RenombraAnterior(path);
  ficheros::paso("copia");

  // Empty means no failure so far. The later steps test it before they run, so the first reason
  // found is the one reported.
  QString motivo;
  {
    // Extracted apart, so that nothing is ever written beside the old file but the new one.
    ficheros::CarpetaTemporal temporal(ruta(path));
    const QString nuevo = temporal.ruta() + kSeparador + nombre;
    // An empty path means there is no temporary folder to write to, and it is reported as a write
    // failure.
    if (temporal.ruta().isEmpty()) motivo = motivoExtraccion(unzip::WriteFailed);
    ficheros::paso("carpeta");
    if (motivo.isEmpty()) {
      m_cUnzip->PromptToOverwrite(false);
      // Without folder names the entry lands directly in the temporary folder, where nuevo expects
      // it.
      m_cUnzip->UseFolderNames(false);
      m_cUnzip->UnzipFolder(temporal.ruta() + kSeparador);
      try {
        // Non-zero means failure. A rejected password is worded differently when none was
        // configured, so the user knows to set one rather than correct it.
        if (m_cUnzip->Unzip()) {
          motivo =
              m_cUnzip->LastResult() == unzip::BadPassword && configuracion::contrasenaArchivo().isEmpty()
                  ? QStringLiteral("no se ha configurado la contraseña del archivo de actualización")
                  : motivoExtraccion(m_cUnzip->LastResult());
        }
      } catch (const ErrorEjecucion& error) {
        motivo = error.descripcion();
      }
      ficheros::paso("extraido");
    }
    if (motivo.isEmpty()) {
      const QFileInfo datos(nuevo);
      // isFile follows symbolic links, so a link to a regular file would pass without the second
      // test.
      if (!datos.isFile() || datos.isSymLink())
        motivo = QStringLiteral("el fichero nuevo no ha quedado en su sitio");
      else if (!ficheros::ponPermisos(nuevo, permisos))
        motivo = QStringLiteral("no se han podido dar al fichero nuevo los permisos del anterior");
      ficheros::paso("permisos");
    }
    if (motivo.isEmpty()) {
      try {
        ficheros::sustituye(nuevo, path);
      } catch (const ErrorEjecucion& error) {
        motivo = error.descripcion();
      }
    }
  }
  // The block above has ended, so the temporary folder object is already destroyed on success and
  // failure alike.
  ficheros::paso("limpio");
  if (motivo.isEmpty()) return true;

  // The old file never left its name; the copy made for the backup goes again.
  aviso = QStringLiteral("No se ha podido realizar la actualización: %1.\n").arg(motivo);
  // If the backup cannot be removed, the message names it so the user can find the extra file.
  if (QFile::remove(copia))
    aviso += QStringLiteral("La aplicación anterior sigue en su sitio, sin cambios.");
  else
    aviso += QStringLiteral("La aplicación anterior sigue en su sitio y también como \"%1\".")
                 .arg(QDir::toNativeSeparators(copia));
  return false;
}

// Returns the backup's name because the caller needs it to remove the copy if the update fails.
QString Entrada::RenombraAnterior(const QString& path) {
  const QString copia = nombrenuevo(path);
  ficheros::conservaComo(path, copia);
  return copia;
}
