// Export of a 5,000-row, 30-column result table to a workbook, beside libxlsxwriter writing the
// same cells bare (numbers with their mask, texts, one title).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "bench/export/heap_counter.h"
#include "core/Excel2.h"
#include "core/Globales.h"
#include "platform/ado/ado.h"
#include "platform/grid/TablaVXA3.h"

namespace {

// Rows and grid columns of the sample; the baseline and the cell count use the same two numbers,
// so both sides keep writing the same amount.
constexpr int kFilas = 5000;
constexpr int kColumnas = 30;

struct Datos {
  QTemporaryDir dir;
  std::unique_ptr<TablaVXA3> tabla;
};

// Builds the database and the loaded grid on the first call and hands the same object to each
// benchmark afterwards. The benchmarks call it before their timed loop, so the building stays out
// of the times. The grid is a widget, so the first call needs main's QApplication to exist.
Datos& datos() {
  static Datos* d = [] {
    auto* d = new Datos;
    const QString ruta = d->dir.filePath("41.mdb");
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(ruta).constData(), &db);
    QByteArray sql =
        "CREATE TABLE NombresTablas (CodTabla TEXT(20), Titulo TEXT(255), ColorTitulo LONG, ColorCabecera "
        "LONG, "
        "ConMarco BIT);"
        "CREATE TABLE NombresCampos (CodTabla TEXT(20), NumCabecera SHORT, NomCampo TEXT(64), Ancho SINGLE, "
        "TituloCabecera TEXT(255), Alineacion SHORT, Formato TEXT(32), AExcel BIT);"
        "INSERT INTO NombresTablas VALUES ('T105', '105. SUPERFICIE POR USO Y ALTITUD.', 128, 0, 1);"
        "INSERT INTO NombresCampos VALUES ('T105', 1, 'Uso', NULL, 'Uso', 1, NULL, 1);";
    // The data table gets Orden, Uso and C2 to C30, 31 columns in all. Orden has no row in
    // NombresCampos: it serves to sort, and the 30 described fields are the grid's columns.
    QByteArray crea = "CREATE TABLE T105 (Orden LONG, Uso TEXT(50)";
    for (int c = 2; c <= kColumnas; ++c) {
      // Each %1 in the text is replaced by the same c, so field C5 gets header number 5 and title
      // Altitud 5. The loop also adds the column itself, which keeps description and table in
      // step.
      sql +=
          QString(
              "INSERT INTO NombresCampos VALUES ('T105', %1, 'C%1', NULL, 'Altitud %1', 7, '#,##0.00', 1);")
              .arg(c)
              .toUtf8();
      crea += QString(", C%1 DOUBLE").arg(c).toUtf8();
    }
    sql += crea + ");";
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    // One transaction for the 5,000 inserts; otherwise SQLite would commit each row by itself.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    QByteArray ins = "INSERT INTO T105 VALUES (?, ?";
    for (int c = 2; c <= kColumnas; ++c) ins += ", ?";
    ins += ")";
    sqlite3_prepare_v2(db, ins.constData(), -1, &st, nullptr);
    for (int r = 0; r < kFilas; ++r) {
      sqlite3_bind_int(st, 1, r);
      // Only 37 different texts, numbered 0 to 36, repeat down the column.
      const QByteArray uso = QString("Uso del suelo %1").arg(r % 37).toUtf8();
      sqlite3_bind_text(st, 2, uso.constData(), -1, SQLITE_TRANSIENT);
      // Parameters 1 and 2 are Orden and Uso, so column C2 goes to parameter 3 and C30 to 31.
      // Dividing by 4 leaves quarters, which two decimals show exactly: row 0 of C2 is 14 / 4 =
      // 3.5.
      for (int c = 2; c <= kColumnas; ++c) sqlite3_bind_double(st, c + 1, (r * 31 + c * 7) % 100000 / 4.0);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    Globales::ConexionBD = ado::Connection::open(ruta);
    ado::Recordset rt, rc, rd;
    rt.open("SELECT * FROM NombresTablas", Globales::ConexionBD);
    rc.open("SELECT * FROM NombresCampos ORDER BY NumCabecera", Globales::ConexionBD);
    rd.open("SELECT * FROM T105 ORDER BY Orden", Globales::ConexionBD);
    d->tabla = std::make_unique<TablaVXA3>();
    // The grid receives pointers to recordsets local to this lambda, so CargaDatos has to run
    // before it returns.
    d->tabla->setRsTabla(&rt);
    d->tabla->setRsCampos(&rc);
    d->tabla->setRsDatos(&rd);
    d->tabla->CargaDatos("T105");
    return d;
  }();
  return *d;
}

// Peak heap of one more run of `f`, with the allocation counter on (the timed runs go without).
template <typename F>
double picoMB(F f) {
  heap::setEnabled(true);
  // The count is relative, so only the growth over this starting point means something: 2 MB
  // before and a mark of 7 MB give 5 MB.
  const long long antes = heap::current();
  // Brings the mark down to the present count, so that a higher peak from an earlier run is not
  // reported again.
  heap::resetPeak();
  f();
  const long long pico = heap::peak() - antes;
  heap::setEnabled(false);
  return double(pico) / (1024.0 * 1024.0);
}

void informa(benchmark::State& state, double pico) {
  state.counters["peak_heap_MB"] = pico;
  // The heading row counts too: 5,001 rows by 30 columns are 150,030 cells. The title is left out.
  state.counters["cells"] = double(kFilas + 1) * kColumnas;
}

// What the export does for the user: grid texts in, a finished workbook out.
void BM_ExportaExcel(benchmark::State& state) {
  Datos& d = datos();
  // The grid is not among the arguments of ExportaExcel; this global has to point to it before the
  // first call.
  Globales::TablaExportar = d.tabla.get();
  const QString archivo = d.dir.filePath("exporta.xlsx");
  auto exporta = [&] {
    // Each run starts without the previous workbook; the removal falls inside the time.
    QFile::remove(archivo);
    return ExportaExcel(archivo, QString("Resultado"), true, false, false, nullptr);
  };
  for (auto _ : state) {
    if (exporta() != 0) state.SkipWithError("la exportación falló");
  }
  informa(state, picoMB(exporta));
}

// Baseline: the same cells written straight through libxlsxwriter, values known beforehand.
void BM_LibxlsxwriterBare(benchmark::State& state) {
  Datos& d = datos();
  const QByteArray archivo = QFile::encodeName(d.dir.filePath("bare.xlsx"));
  // Values read from the grid outside the timing: the baseline only writes.
  std::vector<QByteArray> usos;
  std::vector<double> numeros;
  // Grid row 0 holds the headings, so data starts at row 1, whose Orden is 0. The numbers are
  // computed again with the formula of datos() using r - 1, not parsed from the grid's masked
  // texts.
  for (int r = 1; r <= kFilas; ++r) {
    usos.push_back(d.tabla->TextMatrix(r, 0).toUtf8());
    for (int c = 2; c <= kColumnas; ++c) numeros.push_back((((r - 1) * 31 + c * 7) % 100000) / 4.0);
  }
  auto escribe = [&] {
    lxw_workbook* wb = workbook_new(archivo.constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Resultado");
    lxw_format* texto = workbook_add_format(wb);
    format_set_num_format(texto, "@");
    lxw_format* numero = workbook_add_format(wb);
    format_set_num_format(numero, "#,##0.00");
    worksheet_write_string(ws, 0, 0, "105. SUPERFICIE POR USO Y ALTITUD.", nullptr);
    for (int c = 0; c < kColumnas; ++c)
      worksheet_write_string(ws, 2, lxw_col_t(c), c == 0 ? "Uso" : "Altitud", texto);
    // Runs through numeros in the order it was filled, row by row with 29 numbers each; changing
    // either loop's order would put values in the wrong cells.
    size_t k = 0;
    for (int r = 0; r < kFilas; ++r) {
      worksheet_write_string(ws, lxw_row_t(r + 3), 0, usos[size_t(r)].constData(), texto);
      for (int c = 1; c < kColumnas; ++c)
        worksheet_write_number(ws, lxw_row_t(r + 3), lxw_col_t(c), numeros[k++], numero);
    }
    // Writes the file and frees the workbook with its sheets and formats, which is why each run
    // creates them all again.
    workbook_close(wb);
  };
  for (auto _ : state) escribe();
  informa(state, picoMB(escribe));
}

// The share of the export that only reads the grid's shown texts (the input every export pays).
void BM_LeeTextosRejilla(benchmark::State& state) {
  Datos& d = datos();
  for (auto _ : state) {
    // Adding up the lengths gives the loop a result to keep, so the reads cannot be optimised
    // away.
    qsizetype total = 0;
    for (int c = 0; c < kColumnas; ++c)
      for (int r = 0; r <= kFilas; ++r) total += d.tabla->TextMatrix(r, c).size();
    benchmark::DoNotOptimize(total);
  }
  // The zero means that no peak was measured here, not that reading takes no heap.
  informa(state, 0);
}

BENCHMARK(BM_LeeTextosRejilla)->Unit(benchmark::kMillisecond);
// Runs made in the 0.2 seconds of warm-up are not counted in the result.
BENCHMARK(BM_LibxlsxwriterBare)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);
BENCHMARK(BM_ExportaExcel)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2);

}  // namespace

int main(int argc, char** argv) {
  // Has to come before QApplication, which picks its platform when built. It replaces any value
  // set outside.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
