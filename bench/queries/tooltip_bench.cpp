// The forest map's hover look-up (the polygon's row of "Poligon", as the tooltip asks it at every
// mouse move) on the in-memory copy, beside the bare look-up in plain SQLite on the file; at
// scale 1 (the program folder's sample) and scale 16 (bench/muestra16, target vxa_muestra16).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFileInfo>
#include <QVariantList>
#include <cstdio>

#include "platform/ado/ado.h"

namespace {

const char* const kConsulta = "select POLYGON from Poligon where POLYGON = ?";

QString Base(int escala) {
  return escala == 1 ? QStringLiteral(VXA_PROGRAM_DIR "/41/41.mdb")
                     : QStringLiteral(VXA_MUESTRA16 "/41/41.mdb");
}

// The last polygon of the table: a scan reads every row to reach it.
double UltimoPoligono(const ado::ConnectionPtr& c) {
  ado::Recordset rs;
  rs.open(QStringLiteral("select max(POLYGON) from Poligon"), c);
  return rs.value(0).toDouble();
}

void Copia(benchmark::State& state, bool indice) {
  const int escala = static_cast<int>(state.range(0));
  if (!QFileInfo::exists(Base(escala))) {
    state.SkipWithError("falta la provincia de muestra de esa escala");
    return;
  }
  const ado::ConnectionPtr c = ado::Connection::open(Base(escala));
  const double poligono = UltimoPoligono(c);
  for (auto _ : state) {
    if (indice) c->indexColumn(QStringLiteral("Poligon"), QStringLiteral("POLYGON"));
    ado::Recordset rs;
    rs.open(QString::fromLatin1(kConsulta), c, {poligono});
    benchmark::DoNotOptimize(rs.value(0));
  }
}

// The first hover after the province is opened: "Poligon" is copied (on first use) and indexed.
void BM_PrimeraConsulta(benchmark::State& state) {
  const int escala = static_cast<int>(state.range(0));
  if (!QFileInfo::exists(Base(escala))) {
    state.SkipWithError("falta la provincia de muestra de esa escala");
    return;
  }
  for (auto _ : state) {
    const ado::ConnectionPtr c = ado::Connection::open(Base(escala));
    c->indexColumn(QStringLiteral("Poligon"), QStringLiteral("POLYGON"));
    ado::Recordset rs;
    rs.open(QString::fromLatin1(kConsulta), c, {1.0});
    benchmark::DoNotOptimize(rs.recordCount());
  }
}

void BM_Copia_ConIndice(benchmark::State& state) { Copia(state, true); }
void BM_Copia_SinIndice(benchmark::State& state) { Copia(state, false); }

void BM_Base_SQLiteArchivo(benchmark::State& state) {
  const int escala = static_cast<int>(state.range(0));
  if (!QFileInfo::exists(Base(escala))) {
    state.SkipWithError("falta la provincia de muestra de esa escala");
    return;
  }
  sqlite3* db = nullptr;
  sqlite3_open_v2(Base(escala).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* max = nullptr;
  sqlite3_prepare_v2(db, "select max(POLYGON) from Poligon", -1, &max, nullptr);
  sqlite3_step(max);
  const double poligono = sqlite3_column_double(max, 0);
  sqlite3_finalize(max);
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kConsulta, -1, &st, nullptr);
    sqlite3_bind_double(st, 1, poligono);
    if (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_double(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
}

BENCHMARK(BM_Base_SQLiteArchivo)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Copia_ConIndice)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Copia_SinIndice)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrimeraConsulta)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
