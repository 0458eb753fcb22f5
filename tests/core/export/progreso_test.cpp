/*
 * Checks the text and the painted picture of BarraProgreso, then the wait window frmEspera that
 * shows such a bar beside an animation. The painting tests attach a CajaImagen, set the properties
 * and call setValor last, since that is the call that redraws. Pixels are judged only as dark or
 * light, so the results do not hang on the exact shape of the letters.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/BarraProgreso.h"
#include "core/Globales.h"
#include "core/frmEspera.h"
#include "platform/animation/AnimationWidget.h"
#include "tests/platform/animation/avi_writer.h"

namespace {

struct Caso {
  int32_t min, max, valor;
  bool porcentaje;
  const char* mensaje;
  const char* esperado;
};

// Greys from 96 to 160 count as neither dark nor light, which leaves the softened edges of letters
// out of both tallies.
bool oscuro(QRgb c) { return qGray(c) < 96; }
bool claro(QRgb c) { return qGray(c) > 160; }

}  // namespace

TEST(BarraProgreso, TextoYPorcentajes) {
  // The percentage is valor * 100 / (max - min). The 12.5 and 13.5 rows together tell rounding to
  // even from truncating and from rounding up. An empty message still leaves the separating blank,
  // as in " 12%". With an empty range, 0 of 0 reads 100% while 2 against 5 and 5 reads 0%.
  const Caso casos[] = {
      {0, 100, 100, true, "Generando el Listado ...", "Generando el Listado ... 100%"},
      {0, 100, 0, true, "Generando el Listado ...", "Generando el Listado ... 0%"},
      {0, 200, 25, true, "", " 12%"},  // 12.5: halves to the even neighbour
      {0, 200, 27, true, "", " 14%"},  // 13.5
      {0, 3, 1, true, "A", "A 33%"},
      {0, 100, 40, false, "Solo texto", "Solo texto"},
      {0, 100, 40, false, "", ""},
      {50, 100, 25, true, "", " 50%"},         // Valor / (Max - Min), Min not subtracted
      {0, 0, 0, true, "Vacío", "Vacío 100%"},  // range 0: no division by zero
      {5, 5, 2, true, "", " 0%"},
  };
  for (const Caso& c : casos) {
    // A new bar for each row, so that no property carries over from the row before.
    BarraProgreso b;
    b.setMax(c.max);
    b.setMin(c.min);
    b.setMensaje(c.mensaje);
    b.setPorcentaje(c.porcentaje);
    b.setValor(c.valor);
    EXPECT_EQ(b.textoMostrado(), QString::fromUtf8(c.esperado)) << c.max << " " << c.valor;
  }
}

TEST(BarraProgreso, BarraNegraConTextoBlancoDondeLaCubre) {
  CajaImagen caja;
  caja.resize(289, 33);
  BarraProgreso b;
  b.setMax(100);
  b.setMensaje("Generando el Listado ...");
  b.setColorBarra(0);
  b.setImagen(&caja);
  b.setAlineacion(2);
  b.setPorcentaje(true);
  b.setValor(50);
  const QImage& img = caja.imagen();
  const int mitad = img.width() / 2;
  // Pixels in row 1 near the sides lie clear of the centred text, so they show the bar and the
  // background alone.
  EXPECT_TRUE(oscuro(img.pixel(1, 1)));
  EXPECT_TRUE(claro(img.pixel(img.width() - 2, 1)));
  // The centred text runs across the edge of the bar: white on its left, black on its right.
  int blancos = 0, negros = 0;
  for (int y = 0; y < img.height(); ++y) {
    // With 50 of 100 the bar ends at the middle, x = 144 of 289; two columns on each side of it
    // are skipped because the edge may fall on either.
    for (int x = 0; x < mitad - 2; ++x) blancos += claro(img.pixel(x, y));
    for (int x = mitad + 2; x < img.width(); ++x) negros += oscuro(img.pixel(x, y));
  }
  EXPECT_GT(blancos, 20);
  EXPECT_GT(negros, 20);

  // A value above Max leaves the picture as it was.
  const QImage antes = img.copy();
  b.setValor(101);
  EXPECT_EQ(caja.imagen(), antes);
  // At Max the bar is full.
  b.setValor(100);
  EXPECT_TRUE(oscuro(caja.imagen().pixel(caja.imagen().width() - 2, 1)));
}

TEST(BarraProgreso, SinMensajeNiPorcentajeSoloLaBarra) {
  CajaImagen caja;
  caja.resize(289, 33);
  BarraProgreso b;
  b.setMax(4);
  b.setImagen(&caja);
  b.setValor(1);
  // A quarter of the box, all dark; the rest of it, all light: no text anywhere.
  const QImage& img = caja.imagen();
  // 289 / 4 gives 72 where the exact edge is 72.25, so one column on each side is left out of the
  // count.
  const int borde = img.width() / 4;
  int fuera = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (std::abs(x - borde) > 1 && (x < borde ? !oscuro(img.pixel(x, y)) : !claro(img.pixel(x, y))))
        ++fuera;
  EXPECT_EQ(fuera, 0);
}

TEST(BarraProgreso, AlineacionDesconocidaEscribeEnElBordeIzquierdo) {
  // Returns the first column holding a dark pixel, scanning from the left, or -1 if there is none.
  // At value 0 no bar is painted, so a dark pixel can only be text.
  auto primeraColumnaConTexto = [](int32_t alineacion) {
    CajaImagen caja;
    caja.resize(289, 33);
    BarraProgreso b;
    b.setImagen(&caja);
    b.setMensaje("Texto");
    b.setAlineacion(alineacion);
    b.setValor(0);
    const QImage& img = caja.imagen();
    for (int x = 0; x < img.width(); ++x)
      for (int y = 0; y < img.height(); ++y)
        if (oscuro(img.pixel(x, y))) return x;
    return -1;
  };
  const int izquierda = primeraColumnaConTexto(0);
  const int rara = primeraColumnaConTexto(7);
  const int centro = primeraColumnaConTexto(2);
  const int derecha = primeraColumnaConTexto(1);
  // Needed before the next check, because the -1 for no text would also pass as lying left of
  // `izquierda`.
  EXPECT_GE(rara, 0);
  EXPECT_LT(rara, izquierda);
  EXPECT_LT(izquierda, 8);
  EXPECT_GT(centro, 100);
  EXPECT_GT(derecha, centro);
}

TEST(frmEspera, ReproduceLaAnimacionYSinEllaSigueAdelante) {
  QTemporaryDir dir;
  // The clip is looked for under this folder when the window is created, so the path must be set
  // before the first Instancia().
  Globales::RutaAplicacion = dir.path();
  // No clip: the window still comes up, with its bar, and nothing is reported.
  frmEspera* sin = frmEspera::Instancia();
  ASSERT_TRUE(sin->picBarra());
  EXPECT_EQ(sin->Animation1()->frameCount(), 0);
  sin->Muestra();
  EXPECT_TRUE(sin->isVisible());
  EXPECT_EQ(sin->size(), QSize(321, 117));
  EXPECT_EQ(sin->picBarra()->geometry(), QRect(15, 75, 289, 33));
  sin->hide();
  // Drops the instance, so that the next Instancia() builds a new window and looks for the clip
  // again, now that it exists.
  frmEspera::Descarga();

  avitest::ClipParams clip;
  clip.frames = {avitest::solid24(4, 3, qRgb(255, 0, 0)), avitest::solid24(4, 3, qRgb(0, 0, 255))};
  QFile f(QDir(dir.path()).filePath("filemove.avi"));  // any letter case on disk
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(avitest::writeAvi(clip));
  f.close();
  frmEspera* con = frmEspera::Instancia();
  EXPECT_EQ(con->Animation1()->frameCount(), 2);
  EXPECT_TRUE(con->Animation1()->isPlaying());
  EXPECT_EQ(frmEspera::Instancia(), con);  // one instance
  frmEspera::Descarga();
  Globales::Reinicia();
}
