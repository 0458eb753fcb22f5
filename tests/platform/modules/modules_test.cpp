// What the user is told when a module beside the program is missing: each control that needs
// one says so in Spanish, naming the module, and does nothing else.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>

#include "platform/base/module_loader.h"
#include "platform/base/run_time_error.h"
#include "platform/chart/chart.h"
#include "platform/maps/xecw_image.h"
#include "platform/maps/xgeocom.h"
#include "platform/spreadsheet/Workbook.h"

namespace {

// The text the user gets from the action run in the folder `carpeta`.
using Accion = std::function<QString(const QString& carpeta)>;

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// The warning is UTF-8 and need only be contained in the text seen.
struct Caso {
  const char* nombre;
  Accion accion;
  const char* aviso;
};

// Joins number and description, as in "48 No se puede...". It is empty when nothing is raised, so
// an action that succeeds by mistake fails the check for the warning.
QString Error(const std::function<void()>& f) {
  try {
    f();
  } catch (const RunTimeError& e) {
    return QString::number(e.number()) + QLatin1Char(' ') + e.description();
  }
  return {};
}

// The file really exists, so the error can't come from a missing file instead of the missing
// module.
QString Fichero(const QString& carpeta, const char* nombre) {
  QFile f(carpeta + QLatin1Char('/') + QLatin1String(nombre));
  f.open(QIODevice::WriteOnly);
  f.write("no importa: el componente falta antes de leerlo");
  return f.fileName();
}

class SinModulo : public ::testing::TestWithParam<Caso> {};

TEST_P(SinModulo, SaysWhichModuleIsMissing) {
  QTemporaryDir vacia, trabajo;
  ASSERT_TRUE(vacia.isValid() && trabajo.isValid());
  // Modules are looked for in an empty folder only. The setting outlives this test, so it is put
  // back before the check.
  modules::setFolders({vacia.path()});
  const QString visto = GetParam().accion(trabajo.path());
  modules::setFolders({});
  EXPECT_TRUE(visto.contains(QString::fromUtf8(GetParam().aviso))) << visto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Modulos, SinModulo,
    ::testing::Values(Caso{"Mapa",
                           [](const QString& c) {
                             return Error([&] { xgeo::Factory().openContents(Fichero(c, "mapa.gpkg")); });
                           },
                           "48 No se puede cargar el componente de mapas vxa_gdal.so"},
                      Caso{"Imagen",
                           [](const QString& c) {
                             return Error([&] { xecw::Image().setURL(Fichero(c, "fondo.tif")); });
                           },
                           "48 No se puede cargar el componente de mapas vxa_gdal.so"},
                      Caso{"Grafico",
                           [](const QString&) {
                             // The chart raises nothing: merely building it must create a label
                             // child called avisoModulo that holds the warning. Without that label
                             // the text is empty and the check fails.
                             Chart grafico;
                             auto* aviso = grafico.findChild<QLabel*>(QStringLiteral("avisoModulo"));
                             return aviso ? aviso->text() : QString();
                           },
                           "No se puede cargar el componente de gráficos vxa_charts.so"},
                      Caso{"Libro",
                           [](const QString& c) {
                             QString error;
                             const QString ruta = c + QStringLiteral("/libro.xlsx");
                             // The save must return false and leave no file. If either goes wrong,
                             // an empty text is returned, which can't contain the warning.
                             if (sheet::Workbook().save(ruta, &error) || QFile::exists(ruta))
                               return QString();
                             return error;
                           },
                           "No se puede cargar el componente de libros vxa_xlsx.so"}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
