/*
 * Decodes an HTML file, lays it out with QTextDocument and prints it, giving a result code.
 * Imprime tries the installed handler first; without one it checks the file, then the default
 * printer, and calls ImprimeEn.
 */
#include "shell/ImpresionPagina.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>

namespace ImpresionPagina {
namespace {

Manejador& manejador() {
  static Manejador m;
  return m;
}

}  // namespace

int ImprimeEn(const QString& ruta, QPrinter& impresora) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return kSinArchivo;
  const QByteArray bytes = f.readAll();
  // Pages of the tree declare their charset; without one they are Windows-1252.
  QStringDecoder decodificador = QStringDecoder::decoderForHtml(bytes);
  QString html = decodificador.isValid() ? decodificador.decode(bytes) : QString();
  // Bytes that do not fit the declared charset also end here, and the whole file is decoded again.
  if (!decodificador.isValid() || decodificador.hasError()) {
    QStringDecoder latino("windows-1252");
    html = latino.isValid() ? latino.decode(bytes) : QString::fromLatin1(bytes);
  }
  QTextDocument doc;
  // Relative pictures and styles resolve against this folder; without the final slash its last
  // name would be dropped.
  doc.setBaseUrl(QUrl::fromLocalFile(QFileInfo(ruta).absolutePath() + QLatin1Char('/')));
  doc.setMetaInformation(QTextDocument::DocumentUrl, QUrl::fromLocalFile(ruta).toString());
  doc.setHtml(html);
  doc.print(&impresora);
  // 0 is below the success limit of 32, so callers see a failure.
  return impresora.printerState() == QPrinter::Error ? 0 : kExito;
}

int Imprime(const QString& ruta) {
  if (manejador()) return manejador()(ruta);
  if (!QFileInfo(ruta).isFile()) return kSinArchivo;
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return kSinImpresora;
  QPrinter impresora(info, QPrinter::HighResolution);
  impresora.setDocName(QFileInfo(ruta).fileName());
  return ImprimeEn(ruta, impresora);
}

Manejador EstableceManejador(Manejador m) {
  // The old handler goes back to the caller, who can reinstall it later.
  Manejador previo = std::move(manejador());
  manejador() = std::move(m);
  return previo;
}

}  // namespace ImpresionPagina
