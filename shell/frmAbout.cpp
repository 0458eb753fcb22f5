/*
 * Lays out a fixed-size white window in its constructor, from constants of the class and a contact
 * text read from the settings, then waits for its two buttons and for keys. The system-information
 * button looks up a program in the registry store through Servicios and starts it, and ends in a
 * message box when nothing starts. Escape closes the window, and two F2 combinations show further
 * texts from the settings.
 */
#include "shell/frmAbout.h"

#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include "core/Colores.h"
#include "platform/base/fonts.h"
#include "platform/base/message_service.h"
#include "platform/base/twips.h"
#include "shell/Iconos.h"
#include "shell/Servicios.h"

namespace {

// The label belongs to padre, which deletes it. Callers pass only the horizontal alignment, since
// the vertical centring is added here.
QLabel* Rotulo(QWidget* padre, const char* nombre, const QString& texto, const QRect& r, qreal puntos,
               Qt::Alignment alineacion) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setGeometry(r);
  QFont f;
  f.setFamilies(fonts::families(QStringLiteral("MS Sans Serif")));
  f.setPointSizeF(puntos);
  f.setBold(true);
  l->setFont(f);
  l->setAlignment(alineacion | Qt::AlignVCenter);
  l->setWordWrap(true);
  return l;
}

// A missing entry gives an empty text, so the contact line then shows only its prefix.
QString Ajuste(const char* clave) {
  return QSettings().value(QStringLiteral("Acerca/") + QString::fromLatin1(clave)).toString();
}

}  // namespace

frmAbout::frmAbout(QWidget* padre) : QWidget(padre) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // Must precede the labels, whose positions are computed from width(). At 15 twips to the pixel
  // the size is 396 by 237.
  setFixedSize(twips::size(5940, 3555));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  const QString titulo = QString::fromLatin1(kTitulo);
  setWindowTitle(QStringLiteral("Acerca de ") + titulo);
  setWindowIcon(Iconos::Icono(Iconos::Glifo::Programa));

  const QPixmap icono = Iconos::Icono(Iconos::Glifo::Programa).pixmap(48, 48);
  auto* picIcon = new QLabel(this);
  picIcon->setObjectName(QStringLiteral("picIcon"));
  picIcon->setGeometry(16, 16, 48, 48);
  picIcon->setPixmap(icono);
  auto* picture1 = new QLabel(this);
  picture1->setObjectName(QStringLiteral("Picture1"));
  // Mirrors the left icon: with a width of 396 it spans 332 to 380, leaving the same 16 pixels at
  // the edge.
  picture1->setGeometry(width() - 64, 16, 48, 48);
  picture1->setPixmap(icono);

  Rotulo(this, "lblTitle", titulo, QRect(72, 12, width() - 144, 34), 18, Qt::AlignHCenter);
  Rotulo(this, "lblDescription", QStringLiteral("Tercer Morvalia"), QRect(72, 48, width() - 144, 20), 9.75,
         Qt::AlignHCenter);
  // With the present constants this reads "Visor del VXA 3   Versión 1.4.108". The chained arg
  // calls fill the markers in turn, so the product name must not itself hold a marker such as %2.
  Rotulo(this, "lblVersion",
         QStringLiteral("%1   Versión %2.%3.%4")
             .arg(QString::fromLatin1(kProducto))
             .arg(kMayor)
             .arg(kMenor)
             .arg(kRevision),
         QRect(16, 72, width() - 32, 18), 8.25, Qt::AlignHCenter);
  Rotulo(this, "Label1", QStringLiteral("Realizado por Ostrel"), QRect(16, 94, width() - 32, 18), 8.25,
         Qt::AlignRight);

  auto* blanca = new QFrame(this);
  blanca->setObjectName(QStringLiteral("Line1_0"));
  blanca->setGeometry(8, 118, width() - 16, 2);
  blanca->setStyleSheet(QStringLiteral("background: white;"));
  auto* verde = new QFrame(this);
  verde->setObjectName(QStringLiteral("Line1_1"));
  verde->setGeometry(8, 120, width() - 16, 3);
  verde->setStyleSheet(QStringLiteral("background: %1;").arg(Colores::VerdeOscuro.name()));

  Rotulo(this, "lblDisclaimer", QStringLiteral("Comentarios: ") + Ajuste("Contacto"),
         QRect(16, 130, width() - 32, 40), 9.75, Qt::AlignHCenter);

  auto* ok = new QPushButton(QStringLiteral("Aceptar"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setGeometry(width() - 166, 178, 150, 24);
  ok->setDefault(true);
  auto* info = new QPushButton(QStringLiteral("&Info. del sistema..."), this);
  info->setObjectName(QStringLiteral("cmdSysInfo"));
  info->setGeometry(width() - 166, 206, 150, 24);
  move(0, 0);
  connect(ok, &QPushButton::clicked, this, [this] { close(); });
  connect(info, &QPushButton::clicked, this, [this] { StartSysInfo(); });
  Servicios::CentrarFormulario(this);
}

// A value that is neither a string nor a number still returns true, with an empty text, because
// LeeValorMaquina then leaves the local text as it was.
bool frmAbout::GetKeyValue(const QString& keyName, const QString& subKeyRef, QString& keyVal) {
  QString texto;
  if (!Servicios::LeeValorMaquina(keyName, subKeyRef, texto)) {
    keyVal.clear();
    return false;
  }
  keyVal = texto;
  return true;
}

// The first registry value is started as it stands, while the second is taken as a folder that
// holds the program. The second is read only when the first cannot be read, not when its program
// fails to start. A successful start returns at once, so the message box means that nothing was
// started.
void frmAbout::StartSysInfo() {
  try {
    QString ruta;
    if (GetKeyValue(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"),
                    ruta)) {
      if (Servicios::LanzaPrograma(ruta)) return;
    } else if (GetKeyValue(QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                           QStringLiteral("MSINFO"), ruta)) {
      const QString programa = ruta + QStringLiteral("/MSINFO32.EXE");
      if (QFileInfo(programa).isFile() && Servicios::LanzaPrograma(programa)) return;
    }
  } catch (const std::exception& e) {
    // The box below is all the user is told; the reason goes to the log.
    qWarning("frmAbout: system information not started: %s", e.what());
  }
  msg::show(QStringLiteral("La información del sistema no está disponible en este momento"), msg::Icon::None,
            QString(), msg::Buttons::Ok);
}

void frmAbout::keyPressEvent(QKeyEvent* evento) {
  // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
  if (evento->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if (evento->key() == Qt::Key_F2) {
    // Masking drops other modifiers, such as the keypad's. The comparisons are exact:
    // Ctrl+Shift+F2 picks Autor1, Ctrl+Alt+F2 picks Autor2, and F2 with all three held matches
    // neither and goes on to the base class.
    const Qt::KeyboardModifiers m =
        evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const char* clave = nullptr;
    if (m == (Qt::ShiftModifier | Qt::ControlModifier)) clave = "Autor1";
    if (m == (Qt::ControlModifier | Qt::AltModifier)) clave = "Autor2";
    if (clave) {
      msg::show(Ajuste(clave), msg::Icon::Information, QStringLiteral("Hecho por ..."));
      return;
    }
  }
  QWidget::keyPressEvent(evento);
}
