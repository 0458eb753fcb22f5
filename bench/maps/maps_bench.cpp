// Drawing the forest map (15,000 polygons) with its raster through the map classes, beside two bare
// baselines of the same layer: OGR read + QPainter draw every frame, and the rings kept in memory
// and only drawn; and the time per frame while panning.
#include <benchmark/benchmark.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "platform/base/run_time_error.h"
#include "queries_maps/ClaseMapa.h"
#include "queries_maps/claseVistas.h"
#include "tests/platform/maps/map_fixtures.h"

namespace {

constexpr int kPoligonos = 15000;
const QSize kLienzo(800, 650);

struct Datos {
  QTemporaryDir dir;
  QString mapa, raster;
  Datos() {
    mapa = dir.filePath("Mapa41.ddm");
    raster = dir.filePath("41.ecw");
    fixtures::escribeMapa(mapa, {fixtures::capaTeselas(kPoligonos, 24, false), fixtures::capaMunicipios()});
    fixtures::escribeRaster(raster, fixtures::kProvincia, 3000, 3000, QColor(180, 140, 90));
  }
};

Datos& datos() {
  static Datos d;
  return d;
}

double g_base = 0, g_memoria = 0, g_mapa = 0;

// The screen of a query window: a canvas image, its device, the map and its view "Rerazer".
struct Pantalla {
  QImage imagen{kLienzo, QImage::Format_RGB32};
  maps::DeviceContext dc{&imagen};
  ClaseMapa mapa;
  claseVistas* vista = nullptr;
  Pantalla() {
    dc.setCacheable(true);
    dc.setUnitsPerInch(96);
    dc.setScaleSize(kLienzo);
    mapa.CreaMapa(datos().mapa);
    mapa.CreaVista(0, "Rerazer", datos().raster, nullptr, &dc);
    vista = &mapa.ColVistas().Item("Rerazer");
  }
  void pinta() {
    imagen.fill(Qt::black);
    QPainter p(&imagen);
    dc.setPainter(&p);
    vista->Ecw->Pinta(&dc);
    vista->Vista->Dibuja();
    vista->Vista->EtiquetasVisibles(0);
    dc.setPainter(nullptr);
  }
};

// Bare: open the file with OGR, read every feature and draw its rings with QPainter.
void BM_Base_LecturaOGRyDibujo(benchmark::State& state) {
  const QRectF e = fixtures::kProvincia;
  QImage imagen(kLienzo, QImage::Format_RGB32);
  const double res = std::max(e.width() / kLienzo.width(), e.height() / kLienzo.height());
  QElapsedTimer t;
  double total = 0;
  for (auto _ : state) {
    t.start();
    imagen.fill(Qt::black);
    QPainter p(&imagen);
    p.setPen(QColor(0, 255, 0));
    GDALDataset* ds = static_cast<GDALDataset*>(GDALOpenEx(
        datos().mapa.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
    OGRLayer* layer = ds->GetLayerByName("Teselas");
    for (auto& f : *layer) {
      const OGRGeometry* g = f->GetGeometryRef();
      const OGRGeometryCollection* c = g->toGeometryCollection();
      for (const OGRGeometry* part : *c) {
        const OGRLinearRing* ring = part->toPolygon()->getExteriorRing();
        QPolygonF poly(ring->getNumPoints());
        for (int i = 0; i < ring->getNumPoints(); ++i)
          poly[i] = QPointF((ring->getX(i) - e.left()) / res, (e.bottom() - ring->getY(i)) / res);
        p.drawPolyline(poly);
      }
    }
    GDALClose(ds);
    p.end();
    total += t.nsecsElapsed() / 1e6;
    benchmark::DoNotOptimize(imagen.constBits());
  }
  g_base = total / state.iterations();
  state.counters["ms_por_imagen"] = g_base;
}

// Second baseline: the same rings read once, then only transformed and drawn each frame, as a
// program that keeps the geometry in memory would; the file's reading is out of the frame.
void BM_Base_AnillosEnMemoria(benchmark::State& state) {
  const QRectF e = fixtures::kProvincia;
  QVector<QPolygonF> anillos;
  GDALDataset* ds = static_cast<GDALDataset*>(GDALOpenEx(
      datos().mapa.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
  for (auto& f : *ds->GetLayerByName("Teselas"))
    for (const OGRGeometry* part : *f->GetGeometryRef()->toGeometryCollection()) {
      const OGRLinearRing* ring = part->toPolygon()->getExteriorRing();
      QPolygonF poly(ring->getNumPoints());
      for (int i = 0; i < ring->getNumPoints(); ++i) poly[i] = QPointF(ring->getX(i), ring->getY(i));
      anillos.append(poly);
    }
  GDALClose(ds);
  QImage imagen(kLienzo, QImage::Format_RGB32);
  const double res = std::max(e.width() / kLienzo.width(), e.height() / kLienzo.height());
  QElapsedTimer t;
  double total = 0;
  for (auto _ : state) {
    t.start();
    imagen.fill(Qt::black);
    QPainter p(&imagen);
    p.setPen(QColor(0, 255, 0));
    QPolygonF poly;
    for (const QPolygonF& anillo : anillos) {
      poly.resize(anillo.size());
      for (qsizetype i = 0; i < anillo.size(); ++i)
        poly[i] = QPointF((anillo[i].x() - e.left()) / res, (e.bottom() - anillo[i].y()) / res);
      p.drawPolyline(poly);
    }
    p.end();
    total += t.nsecsElapsed() / 1e6;
    benchmark::DoNotOptimize(imagen.constBits());
  }
  g_memoria = total / state.iterations();
  state.counters["ms_por_imagen"] = g_memoria;
}

// The whole map at full extent, raster and polygons drawn again (each frame a new extent).
void BM_Mapa_ExtensionCompleta(benchmark::State& state) {
  Pantalla pantalla;
  long id = 0;
  pantalla.vista->Vista->IdCapa("Teselas", id);
  pantalla.vista->Vista->CapaVisible(id, true);
  const QRectF e = fixtures::kProvincia;
  QElapsedTimer t;
  double total = 0;
  int i = 0;
  for (auto _ : state) {
    t.start();
    const double m = (i++ % 2) * 500.0;  // a new extent: nothing can come from the caches
    pantalla.vista->Vista->Extension(e.left() - m, e.bottom() + m, e.right() + m, e.top() - m);
    pantalla.vista->Escala(nullptr, &pantalla.dc);
    pantalla.pinta();
    total += t.nsecsElapsed() / 1e6;
  }
  g_mapa = total / state.iterations();
  state.counters["ms_por_imagen"] = g_mapa;
  state.counters["completas"] = pantalla.vista->Vista->cache().fullRenders();
}

// Panning: the map follows the pointer by a few pixels per mouse move.
void BM_Mapa_Desplazamiento(benchmark::State& state) {
  Pantalla pantalla;
  long id = 0;
  pantalla.vista->Vista->IdCapa("Teselas", id);
  pantalla.vista->Vista->CapaVisible(id, true);
  xgeo::View& v = *pantalla.vista->Vista;
  v.setEscala(v.Escala() / state.range(0));
  pantalla.vista->Escala(nullptr, &pantalla.dc);
  pantalla.pinta();
  QElapsedTimer t;
  double total = 0;
  int paso = 0;
  for (auto _ : state) {
    t.start();
    double cx, cy;
    v.CentroExtensionVisible(cx, cy);
    const int dx = (paso / 40) % 2 ? -6 : 6;  // back and forth
    ++paso;
    v.Centro(cx - (v.TrfXVista(dx) - v.TrfXVista(0)), cy - (v.TrfYVista(4) - v.TrfYVista(0)));
    pantalla.vista->PonExtensionImagen(nullptr);  // the raster follows
    pantalla.pinta();
    total += t.nsecsElapsed() / 1e6;
  }
  state.counters["ms_por_imagen"] = total / state.iterations();
  state.counters["parciales"] = v.cache().partialRenders();
}

// The sample province's forest map (when the build has written it) with its relief raster.
void BM_Muestra_ExtensionCompleta(benchmark::State& state) {
  const QString datos = QStringLiteral(VXA_PROGRAM_DIR "/41/Mapas");
  QImage imagen(kLienzo, QImage::Format_RGB32);
  maps::DeviceContext dc(&imagen);
  dc.setCacheable(true);
  dc.setScaleSize(kLienzo);
  ClaseMapa mapa;
  bool ok = false;
  try {
    ok = mapa.CreaMapa(datos + "/Mapas/mapa41.ddm") &&
         mapa.CreaVista(0, "Rerazer", datos + "/Raster/41.ecw", nullptr, &dc);
  } catch (const RunTimeError&) {
  }
  if (!ok) {
    state.SkipWithError("no sample province");
    return;
  }
  claseVistas& v = mapa.ColVistas().Item("Rerazer");
  long id = 0;
  v.Vista->IdCapa("Teselas", id);
  v.Vista->CapaVisible(id, true);
  double x1, y1, x2, y2;
  mapa.Mapa->ExtensionMapa(x1, y1, x2, y2);
  int i = 0;
  for (auto _ : state) {
    const double m = (i++ % 2) * 500.0;
    v.Vista->Extension(x1 - m, y1 - m, x2 + m, y2 + m);
    v.Escala(nullptr, &dc);
    imagen.fill(Qt::black);
    QPainter p(&imagen);
    dc.setPainter(&p);
    v.Ecw->Pinta(&dc);
    v.Vista->Dibuja();
    dc.setPainter(nullptr);
  }
  state.counters["poligonos"] = mapa.Mapa->contents()->featureCount();
}

// Repainting with nothing changed (a window uncovered).
void BM_Mapa_RepintadoSinCambios(benchmark::State& state) {
  Pantalla pantalla;
  pantalla.pinta();
  for (auto _ : state) pantalla.pinta();
}

// The feature under the pointer: through the spatial index, beside a scan of every feature.
void BM_Mapa_ElementoEnPunto(benchmark::State& state) {
  Pantalla pantalla;
  xgeo::Map& mapa = *pantalla.mapa.Mapa;
  const long id = mapa.contents()->themeId("MAPA");
  int i = 0;
  for (auto _ : state) {
    const QPointF p = fixtures::celdaTesela(kPoligonos, (i++ * 7919) % kPoligonos).center();
    benchmark::DoNotOptimize(mapa.ElementoEnPunto(id, p.x(), p.y()));
  }
}

void BM_Base_RecorridoCompleto(benchmark::State& state) {
  Pantalla pantalla;
  const auto& features = pantalla.mapa.Mapa->contents()->layers()[0].features;
  int i = 0;
  for (auto _ : state) {
    const QPointF p = fixtures::celdaTesela(kPoligonos, (i++ * 7919) % kPoligonos).center();
    const xgeo::Feature* hit = nullptr;
    for (const auto& f : features)
      if (f.contains(p.x(), p.y())) hit = &f;
    benchmark::DoNotOptimize(hit);
  }
}

BENCHMARK(BM_Mapa_ElementoEnPunto)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Base_RecorridoCompleto)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Base_LecturaOGRyDibujo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base_AnillosEnMemoria)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mapa_ExtensionCompleta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mapa_Desplazamiento)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Muestra_ExtensionCompleta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mapa_RepintadoSinCambios)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  GDALAllRegister();
  CPLPushErrorHandler(CPLQuietErrorHandler);
  datos();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_base > 0 && g_mapa > 0)
    std::printf("Mapa completo: %.1f ms por imagen; lectura OGR + dibujo: %.1f ms; razón mapa/base = %.2f\n",
                g_mapa, g_base, g_mapa / g_base);
  if (g_memoria > 0 && g_mapa > 0)
    std::printf("Anillos en memoria + dibujo: %.1f ms; razón mapa/anillos en memoria = %.2f\n", g_memoria,
                g_mapa / g_memoria);
  return 0;
}
