/*
 * Shows a fixed note in tooltip colours and borrows the status bar while it is open. The
 * constructor saves the panel texts before blanking two of them, the first show centres the window
 * over the main one, and closing writes the saved texts back. Two flags make the centring and the
 * restoring happen once each.
 */
#include "queries_maps/frmObservaciones.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>

#include "core/CatalogoVentanas.h"
#include "core/VentanaPrincipal.h"
#include "platform/base/fonts.h"
#include "platform/base/twips.h"

frmObservaciones::frmObservaciones(QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromUtf8(CatalogoVentanas::frmObservaciones));
  setWindowTitle(CatalogoVentanas::Caption(objectName()));
  setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  // Closing deletes the object, so it must be created with new and no pointer to it used after the
  // close.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(twips::size(4680, 1575));
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
  p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
  setPalette(p);
  setFont(fonts::font(QStringLiteral("MS Sans Serif"), 8.25, true));

  auto* nota = new QLabel(this);
  nota->setObjectName(QStringLiteral("lblObservaciones"));
  nota->setWordWrap(true);
  nota->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  nota->setGeometry(twips::rect(105, 120, 4485, 1350));

  // Slot i holds panel i + 2. Panel 4 is saved and restored too, though only 2 and 3 are blanked
  // here.
  for (int i = 0; i < 3; ++i) paneles_[i] = BarraEstado::Texto(i + 2);
  BarraEstado::PonTexto(2, QString());
  BarraEstado::PonTexto(3, QString());
  nota->setText(QStringLiteral(
      "El total del número de parcelas con presencia de una especie concreta no tiene por qué coincidir con "
      "el "
      "total obtenido a través de consultas parciales, debido a que, según la metodología del VXA3, no para "
      "todas las especies presentes en la parcela se recoge información sobre la totalidad de los "
      "parámetros"));
  // The font of the design is wider here than where it was laid out: the note must show whole.
  QFont letra = nota->font();
  // Shrinks the font in quarter points until the wrapped text fits the label's height or the size
  // reaches 6. The 10000 pixel height leaves the text room to wrap freely, so the height measured
  // is the one it really needs.
  while (letra.pointSizeF() > 6 &&
         QFontMetrics(letra)
                 .boundingRect(QRect(0, 0, nota->width(), 10000), Qt::TextWordWrap, nota->text())
                 .height() > nota->height()) {
    letra.setPointSizeF(letra.pointSizeF() - 0.25);
  }
  nota->setFont(letra);
}

void frmObservaciones::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Later shows leave the window where the user has moved it.
  if (centrada_) return;
  centrada_ = true;
  if (VentanaPrincipal* v = VentanaPrincipal::Actual(); v && v->Ventana()) {
    QRect r = rect();
    r.moveCenter(v->Ventana()->frameGeometry().center());
    move(r.topLeft());
  }
}

void frmObservaciones::closeEvent(QCloseEvent* e) {
  // A window can receive more than one close event; a second restore would overwrite texts put in
  // the panels since the first.
  if (!descargada_) {
    descargada_ = true;
    for (int i = 0; i < 3; ++i) BarraEstado::PonTexto(i + 2, paneles_[i]);
  }
  e->accept();
}
