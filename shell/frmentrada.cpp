/*
 * Builds and runs the frameless entry screen: an animation, a scrolling marquee, a logo that swaps
 * to a clickable picture under the pointer, and two buttons. The constructor lays out the children
 * and wires their signals; Carga has to follow it, since it opens the animation, takes the
 * instance lock and starts the timer. From then on timer1_ drives ShowMessage, and pointer moves
 * swap pbEntrada_ and picture3_. Entrar, closeEvent and a refused Carga share saliendo_, which
 * tells an intended close from one that must end the program.
 */
#include "shell/frmentrada.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include "core/Colores.h"
#include "platform/base/fonts.h"
#include "platform/base/message_service.h"
#include "platform/base/twips.h"
#include "shell/Aplicacion.h"
#include "shell/BotonGrafico.h"
#include "shell/Iconos.h"
#include "shell/Servicios.h"

namespace {

// A white frame of 2 pixels.
QFrame* Marco(QWidget* padre, const char* nombre, const QRect& r) {
  auto* f = new QFrame(padre);
  f->setObjectName(QString::fromLatin1(nombre));
  f->setGeometry(r);
  f->setStyleSheet(QStringLiteral("QFrame { border: 2px solid white; background: transparent; }"));
  // Moves and clicks pass through the frame to what lies beneath, so the form still gets the
  // pointer moves that bring the big logo back.
  f->setAttribute(Qt::WA_TransparentForMouseEvents);
  return f;
}

QLabel* Rotulo(QWidget* padre, const char* nombre, const QString& texto, const QRect& r, int puntos,
               bool negrita) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(QString::fromLatin1(nombre));
  l->setGeometry(r);
  QFont f;
  f.setFamilies(fonts::families(QStringLiteral("Arial")));
  f.setPointSizeF(puntos);
  f.setBold(negrita);
  f.setItalic(false);
  l->setFont(f);
  l->setStyleSheet(QStringLiteral("color: rgb(224,224,224); background: transparent;"));
  return l;
}

}  // namespace

// Accepting the move keeps it from going on to the parent form, whose own mouseMoveEvent would
// undo the logo swap that movido has just made.
void ImagenEntrada::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  emit movido();
}

// A click counts on the left button's release, and not when the pointer has been dragged off the
// picture first.
void ImagenEntrada::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit pulsado();
}

void Marquesina::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  p.setPen(QColor(0, 0xC0, 0));
  p.setFont(font());
  // drawText takes the baseline, so the font's ascent is added to put the top of the letters at
  // the top edge.
  p.drawText(QPointF(0, p.fontMetrics().ascent()), impreso_);
}

const QString& frmentrada::TextoMarquesina() {
  static const QString t =
      QString(42, QLatin1Char(' ')) +
      QStringLiteral("Descubra el Tercer Morvalia de España, haga clic sobre el logo...") +
      QStringLiteral("  ");
  return t;
}

frmentrada::frmentrada(Aplicacion* aplicacion) : aplicacion_(aplicacion) {
  setObjectName(QStringLiteral("frmentrada"));
  setWindowTitle(QStringLiteral("VXA 3"));
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
  setFixedSize(twips::size(8175, 6420));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
  setPalette(pal);
  QFont fuente;
  fuente.setFamilies(fonts::families(QStringLiteral("Arial Black")));
  fuente.setPointSizeF(15.75);
  fuente.setBold(true);
  fuente.setItalic(true);
  setFont(fuente);
  // Without tracking, Qt reports moves just while a button is held, and the swap on hover would
  // not work. The two pictures need it as well.
  setMouseTracking(true);

  animacion_ = Servicios::CreaAnimacion(this, QStringLiteral("Animation1"));
  animacion_->setGeometry(twips::rect(4125, 300, 3705, 3780));

  const QRect rGrande = twips::rect(600, 150, 3435, 4125);
  pbEntrada_ = new ImagenEntrada(this);
  pbEntrada_->setObjectName(QStringLiteral("PBEntrada"));
  pbEntrada_->setGeometry(rGrande);
  pbEntrada_->setPixmap(Iconos::LogoGrande(rGrande.size()));
  pbEntrada_->setToolTip(QStringLiteral("Descubra el VXA3- Haga clic"));
  pbEntrada_->setMouseTracking(true);

  // Lies inside the big logo's rectangle (1275 to 3450 within 600 to 4035 across, in twips) and
  // above it, being created later.
  const QRect rPulsable = twips::rect(1275, 750, 2175, 2775);
  picture3_ = new ImagenEntrada(this);
  picture3_->setObjectName(QStringLiteral("Picture3"));
  picture3_->setGeometry(rPulsable);  // its picture is drawn when it first shows
  picture3_->setToolTip(QStringLiteral("Descubra el VXA3- Haga clic"));
  picture3_->setMouseTracking(true);
  picture3_->setCursor(Qt::PointingHandCursor);

  picture2_ = new Marquesina(this);
  picture2_->setObjectName(QStringLiteral("Picture2"));
  picture2_->setGeometry(twips::rect(75, 4200, 8040, 705));
  picture2_->setFont(fuente);

  // The client's logo block.
  Marco(this, "Shape2", twips::rect(600, 5025, 3960, 1290));
  auto* image1 = new QLabel(this);
  image1->setObjectName(QStringLiteral("Image1"));
  image1->setGeometry(twips::rect(750, 5175, 900, 990));
  image1->setPixmap(Iconos::LogoCliente(image1->size()));
  auto* label5 = new QLabel(this);
  label5->setObjectName(QStringLiteral("Label5"));
  label5->setGeometry(twips::rect(1725, 5175, 90, 990));
  label5->setStyleSheet(QStringLiteral("background: rgb(245,211,16);"));
  Rotulo(this, "Label6", QStringLiteral("Inventario Forestal"), twips::rect(1905, 5160, 2600, 330), 10, true);
  Rotulo(this, "Label7", QStringLiteral("Tercera edición"), twips::rect(1905, 5505, 2600, 300), 9, false);
  Rotulo(this, "Label8", QStringLiteral("Provincia de Sevilla"), twips::rect(1905, 5820, 2600, 300), 9,
         false);

  Marco(this, "Shape1", twips::rect(5100, 5025, 2340, 1290));
  QToolButton* entrar =
      BotonGrafico(this, "CmdEntrar", twips::rect(5325, 5325, 765, 705), Iconos::Icono(Iconos::Glifo::Entrar),
                   QStringLiteral("Entrar en la aplicación"));
  QFont fb;
  fb.setFamilies(fonts::families(QStringLiteral("Arial")));
  fb.setPointSizeF(9.75);
  fb.setBold(true);
  fb.setItalic(true);
  entrar->setFont(fb);
  QToolButton* fin = BotonGrafico(this, "cmdFin", twips::rect(6450, 5325, 765, 705),
                                  Iconos::Icono(Iconos::Glifo::Salir), QStringLiteral("Salir"));

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  // The timer is wired here but stands still until Carga has the lock.
  connect(timer1_, &QTimer::timeout, this, [this] { ShowMessage(); });

  connect(pbEntrada_, &ImagenEntrada::movido, this, [this] {
    // The picture is made on the first move over the big logo and kept for later swaps.
    if (picture3_->pixmap().isNull()) picture3_->setPixmap(Iconos::LogoPulsable(picture3_->size()));
    picture3_->show();
    pbEntrada_->hide();
  });
  // The big logo's own pulsado is not connected; a click leads on from picture3_, which the swap
  // has put under the pointer.
  connect(picture3_, &ImagenEntrada::pulsado, this, [this] { Entrar(); });
  connect(entrar, &QToolButton::clicked, this, [this] { Entrar(); });
  connect(fin, &QToolButton::clicked, this, [this] { aplicacion_->Termina(); });
}

// An animation that does not open is just recorded in animacionAbierta_ and does not fail the
// load. After a false return the window is due for deletion, so the caller must not keep using it.
bool frmentrada::Carga() {
  animacionAbierta_ = Servicios::AbreAnimacion(
      animacion_, aplicacion_->CarpetaPrograma() + QStringLiteral("/peliculaentrada.avi"));
  if (!aplicacion_->TomaBloqueo()) {
    // Set before the message, so that a close arriving from here on does not call Termina.
    saliendo_ = true;
    msg::show(QStringLiteral("Esta aplicación ya se está ejecutando"), msg::Icon::Critical,
              QStringLiteral("VXA 3"));
    Servicios::ParaAnimacion(animacion_);
    deleteLater();
    return false;
  }
  Servicios::CentrarFormulario(this);
  // One step each 110 ms: the text has 42 + 65 + 2 = 109 characters, so a full round takes about
  // 12 seconds.
  timer1_->start(110);
  picture3_->hide();
  return true;
}

// Prints the text from posicion_ on and then the whole text again, so the start follows the end
// without a gap. posicion_ counts from 1: at 1 the full text is printed twice, at 109 its last
// character and then the text. On return it holds the position of the next step.
void frmentrada::ShowMessage() {
  if (texto_.isEmpty()) {
    posicion_ = 1;
    texto_ = TextoMarquesina();
  }
  picture2_->Limpia();
  picture2_->Imprime(texto_.mid(posicion_ - 1));
  picture2_->Imprime(texto_);
  ++posicion_;
  if (posicion_ > texto_.size()) posicion_ = 1;
}

// Reached when the pointer is over the form and no picture has taken the move: the big logo comes
// back.
void frmentrada::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  picture3_->hide();
  pbEntrada_->show();
}

void frmentrada::closeEvent(QCloseEvent* e) {
  e->accept();
  // Closed by the window manager: nothing else is on the screen, so the program ends.
  if (!saliendo_) {
    // Set first, so a second close event during Termina does not call it again.
    saliendo_ = true;
    aplicacion_->Termina();
  }
}

// The location window comes first, and this screen goes away only if the program is still running
// after it. saliendo_ must be set before close(), or closeEvent would end the program. Deletion is
// deferred because this runs inside a signal of one of the window's own children.
void frmentrada::Entrar() {
  aplicacion_->MuestraProvincia();
  if (aplicacion_->Terminada()) return;
  saliendo_ = true;
  timer1_->stop();
  Servicios::ParaAnimacion(animacion_);
  close();
  deleteLater();
}
