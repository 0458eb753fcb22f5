/*
 * Drives the search pop-up, the about box and the browser as a user would, through shows, key
 * presses and toolbar actions, and then prints a page to a PDF. Whatever would reach the outside
 * world is replaced: a handler stands for the printer, a launcher for starting programs, and a
 * file for the registry. Message boxes are collected in mensajes, which grows through a test, so
 * the checks go by position and count.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPdfDocument>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>

#include "platform/base/hourglass.h"
#include "platform/registry/registry.h"
#include "platform/webview/WebView.h"
#include "shell/ImpresionPagina.h"
#include "shell/Internet.h"
#include "shell/Servicios.h"
#include "shell/frmAbout.h"
#include "shell/frmBusca.h"
#include "tests/shell/entorno_shell.h"

class Ventanas : public EntornoShell {};

TEST_F(Ventanas, SearchPopUpHidesItselfOnceTwoSecondsAfterItsLoad) {
  Crea();
  QWidget* w = RegistroVentanas::Muestra(QStringLiteral("frmBusca"));
  auto* busca = qobject_cast<frmBusca*>(w);
  ASSERT_NE(busca, nullptr);
  EXPECT_EQ(busca->findChild<QLabel*>(QStringLiteral("Label1"))->text(), "Buscando información ...");
  EXPECT_FALSE(busca->AnimacionAbierta());  // no clip in this folder: the timer still runs
  ASSERT_TRUE(busca->Temporizador()->isActive());
  EXPECT_EQ(busca->Temporizador()->interval(), 2000);
  // Emitting the signal by hand spares the two-second wait. It does not stop the timer, so the
  // inactive timer checked below shows that the window's own handler stops it.
  QMetaObject::invokeMethod(busca->Temporizador(), "timeout");
  EXPECT_FALSE(busca->isVisible());
  EXPECT_FALSE(busca->Temporizador()->isActive());
  // Shown again while still loaded: no new load, so it stays until its caller hides it.
  EXPECT_EQ(RegistroVentanas::Muestra(QStringLiteral("frmBusca")), busca);
  EXPECT_TRUE(busca->isVisible());
  EXPECT_FALSE(busca->Temporizador()->isActive());
}

TEST_F(Ventanas, AboutBoxShowsTheVersionAndReportsAMissingTool) {
  Crea();
  auto* acerca = qobject_cast<frmAbout*>(RegistroVentanas::Muestra(QStringLiteral("frmAbout")));
  ASSERT_NE(acerca, nullptr);
  EXPECT_EQ(acerca->windowTitle(), "Acerca de VXA3");
  EXPECT_EQ(acerca->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
            "Visor del VXA 3   Versión 1.4.108");
  EXPECT_EQ(acerca->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), "VXA3");
  EXPECT_EQ(acerca->findChild<QLabel*>(QStringLiteral("lblDisclaimer"))->text(), "Comentarios: ");
  Pulsa(acerca, "cmdSysInfo");
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "La información del sistema no está disponible en este momento");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::None);
  EXPECT_TRUE(mensajes[0].title.isEmpty());
  // F2 with Shift and Ctrl, or with Ctrl and Alt, names an author; other modifiers nothing.
  QTest::keyClick(acerca, Qt::Key_F2, Qt::ControlModifier);
  QTest::keyClick(acerca, Qt::Key_F2, Qt::ShiftModifier | Qt::ControlModifier);
  QTest::keyClick(acerca, Qt::Key_F2, Qt::ControlModifier | Qt::AltModifier);
  // One box came from the button and two from the key presses; F2 with Ctrl alone added none.
  ASSERT_EQ(mensajes.size(), 3u);
  EXPECT_EQ(mensajes[1].title, "Hecho por ...");
  EXPECT_EQ(mensajes[2].title, "Hecho por ...");
  // Showing it again brings the same box; Escape closes it.
  EXPECT_EQ(RegistroVentanas::Muestra(QStringLiteral("frmAbout")), acerca);
  QTest::keyClick(acerca, Qt::Key_Escape);
  Vacia();
  EXPECT_EQ(RegistroVentanas::Existente(QStringLiteral("frmAbout")), nullptr);
}

TEST_F(Ventanas, BrowserPrintsTheOpeningPageAndReportsARefusal) {
  MDIFormGeneral* principal = Arranca(arbol.Programa());
  ASSERT_NE(principal, nullptr);
  principal->ButtonClick(QStringLiteral("vxa3"));
  auto* navegador = qobject_cast<Internet*>(RegistroVentanas::Existente(QStringLiteral("Internet")));
  ASSERT_NE(navegador, nullptr);
  const QString pagina = arbol.Datos() + "/vxainternet/vxa3/indexvxa3.htm";
  EXPECT_EQ(Globales::PaginaInternet, pagina);
  // The browser is sent to another page before printing, so the check on impresas proves that the
  // page printed is the opening one in Globales::PaginaInternet, not the one on show.
  navegador->Navegador()->setUrl(QUrl::fromLocalFile(arbol.Datos() + "/vxainternet/vxa3/otra.htm"));
  QStringList impresas;
  int relojes = 0;
  // Takes the place of the real printing and notes each path and whether the hourglass was up. The
  // path is added before the size is tested, so the first call sees 1 and succeeds, while the
  // second sees 2 and reports that there is no printer.
  ImpresionPagina::EstableceManejador([&](const QString& ruta) {
    impresas << ruta;
    if (Hourglass::depth() > 0) ++relojes;
    return impresas.size() == 1 ? ImpresionPagina::kExito : ImpresionPagina::kSinImpresora;
  });
  navegador->Toolbar1()->findChild<QAction*>(QStringLiteral("Print"))->trigger();
  navegador->Toolbar1()->findChild<QAction*>(QStringLiteral("Print"))->trigger();
  // The handler holds references to this test's local variables, so it must be taken out before
  // they go.
  ImpresionPagina::EstableceManejador({});
  EXPECT_EQ(impresas, QStringList({pagina, pagina}));
  EXPECT_EQ(relojes, 2);  // the hourglass while printing, the default pointer afterwards
  EXPECT_EQ(Hourglass::depth(), 0);
  // Two prints but one box: only the refused one is reported.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0].text, "ERROR: 31");
  EXPECT_EQ(mensajes[0].title, "Imprimir Fichero");
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Critical);
  // Back with no history does nothing; exit unloads and empties the page.
  navegador->ButtonClick(QStringLiteral("Atras"));
  navegador->Toolbar1()->findChild<QAction*>(QStringLiteral("Salir"))->trigger();
  Vacia();
  EXPECT_EQ(RegistroVentanas::Existente(QStringLiteral("Internet")), nullptr);
  EXPECT_TRUE(Globales::PaginaInternet.isEmpty());
}

// Printing to a PDF needs no printer and lets the text be read back from its first page. The last
// check asks for a file that was never made, which must give its own result code rather than a
// print error.
TEST_F(Ventanas, APagePrintsWithItsText) {
  const QString pdf = arbol.Programa() + "/pagina.pdf";
  QPrinter impresora(QPrinter::HighResolution);
  impresora.setOutputFormat(QPrinter::PdfFormat);
  impresora.setOutputFileName(pdf);
  EXPECT_EQ(ImpresionPagina::ImprimeEn(arbol.Datos() + "/vxainternet/vxa3/indexvxa3.htm", impresora),
            ImpresionPagina::kExito);
  QPdfDocument doc;
  ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
  EXPECT_TRUE(doc.getAllText(0).text().contains("Página de prueba del VXA3 de Sevilla."));
  EXPECT_EQ(ImpresionPagina::Imprime(arbol.Datos() + "/no/existe.htm"), ImpresionPagina::kSinArchivo);
}

namespace {

// Stores the bytes exactly as given, with their own length, so a terminating NUL is in the value
// only if texto contains it. A failed ASSERT leaves this helper but not the calling test.
void PonValor(const QString& clave, const QString& nombre, const QByteArray& texto) {
  reg::HKEY h = 0;
  ASSERT_EQ(reg::RegCreateKey(reg::HKEY_LOCAL_MACHINE, clave, &h), reg::ERROR_SUCCESS);
  ASSERT_EQ(
      reg::RegSetValueEx(h, nombre, reg::REG_SZ, reinterpret_cast<const std::uint8_t*>(texto.constData()),
                         std::uint32_t(texto.size())),
      reg::ERROR_SUCCESS);
  reg::RegCloseKey(h);
}

}  // namespace

TEST_F(Ventanas, SystemInformationToolIsFoundThroughEitherRegistryKey) {
  const QString herramienta = arbol.Programa() + "/herramientas";
  QDir().mkpath(herramienta);
  struct Caso {
    const char* clave;
    const char* valor;
    QByteArray texto;  // as stored, with its terminating NUL
    bool conPrograma;  // MSINFO32.EXE in the folder named by "Shared Tools Location"
    QString lanzado;   // empty: the not-available box
  };
  // The first case launches the stored path as it is, with no file made for it. The second stores
  // a folder, to which the program's name is added. The third names the same folder without the
  // program, and without a final NUL, and must end in the box. The length 21 is the 20 characters
  // of the path plus its NUL, which a plain literal would drop.
  const Caso casos[] = {
      {"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", QByteArray("/usr/bin/infosistema\0", 21), false,
       "/usr/bin/infosistema"},
      {"SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", herramienta.toUtf8() + '\0', true,
       herramienta + "/MSINFO32.EXE"},
      {"SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", herramienta.toUtf8(), false, QString()},
  };
  // One box serves the three cases, so the registry has to be read at each press and not when the
  // window loads.
  Crea();
  auto* acerca = qobject_cast<frmAbout*>(RegistroVentanas::Muestra(QStringLiteral("frmAbout")));
  ASSERT_NE(acerca, nullptr);
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(n);
    // Each case writes to its own store, registro-0.json to registro-2.json; in a shared one the
    // PATH of the first case would still be there for the others.
    reg::setStoreFile(arbol.Programa() + QStringLiteral("/registro-%1.json").arg(n++));
    PonValor(QString::fromLatin1(c.clave), QString::fromLatin1(c.valor), c.texto);
    // The second case leaves the program in the folder, and the third depends on its absence.
    QFile::remove(herramienta + "/MSINFO32.EXE");
    if (c.conPrograma) {
      // An empty file will do, as only its presence counts; f closes it at the end of this block,
      // before the button is pressed.
      QFile f(herramienta + "/MSINFO32.EXE");
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString lanzado;
    // The launcher records the path and claims success without starting anything. The previous one
    // is put back after the press, before lanzado goes out of scope.
    auto previo = Servicios::EstableceLanzador([&](const QString& p) {
      lanzado = p;
      return true;
    });
    mensajes.clear();
    Pulsa(acerca, "cmdSysInfo");
    Servicios::EstableceLanzador(previo);
    EXPECT_EQ(lanzado, c.lanzado);
    EXPECT_EQ(mensajes.size(), c.lanzado.isEmpty() ? 1u : 0u);
    reg::setStoreFile({});
  }
}
