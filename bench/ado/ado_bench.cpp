// Reading Access files: our reader (in-process core, and the whole open through the child
// process) beside mdb-export on the same tables, in rows per second; and what copying every
// table at open costs against copying only the table in use.
//
//   build/bench/bench_ado --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/ado/ado.h"
#include "platform/ado/reader/mdb_copy.h"

namespace {

const char* const kFiles[] = {"testV2000.mdb", "nwind.mdb"};

QString filePath(int index) { return QStringLiteral(VXA_TESTDATA_DIR "/access/") + kFiles[index]; }

QByteArray fileBytes(int index) {
  QFile f(filePath(index));
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

QStringList tablesOf(int index) { return ado::Connection::open(filePath(index))->tableNames(); }

void rowsPerSecond(benchmark::State& state, long rowsPerIteration) {
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rowsPerIteration),
                                                benchmark::Counter::kIsIterationInvariantRate);
  state.counters["rows"] = static_cast<double>(rowsPerIteration);
}

long copyInProcess(const QByteArray& bytes, const std::vector<std::string>* only = nullptr) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  mdbcopy::registerPlaceholderCollation(db);
  const long rows = mdbcopy::copyBuffer(bytes.constData(), static_cast<size_t>(bytes.size()), db, only).rows;
  sqlite3_close(db);
  return rows;
}

// Baseline: mdb-export of every table, its output thrown away.
void BM_MdbExport(benchmark::State& state) {
  const int file = static_cast<int>(state.range(0));
  const QStringList tables = tablesOf(file);
  const long rows = copyInProcess(fileBytes(file));
  for (auto _ : state) {
    for (const QString& t : tables) {
      QProcess p;
      p.setStandardOutputFile(QProcess::nullDevice());
      p.start(QStringLiteral("mdb-export"), {filePath(file), t});
      p.waitForFinished(-1);
    }
  }
  state.SetLabel(kFiles[file]);
  rowsPerSecond(state, rows);
}

// Our reader in this process: every table copied into SQLite.
void BM_ReaderInProcess(benchmark::State& state) {
  const int file = static_cast<int>(state.range(0));
  const QByteArray bytes = fileBytes(file);
  long rows = 0;
  for (auto _ : state) rows = copyInProcess(bytes);
  state.SetLabel(kFiles[file]);
  rowsPerSecond(state, rows);
}

// What the viewer pays: Connection::open through the child process, every table copied.
void BM_ConnectionOpen(benchmark::State& state) {
  const int file = static_cast<int>(state.range(0));
  const long rows = copyInProcess(fileBytes(file));
  for (auto _ : state) benchmark::DoNotOptimize(ado::Connection::open(filePath(file)));
  state.SetLabel(kFiles[file]);
  rowsPerSecond(state, rows);
}

// On first use instead: the catalog read and one table copied (nwind's largest, Order Details).
void BM_ReaderOneTable(benchmark::State& state) {
  const QByteArray bytes = fileBytes(1);
  const std::vector<std::string> only{state.range(0) ? "Order Details" : "Shippers"};
  long rows = 0;
  for (auto _ : state) rows = copyInProcess(bytes, &only);
  state.SetLabel(only[0]);
  rowsPerSecond(state, rows);
}

// The SQLite path: a province-like file of 300 tables of 60 rows copied at open.
void BM_OpenSqliteProvince(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("41.mdb");
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (int t = 0; t < 300; ++t) {
    const std::string name = "T" + std::to_string(100 + t);
    sqlite3_exec(
        db,
        ("CREATE TABLE " + name +
         " (Orden LONG, Especie TEXT(50), Superficie DOUBLE, Porcentaje SINGLE, Nota MEMO);"
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) INSERT INTO " +
         name + " SELECT i, 'Especie ' || i, i * 12.5, i / 3.0, NULL FROM n;")
            .c_str(),
        nullptr, nullptr, nullptr);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  for (auto _ : state) benchmark::DoNotOptimize(ado::Connection::open(path));
  rowsPerSecond(state, 300 * 60);
}

// Bare baseline for the one above: a plain read-only open of the same kind of file.
void BM_ReadFileBytes(benchmark::State& state) {
  const int file = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(fileBytes(file));
  state.SetLabel(kFiles[file]);
}

BENCHMARK(BM_MdbExport)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReaderInProcess)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConnectionOpen)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReaderOneTable)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenSqliteProvince)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadFileBytes)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The benchmark runs from its own folder; the reader is the one built beside the viewer.
  ado::Connection::setReaderProgram(QStringLiteral(VXA_PROGRAM_DIR "/vxa-mdb-reader"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
