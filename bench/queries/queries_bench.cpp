// The plot selection on the sample province at --escala 8 (about 16,000 plot records): a query for
// a common species answers, fills the grid and marks the map, beside the bare SQL query of the same
// rows on SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QToolButton>
#include <cstdio>

#include "bench/queries/muestra8.h"
#include "core/Globales.h"
#include "platform/controls/combo_box.h"
#include "platform/flexgrid/FlexGrid.h"
#include "queries_maps/ConsultaParcelas.h"

namespace {

const QString kPrograma = CarpetaMuestra8();
const char* kEspecie = "Quercus ilex";

// The query of the window in plain SQLite, every value of every row read.
void BM_Base_ConsultaSQLite(benchmark::State& state) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(qPrintable(kPrograma + "/41/41.mdb"), &db, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    state.SkipWithError("no sample province");
    return;
  }
  const QByteArray sql =
      (ConsultaParcelas::ConsultaBase() +
       " WHERE (especieparcela.especie=(SELECT Especie FROM DescEspecie WHERE NOMBREVXA3=?))"
       " ORDER BY Parcela.Estadillo, Parcela.Cla, Parcela.Subclase")
          .toUtf8();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
  long filas = 0;
  for (auto _ : state) {
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, kEspecie, -1, SQLITE_STATIC);
    filas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < 8; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
      ++filas;
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  state.counters["filas"] = filas;
}

// The user's road: the species chosen, "&Ver datos": query, grid, counters and the map with a
// mark per row.
void BM_Parcelas_VerDatos(benchmark::State& state) {
  Globales::ConexionBD = ado::Connection::open(kPrograma + "/41/41.mdb");
  Globales::ConexionAuxiliar = ado::Connection::open(kPrograma + "/Auxiliar.mdb");
  Globales::RutaDatos = kPrograma + "/41";
  Globales::CodigoProvincia = "41";
  {
    ConsultaParcelas w;
    w.show();
    QApplication::processEvents();
    auto* especies = w.findChild<ComboBox*>("cboEspecies");
    const int i = especies->findText(kEspecie);
    if (i < 0) {
      state.SkipWithError("species not listed");
      return;
    }
    especies->setCurrentIndex(i);
    emit especies->activated(i);
    auto* boton = w.findChild<QToolButton*>("cmdVerDatos");
    for (auto _ : state) {
      boton->click();
      QApplication::processEvents();
    }
    state.counters["filas"] = w.findChild<FlexGrid*>("grdDatos")->Rows() - 1;
  }
  Globales::Reinicia();
}

BENCHMARK(BM_Base_ConsultaSQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parcelas_VerDatos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!GeneraMuestra8()) std::fprintf(stderr, "No se pudo generar la provincia de muestra\n");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
