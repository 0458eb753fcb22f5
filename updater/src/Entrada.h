#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class cUnzip;

// The update window: the user picks the viewer's executable and it is replaced by the entry of
// the same name in "ficheros.zip" beside the updater.
class Entrada : public QWidget {
  Q_OBJECT

 public:
  explicit Entrada(QWidget* parent = nullptr);

  // Pieces of a full path: the bare file name, and the folder with its trailing separator.
  static QString StrSacaValoresString(const QString& RutaPathFichero);
  static QString ruta(const QString& Path);
  // The first free backup name after the taken name `nombre`: "_" before the name, once more
  // while that name is taken.
  static QString nombrenuevo(const QString& nombre);

 private slots:
  void Command1_Click();
  void m_cUnzip_PasswordRequest(QString& sPassword, bool& bCancel);

 private:
  void ActualizaAplicacion(const QString& path);
  bool BuscaEnZip(const QString& archivo, const QString& nombre);
  QString problemaArchivo(const QString& archivo) const;
  // False, with the text for the user, when the update could not be applied.
  bool ExtraeActualizacion(const QString& path, QString& aviso);
  // Keeps the chosen file also under its first free backup name; returns that name.
  QString RenombraAnterior(const QString& path);

  QLabel* Picture1;
  QPushButton* Command1;
  cUnzip* m_cUnzip;
};
