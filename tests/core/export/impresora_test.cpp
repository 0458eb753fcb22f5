/*
 * Drives the printer dialog as a user would and checks its widgets, the text it hands back and the
 * QPrinter that Impresora() returns. SeleccionaImpresora blocks while the dialog is up, so a test
 * first queues its clicks with conDialogo and only then opens the dialog. The fixture swaps in a
 * fake printer catalogue, a temporary folder for PDF output and a message handler that records
 * texts, and resets these three global settings afterwards.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "core/DlgSelImpresora.h"
#include "platform/base/message_service.h"
#include "platform/printing/PrinterCatalog.h"

namespace {

const QString kLargo = QString("Papel de nombre muy largo que llena su hueco de 64 caracteres..").left(64);

// Two printers beside the PDF file; the laser's default paper (Letter) is in its list, the
// plotter's (A3) is not.
class CatalogoFalso : public printing::Catalog {
 public:
  QList<printing::Device> devices() const override {
    return {{"Laser Planta 2", "lp0", false},
            {"Plotter", "lp1", false},
            {printing::pdfDeviceName(), "PDF:", true}};
  }
  QList<printing::Paper> papers(const printing::Device& d) const override {
    if (d.pdf) return printing::pdfPapers();
    if (d.name == "Plotter") return {{"A4", 9}, {"A5", 11}};
    return {{"A4", 9}, {kLargo, 8}, {"Letter", 1}, {"A5", 11}};
  }
  // These codes are looked up among those of papers(): 1 is Letter, third in the laser's list,
  // while 8 is missing from the plotter's 9 and 11, which forces the dialog to fall back on the
  // first entry.
  int defaultPaper(const printing::Device& d) const override {
    if (d.pdf) return 9;
    return d.name == "Plotter" ? 8 : 1;
  }
};

// Runs `drive` on the dialog once it is up, modal.
void conDialogo(std::function<void(QDialog*)> drive) {
  // The timer fires on the first turn of the event loop, which is the dialog's own, so conDialogo
  // has to be called before SeleccionaImpresora. The lambda holds a copy of `drive` because
  // conDialogo has returned by then. `drive` must end by closing the dialog, or the blocked call
  // never returns.
  QTimer::singleShot(0, [drive] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dlg);
    drive(dlg);
  });
}

QStringList elementos(QComboBox* c) {
  QStringList l;
  for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
  return l;
}

// Picks an item as a user does, with the keyboard on the closed list.
void elige(QComboBox* c, const QString& texto) {
  // findText gives -1 for a missing item. A failed ASSERT leaves only this helper, so the calling
  // lambda still goes on to close the dialog.
  const int destino = c->findText(texto);
  ASSERT_GE(destino, 0) << texto.toStdString();
  c->setFocus();
  // Home sets the index to 0, so the number of Down presses equals the target index. The items in
  // between are selected on the way: going from the laser to the PDF file passes through the
  // plotter.
  QTest::keyClick(c, Qt::Key_Home);
  for (int i = 0; i < destino; ++i) QTest::keyClick(c, Qt::Key_Down);
  ASSERT_EQ(c->currentIndex(), destino);
}

class DialogoImpresora : public ::testing::Test {
 protected:
  void SetUp() override {
    printing::setCatalog(std::make_unique<CatalogoFalso>());
    FijaCarpetaPdf(dir_.path());
    // Answering Ok at once keeps a message from opening a box that would block the test; the texts
    // are kept so that tests can require that there were none.
    msg::setHandler([this](const msg::Request& r) {
      mensajes_ << r.text;
      return msg::Answer::Ok;
    });
  }
  void TearDown() override {
    // The handler captures the fixture, so it must be gone before the fixture is destroyed.
    msg::setHandler({});
    printing::setCatalog(nullptr);
    FijaCarpetaPdf({});
  }
  QTemporaryDir dir_;
  QStringList mensajes_;
};

}  // namespace

TEST_F(DialogoImpresora, ImprimeEnPdfConElPapelYLaOrientacionElegidos) {
  QString texto = "sin tocar";
  conDialogo([](QDialog* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Configuración Impresora");
    auto* impresoras = dlg->findChild<QComboBox*>("cbImpresoras");
    auto* papel = dlg->findChild<QComboBox*>("cbPapel");
    auto* orientacion = dlg->findChild<QComboBox*>("cbOrientacion");
    EXPECT_EQ(elementos(impresoras), QStringList({"Laser Planta 2", "Plotter", "Archivo PDF"}));
    elige(impresoras, "Laser Planta 2");
    // The 64-character name is listed and the list goes on after it; the default paper is chosen.
    EXPECT_EQ(elementos(papel), QStringList({"A4", kLargo, "Letter", "A5"}));
    EXPECT_EQ(papel->currentText(), "Letter");
    // A printer whose paper is not in its list starts on the first.
    elige(impresoras, "Plotter");
    EXPECT_EQ(papel->currentText(), "A4");
    // 9 is the code of A4. The printer already has the paper while the dialog is still open,
    // before anything is accepted.
    EXPECT_EQ(printing::paperCode(Impresora()), 9);

    elige(impresoras, "Archivo PDF");
    elige(papel, "A5");
    EXPECT_EQ(elementos(orientacion), QStringList({"Vertical", "Horizontal"}));
    EXPECT_TRUE(dlg->findChild<QLabel*>("imgPortrait")->isVisible());
    elige(orientacion, "Horizontal");
    EXPECT_TRUE(dlg->findChild<QLabel*>("imgLandscape")->isVisible());
    EXPECT_FALSE(dlg->findChild<QLabel*>("imgPortrait")->isVisible());
    auto* libre = dlg->findChild<QLineEdit*>("txt_libre");
    // Ten characters more than the field accepts: the last ten x are dropped, and the same 60 come
    // back through `texto`.
    QTest::keyClicks(libre, QString(70, 'x'));
    EXPECT_EQ(libre->text().size(), 60);
    QTest::mouseClick(dlg->findChild<QToolButton*>("btnImprimir"), Qt::LeftButton);
  });
  ASSERT_TRUE(SeleccionaImpresora(texto));
  EXPECT_EQ(texto, QString(60, 'x'));
  EXPECT_TRUE(mensajes_.isEmpty()) << mensajes_.join("|").toStdString();

  QPrinter& p = Impresora();
  ASSERT_EQ(p.outputFormat(), QPrinter::PdfFormat);
  const QString pdf = p.outputFileName();
  EXPECT_TRUE(pdf.startsWith(dir_.path()));
  {
    // The inner scope ends the painter, and with it the print job, so that the PDF is complete on
    // disk before it is loaded.
    QPainter pintor(&p);
    pintor.drawText(100, 100, texto);
  }
  QPdfDocument doc;
  ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
  ASSERT_EQ(doc.pageCount(), 1);
  const QSizeF pts = doc.pagePointSize(0);
  // A5 is 148 x 210 mm, about 420 x 595 points; Horizontal swaps the two sides. The tolerance of 2
  // points absorbs rounding to whole units.
  EXPECT_NEAR(pts.width(), 595, 2);  // A5 lying on its long side
  EXPECT_NEAR(pts.height(), 420, 2);
}

TEST_F(DialogoImpresora, CancelarDejaElPapelNuevoYNoTocaElTexto) {
  QString texto = "anterior";
  conDialogo([](QDialog* dlg) {
    elige(dlg->findChild<QComboBox*>("cbImpresoras"), "Archivo PDF");
    elige(dlg->findChild<QComboBox*>("cbPapel"), "A3");
    QTest::keyClicks(dlg->findChild<QLineEdit*>("txt_libre"), "nuevo");
    QTest::mouseClick(dlg->findChild<QToolButton*>("btnCancelar"), Qt::LeftButton);
  });
  EXPECT_FALSE(SeleccionaImpresora(texto));
  EXPECT_EQ(texto, "anterior");
  // 8 is the code of A3: the paper is applied at the moment it is picked, so cancelling discards
  // only the typed text.
  EXPECT_EQ(printing::paperCode(Impresora()), 8);

  // The window's close button is a cancel too.
  conDialogo([](QDialog* dlg) { dlg->close(); });
  EXPECT_FALSE(SeleccionaImpresora(texto));
  EXPECT_EQ(texto, "anterior");
}

TEST_F(DialogoImpresora, SinImpresorasDelSistemaSeOfreceElPdf) {
  printing::setCatalog(nullptr);  // the system's list; the test machine may have no queue at all
  QStringList lista;
  // Capturing by reference is sound here because the lambda runs inside SeleccionaImpresora, while
  // `lista` is still alive.
  conDialogo([&](QDialog* dlg) {
    lista = elementos(dlg->findChild<QComboBox*>("cbImpresoras"));
    EXPECT_GT(dlg->findChild<QComboBox*>("cbPapel")->count(), 0);
    QTest::mouseClick(dlg->findChild<QToolButton*>("btnCancelar"), Qt::LeftButton);
  });
  QString texto;
  SeleccionaImpresora(texto);
  EXPECT_TRUE(lista.contains("Archivo PDF"));
  EXPECT_TRUE(mensajes_.isEmpty());
}

TEST_F(DialogoImpresora, CadaPapelDelPdfEsElQueTomaLaPagina) {
  QStringList listados, distintos;
  conDialogo([&](QDialog* dlg) {
    auto* papel = dlg->findChild<QComboBox*>("cbPapel");
    elige(dlg->findChild<QComboBox*>("cbImpresoras"), "Archivo PDF");
    listados = elementos(papel);
    for (const QString& nombre : std::as_const(listados)) {
      elige(papel, nombre);
      // Each listed name is compared with the page size the printer really took, so a paper that
      // was silently replaced by another ends up in `distintos` as a pair of names.
      const QPageSize tomado = Impresora().pageLayout().pageSize();
      if (tomado.name() != nombre) distintos << nombre + " -> " + tomado.name();
    }
    QTest::mouseClick(dlg->findChild<QToolButton*>("btnCancelar"), Qt::LeftButton);
  });
  QString texto;
  SeleccionaImpresora(texto);
  // With an empty list the loop would check nothing and the next line would pass, hence the
  // minimum.
  EXPECT_GE(listados.size(), 5);
  EXPECT_TRUE(distintos.isEmpty()) << distintos.join(", ").toStdString();
}
