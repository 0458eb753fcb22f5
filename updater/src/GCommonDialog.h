#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QObject;
class QWidget;

// The open-file record handed to the dialog: what the dialog shows and, on return, the file
// that was chosen.
struct RegistroAbrirFichero {
  QWidget* propietario = nullptr;
  QList<QPair<QString, QString>> filtros;  // description and patterns (";" between patterns)
  int indiceFiltro = 0;                    // 1 is the first pair
  QString fichero;                         // in: initial name; out: full path
  QString tituloFichero;                   // in: initial title; out: bare name
  QString carpetaInicial;                  // null: no initial folder
  QString titulo;
  QString extensionPorDefecto;
  unsigned flags = 0;
};

// The system's common dialogs. The dialog itself sits behind a replaceable handler, so tests
// can answer it without a window.
class GCommonDialog {
 public:
  static constexpr unsigned OFN_READONLY = 0x1;
  static constexpr unsigned OFN_HIDEREADONLY = 0x4;
  static constexpr unsigned OFN_ENABLEHOOK = 0x20;
  static constexpr unsigned OFN_ENABLETEMPLATE = 0x40;
  static constexpr unsigned OFN_ALLOWMULTISELECT = 0x200;
  static constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;
  // Longest path the dialog hands back, terminator included (a Linux path's limit).
  static constexpr int kTamanoBuffer = 4096;

  // Shows the open-file dialog. Filename and FileTitle come back as the chosen path and bare
  // name, or empty; the result tells whether a file was chosen. Throws ErrorEjecucion when
  // Filename or FileTitle does not fit the buffer on entry.
  bool DialogoAbrirFichero(QString& Filename, QString& FileTitle, bool FileMustExist, bool MultiSelect,
                           bool ReadOnly, bool HideReadOnly, const QString& Filter, int FilterIndex,
                           const QString& InitDir, const QString& DlgTitle, const QString& DefaultExt,
                           QWidget* Owner, unsigned flags, bool Hook = false, QObject* EventSink = nullptr);

  // Splits "description|pattern|..." (":" separates like "|") into its pairs.
  static QList<QPair<QString, QString>> filtrosDe(const QString& Filter);

  // The handler answers the record: true when a file was chosen. Returns the previous one; an
  // empty handler restores Qt's file dialog.
  using Manejador = std::function<bool(RegistroAbrirFichero&)>;
  static Manejador setManejador(Manejador manejador);
};
