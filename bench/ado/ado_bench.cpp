// Reading Access files: our reader (in-process core, and the whole open through the child
// process) beside mdb-export and beside libmdb in this process on the same tables, in rows per
// second; what copying every table at open costs against copying only the table in use; and
// opening the sample province (scale 1: the program folder's; scale 16: target vxa_muestra16)
// beside a bare SQLite open with its first catalog query. Prints the ratios at the end.
//
//   build/bench/bench_ado --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>
#include <mdbtools.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "platform/ado/ado.h"
#include "platform/ado/reader/mdb_copy.h"

namespace {

// The last is the small file of the fixed cost: two tables of two rows and one row.
const char* const kFiles[] = {"testV2000.mdb", "nwind.mdb", "testV1997.mdb"};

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

// Second baseline: libmdb in this process, every row of every user table fetched and bound as
// text, as mdb-export reads them but without a process per table.
void BM_LibmdbInProcess(benchmark::State& state) {
  const int file = static_cast<int>(state.range(0));
  const QByteArray name = filePath(file).toUtf8();
  long rows = 0;
  for (auto _ : state) {
    rows = 0;
    MdbHandle* mdb = mdb_open(name.constData(), MDB_NOFLAGS);
    if (!mdb || !mdb_read_catalog(mdb, MDB_TABLE)) {
      state.SkipWithError("libmdb cannot read the file");
      return;
    }
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
      auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
      if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry)) continue;
      MdbTableDef* table = mdb_read_table(entry);
      if (!table) continue;
      mdb_read_columns(table);
      mdb_rewind_table(table);
      std::vector<std::vector<char>> bound(table->num_cols, std::vector<char>(MDB_BIND_SIZE));
      std::vector<int> lengths(table->num_cols);
      for (unsigned c = 0; c < table->num_cols; ++c)
        mdb_bind_column(table, int(c) + 1, bound[c].data(), &lengths[c]);
      while (mdb_fetch_row(table)) ++rows;
      mdb_free_tabledef(table);
    }
    mdb_close(mdb);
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

// What the main window waits for on an Access file: Connection::open, one run of the child
// process that lists the catalog.
void BM_ConnectionOpen(benchmark::State& state) {
  const int file = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ado::Connection::open(filePath(file)));
  state.SetLabel(kFiles[file]);
}

// Every table read after the open: one run of the child process per table.
void BM_ConnectionOpenEveryTable(benchmark::State& state) {
  const int file = static_cast<int>(state.range(0));
  const long rows = copyInProcess(fileBytes(file));
  for (auto _ : state) {
    auto c = ado::Connection::open(filePath(file));
    for (const QString& t : c->tableNames()) {
      ado::Recordset rs;
      rs.open("SELECT COUNT(*) FROM [" + t + "]", c);
    }
  }
  state.SetLabel(kFiles[file]);
  rowsPerSecond(state, rows);
}

// One run of the child process on the smallest work it has (the catalog), started as the data
// layer starts it, from this process: the fixed cost of every open and of every table's copy.
void BM_ReaderRun(benchmark::State& state) {
  const QString reader = ado::Connection::readerProgram();
  for (auto _ : state) {
    QProcess p;
    p.start(reader, {QStringLiteral("--catalogo"), filePath(2)}, QIODevice::ReadOnly);
    p.waitForFinished(-1);
    benchmark::DoNotOptimize(p.readAllStandardOutput());
  }
}

// Bare baseline of the one above: a process that does nothing, started the same way.
void BM_Base_ProcessRun(benchmark::State& state) {
  for (auto _ : state) {
    QProcess p;
    p.start(QStringLiteral("/bin/true"), {}, QIODevice::ReadOnly);
    p.waitForFinished(-1);
  }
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

QString province(int scale) {
  return scale == 1 ? QStringLiteral(VXA_PROGRAM_DIR "/41/41.mdb")
                    : QStringLiteral(VXA_MUESTRA16 "/41/41.mdb");
}

// Bare baseline: plain SQLite opens the province read-only and lists its tables.
void BM_Base_SqliteOpenAndCatalog(benchmark::State& state) {
  const QByteArray path = province(static_cast<int>(state.range(0))).toUtf8();
  if (!QFileInfo::exists(QString::fromUtf8(path))) return state.SkipWithError("no sample at that scale");
  long tables = 0;
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st, nullptr);
    tables = 0;
    while (sqlite3_step(st) == SQLITE_ROW) ++tables;
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  state.counters["tables"] = static_cast<double>(tables);
}

// Folder accepted -> main window: what the data-location window waits for, the province's open.
void BM_OpenProvince(benchmark::State& state) {
  const QString path = province(static_cast<int>(state.range(0)));
  if (!QFileInfo::exists(path)) return state.SkipWithError("no sample at that scale");
  for (auto _ : state) {
    auto c = ado::Connection::open(path);
    state.PauseTiming();
    c.reset();
    state.ResumeTiming();
  }
}

// What opening cost when every table was copied before the main window showed.
void BM_OpenProvinceEveryTableCopied(benchmark::State& state) {
  const QString path = province(static_cast<int>(state.range(0)));
  if (!QFileInfo::exists(path)) return state.SkipWithError("no sample at that scale");
  for (auto _ : state) {
    auto c = ado::Connection::open(path);
    for (const QString& t : c->tableNames()) {
      ado::Recordset rs;
      rs.open("SELECT COUNT(*) FROM [" + t + "]", c);
    }
    state.PauseTiming();
    c.reset();
    state.ResumeTiming();
  }
}

// Bare baseline for the one above: a plain read-only open of the same kind of file.
void BM_ReadFileBytes(benchmark::State& state) {
  const int file = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(fileBytes(file));
  state.SetLabel(kFiles[file]);
}

BENCHMARK(BM_MdbExport)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LibmdbInProcess)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReaderInProcess)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConnectionOpen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConnectionOpenEveryTable)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReaderRun)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Base_ProcessRun)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReaderOneTable)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenSqliteProvince)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadFileBytes)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Base_SqliteOpenAndCatalog)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenProvince)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenProvinceEveryTableCopied)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each run's time per iteration for the ratios printed at the end.
class Report : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void ratio(const std::string& what, const std::string& base, const char* goal) {
    if (times.count(what) && times.count(base) && times[base] > 0)
      std::printf("ratio %s / %s = %.2f%s\n", what.c_str(), base.c_str(), times[what] / times[base], goal);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The benchmark runs from its own folder; the reader is the one built beside the viewer.
  ado::Connection::setReaderProgram(QStringLiteral(VXA_PROGRAM_DIR "/vxa-mdb-reader"));
  benchmark::Initialize(&argc, argv);
  Report report;
  benchmark::RunSpecifiedBenchmarks(&report);
  for (const char* scale : {"1", "16"}) {
    const std::string s = std::string("/") + scale + "/real_time";
    report.ratio("BM_OpenProvince" + s, "BM_Base_SqliteOpenAndCatalog" + s, " (goal: 1.5 at most)");
    report.ratio("BM_OpenProvinceEveryTableCopied" + s, "BM_Base_SqliteOpenAndCatalog" + s, " (before)");
  }
  for (const char* file : {"0", "1", "2"}) {
    const std::string s = std::string("/") + file + "/real_time";
    report.ratio("BM_ConnectionOpenEveryTable" + s, "BM_MdbExport" + s, "");
    report.ratio("BM_ConnectionOpenEveryTable" + s, "BM_LibmdbInProcess" + s, "");
    report.ratio("BM_ConnectionOpen" + s, "BM_ConnectionOpenEveryTable" + s,
                 " (main window before the copy)");
  }
  report.ratio("BM_ReaderRun/real_time", "BM_Base_ProcessRun/real_time", "");
  benchmark::Shutdown();
  return 0;
}
