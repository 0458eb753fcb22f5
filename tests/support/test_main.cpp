// Test main: Qt's offscreen platform is the default before any QApplication exists, also when
// CTest runs the binary to discover its tests outside the test environment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  // The browser engine shares its contexts with the widgets; it must be said before the app exists.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("41vxa3"));
  return RUN_ALL_TESTS();
}
