/*
 * Fixes the rules for finding files whose names differ in case or accent form, for turning twips
 * into pixels and for choosing font families. The path tests share a fixture that builds a small
 * tree in a temporary directory before each test, and they compare results with the spelling on
 * disk. The other tests need no set-up.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/base/caseless_path.h"
#include "platform/base/fonts.h"
#include "platform/base/twips.h"

namespace {

// A tree as discs written elsewhere leave it: other letter case, accents decomposed (form D).
class CaselessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const QString nfd = QStringLiteral("Disen\u0303o");
    // The two files in Doble differ only in case, so the tree needs a file system that tells case
    // apart.
    for (const QString& f : {QStringLiteral("Mapas/Raster/41.ECW"), QStringLiteral("Mapas/muni41.ddm"),
                             QStringLiteral("vxainternet/") + nfd + QStringLiteral("/index.htm"),
                             QStringLiteral("Doble/dato.txt"), QStringLiteral("Doble/DATO.txt")}) {
      // Opening a file for writing does not create its directories, so they are made first.
      QDir().mkpath(QFileInfo(raiz(f)).path());
      QFile file(raiz(f));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  QString raiz(const QString& r) const { return dir_.path() + QLatin1Char('/') + r; }
  QTemporaryDir dir_;
};

TEST_F(CaselessTest, FindsEachPartByTheOneRule) {
  struct Caso {
    const char* pedido;
    const char* hallado;  // "": missing
  } casos[] = {
      {"Mapas/Raster/41.ECW", "Mapas/Raster/41.ECW"},
      {"MAPAS/raster/41.ecw", "Mapas/Raster/41.ECW"},
      {"Mapas\\Muni41.DDM", "Mapas/muni41.ddm"},
      {"VXAINTERNET/DISEÑO/Index.htm", "vxainternet/Disen\u0303o/index.htm"},  // form C asked, form D on disk
      {"doble/DATO.txt", "Doble/DATO.txt"},                                    // the exact spelling wins
      {"Mapas/nada/41.ecw", ""},
      {"", ""},
  };
  for (const Caso& c : casos) {
    const QString esperado = *c.hallado ? raiz(QString::fromUtf8(c.hallado)) : QString();
    // An empty request is not a missing file: it gives the base directory itself.
    if (*c.pedido)
      EXPECT_EQ(caseless::find(dir_.path(), QString::fromUtf8(c.pedido)), esperado) << c.pedido;
    else
      EXPECT_EQ(caseless::find(dir_.path(), QString()), dir_.path());
  }
  EXPECT_TRUE(caseless::find(raiz("falta"), "Mapas").isEmpty());
}

TEST_F(CaselessTest, ResolveKeepsTheAskedPathWhenAPartIsMissing) {
  EXPECT_EQ(caseless::resolve(dir_.path() + "\\MAPAS\\Muni41.DDM"), raiz("Mapas/muni41.ddm"));
  // Where find returns an empty string for a missing part, resolve still returns the asked path,
  // with slashes in place of backslashes.
  EXPECT_EQ(caseless::resolve(dir_.path() + "\\Mapas\\falta.ddm"), raiz("Mapas/falta.ddm"));
  EXPECT_EQ(caseless::resolve(QString()), QString());
}

TEST(Twips, FractionsOfAPixelAreDropped) {
  EXPECT_EQ(twips::toPixels(2895), 193);
  // A pixel is 15 twips: 2650 / 15 = 176.67 gives 176, and 252 / 15 = 16.8 gives 16, so nothing is
  // rounded up.
  EXPECT_EQ(twips::toPixels(2650), 176);
  EXPECT_EQ(twips::toPixels(252), 16);
  EXPECT_EQ(twips::toPixels(1750.0f), 116);
  EXPECT_EQ(twips::toPixels(14), 0);
  EXPECT_EQ(twips::fromPixels(193), 2895);
  EXPECT_EQ(twips::rect(960, 360, 1575, 252), QRect(64, 24, 105, 16));
  EXPECT_EQ(twips::size(8175, 6420), QSize(545, 428));
}

TEST(Fonts, NamedFamilyFirstThenItsStandIn) {
  struct Caso {
    const char* nombre;
    QStringList familias;
  } casos[] = {
      {"MS Sans Serif", {"MS Sans Serif", "Liberation Sans", "Sans Serif"}},
      {"Arial", {"Arial", "Liberation Sans", "Sans Serif"}},
      {"Arial Black", {"Arial Black", "Liberation Sans", "Sans Serif"}},
      {"Times New Roman", {"Times New Roman", "Liberation Serif", "Serif"}},
      {"MS Serif", {"MS Serif", "Liberation Serif", "Serif"}},
      {"DejaVu Sans", {"DejaVu Sans", "Sans Serif"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(fonts::families(c.nombre), c.familias) << c.nombre;
  const QFont f = fonts::font("MS Sans Serif", 8.25, true);
  EXPECT_EQ(f.families(), casos[0].familias);
  EXPECT_DOUBLE_EQ(f.pointSizeF(), 8.25);
  EXPECT_TRUE(f.bold());
  EXPECT_FALSE(f.italic());
}

}  // namespace
