// Process start -> entry screen shown, beside a bare Qt Widgets window: both are started as child
// processes; the time is until each exits, right after its first window is shown, and the memory
// is each one's peak resident set. The viewer runs on the sample province (scale 1) and on the
// scale-16 tree when bench/muestra16 has been generated (target vxa_muestra16).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <map>

namespace {

struct Medida {
  double segundos = 0;
  double kb = 0;
};
std::map<std::string, Medida> medidas;

bool Arranca(const QString& programa, const QStringList& args, double* kb) {
  QProcess p;
  p.start(programa, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return false;
  *kb = QString::fromLatin1(p.readAllStandardOutput()).trimmed().section(' ', 0, 0).toDouble();
  return true;
}

void Mide(benchmark::State& state, const std::string& nombre, const QString& programa,
          const QStringList& args) {
  double kb = 0;
  double total = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    if (!Arranca(programa, args, &kb)) {
      state.SkipWithError("el proceso no llegó a su primera ventana");
      return;
    }
    total += t.nsecsElapsed() / 1e9;
  }
  state.counters["pico_kB"] = kb;
  medidas[nombre] = {total / state.iterations(), kb};
}

void BM_VentanaDesnuda(benchmark::State& state) { Mide(state, "desnuda", VXA_VENTANA_DESNUDA, {}); }
void BM_EntradaEscala1(benchmark::State& state) {
  Mide(state, "escala1", VXA_PROGRAMA_ENTRADA, {VXA_PROGRAM_DIR});
}
void BM_EntradaEscala16(benchmark::State& state) {
  if (!QFileInfo::exists(QStringLiteral(VXA_MUESTRA16 "/41/41.mdb"))) {
    state.SkipWithError("falta bench/muestra16: cmake --build build --target vxa_muestra16");
    return;
  }
  Mide(state, "escala16", VXA_PROGRAMA_ENTRADA, {VXA_MUESTRA16});
}

BENCHMARK(BM_VentanaDesnuda)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_EntradaEscala1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_EntradaEscala16)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const auto base = medidas.find("desnuda");
  if (base == medidas.end() || base->second.segundos <= 0) return 0;
  for (const char* escala : {"escala1", "escala16"}) {
    const auto m = medidas.find(escala);
    if (m == medidas.end()) continue;
    std::printf("%s: tiempo %.2fx, memoria %.2fx de la ventana desnuda (objetivo 1.5x)\n", escala,
                m->second.segundos / base->second.segundos, m->second.kb / base->second.kb);
  }
  return 0;
}
