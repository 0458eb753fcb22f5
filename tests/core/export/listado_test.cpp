/*
 * Exports a FlexGrid to a workbook and reads the written file back cell by cell. A right click on
 * the grid raises the export menu, its entry runs the export, and the opener set by the fixture
 * receives the path of the file, which xlsxread then parses. The title comes from status bar
 * panels 3 and 4, and the separators in Globales decide how cell texts turn into numbers. All of
 * this is global state, so the fixture sets it before each test and clears it after.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/Globales.h"
#include "core/ListadoExcel.h"
#include "core/PopUp.h"
#include "core/PopUp2.h"
#include "core/VentanaPrincipal.h"
#include "core/frmEspera.h"
#include "platform/base/message_service.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/spreadsheet/WorkbookService.h"
#include "tests/platform/spreadsheet/xlsx_reader.h"

namespace {

class Listado : public ::testing::Test {
 protected:
  void SetUp() override {
    Globales::Reinicia();
    // Without this flag a right click opens no menu, and listaConElMenu would find nothing to
    // press.
    Globales::ExcelDisponible = true;
    Globales::RutaAplicacion = dir_.path();
    Globales::SeparadorDecimal = ",";
    Globales::SeparadorMiles = ".";
    sheet::setExportFolder(dir_.path());
    // Stands in for launching a spreadsheet program: it notes the path and reports success, so the
    // length of `abiertos_` is the number of workbooks handed over.
    sheet::setOpener([this](const QString& p) {
      abiertos_ << p;
      return true;
    });
    msg::setHandler([this](const msg::Request& r) {
      mensajes_ << r.text;
      return msg::Answer::Ok;
    });
    // The panels outlive a test, and a text left in panel 4 would become the title of the next
    // export.
    for (int panel = 2; panel <= 4; ++panel) BarraEstado::PonTexto(panel, QString());
    ventana_ = std::make_unique<QWidget>();
    ventana_->resize(900, 500);
    rejilla_ = new FlexGrid(ventana_.get());
    rejilla_->setGeometry(0, 0, 880, 480);
    PopUp2::Conecta(rejilla_);
    ventana_->show();
  }
  void TearDown() override {
    // The grid is a child of this window and goes with it, so `rejilla_` must not be used after
    // this line.
    ventana_.reset();
    frmEspera::Descarga();
    for (int panel = 2; panel <= 4; ++panel) BarraEstado::PonTexto(panel, QString());
    msg::setHandler({});
    sheet::setOpener({});
    sheet::setExportFolder({});
    Globales::Reinicia();
  }

  // The column count is that of the first row, so `filas` must not be empty and no row should be
  // longer than the first.
  void llena(const QList<QStringList>& filas) {
    rejilla_->setRows(int(filas.size()));
    rejilla_->setCols(int(filas.front().size()));
    for (int r = 0; r < filas.size(); ++r)
      for (int c = 0; c < filas[r].size(); ++c) rejilla_->setTextMatrix(r, c, filas[r][c]);
  }

  // Exports through the menu and returns the parsed workbook. The click returns only when the menu
  // has closed and the export is over, so the key presses have to be queued beforehand; the 50 ms
  // give the menu time to come up. One Down reaches the first entry and Return triggers it.
  xlsxread::Sheet listaConElMenu() {
    abiertos_.clear();
    QTimer::singleShot(50, [] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_TRUE(menu);
      EXPECT_EQ(menu->title(), "Exportar");
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(rejilla_->vista()->viewport(), Qt::RightButton, {}, QPoint(30, 30));
    // The grid is registered for export only while its menu is in use; a pointer left behind would
    // refer to it after the test.
    EXPECT_TRUE(Globales::TablaExportar.isNull());
    EXPECT_EQ(abiertos_.size(), 1);
    // front() is undefined on an empty list, so a missing workbook yields an empty Sheet and the
    // failure is reported by the checks.
    return abiertos_.isEmpty() ? xlsxread::Sheet{} : xlsxread::read(abiertos_.front());
  }

  QTemporaryDir dir_;
  std::unique_ptr<QWidget> ventana_;
  FlexGrid* rejilla_ = nullptr;
  QStringList abiertos_;
  QStringList mensajes_;
};

}  // namespace

TEST_F(Listado, TituloDelPanelCuatroYColumnasOcultasSinHuecos) {
  llena({{"Parcela", "@oculta", "Fracción de cabida cubierta (%)", "Superficie", "Volumen"},
         {"4101", "x", "10-20", "1.234,5", "12.345"},
         {"4102", "y", "15", "0,5", "-"}});
  // Width 0 is how a grid column is hidden; its heading and its x and y values must not reach the
  // sheet.
  rejilla_->setColWidth(1, 0);
  // Both panels are filled so that A1 shows panel 4 taking precedence over panel 3.
  BarraEstado::PonTexto(3, "Parcelas");
  BarraEstado::PonTexto(4, "Resultado de la búsqueda");
  const xlsxread::Sheet s = listaConElMenu();
  ASSERT_TRUE(s.ok) << s.error.toStdString();
  EXPECT_EQ(s.name, "Resultado");
  EXPECT_EQ(s.text("A1"), "Resultado de la búsqueda");
  EXPECT_EQ(s.at("A1")->fontName, "Arial");
  EXPECT_EQ(s.at("A1")->fontSize, 12);
  EXPECT_EQ(s.at("A1")->fontColor, "FF000080");
  // Row 2 stays empty between the title and the headings, which is why the data begins in row 4.
  EXPECT_FALSE(s.at("A2"));
  // Headings in row 3, bold Arial; the hidden column leaves no gap.
  const QStringList cabeceras = {"Parcela", "Fracción de cabida cubierta (%)", "Superficie", "Volumen"};
  for (int c = 0; c < 4; ++c) {
    const auto* h = s.at(QString(QChar('A' + c)) + "3");
    ASSERT_TRUE(h);
    EXPECT_EQ(h->value, cabeceras[c]);
    EXPECT_TRUE(h->bold);
    EXPECT_EQ(h->fontName, "Arial");
  }
  // Five columns less the hidden one fill A to D, so nothing may appear in E.
  EXPECT_FALSE(s.at("E3"));
  // Rows after the headings keep the default font.
  EXPECT_FALSE(s.at("A4")->bold);
  EXPECT_EQ(s.at("A4")->type, "n");
  // The cover column goes with a blank in front: a range stays text, a number still counts.
  EXPECT_EQ(s.text("B4"), " 10-20");
  EXPECT_EQ(s.at("B5")->type, "n");
  // Spanish numbers: 1.234,5 is handed over as 1,234.50 and 12.345 as 12,345.
  EXPECT_EQ(s.at("C4")->type, "n");
  EXPECT_DOUBLE_EQ(s.at("C4")->value.toDouble(), 1234.5);
  // The format follows the text: one with a decimal part gets two decimals, even for the single
  // digit of 1.234,5, and one without gets none.
  EXPECT_EQ(s.at("C4")->numFmt, "#,##0.00");
  EXPECT_EQ(s.at("D4")->value, "12345");
  EXPECT_EQ(s.at("D4")->numFmt, "#,##0");
  EXPECT_DOUBLE_EQ(s.at("C5")->value.toDouble(), 0.5);
  EXPECT_EQ(s.text("D5"), "-");
  // The first data row: title in 1, blank in 2, headings in 3.
  EXPECT_EQ(s.selection, "A4");
  EXPECT_TRUE(mensajes_.isEmpty());
}

TEST_F(Listado, SinPanelCuatroElTituloEsElTres) {
  llena({{"A", "B"}, {"1", "2"}});
  BarraEstado::PonTexto(3, "Recintos");
  const xlsxread::Sheet s = listaConElMenu();
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.text("A1"), "Recintos");
  // The file takes its name from the title as well.
  EXPECT_EQ(QFileInfo(abiertos_.front()).fileName(), "Recintos.xlsx");
}

TEST_F(Listado, SinTituloYConMasDeVeintiseisColumnas) {
  QList<QStringList> filas(2);
  // Thirty columns reach past the single letters: index 26 is AA and index 29, the last, is AD.
  for (int c = 0; c < 30; ++c) {
    filas[0] << QString("Col %1").arg(c + 1);
    filas[1] << QString::number(c + 1);
  }
  llena(filas);
  // The direct call bypasses the menu, so the test has to register the grid itself and clear it
  // afterwards.
  Globales::TablaExportar = rejilla_;
  EXPECT_EQ(ListadoExcel(std::nullopt, std::nullopt, QString("Resultado"), true, true, false,
                         frmEspera::Instancia()->picBarra()),
            0);
  Globales::TablaExportar = nullptr;
  ASSERT_EQ(abiertos_.size(), 1);
  const xlsxread::Sheet s = xlsxread::read(abiertos_.front());
  ASSERT_TRUE(s.ok);
  // No title: headings in row 1, data from row 2, A2 selected; letters go on past Z.
  EXPECT_EQ(s.text("A1"), "Col 1");
  EXPECT_EQ(s.text("AD1"), "Col 30");
  EXPECT_TRUE(s.at("AD1")->bold);
  EXPECT_TRUE(s.at("AA1")->bold);
  EXPECT_EQ(s.at("AD2")->value, "30");
  EXPECT_EQ(s.selection, "A2");
  EXPECT_TRUE(mensajes_.isEmpty());
  EXPECT_FALSE(frmEspera::Instancia()->isVisible());
}

TEST_F(Listado, ConPuntoDecimalRegionalLosTextosPasanComoSeVen) {
  // The reverse of the fixture's setting: the comma now groups thousands, so 1,234.5 is read as
  // 1234.5 and 12.5 keeps its point as the decimal mark.
  Globales::SeparadorDecimal = ".";
  Globales::SeparadorMiles = ",";
  llena({{"Valor", "Otro"}, {"1,234.5", "12.5"}});
  BarraEstado::PonTexto(4, "Tabla");
  const xlsxread::Sheet s = listaConElMenu();
  ASSERT_TRUE(s.ok);
  EXPECT_DOUBLE_EQ(s.at("A4")->value.toDouble(), 1234.5);
  EXPECT_EQ(s.at("A4")->numFmt, "#,##0.00");
  EXPECT_DOUBLE_EQ(s.at("B4")->value.toDouble(), 12.5);
}

TEST_F(Listado, SinRejillaLasDosCajasDeError) {
  Globales::TablaExportar = nullptr;
  PopUp::ListarExcel();
  // One failure gives two boxes in a fixed order: first the wording of MuestraErrorExcel, then
  // that of MuestraErrorMenu.
  ASSERT_EQ(mensajes_.size(), 2);
  EXPECT_EQ(mensajes_[0], "ERROR: 91. Variable de objeto o bloque With no establecido");
  EXPECT_EQ(mensajes_[1], "Ocurrio el Error: 91 Variable de objeto o bloque With no establecido");
  EXPECT_TRUE(abiertos_.isEmpty());
}

TEST_F(Listado, UnaRejillaQueSeVaciaDuranteElListadoAcabaEnSusDosCajas) {
  llena({{"A", "B"}, {"1", "2"}, {"3", "4"}, {"5", "6"}});
  BarraEstado::PonTexto(4, "Parcelas");
  // A new query empties the grid while the bar lets events through.
  QTimer::singleShot(50, [this] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    // Queued rather than called, so that the grid still has its four rows when the export starts.
    // Once events are let through only the heading row is left, and the next data row read is out
    // of range.
    QTimer::singleShot(0, [this] { rejilla_->setRows(1); });
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  QTest::mouseClick(rejilla_->vista()->viewport(), Qt::RightButton, {}, QPoint(30, 30));
  ASSERT_EQ(mensajes_.size(), 2);
  // Both boxes carry number 381 but each has its own description, so the texts are compared in
  // full.
  EXPECT_EQ(mensajes_[0].toStdString(), "ERROR: 381. Subíndice fuera del intervalo");
  EXPECT_EQ(mensajes_[1].toStdString(), "Ocurrio el Error: 381 Índice de matriz de propiedades no válido");
  EXPECT_TRUE(abiertos_.isEmpty());
  // The wait window has to be hidden on the failure path too, not just after a finished export.
  EXPECT_FALSE(frmEspera::Instancia()->isVisible());
}
