/*
 * Builds the compiled help file from a small table of topics. escribeAyuda turns the table into
 * HTML pages, a contents file, an index file and a project file in a source folder, then runs the
 * external compiler there. The result is read back, its time stamps are zeroed by
 * fijaMarcasDeTiempo, and only that changed copy goes to the destination. Failures to write,
 * compile or recognise the output end in a std::runtime_error.
 */
#include "sample/ayuda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

namespace muestra {
namespace {

// The help viewer reads the pages in the charset they declare; Spanish needs only Latin letters,
// which Windows-1252 and Latin-1 write alike.
void guarda(const QString& ruta, const QString& texto) {
  // Both a failed open and a short write throw. The folder must already exist, since QFile does
  // not create it.
  QFile f(ruta);
  const QByteArray datos = texto.toLatin1();
  if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size())
    throw std::runtime_error("No se puede escribir " + ruta.toStdString());
}

// The strings are UTF-8 literals, so titles, texts and keywords must go through QString::fromUtf8
// to keep their accents.
struct Tema {
  const char* fichero;
  const char* titulo;
  const char* texto;
  const char* claves;  // index keywords separated by '|'
};

// The order here is the order of the contents and of the index entries. A new row is enough to add
// a topic, but inicio.htm must stay: each page links to it and the project opens on it.
const Tema kTemas[] = {
    {"inicio.htm", "Visor de resultados del VXA3",
     "Este programa presenta los resultados publicados del tercer inventario de la provincia de Sevilla: "
     "tablas por ámbitos, gráficos, mapas en PDF y consultas sobre el mapa.",
     "Inicio|Visor"},
    {"ubicacion.htm", "Escoger la ubicación de los datos",
     "Al entrar se elige la unidad donde está la carpeta 41 con la base de datos y los mapas. "
     "Si falta alguna carpeta, el programa indica cuál y permite elegir otra unidad.",
     "Ubicación de los datos|Unidad"},
    {"ambitos.htm", "Ámbitos del inventario",
     "Cada ámbito (fisiografía, suelo, vegetación, existencias, regeneración...) muestra sus tablas "
     "con su tabla de porcentajes. Con el botón derecho sobre una tabla se exporta a la hoja de cálculo.",
     "Ámbitos|Tablas|Exportar"},
    {"consultas.htm", "Consultas de parcelas y recintos",
     "Las consultas seleccionan parcelas de muestreo por especie y criterios, y recintos del mapa forestal "
     "por estrato, especie, ocupación, estado y fracción de cabida cubierta; el resultado se ve en el mapa.",
     "Consultas|Parcelas|Recintos|Mapa"},
    {"comparaciones.htm", "Comparación con el inventario anterior",
     "Las comparaciones enfrentan los resultados del VXA2 y del VXA3; los indicadores paneuropeos "
     "resumen la gestión forestal sostenible.",
     "Comparaciones|Indicadores paneuropeos"},
};

// The two-argument arg fills both uses of the title in one pass, so a percent sign inside a text
// is not taken for a placeholder. Title and text go in unescaped and must already be valid HTML.
QString pagina(const Tema& t) {
  return QStringLiteral(
             "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
             "charset=windows-1252\">\n"
             "<title>%1</title>\n</head>\n<body>\n<h1>%1</h1>\n<p>%2</p>\n"
             "<p><a href=\"inicio.htm\">Inicio</a></p>\n</body>\n</html>\n")
      .arg(QString::fromUtf8(t.titulo), QString::fromUtf8(t.texto));
}

// One sitemap entry, the form shared by the contents and the index. A double quote in nombre or
// local would end the attribute early.
QString objeto(const QString& nombre, const QString& local) {
  return QStringLiteral(
             "<LI> <OBJECT type=\"text/sitemap\">\n<param name=\"Name\" value=\"%1\">\n"
             "<param name=\"Local\" value=\"%2\">\n</OBJECT>\n")
      .arg(nombre, local);
}

// Leaves HTML and BODY open; escribeAyuda closes them after adding its entries.
const char* kCabecera =
    "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML>\n<HEAD>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n</HEAD>\n<BODY>\n";

// The compiler stamps the time of day twice: in the file header and in the #SYSTEM entry 10, both
// stored uncompressed. A fixed value keeps the help file the same from one build to the next.
void fijaMarcasDeTiempo(QByteArray& chm) {
  // The length check comes first so that the fixed offset patched below lies inside the data.
  if (chm.size() < 0x60 || !chm.startsWith("ITSF"))
    throw std::runtime_error("La ayuda compilada no es un CHM");
  // Four bytes replace four bytes, so nothing after them moves and the offsets stored in the file
  // still hold.
  chm.replace(0x10, 4, QByteArray(4, '\0'));
  // The explicit length is needed because the pattern contains zero bytes, and a plain C string
  // would end at the first one.
  const QByteArray entrada("\x03\x00\x00\x00\x0a\x00\x04\x00", 8);
  const qsizetype i = chm.indexOf(entrada);
  if (i < 0) throw std::runtime_error("La ayuda compilada no tiene la entrada de fecha de #SYSTEM");
  // The stamp follows the matched pattern directly, so its place is the match position plus 8.
  chm.replace(i + entrada.size(), 4, QByteArray(4, '\0'));
}

}  // namespace

// The steps depend on their order: source files first, then the compiler, then the patched copy.
// destino is not opened until compilation and patching have succeeded, so a failure there leaves
// an earlier help file as it was.
void escribeAyuda(const QString& carpetaFuentes, const QString& destino, const QString& chmcmd) {
  QDir().mkpath(carpetaFuentes);
  const QDir dir(carpetaFuentes);
  QString contenido =
      QString::fromLatin1(kCabecera) +
      "<OBJECT type=\"text/site properties\">\n<param name=\"Window Styles\" value=\"0x800025\">\n"
      "</OBJECT>\n<UL>\n";
  QString indice = QString::fromLatin1(kCabecera) + "<UL>\n";
  QString ficheros;
  for (const Tema& t : kTemas) {
    guarda(dir.filePath(t.fichero), pagina(t));
    contenido += objeto(QString::fromUtf8(t.titulo), t.fichero);
    // Each keyword becomes its own entry for the same page: "Ubicación de los datos|Unidad" gives
    // two entries that lead to ubicacion.htm.
    for (const QString& clave : QString::fromUtf8(t.claves).split('|')) indice += objeto(clave, t.fichero);
    ficheros += QString::fromLatin1(t.fichero) + "\n";
  }
  contenido += "</UL>\n</BODY>\n</HTML>\n";
  indice += "</UL>\n</BODY>\n</HTML>\n";
  guarda(dir.filePath("contenido.hhc"), contenido);
  guarda(dir.filePath("indice.hhk"), indice);
  // The file names must match those written above and the .chm name checked below. [FILES] has to
  // be the last section because the page list is appended to the end of this text.
  guarda(dir.filePath("AyudaRodarodoz.hhp"),
         QStringLiteral("[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=AyudaRodarodoz.chm\n"
                        "Contents file=contenido.hhc\nIndex file=indice.hhk\nDefault topic=inicio.htm\n"
                        "Binary Index=No\nBinary TOC=No\nDefault Window=Main\nDisplay compile "
                        "progress=No\nFull-text search=No\n"
                        "Language=0xc0a\nTitle=Ayuda del visor VXA3\n\n[WINDOWS]\n"
                        "Main=\"Ayuda del visor VXA3\",\"contenido.hhc\",\"indice.hhk\",\"inicio.htm\","
                        "\"inicio.htm\",,,,,0x63520,250,0x104e,[20,20,820,620],,,,,,,0\n\n[FILES]\n") +
             ficheros);
  // With the old result gone, the existence check after the run proves that this run produced the
  // file.
  QFile::remove(dir.filePath("AyudaRodarodoz.chm"));
  QProcess proceso;
  // The project is passed by bare name and lists its pages by relative names, so the compiler has
  // to run in the source folder.
  proceso.setWorkingDirectory(carpetaFuentes);
  // Joins error output to normal output, so readAll puts both in the exception message.
  proceso.setProcessChannelMode(QProcess::MergedChannels);
  proceso.start(chmcmd, {QStringLiteral("AyudaRodarodoz.hhp")});
  // waitForFinished is false if the program cannot start or takes over 60 seconds. The exit status
  // is tested before the exit code because the code means nothing after a crash.
  if (!proceso.waitForFinished(60000) || proceso.exitStatus() != QProcess::NormalExit ||
      proceso.exitCode() != 0 || !QFile::exists(dir.filePath("AyudaRodarodoz.chm")))
    throw std::runtime_error("chmcmd no compiló la ayuda: " + proceso.readAll().toStdString());
  QFile compilado(dir.filePath("AyudaRodarodoz.chm"));
  if (!compilado.open(QIODevice::ReadOnly)) throw std::runtime_error("No se puede leer la ayuda compilada");
  QByteArray chm = compilado.readAll();
  fijaMarcasDeTiempo(chm);
  // absolutePath gives a folder even when destino is a bare file name.
  QDir().mkpath(QFileInfo(destino).absolutePath());
  QFile salida(destino);
  if (!salida.open(QIODevice::WriteOnly) || salida.write(chm) != chm.size())
    throw std::runtime_error("No se puede escribir la ayuda en " + destino.toStdString());
}

}  // namespace muestra
