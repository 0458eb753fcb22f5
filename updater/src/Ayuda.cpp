/*
 * Shows the updater's welcome text and leads on to the window that does the update. The
 * constructor lays out a framed panel with two paragraphs over it and a button; pressing the
 * button opens an Entrada window and closes this one.
 */
#include "updater/src/Ayuda.h"

#include <QLabel>
#include <QPushButton>

#include "updater/src/Entrada.h"
#include "updater/src/Ventanas.h"

namespace {
// Shared look of the two paragraphs: wrapped, top-left, navy. The parent owns the label, so the
// caller need not delete it.
QLabel* texto(QWidget* padre, const char* nombre, const QString& contenido, const QRect& lugar) {
  auto* etiqueta = new QLabel(contenido, padre);
  etiqueta->setObjectName(QString::fromLatin1(nombre));
  etiqueta->setGeometry(lugar);
  etiqueta->setFont(ventanas::fuente(13.5));
  etiqueta->setWordWrap(true);
  etiqueta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette colores = etiqueta->palette();
  colores.setColor(QPalette::WindowText, QColor(0, 0, 128));
  etiqueta->setPalette(colores);
  return etiqueta;
}
}  // namespace

Ayuda::Ayuda(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Ayuda"));
  // Closing deletes the object, so it must be created with new, as main does.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("ActualizadorVXA3.exe"));
  setFixedSize(ventanas::twips(0, 0, 10380, 6075).size());

  // Created before the two texts so that it lies beneath them in the stacking order and its frame
  // surrounds them.
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(ventanas::twips(360, 600, 9735, 4215));
  Label1->setFrameShape(QFrame::Box);
  Label1->setLineWidth(1);

  Label2 = texto(
      this, "Label2",
      QStringLiteral("Bienvenido al actualizador para la aplicación de publicación de resultados del VXA3, "
                     "que le permitirá visualizar correctamente los datos contenidos en el CD  haciendo "
                     "compatible esta aplicación con la versión de Adobe Acrobat instalada en su equipo."),
      ventanas::twips(720, 840, 9135, 1935));
  Label3 = texto(
      this, "Label3",
      QStringLiteral("Para actualizar su aplicación del VXA3 únicamente tiene que localizar la ubicación "
                     "exacta dentro de su equipo donde se instaló, seleccionar el ejecutable (archivo con "
                     "extensión .exe e icono de árbol) y pulsar Abrir. Si cuando ejecutó el CD por primera "
                     "vez no modificó la ubicación prefijada, estará en C:\\VXA3\\(nombre de la provincia)."),
      ventanas::twips(600, 2640, 9135, 2055));

  Command1 = new QPushButton(QStringLiteral("Siguiente"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(ventanas::twips(3120, 5160, 4695, 495));
  Command1->setFont(ventanas::fuente(12, true));
  connect(Command1, &QPushButton::clicked, this, &Ayuda::Command1_Click);

  ventanas::centra(this);
}

void Ayuda::Command1_Click() {
  // Given no parent, because a child would be destroyed along with this window.
  auto* entrada = new Entrada;
  entrada->show();
  // Closed after the next window is shown: Qt by default ends the program when its last visible
  // window closes.
  close();
}
