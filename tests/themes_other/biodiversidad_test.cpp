// The biodiversity window: nothing in the program opens it, so it is driven here through the
// window registry as any caller would. Its load opens the province's document and marks the
// theme; its close clears the panels and leaves ConsultaActual alone.
#include "themes_other/Biodiversidad.h"

#include <QDir>
#include <QPointer>

#include "core/CatalogoVentanas.h"
#include "core/RegistroVentanas.h"
#include "tests/themes_other/copia_muestra.h"
#include "themes_other/RegistraVentanas.h"

namespace {

const QString kNombre = QString::fromUtf8(CatalogoVentanas::Biodiversidad);

}  // namespace

class BiodiversidadTest : public CopiaMuestra {
 protected:
  void SetUp() override {
    CopiaMuestra::SetUp();
    if (IsSkipped()) return;
    themes_other::RegistraVentanas();
    Globales::ConexionBD = ado::Connection::open(base);
  }
  void TearDown() override {
    RegistroVentanas::Reinicia();
    CopiaMuestra::TearDown();
  }
  QString Documento() const {
    return QDir(Globales::RutaDatos).filePath(QStringLiteral("vxainternet/Biodiversidad/41Bio.pdf"));
  }
};

TEST_F(BiodiversidadTest, LoadingOpensTheDocumentOnceAndMarksTheTheme) {
  BarraEstado::PonTexto(3, QStringLiteral("antes"));
  BarraEstado::PonTexto(4, QStringLiteral("antes"));
  QPointer<QWidget> v = RegistroVentanas::Muestra(kNombre);
  ASSERT_NE(v, nullptr);
  VaciaEventos();
  EXPECT_EQ(v->windowTitle(), "Biodiversidad");
  ASSERT_EQ(documentos.size(), 1u);
  EXPECT_EQ(QFileInfo(documentos[0]).canonicalFilePath(), QFileInfo(Documento()).canonicalFilePath());
  EXPECT_TRUE(QFileInfo(documentos[0]).isFile());
  EXPECT_EQ(Panel(2), "Biodiversidad");
  EXPECT_EQ(Panel(3), "");
  EXPECT_EQ(Panel(4), "");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(mensajes.empty()) << UltimoMensaje().toStdString();

  // Shown again while open: no second document.
  RegistroVentanas::Muestra(kNombre);
  VaciaEventos();
  EXPECT_EQ(documentos.size(), 1u);

  // Closed, even after another window wrote the panels, and shown again: a new load.
  BarraEstado::PonTexto(2, QStringLiteral("otra"));
  BarraEstado::PonTexto(3, QStringLiteral("otra"));
  Globales::ConsultaActual = QStringLiteral("SELECT 1");
  v->close();
  VaciaEventos();
  for (int p = 2; p <= 4; ++p) EXPECT_EQ(Panel(p), "") << p;
  EXPECT_EQ(Globales::ConsultaActual, "SELECT 1");
  ASSERT_NE(RegistroVentanas::Muestra(kNombre), nullptr);
  VaciaEventos();
  EXPECT_EQ(documentos.size(), 2u);
  EXPECT_EQ(Panel(2), "Biodiversidad");
}

TEST_F(BiodiversidadTest, AMissingDocumentIsToldByNameAndTheWindowStays) {
  QTemporaryDir vacia;
  Globales::RutaDatos = vacia.path();
  QWidget* v = RegistroVentanas::Muestra(kNombre);
  ASSERT_NE(v, nullptr);
  VaciaEventos();
  EXPECT_TRUE(v->isVisible());
  EXPECT_TRUE(documentos.empty());  // nothing reaches the desktop
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_TRUE(mensajes[0].text.startsWith(QStringLiteral("No se encuentra el archivo:\n")));
  EXPECT_TRUE(mensajes[0].text.endsWith(QStringLiteral("41Bio.pdf"))) << UltimoMensaje().toStdString();
  EXPECT_EQ(mensajes[0].icon, msg::Icon::Information);
  EXPECT_EQ(Panel(2), "Biodiversidad");
}

TEST_F(BiodiversidadTest, Capturas) {
  const QString carpeta = qEnvironmentVariable("VXA_CAPTURAS");
  if (carpeta.isEmpty()) GTEST_SKIP() << "VXA_CAPTURAS not set";
  QDir().mkpath(carpeta);
  QWidget* v = RegistroVentanas::Muestra(kNombre);
  ASSERT_NE(v, nullptr);
  QTest::qWait(200);
  v->grab().save(carpeta + "/Biodiversidad.png");
}
