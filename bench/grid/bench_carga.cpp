// CargaTabla of a 5,000-row, 30-column result table beside the bare SQLite query of the same rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>

#include "core/CargaTabla.h"
#include "core/Globales.h"
#include "platform/grid/TablaVXA3.h"

namespace {

constexpr int kFilas = 5000;
constexpr int kColumnas = 30;
// Path of the sample database; main sets it before the benchmarks run, and each of them opens it.
QString gRuta;

// Runs one or more statements. A failure prints SQLite's message and ends the process with code 1,
// so nothing is measured on a half-built database.
void ejecuta(sqlite3* db, const QString& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
    fprintf(stderr, "%s\n", error);
    std::exit(1);
  }
}

QString creaBase(const QString& dir) {
  const QString ruta = dir + "/41.mdb";
  sqlite3* db = nullptr;
  sqlite3_open(ruta.toUtf8().constData(), &db);
  // Orden, Concepto and V1 to V29 make 31 columns in the table, one more than the grid's 30,
  // because Orden is not described in NombresCampos.
  QString campos = "Orden LONG, Concepto TEXT(100)";
  for (int c = 1; c < kColumnas; ++c) campos += QString(", V%1 DOUBLE").arg(c);
  ejecuta(db,
          "CREATE TABLE NombresTablas (CodTabla TEXT(20), Titulo TEXT(255), ColorTitulo LONG, ColorCabecera LONG,"
          " ConMarco BIT);"
          "CREATE TABLE NombresCampos (CodTabla TEXT(20), NumCabecera SHORT, NomCampo TEXT(64), Ancho SINGLE,"
          " TituloCabecera TEXT(255), Alineacion SHORT, Formato TEXT(32), AExcel BIT);"
          "INSERT INTO NombresTablas VALUES ('T999', '999. TABLA DE PRUEBA.', NULL, NULL, 1);"
          "CREATE TABLE T999 (" +
              campos + ");");
  ejecuta(db, "INSERT INTO NombresCampos VALUES ('T999', 1, 'Concepto', 2400, 'Concepto', 0, NULL, 1);");
  // Concepto has header number 1, so V1 takes 2 and V29 takes 30.
  for (int c = 1; c < kColumnas; ++c)
    ejecuta(db, QString("INSERT INTO NombresCampos VALUES ('T999', %1, 'V%2', NULL, 'Valor %2', 7, '#,##0.00', 1);")
                    .arg(c + 1)
                    .arg(c));
  // A single transaction spares a commit for each of the 5,000 rows.
  ejecuta(db, "BEGIN");
  for (int f = 0; f < kFilas; ++f) {
    QString fila = QString("INSERT INTO T999 VALUES (%1, 'Concepto %1'").arg(f + 1);
    // Row f = 1 gets 101.75 in V1. A plain %1 writes the decimal point whatever the locale, as SQL
    // needs.
    for (int c = 1; c < kColumnas; ++c) fila += QString(", %1").arg(f * 1.25 + c * 100.5, 0, 'f', 2);
    ejecuta(db, fila + ");");
  }
  ejecuta(db, "COMMIT");
  sqlite3_close(db);
  return ruta;
}

// The baseline: the same data query, every value read once.
void BM_ConsultaSQLite(benchmark::State& state) {
  // Opened outside the loop: each iteration pays for preparing, reading and finalizing the query,
  // not for opening the file.
  sqlite3* db = nullptr;
  sqlite3_open_v2(gRuta.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select * from [T999]  Order by Orden ASC", -1, &st, nullptr);
    int64_t n = 0;
    double suma = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      // One column more than the grid shows, since select * brings Orden as well.
      for (int c = 0; c < kColumnas + 1; ++c) {
        if (sqlite3_column_type(st, c) == SQLITE_TEXT)
          n += sqlite3_column_bytes(st, c);
        else
          suma += sqlite3_column_double(st, c);
      }
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(suma);
  }
  sqlite3_close(db);
}

// The connection, window and grid are made once, and each iteration loads the same table into the
// same grid again. The loop itself neither repaints nor processes events; the next benchmark adds
// both.
void BM_CargaTabla(benchmark::State& state) {
  Globales::ConexionBD = ado::Connection::open(gRuta);
  QWidget ventana;
  ventana.resize(1600, 900);
  auto* rejilla = new TablaVXA3(&ventana);
  ventana.show();
  for (auto _ : state) {
    if (CargaTabla(rejilla, "T999") != 0) state.SkipWithError("no se cargó");
    rejilla->setAjusteTabla(22);
  }
  // Lets go of the global connection while main's application and temporary folder still exist.
  Globales::ConexionBD.reset();
}

// The load and the first paint of what the user sees.
void BM_CargaTablaYMuestra(benchmark::State& state) {
  Globales::ConexionBD = ado::Connection::open(gRuta);
  QWidget ventana;
  ventana.resize(1600, 900);
  auto* rejilla = new TablaVXA3(&ventana);
  ventana.show();
  for (auto _ : state) {
    if (CargaTabla(rejilla, "T999") != 0) state.SkipWithError("no se cargó");
    rejilla->setAjusteTabla(22);
    // Qt ignores repaint on a hidden widget, so the grid is made visible first.
    rejilla->setVisible(true);
    rejilla->repaint();
    // Delivers the events left in the queue, so that their cost falls in the iteration that caused
    // them.
    QApplication::processEvents();
  }
  Globales::ConexionBD.reset();
}

BENCHMARK(BM_ConsultaSQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargaTabla)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargaTablaYMuestra)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration to print the ratios at the end.
class Informe : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Keyed by the full benchmark name, which main looks up; a later run with the same name
    // replaces the earlier time. All three benchmarks use milliseconds, so the times can be
    // divided directly.
    for (const Run& r : runs) tiempos[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> tiempos;
};

}  // namespace

int main(int argc, char** argv) {
  // Keeps a platform chosen from outside and falls back to offscreen; QApplication reads it when
  // built.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  gRuta = creaBase(dir.path());
  benchmark::Initialize(&argc, argv);
  Informe informe;
  benchmark::RunSpecifiedBenchmarks(&informe);
  // A name without a run, as when a filter leaves the baseline out, gives 0 here, and then no
  // ratio is printed. Times of 30 and 10 ms would print 3.00.
  const double base = informe.tiempos["BM_ConsultaSQLite"];
  if (base > 0) {
    for (const char* n : {"BM_CargaTabla", "BM_CargaTablaYMuestra"})
      if (informe.tiempos.count(n))
        printf("ratio %s / BM_ConsultaSQLite = %.2f (objetivo: 3 como mucho)\n", n, informe.tiempos[n] / base);
  }
  benchmark::Shutdown();
  return 0;
}
