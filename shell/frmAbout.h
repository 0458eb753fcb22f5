#pragma once

// The about box: title, version, the comments contact and the system-information tool.

#include <QString>
#include <QWidget>

class frmAbout : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kTitulo = "VXA3";
  static constexpr const char* kProducto = "Visor del VXA 3";
  static constexpr int kMayor = 1, kMenor = 4, kRevision = 108;

  explicit frmAbout(QWidget* padre = nullptr);

  // Starts the system-information tool, or says that it is not available.
  void StartSysInfo();
  // Reads a value of the local-machine registry store; true when read.
  static bool GetKeyValue(const QString& keyName, const QString& subKeyRef, QString& keyVal);

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
};
