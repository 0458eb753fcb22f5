#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include "platform/unzip/unzip.h"

// One ZIP archive: lists its entries, lets its owner select some and extracts them into a
// folder. The library's questions reach the owner as signals, raised only while `Directory` or
// `Unzip` runs and on the caller's thread (connect them directly: their arguments are
// references the handler fills in).
class cUnzip : public QObject {
  Q_OBJECT

 public:
  explicit cUnzip(QObject* parent = nullptr);

  // Sets the archive and empties the entry list.
  void ZipFile(const QString& sFIle);
  QString ZipFile() const { return zipFile_; }

  // Lists the archive into the entry list.
  void Directory();

  long FileCount() const { return long(entradas_.size()); }
  // Entry lIndex, 1 to FileCount: its file name and its folder inside the archive ("\" between
  // levels, no trailing "\").
  QString Filename(long lIndex) const;
  QString Folder(long lIndex) const;
  bool FileSelected(long lIndex) const;
  void FileSelected(long lIndex, bool bState);
  // The name the library is asked to extract for entry lIndex.
  QString IncludeName(long lIndex) const;

  void PromptToOverwrite(bool bState) { opciones_.promptToOverwrite = bState; }
  void UseFolderNames(bool bState) { opciones_.useFolderNames = bState; }
  void UnzipFolder(const QString& sFolder) { unzipFolder_ = sFolder; }

  // Extracts the selected entries, and only those. True when something went wrong (the
  // library's result is not 0), also when no archive or no entry was chosen.
  bool Unzip();

  // The library's result of the last Directory or Unzip (unzip::Result).
  int LastResult() const { return ultimoResultado_; }

  // For the callbacks of mUnzip only.
  void RaiseCancel(const QString& sMsg, bool& bCancel) { emit Cancel(sMsg, bCancel); }
  void RaiseOverWritePrompt(const QString& sFIle, long& eResponse) { emit OverWritePrompt(sFIle, eResponse); }
  void RaisePasswordRequest(QString& sPassword, bool& bCancel) { emit PasswordRequest(sPassword, bCancel); }
  void RaiseProgress(long lCount, const QString& sMsg) { emit Progress(lCount, sMsg); }
  void AddFileEntry(const QString& fichero, const QString& carpeta);

 signals:
  void Cancel(const QString& sMsg, bool& bCancel);
  void OverWritePrompt(const QString& sFIle, long& eResponse);
  void PasswordRequest(QString& sPassword, bool& bCancel);
  void Progress(long lCount, const QString& sMsg);

 private:
  struct Entrada {
    QString fichero;
    QString carpeta;
    bool seleccionada = false;
  };
  const Entrada* entrada(long lIndex) const;

  QString zipFile_;
  QString unzipFolder_;
  QVector<Entrada> entradas_;
  unzip::Options opciones_;
  int ultimoResultado_ = 0;
};
