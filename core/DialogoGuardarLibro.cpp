/*
 * Builds a proposed path in the Documents folder, or the home folder if there is none, and passes
 * it to the dialog that Establece last installed, or to the file dialog while none is set.
 */
#include "core/DialogoGuardarLibro.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace DialogoGuardarLibro {
namespace {

Dialogo& actual() {
  static Dialogo dialogo;
  return dialogo;
}

QString Real(const QString& propuesta) {
  return QFileDialog::getSaveFileName(
      QApplication::activeWindow(),
      QStringLiteral("No hay ningún programa que abra el libro: elija dónde guardarlo"), propuesta,
      QStringLiteral("Libro de Excel (*.xlsx)"));
}

}  // namespace

QString Elige(const QString& nombreArchivo) {
  QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (carpeta.isEmpty()) carpeta = QDir::homePath();
  const QString propuesta = QDir(carpeta).filePath(nombreArchivo);
  QString elegida = actual() ? actual()(propuesta) : Real(propuesta);
  // A cancelled answer must stay empty; otherwise "libro" becomes "libro.xlsx" and "LIBRO.XLSX" is
  // kept.
  if (!elegida.isEmpty() && !elegida.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
    elegida += QStringLiteral(".xlsx");
  return elegida;
}

Dialogo Establece(Dialogo dialogo) {
  Dialogo previo = std::move(actual());
  actual() = std::move(dialogo);
  return previo;
}

}  // namespace DialogoGuardarLibro
