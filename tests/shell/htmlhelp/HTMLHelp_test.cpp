/*
 * Checks the help class at two depths. Tests that call record() replace the help call with one
 * that stores its arguments, so they can examine the owner, file, command and data without opening
 * a window; the others let the real help window open and inspect it. In both, message boxes are
 * collected in boxes_, and the registry is a file in a temporary folder. These hooks are global,
 * so the fixture sets them before a test and clears them after it.
 */
#include "shell/HTMLHelp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "help_fixture.h"
#include "platform/base/message_service.h"
#include "platform/htmlhelp/ChmFile.h"
#include "platform/htmlhelp/HelpWindow.h"
#include "platform/registry/registry.h"
#include "tests/support/test_paths.h"

namespace {

// The arguments of one help call, kept in the order the call takes them.
struct Sent {
  QWidget* owner;
  QString file;
  unsigned command;
  htmlhelp::Data data;
};

class HTMLHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fixture_.ok());
    // A fresh store for each test, so a help file registered by one is unknown to the next.
    reg::setStoreFile(store_.filePath("registro.json"));
    // Answers Ok at once, so no test waits on a box; the request is kept for its text, title and
    // icon.
    msg::setHandler([this](const msg::Request& r) {
      boxes_.append(r);
      return msg::Answer::Ok;
    });
  }
  void TearDown() override {
    // The hooks hold a pointer to this fixture, so they are removed before it is destroyed.
    // Closing the windows then ends any real help window a test left open.
    HTMLHelp::setHtmlHelpCall({});
    msg::setHandler({});
    htmlhelp::HtmlHelp(nullptr, QString(), htmlhelp::HH_CLOSE_ALL);
    reg::setStoreFile(QString());
  }
  void record() {
    HTMLHelp::setHtmlHelpCall(
        [this](QWidget* owner, const QString& file, unsigned command, const htmlhelp::Data& data) {
          sent_.append(Sent{owner, file, command, data});
          return htmlhelp::WindowId(77);
        });
  }

  HelpFixture fixture_;
  QTemporaryDir store_;
  QVector<msg::Request> boxes_;
  QVector<Sent> sent_;
};

}  // namespace

TEST_F(HTMLHelpTest, ContentsOpenInTheMainWindowTypeWithoutOwner) {
  record();
  QWidget mainWindow;
  HTMLHelp help;
  help.setCHMFile(fixture_.chm());
  help.setHHWindow("Main");
  help.HHDisplayContents(&mainWindow);
  ASSERT_EQ(sent_.size(), 1);
  // The calling window was passed, yet it becomes the owner only once the on-top setting is made,
  // as the second half shows.
  EXPECT_EQ(sent_[0].owner, nullptr);
  // The window type follows the file after ">", the notation of HTML Help.
  EXPECT_EQ(sent_[0].file, fixture_.chm() + ">Main");
  EXPECT_EQ(sent_[0].command, unsigned(htmlhelp::HH_DISPLAY_TOC));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(sent_[0].data));
  EXPECT_TRUE(boxes_.isEmpty());

  // On top: the calling window owns the help window. Blanks as window type: the file alone.
  help.setHHShowOnTop(true);
  help.setHHWindow("   ");
  help.HHDisplayContents(&mainWindow);
  ASSERT_EQ(sent_.size(), 2);
  EXPECT_EQ(sent_[1].owner, &mainWindow);
  EXPECT_EQ(sent_[1].file, fixture_.chm());
}

TEST_F(HTMLHelpTest, FileChecksWarnAndOpenNothing) {
  record();
  struct Case {
    QString file;
    QString warning;
  } cases[] = {
      {fixture_.dir() + "/Falta.chm",
       "The file " + fixture_.dir() +
           "/Falta.chm does not exist.\nPlease make sure the correct path and file "
           "name have been specified."},
      {fixture_.dir() + "/inicio.htm", fixture_.dir() + "/inicio.htm is not a valid HTML Help file."},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    HTMLHelp help;
    help.setCHMFile(c.file);
    help.setHHWindow("Main");
    help.HHDisplayContents(nullptr);
    ASSERT_EQ(boxes_.size(), 1) << c.file.toStdString();
    EXPECT_EQ(boxes_[0].text, c.warning);
    EXPECT_EQ(boxes_[0].title, "HTML Help Class");
    EXPECT_EQ(boxes_[0].icon, msg::Icon::Exclamation);
  }
  EXPECT_TRUE(sent_.isEmpty());
  // Capitals pass the name check.
  QFile::copy(fixture_.chm(), fixture_.dir() + "/MAYUS.CHM");
  HTMLHelp upper;
  upper.setCHMFile(fixture_.dir() + "/MAYUS.CHM");
  upper.HHDisplayIndex(nullptr);
  EXPECT_EQ(sent_.size(), 1);
}

// One story in steps: an unknown bare name falls back to the program folder, a registered one gets
// its stored path, and registering or unregistering twice only warns. The order matters, as each
// step builds on the registry the one before left.
TEST_F(HTMLHelpTest, BareNamesAreCompletedFromTheRegistryOrTheProgramFolder) {
  record();
  HTMLHelp help;
  help.setCHMFile("ayuda.chm");
  help.HHDisplayContents(nullptr);
  // Not registered: the program folder.
  EXPECT_EQ(help.CHMFile(), QCoreApplication::applicationDirPath() + "/ayuda.chm");
  ASSERT_EQ(boxes_.size(), 1);
  EXPECT_TRUE(boxes_[0].text.startsWith("The file " + QCoreApplication::applicationDirPath() + "/ayuda.chm"));
  EXPECT_TRUE(sent_.isEmpty());
  boxes_.clear();

  QString toRegister = fixture_.chm();
  // The argument is changed in place: a full path goes in and the bare file name comes out, so
  // each later call needs a variable of its own.
  help.HHRegister(toRegister);
  EXPECT_EQ(toRegister, "ayuda.chm");
  EXPECT_TRUE(boxes_.isEmpty());
  HTMLHelp registered;
  // Other capitals than the registered name, so the lookup must ignore case.
  registered.setCHMFile("AYUDA.chm");
  registered.HHDisplayContents(nullptr);
  // Cleaned before comparing, so that redundant separators in the joined path do not count as a
  // difference.
  EXPECT_EQ(QDir::cleanPath(registered.CHMFile()), fixture_.chm());
  ASSERT_FALSE(sent_.isEmpty());
  EXPECT_EQ(QDir::cleanPath(sent_.last().file), fixture_.chm());
  EXPECT_TRUE(registered.HHRegFileExists());

  QString again = fixture_.chm();
  registered.HHRegister(again);
  ASSERT_EQ(boxes_.size(), 1);
  EXPECT_TRUE(boxes_[0].text.endsWith(
      "is already registered.  HHRegister will not be run as no action need be taken."));
  QString gone = fixture_.chm();
  registered.HHUnRegister(gone);
  EXPECT_TRUE(registered.HHRegFileName().isEmpty());
  // gone was cut to "ayuda.chm" by the first call, and that is the name the warning shows. The box
  // count of 2 includes the one from registering again.
  registered.HHUnRegister(gone);
  ASSERT_EQ(boxes_.size(), 2);
  EXPECT_EQ(
      boxes_[1].text,
      "The file ayuda.chm is not registered.  HHUnRegister will not be run as no action need be taken.");
}

// Uses the real help window, because the handle has to stop being valid when that window closes.
TEST_F(HTMLHelpTest, WindowHandleIsKeptUntilTheWindowCloses) {
  HTMLHelp help;
  EXPECT_EQ(help.HHWndHandle(), 0u);
  ASSERT_EQ(boxes_.size(), 1);
  EXPECT_EQ(boxes_[0].text, "No HTML Help window handle to retrieve.");
  help.setCHMFile(fixture_.chm());
  help.setHHWindow("Main");
  help.HHDisplayContents(nullptr);
  const htmlhelp::WindowId id = help.HHWndHandle();
  ASSERT_NE(id, 0u);
  htmlhelp::HtmlHelp(nullptr, QString(), htmlhelp::HH_CLOSE_ALL);
  boxes_.clear();
  // The first question after closing reports the closed window and forgets it, so the second gets
  // the message for no window at all. Both return 0.
  EXPECT_EQ(help.HHWndHandle(), 0u);
  EXPECT_EQ(help.HHWndHandle(), 0u);
  ASSERT_EQ(boxes_.size(), 2);
  EXPECT_EQ(boxes_[0].text, "The last HTML Help window opened has been closed.");
  EXPECT_EQ(boxes_[1].text, "No HTML Help window handle to retrieve.");
}

TEST_F(HTMLHelpTest, AFailedDisplaySaysWhy) {
  HTMLHelp help;
  help.setCHMFile(fixture_.chm());
  // The fixture's file has no topic with this number, so the real call fails and the box must name
  // it.
  help.setHHTopicID(4242);
  help.HHDisplayTopicID(nullptr);
  ASSERT_EQ(boxes_.size(), 1);
  EXPECT_TRUE(boxes_[0].text.contains("4242"));
  EXPECT_EQ(boxes_[0].title, "HTML Help Class");
}

TEST_F(HTMLHelpTest, PopUpsWithoutTextShowNothing) {
  record();
  HTMLHelp help;
  // Neither type has text or a file to draw on yet, so no call must go out. The same object sends
  // one as soon as type 4 gets its text.
  help.setHHPopupType(4);
  help.HHDisplayPopup(nullptr);
  help.setHHPopupType(3);
  help.HHDisplayPopup(nullptr);
  EXPECT_TRUE(sent_.isEmpty());
  help.setHHPopupType(4);
  help.setHHPopupText("Hola");
  help.setHHPopupTextBold(true);
  help.HHDisplayPopup(nullptr);
  ASSERT_EQ(sent_.size(), 1);
  const auto& p = std::get<htmlhelp::Popup>(sent_[0].data);
  EXPECT_EQ(p.text, "Hola");
  // The blank after "Bold" belongs to the expected string: the style names are joined after the
  // character set, and Bold brings its own separator.
  EXPECT_EQ(p.font, "Arial, 10, ascii, Bold ");
  // The text comes from the settings, so no help file is named.
  EXPECT_EQ(sent_[0].file, QString());
}

TEST_F(HTMLHelpTest, VersionsCompareAsNumbers) {
  // Parts compare as numbers: 10000 is above 7290, though as text "1" would sort before "7". For
  // the same reason 4.9 is below 4.10.
  EXPECT_GT(HTMLHelp::CompareVersions("4.72.10000", "4.72.7290"), 0);
  EXPECT_LT(HTMLHelp::CompareVersions("4.9", "4.10"), 0);
  // Leading zeros do not count, and a missing fourth part equals 0. Below, a text that is no
  // version ranks under a real one.
  EXPECT_EQ(HTMLHelp::CompareVersions("5.00.0000", "5.0.0.0"), 0);
  EXPECT_LT(HTMLHelp::CompareVersions("unknown", "4.70.1155"), 0);
  EXPECT_EQ(HTMLHelp::VersionText(4, 72, 7290, 0), "4.72.7290.00");
  EXPECT_EQ(HTMLHelp::VersionText(5, 0, 0, 0), "5.00.0000");
  // Above 32767, so the part must not be read as a signed 16-bit number, which would come out
  // negative.
  EXPECT_EQ(HTMLHelp::VersionText(40000, 3, 0, 0), "40000.03.0000");

  HTMLHelp help;
  EXPECT_TRUE(help.HHInstalled());
  EXPECT_TRUE(help.HHVerifyMinConfig(26, 273));
  EXPECT_FALSE(help.HHVerifyMinConfig(99, 256));
  EXPECT_TRUE(help.HHSetHelpFile(3).isEmpty());
  EXPECT_EQ(help.HHSetHelpFile(2), "Library.txt");
  EXPECT_TRUE(boxes_.isEmpty());
}

// Runs the shipped help file through the real window. The expected title is read from the file's
// own window type, so a new caption does not break the test.
TEST_F(HTMLHelpTest, TheProgramHelpOpensOnItsContentsInItsMainWindow) {
  const QString chm = testpaths::programDir("Ayuda/AyudaRodarodoz.chm");
  ASSERT_TRUE(QFile::exists(chm));
  auto file = htmlhelp::ChmFile::open(chm);
  ASSERT_TRUE(file);
  const auto main = file->windowType("Main");
  ASSERT_TRUE(main.has_value());
  HTMLHelp help;
  help.setCHMFile(chm);
  help.setHHWindow("Main");
  help.HHDisplayContents(nullptr);
  EXPECT_TRUE(boxes_.isEmpty());
  const htmlhelp::WindowId id = help.HHWndHandle();
  ASSERT_NE(id, 0u);
  htmlhelp::HelpWindow* w = htmlhelp::WindowFor(id);
  EXPECT_EQ(w->windowTitle(), main->caption);
  EXPECT_EQ(w->currentPane(), htmlhelp::HelpWindow::Pane::Contents);
  EXPECT_FALSE(w->contents().isEmpty());
  EXPECT_FALSE(w->currentTopic().isEmpty());
}

TEST_F(HTMLHelpTest, LookUpsOpenTheFileAndSendNoTextForEmptySettings) {
  record();
  HTMLHelp help;
  help.setCHMFile(fixture_.chm());
  help.setHHWindow("Main");
  help.setHHKeyword("encina");
  help.setHHMsgText("");
  help.HHDisplayKeyword(nullptr);
  // The keyword look-up makes two calls: a plain display that opens the file, without data, and
  // then the look-up itself.
  ASSERT_EQ(sent_.size(), 2);
  EXPECT_EQ(sent_[0].command, unsigned(htmlhelp::HH_DISPLAY_TOPIC));
  EXPECT_EQ(sent_[0].file, fixture_.chm());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(sent_[0].data));
  EXPECT_EQ(sent_[1].command, unsigned(htmlhelp::HH_KEYWORD_LOOKUP));
  EXPECT_EQ(sent_[1].file, fixture_.chm());
  const auto& k = std::get<htmlhelp::AkLink>(sent_[1].data);
  EXPECT_EQ(k.keywords, "encina");
  // Null, not merely empty: the message text was set to "" and still has to arrive as no text.
  EXPECT_TRUE(k.url.isNull());
  EXPECT_TRUE(k.msgText.isNull());
  EXPECT_TRUE(k.msgTitle.isNull());
  EXPECT_EQ(k.window, "Main");

  help.setHHWindow(" ");
  help.setHHALink("Arbolado");
  help.setHHDefaultURL("inicio.htm");
  help.HHDisplayALink(nullptr);
  // One call more, not two: no display call goes before this look-up.
  ASSERT_EQ(sent_.size(), 3);
  EXPECT_EQ(sent_[2].command, unsigned(htmlhelp::HH_ALINK_LOOKUP));
  const auto& a = std::get<htmlhelp::AkLink>(sent_[2].data);
  EXPECT_EQ(a.keywords, "Arbolado");
  EXPECT_EQ(a.url, "inicio.htm");
  // A window type of blanks counts as none.
  EXPECT_TRUE(a.window.isNull());
}

// The real look-up runs, as the word has to be searched for in the fixture's index. A single box
// is expected, so the caller's message replaces the general one instead of following it.
TEST_F(HTMLHelpTest, AKeywordNotFoundShowsOnlyTheCallersMessage) {
  HTMLHelp help;
  help.setCHMFile(fixture_.chm());
  help.setHHKeyword("roble");
  help.setHHMsgText("No hay ningún tema sobre el roble.");
  help.setHHMsgTitle("Ayuda");
  help.HHDisplayKeyword(nullptr);
  ASSERT_EQ(boxes_.size(), 1);
  EXPECT_EQ(boxes_[0].text, "No hay ningún tema sobre el roble.");
  EXPECT_EQ(boxes_[0].title, "Ayuda");
  // Without a message of its own the caller hears why nothing was found.
  boxes_.clear();
  help.setHHMsgText("");
  help.HHDisplayKeyword(nullptr);
  ASSERT_EQ(boxes_.size(), 1);
  EXPECT_TRUE(boxes_[0].text.contains("roble"));
  EXPECT_EQ(boxes_[0].title, "HTML Help Class");
}

TEST_F(HTMLHelpTest, PopUpSettingsApplyOnceThenReset) {
  record();
  HTMLHelp help;
  help.setCHMFile(fixture_.chm());
  help.setHHPopupType(1);
  help.setHHPopupFile("popups.txt");
  help.setHHPopupID(2);
  help.setHHPopupTextColor(0x0000FF);  // red, as a BGR number
  help.setHHPopupBackColor(0x00FF00);
  // Set but not switched on, so the first pop-up must still use the plain colours.
  help.setHHPopupCustomTextColor(0xFF0000);
  help.setHHPopupCustomBackColor(0xFFFFFF);
  help.setHHPopupTextFont("Verdana");
  help.setHHPopupTextSize("12");
  help.setHHPopupTextItalic(true);
  help.setHHPopupTextUnderline(true);
  help.HHDisplayPopup(nullptr);
  ASSERT_EQ(sent_.size(), 1);
  EXPECT_EQ(sent_[0].file, fixture_.chm() + "::/popups.txt");
  EXPECT_EQ(sent_[0].command, unsigned(htmlhelp::HH_DISPLAY_TEXT_POPUP));
  // Copied, since the next pop-up appends to sent_ and may move its elements.
  const auto first = std::get<htmlhelp::Popup>(sent_[0].data);
  EXPECT_EQ(first.idString, 2u);
  EXPECT_TRUE(first.text.isEmpty());
  // In a BGR number the low byte is red: 0x0000FF gives red 255, green 0, blue 0.
  EXPECT_EQ(first.foreground, QColor(255, 0, 0));
  EXPECT_EQ(first.background, QColor(0, 255, 0));
  EXPECT_EQ(first.margins, QRect(-1, -1, -1, -1));
  EXPECT_EQ(first.font, "Verdana, 12, ascii, Italic Underline");

  // Colours, font and styles went back to their defaults; type, file and number stay.
  help.setHHPopupCustomColors(true);
  help.HHDisplayPopup(nullptr);
  ASSERT_EQ(sent_.size(), 2);
  const auto second = std::get<htmlhelp::Popup>(sent_[1].data);
  EXPECT_EQ(second.idString, 2u);
  EXPECT_EQ(second.foreground, QColor(0, 0, 0));
  EXPECT_EQ(second.background, QColor(0, 0, 0));
  EXPECT_EQ(second.font, "Arial, 10, ascii, ");

  // A pop-up source has to be a text file; the .htm name gives a warning, and the call count stays
  // at 2.
  help.setHHPopupFile("popups.htm");
  help.HHDisplayPopup(nullptr);
  EXPECT_EQ(sent_.size(), 2);
  ASSERT_EQ(boxes_.size(), 1);
  EXPECT_EQ(boxes_[0].text,
            "The file specified as the text popup source, 'popups.htm', is not a valid popup file.");
  EXPECT_EQ(boxes_[0].icon, msg::Icon::Exclamation);
}

// The store already holds broken JSON, so registering cannot complete and the failure must reach
// the user as a box.
TEST_F(HTMLHelpTest, RegisteringIntoAStoreThatCannotBeWrittenWarns) {
  const QString broken = store_.filePath("roto.json");
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("{ esto no es");
  f.close();
  reg::setStoreFile(broken);
  HTMLHelp help;
  QString file = fixture_.chm();
  help.HHRegister(file);
  ASSERT_EQ(boxes_.size(), 1);
  EXPECT_EQ(boxes_[0].text, "HTML Help Class: HHRegister Error");
  EXPECT_EQ(boxes_[0].icon, msg::Icon::Exclamation);
  EXPECT_EQ(boxes_[0].title, "HTML Help Class");
}

TEST_F(HTMLHelpTest, TopicIndexAndSearchOpenInTheSameHelpWindow) {
  HTMLHelp help;
  help.setCHMFile(fixture_.chm());
  help.setHHWindow("Main");
  help.setHHTopicURL("especies.htm");
  help.HHDisplayTopicURL(nullptr);
  // The handle and the window pointer are kept, so the index and search steps can show that they
  // reuse this window instead of opening another.
  const htmlhelp::WindowId id = help.HHWndHandle();
  ASSERT_NE(id, 0u);
  htmlhelp::HelpWindow* w = htmlhelp::WindowFor(id);
  // Set as "especies.htm", reported with a leading slash as the path inside the file.
  EXPECT_EQ(w->currentTopic(), "/especies.htm");

  help.HHDisplayIndex(nullptr);
  EXPECT_EQ(help.HHWndHandle(), id);
  EXPECT_EQ(w->currentPane(), htmlhelp::HelpWindow::Pane::Index);
  auto* filter = w->findChild<QLineEdit*>("indexFilter");
  QTest::keyClicks(filter, "visor");
  // Return in the filter opens the index entry the typed letters lead to, so a change of topic
  // shows that both the filtering and the opening worked.
  QTest::keyClick(filter, Qt::Key_Return);
  EXPECT_EQ(w->currentTopic(), "/inicio.htm");

  help.HHDisplaySearch(nullptr);
  EXPECT_EQ(w->currentPane(), htmlhelp::HelpWindow::Pane::Search);
  auto* text = w->findChild<QLineEdit*>("searchText");
  QTest::keyClicks(text, "alcornoque");
  QTest::keyClick(text, Qt::Key_Return);
  auto* results = w->findChild<QListWidget*>("searchResults");
  // Fatal, because the first item is used right after. One hit also shows that the search leaves
  // out pages without the word.
  ASSERT_EQ(results->count(), 1);
  EXPECT_EQ(results->item(0)->text(), "Especies del inventario");
  QTest::keyClick(results, Qt::Key_Return);
  EXPECT_EQ(w->currentTopic(), "/especies.htm");
  EXPECT_TRUE(boxes_.isEmpty());
}
