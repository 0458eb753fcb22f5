// Generator of the sample province "41" (Sevilla): writes the program folder's files and the data
// tree below it. Usage: vxa_muestra --destino <program folder> [--escala N] [--chmcmd <path>]
// [--sin-variantes]. The same arguments always give the same bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "sample/arbol.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("TZ", "UTC");
  // Fixed hash order: the PDF writer emits its fonts in the order of a hash table.
  qputenv("QT_HASH_SEED", "0");
  // Nor on the builder's settings: C numbers and texts, no scale factor or font resolution of theirs.
  qputenv("LC_ALL", "C.UTF-8");
  for (const char* ajuste : {"LANGUAGE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
    qunsetenv(ajuste);
  // Qt wants a private runtime folder; builds often run without one.
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const QByteArray carpeta = QDir::tempPath().toUtf8() + "/vxa-muestra-" + QByteArray::number(getuid());
    mkdir(carpeta.constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", carpeta);
  }
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Genera la provincia de muestra 41 (Sevilla)"));
  parser.addHelpOption();
  QCommandLineOption destino(QStringLiteral("destino"), QStringLiteral("Carpeta del programa."),
                             QStringLiteral("carpeta"));
  QCommandLineOption escala(QStringLiteral("escala"), QStringLiteral("Multiplica recintos y parcelas."),
                            QStringLiteral("n"), QStringLiteral("1"));
  QCommandLineOption chmcmd(QStringLiteral("chmcmd"), QStringLiteral("Compilador de la ayuda."),
                            QStringLiteral("ruta"), QStringLiteral("chmcmd"));
  QCommandLineOption sinVariantes(QStringLiteral("sin-variantes"),
                                  QStringLiteral("No escribe los árboles con huecos."));
  parser.addOptions({destino, escala, chmcmd, sinVariantes});
  parser.process(app);
  if (!parser.isSet(destino)) {
    std::fprintf(stderr, "Falta --destino\n");
    return 2;
  }
  bool ok = false;
  muestra::OpcionesArbol o;
  o.destino = parser.value(destino);
  o.escala = parser.value(escala).toInt(&ok);
  if (!ok || o.escala < 1 || o.escala > 100) {
    std::fprintf(stderr, "--escala debe ser un número entero de 1 a 100\n");
    return 2;
  }
  o.chmcmd = parser.value(chmcmd);
  o.variantes = !parser.isSet(sinVariantes);
  try {
    std::printf("%s\n", qPrintable(muestra::generaArbol(o)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Error al generar la provincia de muestra: %s\n", e.what());
    return 1;
  }
  return 0;
}
