#include "updater/src/GCommonDialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "updater/src/ErrorEjecucion.h"

namespace {

GCommonDialog::Manejador& manejadorActual() {
  static GCommonDialog::Manejador manejador;
  return manejador;
}

// Windows matches patterns without regard to letter case; Qt's dialog on Linux does not.
QString sinMayusculas(const QString& patron) {
  QString resultado;
  for (QChar c : patron) {
    if (c.isLetter() && c.toLower() != c.toUpper())
      resultado += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
    else
      resultado += c;
  }
  return resultado;
}

bool dialogoQt(RegistroAbrirFichero& registro) {
  QFileDialog dialogo(registro.propietario, registro.titulo, registro.carpetaInicial);
  dialogo.setOption(QFileDialog::DontUseNativeDialog);
  dialogo.setOption(QFileDialog::HideNameFilterDetails);
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  if (registro.flags & GCommonDialog::OFN_ALLOWMULTISELECT)
    dialogo.setFileMode(QFileDialog::ExistingFiles);
  else if (registro.flags & GCommonDialog::OFN_FILEMUSTEXIST)
    dialogo.setFileMode(QFileDialog::ExistingFile);
  else
    dialogo.setFileMode(QFileDialog::AnyFile);
  QStringList filtros;
  for (const auto& [descripcion, patrones] : registro.filtros) {
    QStringList lista;
    for (const QString& patron : patrones.split(QLatin1Char(';'), Qt::SkipEmptyParts))
      lista << sinMayusculas(patron.trimmed());
    filtros << descripcion + QStringLiteral(" (") + lista.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  if (!filtros.isEmpty()) {
    dialogo.setNameFilters(filtros);
    const int indice =
        registro.indiceFiltro >= 1 && registro.indiceFiltro <= filtros.size() ? registro.indiceFiltro : 1;
    dialogo.selectNameFilter(filtros[indice - 1]);
  }
  dialogo.setDefaultSuffix(registro.extensionPorDefecto);
  if (!registro.fichero.isEmpty()) dialogo.selectFile(registro.fichero);
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return false;
  registro.fichero = dialogo.selectedFiles().first();
  registro.tituloFichero = QFileInfo(registro.fichero).fileName();
  return true;
}

}  // namespace

QList<QPair<QString, QString>> GCommonDialog::filtrosDe(const QString& Filter) {
  QString texto = Filter;
  texto.replace(QLatin1Char('|'), QChar(0)).replace(QLatin1Char(':'), QChar(0));
  texto += QChar(0);
  texto += QChar(0);
  // Pairs are read up to the first empty string, as the system's dialog reads them.
  const QStringList partes = texto.split(QChar(0));
  QList<QPair<QString, QString>> pares;
  for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
    if (partes[i].isEmpty() || partes[i + 1].isEmpty()) break;
    pares.append({partes[i], partes[i + 1]});
  }
  return pares;
}

bool GCommonDialog::DialogoAbrirFichero(QString& Filename, QString& FileTitle, bool FileMustExist,
                                        bool MultiSelect, bool ReadOnly, bool HideReadOnly,
                                        const QString& Filter, int FilterIndex, const QString& InitDir,
                                        const QString& DlgTitle, const QString& DefaultExt, QWidget* Owner,
                                        unsigned flags, bool, QObject*) {
  if (Filename.toUtf8().size() >= kTamanoBuffer || FileTitle.toUtf8().size() >= kTamanoBuffer)
    throw ErrorEjecucion(
        9, QStringLiteral("GCommonDialog"),
        QStringLiteral("El nombre de fichero inicial no cabe en el diálogo de apertura de ficheros"));
  RegistroAbrirFichero registro;
  registro.propietario = Owner;
  registro.filtros = filtrosDe(Filter);
  registro.indiceFiltro = FilterIndex;
  registro.fichero = Filename;
  registro.tituloFichero = FileTitle;
  registro.carpetaInicial = InitDir;
  registro.titulo = DlgTitle;
  registro.extensionPorDefecto = DefaultExt;
  registro.flags = (flags & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE)) |
                   (FileMustExist ? OFN_FILEMUSTEXIST : 0u) | (MultiSelect ? OFN_ALLOWMULTISELECT : 0u) |
                   (ReadOnly ? OFN_READONLY : 0u) | (HideReadOnly ? OFN_HIDEREADONLY : 0u);
  const bool elegido = manejadorActual() ? manejadorActual()(registro) : dialogoQt(registro);
  const int corte = registro.fichero.indexOf(QChar(0));
  if (corte >= 0) registro.fichero.truncate(corte);
  if (!elegido || registro.fichero.toUtf8().size() >= kTamanoBuffer) {
    Filename.clear();
    FileTitle.clear();
    return false;
  }
  Filename = registro.fichero;
  FileTitle = registro.tituloFichero.left(registro.tituloFichero.indexOf(QChar(0)) >= 0
                                              ? registro.tituloFichero.indexOf(QChar(0))
                                              : registro.tituloFichero.size());
  return true;
}

GCommonDialog::Manejador GCommonDialog::setManejador(Manejador manejador) {
  Manejador anterior = std::move(manejadorActual());
  manejadorActual() = std::move(manejador);
  return anterior;
}
