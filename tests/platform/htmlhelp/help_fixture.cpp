/*
 * Builds a miniature help project in a temporary folder and has the external chmcmd compiler turn
 * it into ayuda.chm. The helpers at the top produce page and sitemap bytes in Windows-1252. The
 * constructor puts the sources on disk before it starts the compiler, since the project refers to
 * them by relative name. The result's path is stored only when the compiled file exists, and that
 * is what ok() reports.
 */
#include "help_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

void write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QByteArray cp1252(const QString& text) {
  QByteArray out;
  // A code point below 256 becomes the byte of the same value, so "ñ" (U+00F1) is written as 0xF1,
  // its Windows-1252 code. Wider characters become '?'.
  for (const QChar c : text) out.append(c.unicode() < 256 ? char(c.unicode()) : '?');
  return out;
}

QByteArray page(const QString& title, const QString& body) {
  return cp1252(QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                               "charset=windows-1252\"><title>%1</title></head><body>%2</body></html>")
                    .arg(title, body));
}

QByteArray sitemapItem(const QString& name, const QString& local) {
  return cp1252(QStringLiteral("<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"%1\">"
                               "<param name=\"Local\" value=\"%2\"></object>")
                    .arg(name, local));
}

}  // namespace

HelpFixture::HelpFixture() {
  const QDir d(dir_.path());
  write(d.filePath("inicio.htm"),
        page("Inicio",
             "<h1>Bienvenida</h1><p>Página de inicio del visor. <a href=\"especies.htm\">Especies</a>"
             "<img src=\"logo.gif\"></p>"));
  write(d.filePath("especies.htm"),
        page("Especies del inventario",
             "<h1>Especies</h1><p>Pinus pinea, encina y alcornoque. Tamaño de las parcelas.</p>"
             "<object type=\"application/x-oleobject\"><param name=\"ALink Name\" "
             "value=\"Arbolado\"></object>"));
  // A 1x1 GIF.
  write(d.filePath("logo.gif"),
        QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw=="));
  write(d.filePath("popups.txt"), ".topic 1\nAyuda emergente uno.\n.topic 2\nSegunda ayuda emergente.\n");
  // The inner list follows the "Inicio" item, so "Especies" becomes its child and the tree has one
  // root.
  write(d.filePath("toc.hhc"), "<html><body><ul>" + sitemapItem("Inicio", "inicio.htm") + "<ul>" +
                                   sitemapItem("Especies", "especies.htm") + "</ul></ul></body></html>");
  write(d.filePath("index.hhk"), "<html><body><ul>" + sitemapItem("encina", "especies.htm") +
                                     sitemapItem("visor", "inicio.htm") + "</ul></body></html>");
  // A context number takes two steps: [MAP] ties 1001 to IDH_ESPECIES, and [ALIAS] ties that name
  // to especies.htm.
  write(d.filePath("ayuda.hhp"),
        cp1252(QStringLiteral("[OPTIONS]\nCompiled file=ayuda.chm\nContents file=toc.hhc\n"
                              "Index file=index.hhk\nDefault topic=inicio.htm\nDefault Window=Main\n"
                              "Title=Ayuda de prueba\nLanguage=0xc0a Español\nFull-text search=Yes\n\n"
                              "[WINDOWS]\nMain=\"Ayuda del Visor\",\"toc.hhc\",\"index.hhk\",\"inicio.htm\","
                              "\"inicio.htm\",,,,,0x63520,,0x387e,,,,,,,,0\n\n"
                              "[FILES]\ninicio.htm\nespecies.htm\nlogo.gif\npopups.txt\n\n"
                              "[MAP]\n#define IDH_INICIO 1000\n#define IDH_ESPECIES 1001\n\n"
                              "[ALIAS]\nIDH_INICIO=inicio.htm\nIDH_ESPECIES=especies.htm\n")));
  QProcess chmcmd;
  chmcmd.setWorkingDirectory(dir_.path());
  chmcmd.start("chmcmd", {"ayuda.hhp"});
  // The wait fails if chmcmd cannot start or needs more than 60 seconds. chm_ then stays empty.
  if (chmcmd.waitForFinished(60000) && QFile::exists(d.filePath("ayuda.chm"))) chm_ = d.filePath("ayuda.chm");
}
