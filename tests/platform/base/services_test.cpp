/*
 * Checks how errors are raised again, how message boxes and documents reach a replaceable handler,
 * and how the wait cursor is undone. The message and desktop tests install a handler that records
 * the call and gives the answer, so no real box or program opens. Handlers outlive the call that
 * sets them, so these tests remove theirs by setting an empty one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "platform/base/desktop_service.h"
#include "platform/base/hourglass.h"
#include "platform/base/message_service.h"
#include "platform/base/run_time_error.h"

TEST(RunTimeError, ReraisedKeepsSourceAndDescription) {
  const RunTimeError e(3265, "origen", "descripción");
  const RunTimeError r = e.reraised();
  // Raising again replaces the number, so a caller can't look for 3265 there; the source and
  // description pass through unchanged.
  EXPECT_EQ(r.number(), -2147221503);
  EXPECT_EQ(r.source(), "origen");
  EXPECT_EQ(r.description(), "descripción");
}

TEST(MessageService, HandlerSeesTheBoxInsteadOfTheUser) {
  msg::Request seen;
  msg::setHandler([&](const msg::Request& r) {
    seen = r;
    return msg::Answer::Yes;
  });
  const int antes = msg::shownCount();
  EXPECT_EQ(msg::show("No se localiza nada. ", msg::Icon::Critical, "VXA3", msg::Buttons::YesNo),
            msg::Answer::Yes);
  EXPECT_EQ(msg::shownCount(), antes + 1);  // every box counts, also one a handler answered
  // The handler holds a reference to seen, so it has to go before this test returns.
  msg::setHandler({});
  EXPECT_EQ(seen.text, "No se localiza nada. ");
  EXPECT_EQ(seen.title, "VXA3");
  EXPECT_EQ(seen.icon, msg::Icon::Critical);
}

TEST(Hourglass, DefaultPointerComesBackAlsoOnError) {
  try {
    Hourglass outer;
    Hourglass inner;
    EXPECT_EQ(Hourglass::depth(), 2);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Leaving the block by an exception destroys inner and then outer, so the depth falls from 2
    // to 0 and the override cursor goes too.
    throw RunTimeError(1, "", "");
  } catch (const RunTimeError&) {
  }
  EXPECT_EQ(Hourglass::depth(), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(DesktopService, HandlerReceivesTheDocumentAndAMissingOneIsToldApart) {
  QTemporaryDir dir;
  const QString mapa = dir.filePath("mapa151.pdf");
  QFile f(mapa);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  QStringList opened;
  bool acepta = true;
  desktop::setHandler([&](desktop::Verb verb, const QString& path) {
    if (verb == desktop::Verb::Open) opened << path;
    return acepta;
  });
  EXPECT_TRUE(desktop::openDocument(mapa));
  EXPECT_EQ(desktop::open(dir.filePath("mapa152.pdf")), desktop::Outcome::Missing);
  // The handler reads this by reference, so from here on it refuses, and a refusal is reported as
  // NoProgram.
  acepta = false;
  EXPECT_EQ(desktop::open(mapa), desktop::Outcome::NoProgram);
  desktop::setHandler({});
  EXPECT_EQ(opened, QStringList({mapa, mapa}));  // the missing file never reaches the desktop
}

TEST(DesktopService, ADesktopWithNoProgramForTheKindSaysSo) {
  // A desktop that knows no program: empty MIME associations (and here, maybe no opener at all).
  QTemporaryDir vacio;
  for (const char* v : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
    qputenv(v, QFile::encodeName(vacio.path()));
  const QString documento = vacio.filePath("mapa151.pdf");
  QFile f(documento);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The file exists and starts like a PDF, so the expected result can't come from a missing
  // document.
  f.write("%PDF-1.4\n");
  f.close();
  EXPECT_EQ(desktop::open(documento), desktop::Outcome::NoProgram);
  EXPECT_FALSE(desktop::openDocument(documento));
}
