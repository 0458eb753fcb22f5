// The other-information selection on the sample province at --escala 8 with its water points
// multiplied to a few thousand: choosing the kind (table, counters, the canvas redrawn with a box
// per point) and centring the map on a picked row, beside the bare draw of the same boxes on an
// image of the canvas's size. The province is written once into build/bench/muestra8.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <cstdio>

#include "bench/queries/muestra8.h"
#include "core/Globales.h"
#include "platform/base/message_service.h"
#include "platform/grid/TablaVXA3.h"
#include "queries_maps/ConsultaInfraestructura.h"
#include "queries_maps/LienzoMapa.h"
#include "queries_maps/claseVistas.h"

namespace {

const QString kCarpeta = CarpetaMuestra8();
constexpr int kCopias = 30;  // 120 water points become 3,720

// The enlarged copy lives beside the scale-8 province under a fixed name, made anew on each run,
// so that a run that is killed leaves no folder behind in the temporary space.
QString copiaAmpliada() {
  QDir carpeta(kCarpeta + "/infraestructura_ampliada");
  carpeta.removeRecursively();
  QDir().mkpath(carpeta.path());
  return carpeta.filePath("41.mdb");
}

bool ejecuta(sqlite3* db, const QString& sql) {
  return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The scale-8 province, and a copy of its database with kCopias more water points, each copy
// shifted by a few hundred metres.
bool preparaMuestra() {
  const QString datos = kCarpeta + "/41";
  if (!GeneraMuestra8()) return false;
  const QString base = copiaAmpliada();
  if (!QFile::copy(datos + "/41.mdb", base)) return false;
  sqlite3* db = nullptr;
  if (sqlite3_open(base.toUtf8().constData(), &db) != SQLITE_OK) return false;
  bool ok = ejecuta(db, "BEGIN");
  for (int k = 1; k <= kCopias && ok; ++k) {
    const QString d = QString::number(k * 300);
    ok = ejecuta(db, "CREATE TEMP TABLE p AS SELECT * FROM PtosAgua WHERE Codigo < 100000") &&
         ejecuta(db, QStringLiteral(
                         "UPDATE p SET Codigo = Codigo + %1, Orden = Orden + %1, X = X + %2, Y = Y - %2")
                         .arg(k * 100000)
                         .arg(d)) &&
         ejecuta(db, "INSERT INTO PtosAgua SELECT * FROM p") && ejecuta(db, "DROP TABLE p") &&
         ejecuta(db, QStringLiteral(
                         "INSERT INTO PtosAguaCoord SELECT Codigo + %1, X + %2, Y - %2 FROM PtosAguaCoord "
                         "WHERE Codigo < 100000")
                         .arg(k * 100000)
                         .arg(d));
  }
  ok = ok && ejecuta(db, "COMMIT");
  sqlite3_close(db);
  if (!ok) return false;
  Globales::Reinicia();
  Globales::RutaDatos = datos;
  Globales::CodigoProvincia = "41";
  Globales::SeparadorDecimal = ",";
  Globales::SeparadorMiles = ".";
  Globales::ConexionBD = ado::Connection::open(base);
  Globales::ConexionAuxiliar = ado::Connection::open(kCarpeta + "/Auxiliar.mdb");
  return true;
}

struct Ventana {
  ConsultaInfraestructura w;
  Ventana() {
    w.resize(1200, 700);
    w.show();
    QApplication::processEvents();
  }
  LienzoMapa* lienzo() { return w.Ventana(); }
  void eligePuntos() {
    w.findChild<QRadioButton*>("optPuntos")->click();
    QApplication::processEvents();
  }
  void pulsaFila(int fila) {
    QTableView* vista = w.grdDatos()->vista();
    const QModelIndex i = vista->model()->index(fila - 1, 2);
    vista->scrollTo(i);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, vista->visualRect(i).center());
    QApplication::processEvents();
  }
};

// The boxes alone: the same points, as pixels of the same view, on an image of the canvas's size.
void BM_Base_DibujaPuntos(benchmark::State& state) {
  Ventana v;
  v.eligePuntos();
  TablaVXA3* g = v.w.grdDatos();
  claseVistas* vista = v.lienzo()->vistaPantalla();
  if (!vista) {
    state.SkipWithError("no map");
    return;
  }
  std::vector<QPointF> puntos;
  for (int f = 1; f < g->filas(); ++f)
    if (!g->Valor(f, 0).isNull()) puntos.emplace_back(g->Valor(f, 0).toDouble(), g->Valor(f, 1).toDouble());
  QImage imagen(v.lienzo()->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    imagen.fill(Qt::black);
    QPainter p(&imagen);
    p.setPen(QColor(0, 0, 255));
    p.setBrush(QColor(0, 0, 255));
    for (const QPointF& q : puntos) {
      const double x = std::lround(vista->Vista->TrfXMapa(q.x())),
                   y = std::lround(vista->Vista->TrfYMapa(q.y()));
      p.drawRect(QRectF(x, y, 4, 4));
    }
    benchmark::DoNotOptimize(imagen.bits());
  }
  state.counters["puntos"] = static_cast<double>(puntos.size());
}

// The user's road: the kind chosen (table, counters, fields) and the canvas redrawn.
void BM_Infraestructura_EligeClase(benchmark::State& state) {
  Ventana v;
  for (auto _ : state) {
    v.eligePuntos();
    benchmark::DoNotOptimize(v.lienzo()->imagen().bits());
  }
  state.counters["filas"] = v.w.grdDatos()->NumRegistros();
}

// A row picked after "&Todos": the map centred on it, every box, the red box and the name.
void BM_Infraestructura_CentraFila(benchmark::State& state) {
  Ventana v;
  v.eligePuntos();
  v.w.findChild<QToolButton*>("cmdTodos")->click();
  QApplication::processEvents();
  int fila = 1;
  const int filas = v.w.grdDatos()->NumRegistros();
  for (auto _ : state) {
    v.pulsaFila(fila);
    benchmark::DoNotOptimize(v.lienzo()->imagen().bits());
    fila = fila % 40 + 1;
  }
  state.counters["filas"] = filas;
}

BENCHMARK(BM_Base_DibujaPuntos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Infraestructura_EligeClase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Infraestructura_CentraFila)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  MensajesALaConsola();
  if (!preparaMuestra()) {
    std::fprintf(stderr, "No se pudo preparar la provincia de muestra\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
