// The Access reader that a connection runs. The test binaries live apart from the program, so
// the reader built beside the viewer (the program folder) is named for every test here.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/ado/ado.h"
#include "tests/support/test_paths.h"

namespace {

class LectorDelPrograma : public ::testing::Environment {
 public:
  void SetUp() override { ado::Connection::setReaderProgram(testpaths::programDir("vxa-mdb-reader")); }
};
const auto* const kLector = ::testing::AddGlobalTestEnvironment(new LectorDelPrograma);

// Without a reader beside the running program nothing else is run, not even the one the build
// made: the clear error instead. The viewer's folder holds the reader beside the viewer.
TEST(AdoReader, OnlyTheReaderBesideTheProgramIsRun) {
  EXPECT_TRUE(QFileInfo(testpaths::programDir("41vxa3")).isExecutable());
  EXPECT_TRUE(QFileInfo(testpaths::programDir("vxa-mdb-reader")).isExecutable());

  ado::Connection::setReaderProgram({});
  const QString beside = QCoreApplication::applicationDirPath() + "/vxa-mdb-reader";
  EXPECT_EQ(ado::Connection::readerProgram(), beside);
  ASSERT_FALSE(QFileInfo::exists(beside)) << "the test binary's folder holds no reader";
  const QString file = testpaths::testData("access/testV2000.mdb");
  try {
    ado::Connection::open(file);
    ADD_FAILURE() << "opened with a reader from elsewhere";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(
        e.description(),
        QString("No se puede leer el archivo '%1': falta el lector de bases de datos Access.").arg(file));
  }
  ado::Connection::setReaderProgram(testpaths::programDir("vxa-mdb-reader"));
  EXPECT_NO_THROW(ado::Connection::open(file));
}

}  // namespace
