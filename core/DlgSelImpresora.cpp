/*
 * Holds the program's single printer, created on first use, and the modal dialog that sets it up.
 * The choices cascade: a printer refills the papers and applies one, a paper refills the
 * orientations and applies one, and the orientation shows the matching picture. Each choice acts
 * on the shared printer at once, while the two buttons decide only the result and whether the free
 * text is handed over. SeleccionaImpresora runs the whole exchange and reads the answer before the
 * dialog is destroyed.
 */
#include "core/DlgSelImpresora.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <memory>

#include "core/MensajesError.h"
#include "platform/base/fonts.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"
#include "platform/base/twips.h"
#include "platform/printing/PrinterCatalog.h"

namespace {

const char* const kTitulo = "Configuración Impresora";

QString g_carpetaPdf;
// Must follow each printing::select, since the dialog finds its starting entry by comparing this
// name with the catalogue.
QString g_dispositivo;  // device name the printer is set to

// Starts null and is filled by Impresora(), because a QPrinter may only be built once the
// application object exists.
std::unique_ptr<QPrinter>& impresora() {
  static std::unique_ptr<QPrinter> p;
  return p;
}

// The folder is the one set by FijaCarpetaPdf, else Documents, else home. The name carries the
// time to the second; if that file exists, " (2)" is tried, then " (3)" and so on. No file is
// created here, so two calls within one second can return the same path.
QString nuevoArchivoPdf() {
  QString carpeta = g_carpetaPdf;
  if (carpeta.isEmpty()) carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (carpeta.isEmpty()) carpeta = QDir::homePath();
  // Creates the missing parent folders too, and does nothing when the folder is already there.
  QDir().mkpath(carpeta);
  const QString base = QStringLiteral("VXA3 ") + QDateTime::currentDateTime().toString("yyyy-MM-dd HH.mm.ss");
  QString nombre = base + QStringLiteral(".pdf");
  for (int n = 2; QFileInfo::exists(QDir(carpeta).filePath(nombre)); ++n)
    nombre = base + QStringLiteral(" (") + QString::number(n) + QStringLiteral(").pdf");
  return QDir(carpeta).filePath(nombre);
}

// The little sheet that shows the orientation: white, ruled, its top-right corner folded, on grey.
QPixmap hoja(bool horizontal) {
  QPixmap px(244, 244);
  px.fill(QColor(0xC0, 0xC0, 0xC0));
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  // Centred in the 244-pixel square: (244 - 140) / 2 = 52 on the short side and (244 - 200) / 2 =
  // 22 on the long one, swapped for the horizontal sheet.
  const QRectF r = horizontal ? QRectF(22, 52, 200, 140) : QRectF(52, 22, 140, 200);
  const double doblez = 28;
  QPolygonF contorno;
  contorno << r.topLeft() << QPointF(r.right() - doblez, r.top()) << QPointF(r.right(), r.top() + doblez)
           << r.bottomRight() << r.bottomLeft();
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::white);
  p.drawPolygon(contorno);
  // Drawn after the outline, so the darker triangle closes the cut corner and reads as the fold.
  QPolygonF pico;
  pico << QPointF(r.right() - doblez, r.top()) << QPointF(r.right() - doblez, r.top() + doblez)
       << QPointF(r.right(), r.top() + doblez);
  p.setBrush(QColor(0xE0, 0xE0, 0xE0));
  p.drawPolygon(pico);
  p.setPen(QPen(QColor(0x80, 0x80, 0xA0), 1));
  // The rules start below the fold. Upright, the first is at 22 + 28 + 14 = 64 and the last at
  // 204, the limit being 212; lying down they run from 94 to 178.
  for (double y = r.top() + doblez + 14; y < r.bottom() - 10; y += 14)
    p.drawLine(QPointF(r.left() + 12, y), QPointF(r.right() - 12, y));
  return px;
}

QLabel* etiqueta(QWidget* parent, const QString& texto, int x, int y) {
  auto* l = new QLabel(texto, parent);
  QFont f = fonts::font(QStringLiteral("MS Sans Serif"), 9.75, true);
  l->setFont(f);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));  // &HFF0000 in blue-green-red
  l->setPalette(pal);
  l->move(x, y);
  // Comes after the font is set, since the size is computed from the text in that font. The label
  // belongs to its parent, so callers need not delete it.
  l->adjustSize();
  return l;
}

}  // namespace

QPrinter& Impresora() {
  auto& p = impresora();
  if (!p) {
    p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The system's default printer, or the PDF file when there is none.
    const QList<printing::Device> lista = printing::catalog().devices();
    const QString defecto = QPrinterInfo::defaultPrinterName();
    // An empty catalogue yields a PDF device made on the spot. Otherwise the last entry stands
    // unless a non-PDF device bears the name of the system's default printer.
    printing::Device elegido =
        lista.isEmpty() ? printing::Device{printing::pdfDeviceName(), {}, true} : lista.back();
    for (const printing::Device& d : lista)
      if (!d.pdf && d.name == defecto) elegido = d;
    printing::select(*p, elegido, nuevoArchivoPdf());
    g_dispositivo = elegido.name;
  }
  return *p;
}

// Has no effect on a path already given to the printer: the folder is read when the printer is
// created or picked again.
void FijaCarpetaPdf(const QString& carpeta) { g_carpetaPdf = carpeta; }

DlgSelImpresora::DlgSelImpresora(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DlgSelImpresora"));
  setWindowTitle(QString::fromUtf8(kTitulo));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(twips::toPixels(9495), twips::toPixels(3900));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  setPalette(pal);

  Hourglass reloj;
  etiqueta(this, QStringLiteral("Impresora :"), 12, 12)->setObjectName("Label1");
  etiqueta(this, QStringLiteral("Tamaño del papel :"), 12, 70)->setObjectName("lblIncid");
  etiqueta(this, QStringLiteral("Orientación :"), 12, 128)->setObjectName("Label2");
  etiqueta(this, QStringLiteral("Texto libre (max. 60 caracteres):"), 12, 186)->setObjectName("Label3");

  QFont lista = fonts::font(QStringLiteral("MS Sans Serif"), 8.25, true);
  auto combo = [&](const char* nombre, int y) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setFont(lista);
    c->setGeometry(12, y, 300, 24);
    return c;
  };
  cbImpresoras_ = combo("cbImpresoras", 34);
  cbPapel_ = combo("cbPapel", 92);
  cbOrientacion_ = combo("cbOrientacion", 150);
  txtLibre_ = new QLineEdit(this);
  txtLibre_->setObjectName(QStringLiteral("txt_libre"));
  txtLibre_->setFont(lista);
  txtLibre_->setMaxLength(60);
  txtLibre_->setGeometry(12, 208, 300, 24);

  auto boton = [&](const char* nombre, const QString& consejo, QStyle::StandardPixmap icono, int x) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setToolTip(consejo);
    b->setIcon(style()->standardIcon(icono));
    b->setIconSize(QSize(24, 24));
    b->setGeometry(x, 34, 34, 34);
    return b;
  };
  btnImprimir_ = boton("btnImprimir", QStringLiteral("Imprimir"), QStyle::SP_DialogOkButton, 326);
  btnCancelar_ = boton("btnCancelar", QStringLiteral("Cancelar"), QStyle::SP_DialogCancelButton, 326);
  // The helper puts both buttons at y = 34, so without this move the second would cover the first.
  btnCancelar_->move(326, 80);

  imgPortrait_ = new QLabel(this);
  imgPortrait_->setObjectName(QStringLiteral("imgPortrait"));
  imgPortrait_->setPixmap(hoja(false));
  // Both pictures share this place at the right edge, 4 pixels in, and stay hidden until
  // eligeOrientacion shows one of them.
  imgPortrait_->setGeometry(width() - twips::toPixels(3660) - 4, 8, twips::toPixels(3660),
                            twips::toPixels(3660));
  imgPortrait_->hide();
  imgLandscape_ = new QLabel(this);
  imgLandscape_->setObjectName(QStringLiteral("imgLandscape"));
  imgLandscape_->setPixmap(hoja(true));
  imgLandscape_->setGeometry(imgPortrait_->geometry());
  imgLandscape_->hide();

  connect(btnImprimir_, &QToolButton::clicked, this, [this] {
    // Set before done() ends exec(), because the caller then asks DameVariables, which looks at
    // this flag and not at the dialog's result code.
    aceptado_ = true;
    hide();
    done(QDialog::Accepted);
  });
  connect(btnCancelar_, &QToolButton::clicked, this, [this] {
    aceptado_ = false;
    hide();
    done(QDialog::Rejected);
  });

  // Centred on the screen.
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());

  // Load: list the printers and select the program's.
  try {
    // Called for its side effect: the first call creates the printer and sets g_dispositivo, which
    // the loop below compares. If no name matches, the first entry is selected.
    QPrinter& actual = Impresora();
    (void)actual;
    const QList<printing::Device> dispositivos = printing::catalog().devices();
    int recordado = 0;
    for (int i = 0; i < int(dispositivos.size()); ++i) {
      cbImpresoras_->addItem(dispositivos[i].name);
      if (dispositivos[i].name == g_dispositivo) recordado = i;
    }
    if (dispositivos.isEmpty())
      throw RunTimeError(380, QString::fromUtf8(kTitulo),
                         QStringLiteral("No hay ninguna impresora disponible."));
    cbImpresoras_->setCurrentIndex(recordado);
    // setCurrentIndex does not emit activated, which answers only to the user, so the first
    // cascade has to be started by hand. The same holds in the methods below.
    eligeImpresora(recordado);
  } catch (const RunTimeError& e) {
    muestraError(e);
  }
  connect(cbImpresoras_, &QComboBox::activated, this, &DlgSelImpresora::eligeImpresora);
  connect(cbPapel_, &QComboBox::activated, this, &DlgSelImpresora::eligePapel);
  connect(cbOrientacion_, &QComboBox::activated, this, &DlgSelImpresora::eligeOrientacion);
}

void DlgSelImpresora::muestraError(const RunTimeError& error) {
  MuestraErrorMapa(QString::fromUtf8(kTitulo), error);
  DoEvents();
}

// The combo lists the devices in catalogue order, so one index serves both. The catalogue is read
// anew here, and an index past its end is ignored, which covers a list that has become shorter
// since the combo was filled.
void DlgSelImpresora::eligeImpresora(int indice) {
  if (cbImpresoras_->count() == 0 || indice < 0) return;
  Hourglass reloj;
  const QList<printing::Device> dispositivos = printing::catalog().devices();
  if (indice >= int(dispositivos.size())) return;
  indiceImpresora_ = indice;
  const printing::Device& d = dispositivos[indice];
  QPrinter& p = Impresora();
  printing::select(p, d, nuevoArchivoPdf());
  g_dispositivo = d.name;

  // Emptied before the papers are known, so a device without papers shows no paper, orientation or
  // picture of the previous one.
  cbPapel_->clear();
  cbOrientacion_->clear();
  imgPortrait_->hide();
  imgLandscape_->hide();
  // Every paper of the device is listed, whatever the length of its name.
  const int actual = printing::paperCode(p);
  // The printer's current paper stays selected when the device lists it; otherwise the first paper
  // is taken, and eligePapel applies it to the printer.
  int recordado = 0;
  const QList<printing::Paper> papeles = printing::catalog().papers(d);
  for (int i = 0; i < int(papeles.size()); ++i) {
    cbPapel_->addItem(papeles[i].name, papeles[i].code);
    if (papeles[i].code == actual) recordado = i;
  }
  if (cbPapel_->count() == 0) return;
  cbPapel_->setCurrentIndex(recordado);
  eligePapel(recordado);
}

void DlgSelImpresora::eligePapel(int indice) {
  if (cbPapel_->count() == 0 || indice < 0) return;
  Hourglass reloj;
  QPrinter& p = Impresora();
  // The paper's code travels as item data, so the position in the list carries no meaning of its
  // own.
  printing::setPaperCode(p, cbPapel_->itemData(indice).toInt());
  cbOrientacion_->clear();
  imgPortrait_->hide();
  imgLandscape_->hide();
  cbOrientacion_->addItem(QStringLiteral("Vertical"), 1);
  cbOrientacion_->addItem(QStringLiteral("Horizontal"), 2);
  // Read from the printer after the paper change, so the orientation it holds stays selected.
  // Codes 1 and 2 become indexes 0 and 1: code 2 selects "Horizontal".
  const int o = printing::orientation(p) - 1;
  cbOrientacion_->setCurrentIndex(o);
  eligeOrientacion(o);
}

void DlgSelImpresora::eligeOrientacion(int indice) {
  if (cbOrientacion_->count() == 0 || indice < 0) return;
  Hourglass reloj;
  QPrinter& p = Impresora();
  printing::setOrientation(p, cbOrientacion_->itemData(indice).toInt());
  // Asks the printer again rather than the combo, so the picture shows the orientation really in
  // force.
  const bool vertical = printing::orientation(p) == 1;
  imgPortrait_->setVisible(vertical);
  imgLandscape_->setVisible(!vertical);
}

bool DlgSelImpresora::DameVariables(QString& TextoLibre) const {
  if (aceptado_) TextoLibre = txtLibre_->text();
  return aceptado_;
}

void DlgSelImpresora::closeEvent(QCloseEvent* e) {
  // The close button counts as "Cancelar".
  aceptado_ = false;
  DoEvents();
  QDialog::closeEvent(e);
}

bool SeleccionaImpresora(QString& TextoLibre) {
  bool resultado = false;
  try {
    DlgSelImpresora dlg(QApplication::activeWindow());
    dlg.exec();
    // Must be read while dlg lives, as the text sits in its line edit. After an error resultado
    // stays false.
    resultado = dlg.DameVariables(TextoLibre);
  } catch (const RunTimeError& e) {
    MuestraErrorMapa(QStringLiteral("Selección de Parcela"), e);
  }
  return resultado;
}
