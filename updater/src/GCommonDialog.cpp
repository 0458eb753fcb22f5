/*
 * Asks the user for a file and hands back its path and bare name. DialogoAbrirFichero packs its
 * arguments into a RegistroAbrirFichero, passes it to the installed handler or, without one, to
 * dialogoQt, and checks the answer before copying it to the caller's strings. dialogoQt builds a
 * Qt dialog whose list goes through FiltroFicheros and whose typed names go through
 * DialogoFicheros. The filters are kept in two forms, one with letter-case brackets for Qt's
 * dialog and the plain one for FiltroFicheros. The handler belongs to the whole program, not to
 * one object.
 */
#include "updater/src/GCommonDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

#include "updater/src/ErrorEjecucion.h"

namespace {

GCommonDialog::Manejador& manejadorActual() {
  static GCommonDialog::Manejador manejador;
  return manejador;
}

// Windows matches patterns without regard to letter case; Qt's dialog on Linux does not.
QString sinMayusculas(const QString& patron) {
  // "*.exe" becomes "*.[eE][xX][eE]"; digits, punctuation and letters without two cases pass
  // unchanged.
  QString resultado;
  for (QChar c : patron) {
    if (c.isLetter() && c.toLower() != c.toUpper())
      resultado += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
    else
      resultado += c;
  }
  return resultado;
}

// A pattern of executables ("*.exe") also shows, on this system, executable files without an
// extension, which is how programs are named here.
bool esPatronEjecutable(const QString& patron) {
  return patron.compare(QStringLiteral("*.exe"), Qt::CaseInsensitive) == 0;
}

// The dialog's file model shows every file, those its patterns leave out greyed; this filter on
// top hides them again except the executables without an extension, which it enables.
class FiltroFicheros : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  void setPatrones(const QStringList& patrones) {
    expresiones_.clear();
    ejecutables_ = false;
    for (const QString& patron : patrones) {
      ejecutables_ = ejecutables_ || esPatronEjecutable(patron);
      // The converted expression is anchored at both ends, so "*.exe" does not accept "a.exe.bak".
      expresiones_ << QRegularExpression(QRegularExpression::wildcardToRegularExpression(patron),
                                         QRegularExpression::CaseInsensitiveOption);
    }
    // Makes the proxy test its rows again; without it the list would keep the rows of the previous
    // filter.
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int fila, const QModelIndex& padre) const override {
    const auto* modelo = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!modelo) return true;
    const QModelIndex indice = modelo->index(fila, 0, padre);
    // Folders pass whatever the patterns are, or the user could not walk to another folder.
    return modelo->isDir(indice) || admitido(modelo->fileInfo(indice));
  }
  Qt::ItemFlags flags(const QModelIndex& indice) const override {
    Qt::ItemFlags banderas = QSortFilterProxyModel::flags(indice);
    const auto* modelo = qobject_cast<const QFileSystemModel*>(sourceModel());
    // A file greyed by the source model has already passed filterAcceptsRow, so it is made
    // selectable here. indice belongs to the proxy and must be mapped before the source model is
    // asked.
    if (modelo && indice.isValid() && !modelo->isDir(mapToSource(indice)))
      banderas |= Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return banderas;
  }

 private:
  bool admitido(const QFileInfo& fichero) const {
    if (expresiones_.isEmpty()) return true;
    for (const QRegularExpression& expresion : expresiones_)
      if (expresion.match(fichero.fileName()).hasMatch()) return true;
    // Reached when no pattern matched: a name such as "visor" is admitted only if some pattern was
    // "*.exe" and the file may be run.
    return ejecutables_ && !fichero.fileName().contains(QLatin1Char('.')) && fichero.isFile() &&
           fichero.isExecutable();
  }

  QList<QRegularExpression> expresiones_;
  bool ejecutables_ = false;
};

// Qt's dialog would add the default extension to every typed name without one, even to a file
// that exists as typed: here it is added only when the typed name does not exist.
class DialogoFicheros : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  QString extension;

  void accept() override {
    // Looks up Qt's own box for the typed name; if it is not found, texto stays empty and linea is
    // not touched.
    auto* linea = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString texto = linea ? linea->text() : QString();
    if (!extension.isEmpty() && !texto.isEmpty() && !texto.contains(QLatin1Char('"'))) {
      const QFileInfo escrito(QDir(directory()).filePath(texto));
      // With extension "exe", a typed "visor" becomes "visor.exe" unless "visor" exists;
      // "visor.old" has a dot and is kept.
      if (!escrito.exists() && !escrito.fileName().contains(QLatin1Char('.')))
        linea->setText(texto + QLatin1Char('.') + extension);
    }
    QFileDialog::accept();
  }
};

bool dialogoQt(RegistroAbrirFichero& registro) {
  DialogoFicheros dialogo(registro.propietario, registro.titulo, registro.carpetaInicial);
  // The proxy model and the searches for child objects need Qt's own widget dialog, not a native
  // one.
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
  // Grows in step with filtros, so one index finds a filter's text and its plain patterns.
  QList<QStringList> patronesDe;
  for (const auto& [descripcion, patrones] : registro.filtros) {
    QStringList lista, originales;
    for (const QString& patron : patrones.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      lista << sinMayusculas(patron.trimmed());
      originales << patron.trimmed();
    }
    filtros << descripcion + QStringLiteral(" (") + lista.join(QLatin1Char(' ')) + QLatin1Char(')');
    patronesDe << originales;
  }
  auto* filtro = new FiltroFicheros(&dialogo);
  dialogo.setProxyModel(filtro);
  if (!filtros.isEmpty()) {
    dialogo.setNameFilters(filtros);
    // indiceFiltro counts from 1; zero, negative or too large values select the first filter.
    const int indice =
        registro.indiceFiltro >= 1 && registro.indiceFiltro <= filtros.size() ? registro.indiceFiltro : 1;
    dialogo.selectNameFilter(filtros[indice - 1]);
    filtro->setPatrones(patronesDe[indice - 1]);
    QObject::connect(&dialogo, &QFileDialog::filterSelected, filtro,
                     [filtro, filtros, patronesDe](const QString& f) {
                       const qsizetype i = filtros.indexOf(f);
                       if (i >= 0) filtro->setPatrones(patronesDe[i]);
                     });
  }
  // Makes the file model grey the files that do not match instead of dropping them; dropped rows
  // would never reach FiltroFicheros, and executables without an extension could not be shown.
  if (auto* modelo = dialogo.findChild<QFileSystemModel*>()) modelo->setNameFilterDisables(true);
  dialogo.extension = registro.extensionPorDefecto;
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
  // The two terminators guarantee an empty string after the last pair: "Programas|*.exe" splits
  // into "Programas", "*.exe", "" and "", giving one pair. A last description without a pattern is
  // dropped.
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
  // Sizes are UTF-8 bytes, not characters, and one byte is kept for the terminator, so 4095 bytes
  // is the longest accepted.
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
  // Hook and template bits are removed; the bool arguments can only add bits, so false does not
  // clear one already in flags.
  registro.flags = (flags & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE)) |
                   (FileMustExist ? OFN_FILEMUSTEXIST : 0u) | (MultiSelect ? OFN_ALLOWMULTISELECT : 0u) |
                   (ReadOnly ? OFN_READONLY : 0u) | (HideReadOnly ? OFN_HIDEREADONLY : 0u);
  const bool elegido = manejadorActual() ? manejadorActual()(registro) : dialogoQt(registro);
  const int corte = registro.fichero.indexOf(QChar(0));
  if (corte >= 0) registro.fichero.truncate(corte);
  // A chosen path that is too long counts as no choice, and both strings are emptied so that the
  // initial name is not taken for an answer.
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
