// The polygon selection on the sample province at --escala 8 (about 120,000 polygons): a search
// that fills the grid, marks the polygons and redraws the map, and the frames of a pan and a zoom
// afterwards, beside the bare SQL query of the same search and the bare draw of the whole map.
// The province is written once into build/bench/muestra8 by the generator.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <cstdio>

#include "bench/queries/muestra8.h"
#include "core/Globales.h"
#include "core/LlenaRejilla.h"
#include "core/RegistroVentanas.h"
#include "platform/base/message_service.h"
#include "platform/controls/combo_box.h"
#include "platform/flexgrid/FlexGrid.h"
#include "queries_maps/ClaseMapa.h"
#include "queries_maps/ConsultaRecintos.h"
#include "queries_maps/CriteriosRecintos.h"
#include "queries_maps/LienzoMapa.h"
#include "queries_maps/RegistraVentanas.h"
#include "queries_maps/claseVistas.h"

namespace {

const QString kCarpeta = CarpetaMuestra8();

bool preparaMuestra() {
  const QString datos = kCarpeta + "/41";
  if (!GeneraMuestra8()) return false;
  Globales::Reinicia();
  Globales::RutaDatos = datos;
  Globales::CodigoProvincia = "41";
  Globales::SeparadorDecimal = ",";
  Globales::SeparadorMiles = ".";
  Globales::ConexionBD = ado::Connection::open(datos + "/41.mdb");
  return true;
}

// The two searches: canopy cover of 0 or more (the wooded polygons, about a third) and the
// stratum of the treeless polygons ("00", which the list does not offer: about two thirds).
struct Busqueda {
  const char* nombre;
  CriteriosRecintos criterios;
};
Busqueda busqueda(int i) {
  CriteriosRecintos c;
  if (i == 0) {
    c.operFcc = ">=";
    c.fcc = "0";
    return {"Fcc>=0", c};
  }
  c.estrato = "00";
  return {"Estrato=00", c};
}

ConsultaRecintos* ventana() {
  static ConsultaRecintos* w = [] {
    auto* v = qobject_cast<ConsultaRecintos*>(RegistroVentanas::Muestra("ConsultaRecintos"));
    if (v) v->resize(1280, 720);
    QApplication::processEvents();
    return v;
  }();
  return w;
}

// Puts the criteria into the window as the user would leave them.
void ponCriterios(ConsultaRecintos* w, const CriteriosRecintos& c) {
  auto* estrato = w->findChild<ComboBox*>("cboEstrato");
  auto* oper = w->findChild<ComboBox*>("cboOperador");
  auto* fcc = w->findChild<QLineEdit*>("txtFcc");
  if (c.estrato) {
    if (estrato->findText(*c.estrato) < 0) estrato->AddItem(*c.estrato);
    estrato->setListIndex(estrato->findText(*c.estrato));
  } else {
    estrato->setListIndex(-1);
  }
  oper->setListIndex(c.operFcc.isEmpty() ? -1 : oper->findText(c.operFcc));
  fcc->setText(c.fcc);
}

void BM_Base_ConsultaSql(benchmark::State& state) {
  const SqlRecintos q = ConsultaRecintosSql(busqueda(int(state.range(0))).criterios);
  long filas = 0;
  for (auto _ : state) {
    ado::Recordset rs;
    rs.open(q.sql, Globales::ConexionBD, q.valores);
    filas = rs.recordCount();
    for (; !rs.eof(); rs.moveNext()) benchmark::DoNotOptimize(rs.value(0));
  }
  state.counters["filas"] = double(filas);
  state.SetLabel(busqueda(int(state.range(0))).nombre);
}

void BM_Base_DibujoMapa(benchmark::State& state) {
  ConsultaRecintos* w = ventana();
  LienzoMapa* lienzo = w->Ventana();
  claseVistas* v = lienzo->vistaPantalla();
  w->ZoomTotal();
  // The map alone: no marks on the view.
  auto marcas = v->ColRecintos;
  v->ColRecintos.clear();
  w->RecintoResaltado.reset();
  double x1, y1, x2, y2;
  lienzo->claseMapa()->Mapa->ExtensionMapa(x1, y1, x2, y2);
  int i = 0;
  for (auto _ : state) {
    // Another extent each time, so nothing comes from the image cache.
    const double m = (i++ % 2) * 500.0;
    v->Vista->Extension(x1 - m, y1 - m, x2 + m, y2 + m);
    v->Escala(lienzo->hWnd(), lienzo->hDC());
    lienzo->Refresh();
    benchmark::DoNotOptimize(lienzo->imagen().constBits());
  }
  v->ColRecintos = marcas;
}

void BM_Ventana_Busqueda(benchmark::State& state) {
  ConsultaRecintos* w = ventana();
  auto* buscar = w->findChild<QToolButton*>("cmdBuscar");
  const Busqueda b = busqueda(int(state.range(0)));
  for (auto _ : state) {
    ponCriterios(w, b.criterios);
    buscar->setEnabled(true);
    buscar->click();
    QApplication::processEvents();
  }
  state.counters["filas"] = double(w->findChild<FlexGrid*>("grdDatos")->Rows() - 1);
  state.counters["marcados"] = double(w->Ventana()->vistaPantalla()->DameNRecintos());
  state.SetLabel(b.nombre);
}

// After the search: one pan step of the Shift drag (centre moved, raster fitted, repaint), and a
// zoom in and out about the centre, each with the marked polygons drawn again.
void BM_Ventana_Pan(benchmark::State& state) {
  ConsultaRecintos* w = ventana();
  ponCriterios(w, busqueda(int(state.range(0))).criterios);
  w->findChild<QToolButton*>("cmdBuscar")->click();
  LienzoMapa* lienzo = w->Ventana();
  claseVistas* v = lienzo->vistaPantalla();
  int i = 0;
  for (auto _ : state) {
    double cx, cy;
    v->Vista->CentroExtensionVisible(cx, cy);
    const double paso = (i++ % 2 ? -1 : 1) * 20 * v->Vista->Escala() * 0.0254 / 96;
    v->Vista->Centro(cx + paso, cy + paso / 2);
    v->PonExtensionImagen(lienzo->hWnd());
    lienzo->Refresh();
  }
  state.counters["marcados"] = double(v->DameNRecintos());
  state.SetLabel(busqueda(int(state.range(0))).nombre);
}

void BM_Ventana_Zoom(benchmark::State& state) {
  ConsultaRecintos* w = ventana();
  ponCriterios(w, busqueda(int(state.range(0))).criterios);
  w->findChild<QToolButton*>("cmdBuscar")->click();
  LienzoMapa* lienzo = w->Ventana();
  claseVistas* v = lienzo->vistaPantalla();
  int i = 0;
  for (auto _ : state) {
    v->Vista->setEscala(i++ % 2 ? v->Vista->Escala() * 2 : v->Vista->Escala() / 2);
    v->PonExtensionImagen(lienzo->hWnd());
    lienzo->Refresh();
  }
  state.SetLabel(busqueda(int(state.range(0))).nombre);
}

BENCHMARK(BM_Base_ConsultaSql)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base_DibujoMapa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ventana_Busqueda)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Ventana_Pan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ventana_Zoom)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  MensajesALaConsola();
  if (!preparaMuestra()) {
    std::fprintf(stderr, "No se pudo generar la provincia de muestra\n");
    return 1;
  }
  setProveedorHijoActivo([] { return std::optional<QString>(QStringLiteral("ConsultaRecintos")); });
  queries_maps::RegistraVentanas();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  RegistroVentanas::Reinicia();
  Globales::Reinicia();
  return 0;
}
