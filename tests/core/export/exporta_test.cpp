#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "core/BarraProgreso.h"
#include "core/CargaTabla.h"
#include "core/DialogoGuardarLibro.h"
#include "core/Excel2.h"
#include "core/Globales.h"
#include "core/PopUp.h"
#include "core/frmEspera.h"
#include "platform/ado/ado.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/grid/TablaVXA3.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookService.h"
#include "tests/platform/spreadsheet/xlsx_reader.h"
#include "tests/support/test_paths.h"

namespace {

// A small province database: one table of each kind the export tells apart, and a wide one.
const char* kEsquema = R"sql(
CREATE TABLE NombresTablas (CodTabla TEXT(20), Titulo TEXT(255), ColorTitulo LONG, ColorCabecera LONG, ConMarco BIT);
CREATE TABLE NombresCampos (CodTabla TEXT(20), NumCabecera SHORT, NomCampo TEXT(64), Ancho SINGLE,
                            TituloCabecera TEXT(255), Alineacion SHORT, Formato TEXT(32), AExcel BIT);
INSERT INTO NombresTablas VALUES ('T921', '921. SUPERFICIE EN LOS DOS INVENTARIOS' || char(13,10) || 'POR ESPECIE', 128, 16711680, 1);
INSERT INTO NombresCampos VALUES ('T921', 1, 'Especie', NULL, 'Especie', 1, NULL, 1);
INSERT INTO NombresCampos VALUES ('T921', 2, 'Clave', NULL, 'Clave', 1, NULL, 0);
INSERT INTO NombresCampos VALUES ('T921', 3, 'Sup2', NULL, 'VXA2 (ha)', 7, '#,##0.00', 1);
INSERT INTO NombresCampos VALUES ('T921', 4, 'Sup3', NULL, 'VXA3 (ha)', 7, '#,##0.00', 1);
INSERT INTO NombresCampos VALUES ('T921', 5, 'Dif', NULL, 'Diferencia', 4, '#,##0.0', 1);
CREATE TABLE T921 (Orden LONG, Especie TEXT(50), Clave TEXT(5), Sup2 DOUBLE, Sup3 DOUBLE, Dif DOUBLE);
INSERT INTO T921 VALUES (1, 'Pinus pinea', 'x', 1234.5, 1500.25, 265.75);
INSERT INTO T921 VALUES (2, 'Quercus ilex', 'y', 98765.4, 99000, 234.6);

INSERT INTO NombresTablas VALUES ('T103', '103. SUPERFICIE POR USO Y FRACCIÓN DE CABIDA CUBIERTA', 0, 0, 1);
INSERT INTO NombresCampos VALUES ('T103', 1, 'Uso', NULL, 'Uso', 1, NULL, 1);
INSERT INTO NombresCampos VALUES ('T103', 2, 'A', NULL, 'Arbolado', 7, '#,##0.00', 1);
INSERT INTO NombresCampos VALUES ('T103', 3, 'B', NULL, 'Desarbolado', 7, '#,##0', 1);
INSERT INTO NombresCampos VALUES ('T103', 4, 'C', NULL, '1.990', 7, '#,##0', 1);
INSERT INTO NombresCampos VALUES ('T103', 5, 'D', NULL, 'Sin datos', 1, '#,##0', 1);
CREATE TABLE T103 (Orden LONG, Uso TEXT(50), A DOUBLE, B DOUBLE, C DOUBLE, D DOUBLE);
INSERT INTO T103 VALUES (1, 'Forestal', 12.5, 5678, NULL, NULL);
INSERT INTO T103 VALUES (2, 'Agrícola', NULL, NULL, 4, NULL);

INSERT INTO NombresTablas VALUES ('T202', '202. Explicación de los códigos de propiedad', 0, 0, 0);
INSERT INTO NombresCampos VALUES ('T202', 1, 'Codigo', NULL, 'Código', 4, NULL, 1);
INSERT INTO NombresCampos VALUES ('T202', 2, 'Texto', NULL, 'Propiedad', 1, NULL, 1);
CREATE TABLE T202 (Orden LONG, Codigo TEXT(10), Texto TEXT(80));
INSERT INTO T202 VALUES (1, '1.250', 'Monte de utilidad pública');
INSERT INTO T202 VALUES (2, '2.5', 'Particular');

INSERT INTO NombresTablas VALUES ('T630', '630. DAÑOS' || char(13,10) || 'SEGÚN 103' || char(13,10) || 'FIN', 255, 0, 1);
INSERT INTO NombresCampos VALUES ('T630', 1, 'Uso', NULL, 'Uso', 1, NULL, 1);
INSERT INTO NombresCampos VALUES ('T630', 2, 'A', NULL, 'Arbolado', 7, '#,##0.00', 1);
CREATE TABLE T630 (Orden LONG, Uso TEXT(50), A DOUBLE);
INSERT INTO T630 VALUES (1, 'Forestal', NULL);
INSERT INTO T630 VALUES (2, 'Agrícola', 3.5);
)sql";

void creaBase(const QString& ruta) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &db), SQLITE_OK);
  char* error = nullptr;
  QByteArray sql(kEsquema);
  // The wide table: 30 exported columns.
  sql += "INSERT INTO NombresTablas VALUES ('T150', '150. TABLA ANCHA', 0, 0, 1);\n";
  QByteArray columnas = "CREATE TABLE T150 (Orden LONG", valores = "INSERT INTO T150 VALUES (1";
  for (int i = 1; i <= 30; ++i) {
    sql += QString("INSERT INTO NombresCampos VALUES ('T150', %1, 'C%1', NULL, 'Col %1', 7, '#,##0', 1);\n")
               .arg(i)
               .toUtf8();
    columnas += QString(", C%1 DOUBLE").arg(i).toUtf8();
    valores += QString(", %1").arg(i * 1000).toUtf8();
  }
  sql += columnas + ");\n" + valores + ");\n";
  ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error), SQLITE_OK) << error;
  sqlite3_close(db);
}

class Exportacion : public ::testing::Test {
 protected:
  void SetUp() override {
    Globales::Reinicia();
    // Spanish regional settings, as the grid shows its numbers with them.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    ASSERT_TRUE(dir_.isValid());
    creaBase(dir_.filePath("41.mdb"));
    Globales::ConexionBD = ado::Connection::open(dir_.filePath("41.mdb"));
    Globales::ExcelDisponible = true;
    Globales::RutaAplicacion = dir_.path();
    Globales::SeparadorDecimal = ",";
    Globales::SeparadorMiles = ".";
    QDir(dir_.path()).mkdir("libros");
    sheet::setExportFolder(dir_.filePath("libros"));
    sheet::setOpener([this](const QString& p) {
      abiertos_ << p;
      return true;
    });
    msg::setHandler([this](const msg::Request& r) {
      mensajes_ << r;
      return msg::Answer::Ok;
    });
    DialogoGuardarLibro::Establece([this](const QString& propuesta) {
      propuestas_ << propuesta;
      return respuestaDialogo_;
    });
    ventana_ = std::make_unique<QWidget>();
    ventana_->resize(900, 600);
  }
  void TearDown() override {
    ventana_.reset();
    frmEspera::Descarga();
    msg::setHandler({});
    DialogoGuardarLibro::Establece({});
    sheet::setOpener({});
    sheet::setExportFolder({});
    Globales::Reinicia();
    QLocale::setDefault(QLocale::c());
  }

  // Loaded as the windows load their tables.
  TablaVXA3* carga(const QString& cod) {
    auto* t = new TablaVXA3(ventana_.get());
    EXPECT_EQ(CargaTabla(t, cod), 0) << cod.toStdString();
    t->setGeometry(10, 10, 800, 300);
    PopUp::Conecta(t);
    ventana_->show();
    return t;
  }

  // Right click on the grid and "Exportar a Excel" from its menu, as the user does; `durante`
  // runs while the export lets events through.
  xlsxread::Sheet exportaConElMenu(TablaVXA3* t, std::function<void()> durante = {}) {
    abiertos_.clear();
    QTimer::singleShot(50, [durante] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_TRUE(menu);
      EXPECT_EQ(menu->objectName(), "mnuNuevoExcel");
      if (durante) QTimer::singleShot(0, durante);
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(t->vista()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(Globales::TablaExportar.isNull());
    EXPECT_EQ(abiertos_.size(), 1);
    if (abiertos_.isEmpty()) return {};
    return xlsxread::read(abiertos_.front());
  }

  QTemporaryDir dir_;
  std::unique_ptr<QWidget> ventana_;
  QStringList abiertos_;
  QList<msg::Request> mensajes_;
  QStringList propuestas_;
  QString respuestaDialogo_;
};

}  // namespace

TEST(Excel2, Ayudantes) {
  using namespace Excel2;
  EXPECT_EQ(MascaraDecimales("12,50"), "#,##0.00");
  EXPECT_EQ(MascaraDecimales("5.678"), "#,##0");
  EXPECT_EQ(MascaraDecimales("1,5"), "#,##0.0");
  EXPECT_EQ(ValorConPunto("5.678,9"), "5678.9");
  EXPECT_EQ(TituloUnaLinea("a\r\nb"), "a b");
  EXPECT_EQ(TituloUnaLinea("a\r\nb\r\nc"), "a b\r\nc");
  EXPECT_EQ(TituloUnaLinea("sin salto"), "sin salto");
  EXPECT_EQ(RangoCeldas(2, 0, 19, 6), "A3:F20");
  EXPECT_EQ(RangoCeldas(0, 0, 0, 27), "A1:AA1");
  EXPECT_EQ(RangoCeldas(3, 26, 5, 676), "AA4:ZZ6");
  Globales::SeparadorDecimal = ",";
  Globales::SeparadorMiles = ".";
  for (const char* si : {"12", "-3", "1.234,5", " 7 ", "12,50", "0,5"}) EXPECT_TRUE(EsNumerico(si)) << si;
  for (const char* no : {"", "-", "a1", "1,2,3", "10-20", ".5e"}) EXPECT_FALSE(EsNumerico(no)) << no;
  const std::pair<const char*, int> tipos[] = {{"921. X", 1},
                                               {"922. X", 1},
                                               {"103. X", 2},
                                               {"106. X", 2},
                                               {"117. X", 2},
                                               {"202. X", 3},
                                               {"Explicación de los códigos de propiedad", 3},
                                               {"630. X 103", 4},
                                               {"105. X", 0},
                                               {"103 y 202", 3}};
  for (const auto& [titulo, tipo] : tipos) EXPECT_EQ(TipoTabla(QString::fromUtf8(titulo)), tipo) << titulo;
  Globales::Reinicia();
}

TEST_F(Exportacion, Tabla921LasColumnasSegundaYTerceraQuedanComoTexto) {
  TablaVXA3* t = carga("T921");
  const xlsxread::Sheet s = exportaConElMenu(t);
  ASSERT_TRUE(s.ok) << s.error.toStdString();
  EXPECT_EQ(s.name, "Resultado");
  EXPECT_EQ(QFileInfo(abiertos_.front()).dir().absolutePath(), QDir(dir_.filePath("libros")).absolutePath());
  // Title on one line, Arial 12 bold, colour BGR 128 = red.
  const auto* a1 = s.at("A1");
  ASSERT_TRUE(a1);
  EXPECT_EQ(a1->value, "921. SUPERFICIE EN LOS DOS INVENTARIOS POR ESPECIE");
  EXPECT_EQ(a1->fontName, "Arial");
  EXPECT_EQ(a1->fontSize, 12);
  EXPECT_TRUE(a1->bold);
  EXPECT_EQ(a1->fontColor, "FF800000");
  EXPECT_FALSE(s.at("A2"));
  // Headings: the hidden "Clave" column leaves no gap; bold Arial, centred, BGR &HFF0000 = blue.
  const QStringList cabeceras = {"Especie", "VXA2 (ha)", "VXA3 (ha)", "Diferencia"};
  for (int c = 0; c < 4; ++c) {
    const QString dir = QString(QChar('A' + c)) + "3";
    const auto* h = s.at(dir);
    ASSERT_TRUE(h) << dir.toStdString();
    EXPECT_EQ(h->value, cabeceras[c]);
    EXPECT_EQ(h->type, "s");
    EXPECT_EQ(h->numFmt, "@");
    EXPECT_TRUE(h->bold);
    EXPECT_EQ(h->fontName, "Arial");
    EXPECT_EQ(h->hAlign, "center");
    EXPECT_EQ(h->fontColor, "FF0000FF");
    EXPECT_TRUE(h->borderTop && h->borderLeft && h->borderRight && h->borderBottom);
  }
  // The text block reaches the grid's last column (the hidden one counted), but holds nothing there.
  ASSERT_TRUE(s.at("E3"));
  EXPECT_EQ(s.at("E3")->type, "");
  EXPECT_FALSE(s.at("F3"));
  // Kind 921: 2nd and 3rd exported columns text "@" even for numbers.
  EXPECT_EQ(s.at("A4")->value, "Pinus pinea");
  EXPECT_EQ(s.at("A4")->numFmt, "@");
  EXPECT_EQ(s.at("A4")->hAlign, "left");
  EXPECT_EQ(s.at("B4")->type, "s");
  EXPECT_EQ(s.at("B4")->value, "1234.50");
  EXPECT_EQ(s.at("B4")->numFmt, "@");
  EXPECT_EQ(s.at("B4")->hAlign, "right");
  EXPECT_EQ(s.at("C5")->value, "99000.00");
  EXPECT_EQ(s.at("C5")->type, "s");
  // The 4th column is a number with the mask of its first value (265,8: one decimal).
  EXPECT_EQ(s.at("D4")->type, "n");
  EXPECT_DOUBLE_EQ(s.at("D4")->value.toDouble(), 265.8);
  EXPECT_EQ(s.at("D4")->numFmt, "#,##0.0");
  EXPECT_EQ(s.at("D4")->hAlign, "center");
  // Borders stop at the last table row; the formats reach one row below it.
  EXPECT_TRUE(s.at("D5")->borderBottom);
  ASSERT_TRUE(s.at("D6"));
  EXPECT_FALSE(s.at("D6")->borderTop || s.at("D6")->borderBottom);
  EXPECT_EQ(s.at("D6")->numFmt, "#,##0.0");
  EXPECT_EQ(s.selection, "A4");
  // The title does not widen column A; the headings and values set the widths.
  ASSERT_TRUE(s.widths.contains(0));
  EXPECT_LT(s.widths[0], 20);
  EXPECT_TRUE(mensajes_.isEmpty());
  EXPECT_FALSE(frmEspera::Instancia()->isVisible());
}

TEST_F(Exportacion, Tabla103SoloNumerosEnLasColumnasUnoYDos) {
  const xlsxread::Sheet s = exportaConElMenu(carga("T103"));
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.text("B3"), "Arbolado");
  EXPECT_EQ(s.at("B4")->type, "n");
  EXPECT_DOUBLE_EQ(s.at("B4")->value.toDouble(), 12.5);
  EXPECT_EQ(s.at("B4")->numFmt, "#,##0.00");
  EXPECT_EQ(s.at("C4")->type, "n");
  EXPECT_EQ(s.at("C4")->value, "5678");  // 5.678 in the grid
  EXPECT_EQ(s.at("C4")->numFmt, "#,##0");
  // "-" in grid columns 1 and 2 leaves the cell empty (formatted blank), elsewhere it is written.
  ASSERT_TRUE(s.at("B5"));
  EXPECT_EQ(s.at("B5")->type, "");
  EXPECT_EQ(s.at("C5")->type, "");
  EXPECT_EQ(s.text("D4"), "-");
  EXPECT_EQ(s.at("D4")->type, "s");
  EXPECT_EQ(s.at("D4")->numFmt, "#,##0");  // first non-"-" value is 4
  EXPECT_EQ(s.at("D5")->type, "n");
  // A numeric heading goes in without its point and stays text.
  EXPECT_EQ(s.text("D3"), "1990");
  EXPECT_EQ(s.at("D3")->type, "s");
  // A column of nothing but "-" is text.
  EXPECT_EQ(s.at("E4")->numFmt, "@");
  EXPECT_EQ(s.text("E4"), "-");
}

TEST_F(Exportacion, Tabla202ElCodigoSeEscribeTalCual) {
  const xlsxread::Sheet s = exportaConElMenu(carga("T202"));
  ASSERT_TRUE(s.ok);
  // Written unchanged: 1.250 is taken as one and a quarter, not as 1250.
  EXPECT_EQ(s.at("A4")->type, "n");
  EXPECT_DOUBLE_EQ(s.at("A4")->value.toDouble(), 1.25);
  EXPECT_EQ(s.at("A4")->hAlign, "center");
  EXPECT_EQ(s.text("B4"), "Monte de utilidad pública");
  EXPECT_FALSE(s.at("A3")->borderTop);  // no borders for this table
}

TEST_F(Exportacion, Tabla630SinTratoPropioAunqueCiteLa103) {
  TablaVXA3* t = carga("T630");
  const xlsxread::Sheet s = exportaConElMenu(t);
  ASSERT_TRUE(s.ok);
  // Both columns exported, as many as the grid shows: the bar ended full.
  ASSERT_EQ(t->CabVisibles(), 2);
  const QImage& barra = frmEspera::Instancia()->picBarra()->imagen();
  EXPECT_LT(qGray(barra.pixel(barra.width() - 2, barra.height() / 2)), 96);
  EXPECT_EQ(s.text("A1"), "630. DAÑOS SEGÚN 103\r\nFIN");
  EXPECT_EQ(s.text("B4"), "-");  // written, unlike in a 103 table
  EXPECT_EQ(s.at("B5")->type, "n");
  EXPECT_EQ(s.at("B4")->numFmt, "#,##0.00");
  EXPECT_EQ(s.at("A1")->fontColor, "FFFF0000");
}

TEST_F(Exportacion, MasDeVeintiseisColumnas) {
  const xlsxread::Sheet s = exportaConElMenu(carga("T150"));
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.text("Z3"), "Col 26");
  EXPECT_EQ(s.text("AD3"), "Col 30");
  EXPECT_TRUE(s.at("AD3")->bold);
  EXPECT_EQ(s.at("AD4")->value, "30000");
  EXPECT_EQ(s.at("AD4")->numFmt, "#,##0");
  EXPECT_TRUE(s.at("AD4")->borderRight);
  EXPECT_FALSE(s.at("AE3"));
  EXPECT_TRUE(mensajes_.isEmpty());
}

TEST_F(Exportacion, UnClicDerechoEnOtraTablaDuranteLaExportacionNoCambiaElDestino) {
  TablaVXA3* a = carga("T921");
  TablaVXA3* b = carga("T202");
  b->move(10, 320);
  int menus = 0, clicsEnB = 0;
  QObject ambito;  // ends the connections below with the counters they touch
  QObject::connect(PopUp::Instancia()->mnuNuevoExcel(), &QMenu::aboutToShow, &ambito, [&] { ++menus; });
  QObject::connect(b, &TablaVXA3::PulsaRaton, &ambito, [&](int&, int&, float&, float&) { ++clicsEnB; });
  // Should a second menu ever open, close it so the test cannot hang.
  QTimer guarda;
  QObject::connect(&guarda, &QTimer::timeout, [] {
    if (QWidget* w = QApplication::activePopupWidget()) w->close();
  });
  guarda.start(2000);
  const xlsxread::Sheet s = exportaConElMenu(
      a, [b] { QTest::mouseClick(b->vista()->viewport(), Qt::RightButton, {}, QPoint(20, 20)); });
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(clicsEnB, 1);  // the click reached the other grid while the export ran
  EXPECT_EQ(menus, 1);     // and opened no menu of its own
  EXPECT_EQ(s.text("A4"), "Pinus pinea");
}

TEST_F(Exportacion, LosErroresSeMuestranEnSusDosCajas) {
  // No grid at all: the export's own box, and its number back.
  Globales::TablaExportar = nullptr;
  EXPECT_EQ(ExportaExcel(std::nullopt, QString("Resultado"), true, true, false, nullptr), 91);
  ASSERT_EQ(mensajes_.size(), 1);
  EXPECT_EQ(mensajes_[0].text, "ERROR: 91. Variable de objeto o bloque With no establecido");
  EXPECT_EQ(mensajes_[0].icon, msg::Icon::Critical);
  EXPECT_EQ(mensajes_[0].title, "VXA3");

  // A workbook that cannot be written: the export's box, then the command's, wait window hidden.
  mensajes_.clear();
  TablaVXA3* t = carga("T630");
  sheet::setExportFolder(dir_.filePath("no-existe/tampoco"));
  Globales::TablaExportar = t;
  PopUp::ExportarExcel();
  Globales::TablaExportar = nullptr;
  ASSERT_EQ(mensajes_.size(), 2);
  EXPECT_TRUE(mensajes_[0].text.startsWith("ERROR: 1004. ")) << mensajes_[0].text.toStdString();
  EXPECT_EQ(mensajes_[1].text, "Ocurrio el Error: 1004 Error definido por la aplicación o por el objeto");
  EXPECT_EQ(mensajes_[1].icon, msg::Icon::None);
  EXPECT_TRUE(mensajes_[1].title.isEmpty());
  EXPECT_FALSE(frmEspera::Instancia()->isVisible());
  EXPECT_TRUE(abiertos_.isEmpty());
  EXPECT_EQ(Hourglass::depth(), 0);
}

TEST_F(Exportacion, SinProgramaDeHojasElUsuarioGuardaElLibroDondeElige) {
  TablaVXA3* t = carga("T202");
  QString abierto;
  sheet::setOpener([&](const QString& p) {
    abierto = p;
    return false;
  });
  const QString nombre = "202. Explicación de los códigos de propiedad.xlsx";
  const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  struct Caso {
    const char* caso;
    QString respuesta;  // what the user answers in the save dialog
    QString guardado;   // where the workbook ends up; empty: it stays in the export folder
  };
  const Caso casos[] = {{"cancela", QString(), QString()},
                        {"sinExtension", dir_.filePath("mio"), dir_.filePath("mio.xlsx")},
                        {"conExtension", dir_.filePath("Tabla 202.XLSX"), dir_.filePath("Tabla 202.XLSX")}};
  for (const Caso& c : casos) {
    mensajes_.clear();
    propuestas_.clear();
    respuestaDialogo_ = c.respuesta;
    Globales::TablaExportar = t;
    EXPECT_EQ(ExportaExcel(std::nullopt, QString("Resultado"), true, true, false, nullptr), 0) << c.caso;
    Globales::TablaExportar = nullptr;
    // The first stays in the export folder, so the next ones are numbered there.
    EXPECT_TRUE(QFileInfo(abierto).fileName().startsWith(nombre.chopped(5))) << c.caso;
    // The dialog opens in the Documents folder with the workbook's name.
    EXPECT_EQ(propuestas_, QStringList{QDir(documentos).filePath(QFileInfo(abierto).fileName())}) << c.caso;
    if (c.guardado.isEmpty()) {
      ASSERT_EQ(mensajes_.size(), 1) << c.caso;
      EXPECT_EQ(mensajes_[0].icon, msg::Icon::Information);
      EXPECT_TRUE(mensajes_[0].text.endsWith(abierto));
      EXPECT_TRUE(QFileInfo::exists(abierto));
    } else {
      EXPECT_TRUE(mensajes_.isEmpty()) << c.caso;
      EXPECT_FALSE(QFileInfo::exists(abierto)) << c.caso;  // not left behind in the hidden folder
      const xlsxread::Sheet hoja = xlsxread::read(c.guardado);
      ASSERT_TRUE(hoja.ok) << c.caso << " " << hoja.error.toStdString();
      EXPECT_FALSE(hoja.cells.isEmpty());
    }
  }
}

TEST_F(Exportacion, SinExcelDisponibleNoHayMenu) {
  TablaVXA3* t = carga("T921");
  Globales::ExcelDisponible = false;
  int menus = 0;
  QObject ambito;  // ends the connection below with the counter it touches
  QObject::connect(PopUp::Instancia()->mnuNuevoExcel(), &QMenu::aboutToShow, &ambito, [&] { ++menus; });
  QTest::mouseClick(t->vista()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
  QTest::mouseClick(t->vista()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(menus, 0);
  EXPECT_FALSE(PopUp::Instancia()->mnuAncho()->isVisible());
}

// The same round trip on the sample province of the program folder: one table of each kind the
// export tells apart, its cells written out from the tables of the sample province.
TEST_F(Exportacion, ProvinciaDeMuestraUnaTablaDeCadaTipo) {
  const QString base = testpaths::programDir("41/41.mdb");
  if (!QFileInfo::exists(base)) GTEST_SKIP() << "sin provincia de muestra en " << base.toStdString();
  Globales::ConexionBD = ado::Connection::open(base);
  struct Columna {
    const char* cabecera;  // row 3
    const char* dato;      // row 4, as the file holds it
    const char* formato;
    const char* tipo;  // "s" text, "n" number
  };
  const struct {
    const char* tabla;
    const char* titulo;
    std::vector<Columna> columnas;
  } casos[] = {
      // Kind 1: the second and third columns stay texts, with the point.
      {"T921",
       "921. DATOS DE LOS PIES REMEDIDOS POR ESPECIE, ÁRBOL Y CLASE DIAMÉTRICA",
       {{"CD", "CD 10", "@", "s"}, {"VXA2", "147.85", "@", "s"}, {"VXA3", "515.45", "@", "s"}}},
      // Kind 2: numbers with the decimals the grid shows.
      {"T103",
       "103. SUPERFICIE FORESTAL POR USO Y PROPIEDAD",
       {{"Uso", "Monte arbolado", "@", "s"},
        {"Montes de utilidad pública", "99700.51", "#,##0.00", "n"},
        {"Montes públicos no catalogados", "25879.25", "#,##0.00", "n"},
        {"Montes de particulares", "255761.94", "#,##0.00", "n"},
        {"Montes vecinales en mano común", "26934.87", "#,##0.00", "n"},
        {"Consorcios y convenios", "25348.93", "#,##0.00", "n"},
        {"Total", "433625.5", "#,##0.00", "n"}}},
      // Kind 3: whole numbers.
      {"T202",
       "202. EXISTENCIAS POR CONCEPTO DE CLASIFICACIÓN",
       {{"Clase", "Montes de utilidad pública", "@", "s"},
        {"CANT. P. MA.", "351805", "#,##0", "n"},
        {"A.b.m²", "357274", "#,##0", "n"},
        {"VCC m³", "37068", "#,##0", "n"},
        {"VSC m³", "430826", "#,##0", "n"},
        {"IAVC m³", "490670", "#,##0", "n"},
        {"VLE m³", "56252", "#,##0", "n"},
        {"Cantidad pies menores", "307405", "#,##0", "n"}}},
      // Kind 4.
      {"T630",
       "630. RÉGIMEN CINEGÉTICO",
       {{"Régimen cinegético", "Coto privado de caza mayor", "@", "s"},
        {"Número", "32", "#,##0.00", "n"},
        {"Superficie (ha)", "58789.17", "#,##0.00", "n"}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.tabla);
    TablaVXA3* t = carga(caso.tabla);
    const xlsxread::Sheet s = exportaConElMenu(t);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.text("A1"), QString::fromUtf8(caso.titulo));
    EXPECT_TRUE(s.at("A1")->bold);
    int n = 0;
    for (const cColumna* c : *t) {
      if (!c->AExcel) continue;
      const QString letra = sheet::columnLetters(n);
      ASSERT_LT(n, static_cast<int>(caso.columnas.size())) << letra.toStdString();
      const Columna& esperada = caso.columnas[static_cast<size_t>(n++)];
      SCOPED_TRACE(letra.toStdString());
      const xlsxread::Cell* h = s.at(letra + "3");
      ASSERT_TRUE(h);
      EXPECT_EQ(h->value, QString::fromUtf8(esperada.cabecera));
      EXPECT_TRUE(h->bold);
      EXPECT_EQ(h->hAlign, "center");
      EXPECT_EQ(h->borderTop, t->ExcelConMarco());
      const xlsxread::Cell* d = s.at(letra + "4");
      ASSERT_TRUE(d);
      if (QString::fromLatin1(esperada.tipo) == "n")
        EXPECT_DOUBLE_EQ(d->value.toDouble(), QString::fromLatin1(esperada.dato).toDouble());
      else
        EXPECT_EQ(d->value, QString::fromUtf8(esperada.dato));
      EXPECT_EQ(d->numFmt, esperada.formato);
      EXPECT_EQ(d->type, esperada.tipo);
      const int alin = t->AlineacionColumna(c->NumCabecera);
      EXPECT_EQ(d->hAlign, alin == 4 ? "center" : alin == 7 ? "right" : "left");
    }
    EXPECT_EQ(n, static_cast<int>(caso.columnas.size()));
    EXPECT_EQ(s.selection, "A4");
    delete t;
  }
  EXPECT_TRUE(mensajes_.isEmpty());
}

// The menu's items are chosen with the right button too, as the press that opened it.
TEST_F(Exportacion, LaOrdenSeEligeTambienConElBotonDerecho) {
  TablaVXA3* t = carga("T630");
  abiertos_.clear();
  QTimer::singleShot(50, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    const QPoint centro = menu->actionGeometry(PopUp::Instancia()->mnuNuevoExportar()).center();
    QTest::mouseMove(menu, centro);
    QTest::mouseClick(menu, Qt::RightButton, {}, centro);
  });
  QTest::mouseClick(t->vista()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
  ASSERT_EQ(abiertos_.size(), 1);
  EXPECT_EQ(xlsxread::read(abiertos_.front()).text("B3"), "Arbolado");
}

TEST_F(Exportacion, UnaRecargaDeLaRejillaDuranteLaExportacionNoLeeColumnasLiberadas) {
  TablaVXA3* t = carga("T150");
  // While the bar lets events run, a table button reloads the same grid with another table.
  abiertos_.clear();
  QTimer::singleShot(50, [t] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QTimer::singleShot(0, [t] { CargaTabla(t, "T202"); });
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  QTest::mouseClick(t->vista()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
  // Either the workbook of what was read, or the export's two error boxes; never freed memory.
  if (abiertos_.isEmpty()) {
    ASSERT_EQ(mensajes_.size(), 2);
    EXPECT_TRUE(mensajes_[0].text.startsWith("ERROR: "));
    EXPECT_TRUE(mensajes_[1].text.startsWith("Ocurrio el Error: "));
  } else {
    EXPECT_TRUE(xlsxread::read(abiertos_.front()).ok);
  }
  EXPECT_FALSE(frmEspera::Instancia()->isVisible());
  EXPECT_EQ(t->NomTabla(), "T202");
}

TEST_F(Exportacion, ConSeparadoresInglesesLosNumerosLleganIguales) {
  // A user whose regional decimal separator is the point: the grid shows 12.50 and 5,678.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Globales::SeparadorDecimal = ".";
  Globales::SeparadorMiles = ",";
  const xlsxread::Sheet s = exportaConElMenu(carga("T103"));
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.at("B4")->type, "n");
  EXPECT_DOUBLE_EQ(s.at("B4")->value.toDouble(), 12.5);
  EXPECT_EQ(s.at("B4")->numFmt, "#,##0.00");
  EXPECT_EQ(s.at("C4")->type, "n");
  EXPECT_EQ(s.at("C4")->value, "5678");
  EXPECT_EQ(s.at("C4")->numFmt, "#,##0");
  EXPECT_EQ(Excel2::ValorConPunto("1,234.5", {QLatin1Char('.'), QLatin1Char(',')}), "1234.5");
  EXPECT_EQ(Excel2::MascaraDecimales("12.50", QLatin1Char('.')), "#,##0.00");
}
