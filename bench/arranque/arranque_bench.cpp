// Process start -> entry screen shown, beside a bare Qt Widgets window: both are started as child
// processes, one after the other in each iteration; the time is until each exits, right after its
// first window is shown, and the memory is each one's peak resident set (medians of the runs). The viewer
// runs on the sample province (scale 1) and on the scale-16 tree when bench/muestra16 has been generated
// (target vxa_muestra16).

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

struct Medida {
  double segundos = 0;  // medians of the runs
  double kb = 0;
  double segundosDesnuda = 0;
  double kbDesnuda = 0;
  double segundosTexto = 0;  // the bare window with one line of text
  double kbTexto = 0;
};
std::map<std::string, Medida> medidas;

bool Arranca(const QString& programa, const QStringList& args, double* segundos, double* kb) {
  QElapsedTimer t;
  t.start();
  QProcess p;
  p.start(programa, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return false;
  *segundos = t.nsecsElapsed() / 1e9;
  *kb = QString::fromLatin1(p.readAllStandardOutput()).trimmed().section(' ', 0, 0).toDouble();
  return true;
}

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Each iteration starts the bare window and then the viewer, so that both see the same load of
// the machine; the medians stand for each.
void Mide(benchmark::State& state, const std::string& nombre, const QStringList& args) {
  std::vector<double> t, kb, tDesnuda, kbDesnuda, tTexto, kbTexto;
  for (auto _ : state) {
    double s = 0, k = 0;
    if (!Arranca(VXA_VENTANA_DESNUDA, {}, &s, &k)) {
      state.SkipWithError("la ventana desnuda no llegó a mostrarse");
      return;
    }
    tDesnuda.push_back(s);
    kbDesnuda.push_back(k);
    if (!Arranca(VXA_VENTANA_DESNUDA, {QStringLiteral("--texto")}, &s, &k)) {
      state.SkipWithError("la ventana desnuda con texto no llegó a mostrarse");
      return;
    }
    tTexto.push_back(s);
    kbTexto.push_back(k);
    if (!Arranca(VXA_PROGRAMA_ENTRADA, args, &s, &k)) {
      state.SkipWithError("el proceso no llegó a su primera ventana");
      return;
    }
    t.push_back(s);
    kb.push_back(k);
  }
  Medida m;
  m.segundos = Mediana(t);
  m.kb = Mediana(kb);
  m.segundosDesnuda = Mediana(tDesnuda);
  m.kbDesnuda = Mediana(kbDesnuda);
  m.segundosTexto = Mediana(tTexto);
  m.kbTexto = Mediana(kbTexto);
  state.counters["programa_ms"] = m.segundos * 1000;
  state.counters["desnuda_ms"] = m.segundosDesnuda * 1000;
  state.counters["pico_kB"] = m.kb;
  state.counters["desnuda_pico_kB"] = m.kbDesnuda;
  state.counters["texto_ms"] = m.segundosTexto * 1000;
  medidas[nombre] = m;
}

void BM_EntradaEscala1(benchmark::State& state) { Mide(state, "escala1", {VXA_PROGRAM_DIR}); }
void BM_EntradaEscala16(benchmark::State& state) {
  if (!QFileInfo::exists(QStringLiteral(VXA_MUESTRA16 "/41/41.mdb"))) {
    state.SkipWithError("falta bench/muestra16: cmake --build build --target vxa_muestra16");
    return;
  }
  Mide(state, "escala16", {VXA_MUESTRA16});
}

BENCHMARK(BM_EntradaEscala1)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EntradaEscala16)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  for (const char* escala : {"escala1", "escala16"}) {
    const auto m = medidas.find(escala);
    if (m == medidas.end() || m->second.segundosDesnuda <= 0 || m->second.kbDesnuda <= 0) continue;
    const Medida& x = m->second;
    std::printf(
        "%s: tiempo %.2fx (%.1f ms / %.1f ms), memoria %.2fx (%.1f MB / %.1f MB) de la ventana desnuda "
        "(objetivo 1.5x)\n",
        escala, x.segundos / x.segundosDesnuda, x.segundos * 1000, x.segundosDesnuda * 1000,
        x.kb / x.kbDesnuda, x.kb / 1024, x.kbDesnuda / 1024);
    if (x.segundosTexto > 0 && x.kbTexto > 0)
      std::printf(
          "%s: tiempo %.2fx (%.1f ms), memoria %.2fx (%.1f MB) de la ventana desnuda con una línea de "
          "texto\n",
          escala, x.segundos / x.segundosTexto, x.segundosTexto * 1000, x.kb / x.kbTexto, x.kbTexto / 1024);
  }
  return 0;
}
