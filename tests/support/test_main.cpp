// Test main: Qt's offscreen platform is the default before any QApplication exists, also when
// CTest runs the binary to discover its tests outside the test environment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  // Each run gets its own home and temporary folder, removed at the end: no test reads or writes
  // the user's settings, and no two runs meet in the shared temporary folder.
  QTemporaryDir propia(QDir::tempPath() + QStringLiteral("/vxa-prueba-XXXXXX"));
  if (!propia.isValid()) return 2;
  const QByteArray raiz = QFile::encodeName(propia.path());
  for (const char* sub : {"home", "tmp", "home/.config", "home/.cache", "home/.local/share"})
    QDir(propia.path()).mkpath(QString::fromLatin1(sub));
  qputenv("HOME", raiz + "/home");
  qputenv("TMPDIR", raiz + "/tmp");
  qputenv("XDG_CONFIG_HOME", raiz + "/home/.config");
  qputenv("XDG_CACHE_HOME", raiz + "/home/.cache");
  qputenv("XDG_DATA_HOME", raiz + "/home/.local/share");
  // A native dialog would wait for a person: tests drive Qt's own.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  int resultado = 0;
  {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("41vxa3"));
    resultado = RUN_ALL_TESTS();
  }
  return resultado;
}
