/*
 * Tests the help viewer from the compiled file up to its windows: file contents, sitemap parsing,
 * the page scheme, lookups, search and pop-ups. The fixture is compiled once and shared by the
 * suite, and all help windows are closed after each of its tests. Window tests follow one path: an
 * HtmlHelp command returns an id, WindowFor turns the id into the widget, and the test reads its
 * state or finds child widgets by object name. A command that fails returns 0, and LastError then
 * holds text about the cause.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include "help_fixture.h"
#include "platform/base/message_service.h"
#include "platform/htmlhelp/ChmFile.h"
#include "platform/htmlhelp/HelpScheme.h"
#include "platform/htmlhelp/HelpWindow.h"
#include "platform/htmlhelp/HtmlHelpApi.h"
#include "platform/htmlhelp/Sitemap.h"

using namespace htmlhelp;

class HtmlHelpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fixture_ = new HelpFixture; }
  // Deleting the fixture also removes its temporary folder, so this has to come after the last
  // test that reads the compiled file.
  static void TearDownTestSuite() {
    delete fixture_;
    fixture_ = nullptr;
  }
  // A fatal failure in SetUp skips the test body, so without chmcmd each test stops with this
  // message and does not go on with an empty path.
  void SetUp() override { ASSERT_TRUE(fixture_->ok()) << "chmcmd could not compile the fixture"; }
  // Windows are held behind the HtmlHelp calls, not by the test object, so one left open would
  // carry over into the next test.
  void TearDown() override { HtmlHelp(nullptr, QString(), HH_CLOSE_ALL); }
  static QString chm() { return fixture_->chm(); }
  static HelpFixture* fixture_;
};
HelpFixture* HtmlHelpTest::fixture_ = nullptr;

TEST_F(HtmlHelpTest, FileKnowsItsSystemWindowTypesAndContextMap) {
  auto file = ChmFile::open(chm());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->title(), "Ayuda de prueba");
  EXPECT_EQ(file->defaultTopic(), "inicio.htm");
  EXPECT_EQ(file->defaultWindow(), "Main");
  // The project spells the window type "Main"; the lower-case name here checks that the lookup
  // ignores case.
  const auto main = file->windowType("main");
  ASSERT_TRUE(main.has_value());
  EXPECT_EQ(main->caption, "Ayuda del Visor");
  EXPECT_EQ(main->contentsFile, "toc.hhc");
  EXPECT_EQ(main->indexFile, "index.hhk");
  EXPECT_EQ(main->defaultFile, "inicio.htm");
  EXPECT_EQ(file->topicForContext(1001), "especies.htm");
  // A number outside the fixture's map yields an empty topic.
  EXPECT_TRUE(file->topicForContext(7).isEmpty());
  // Names inside the help file match whatever their case, and the next check reads a page with a
  // leading slash, so both spellings of a path must work.
  EXPECT_TRUE(file->exists("ESPECIES.HTM"));
  EXPECT_TRUE(ChmFile::decode(file->read("/especies.htm")).contains(QStringLiteral("Tamaño")));
}

TEST_F(HtmlHelpTest, BadFilesOpenNothing) {
  QString error;
  EXPECT_FALSE(ChmFile::open(fixture_->dir() + "/no.chm", &error));
  EXPECT_FALSE(error.isEmpty());
  // A page is no help file.
  EXPECT_FALSE(ChmFile::open(fixture_->dir() + "/inicio.htm", &error));
  QFile cut(fixture_->dir() + "/cortado.chm");
  QFile whole(chm());
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
  // Keeps the first 700 bytes, so the beginning of a real help file is there but the rest is
  // missing.
  cut.write(whole.read(700));
  // Closing flushes the buffered bytes; opening the file by name before this could find it still
  // empty.
  cut.close();
  // A cut file either refuses to open or opens with what it holds; it never crashes.
  if (auto f = ChmFile::open(cut.fileName())) f->read("/inicio.htm");
  // The part after '>' names a window type. The file is missing, so the error must mention the
  // file.
  EXPECT_EQ(HtmlHelp(nullptr, fixture_->dir() + "/no.chm>Main", HH_DISPLAY_TOC), 0u);
  EXPECT_TRUE(LastError().contains("no.chm"));
}

TEST(Sitemap, NestedListsBecomeATree) {
  // The list items have no closing tags, and one object tag is in capitals. The inner list comes
  // right after "A & B", so "Hijo" belongs under it, which leaves two roots. "C" has no Local and
  // stays as a heading without a page.
  const auto tree = parseSitemap(
      "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"A &amp; B\">"
      "<param name=\"Local\" value=\"a.htm\"></object><ul><li><OBJECT type=\"text/sitemap\">"
      "<param name=\"Name\" value=\"Hijo\"><param name=\"Local\" value=\"h.htm\"></OBJECT></ul>"
      "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"C\"></object></ul>");
  // Stops here on a wrong count, because indexing a shorter list below would read past its end.
  ASSERT_EQ(tree.size(), 2);
  EXPECT_EQ(tree[0].name, "A & B");
  ASSERT_EQ(tree[0].children.size(), 1);
  EXPECT_EQ(tree[0].children[0].local, "h.htm");
  EXPECT_TRUE(tree[1].local.isEmpty());
}

TEST_F(HtmlHelpTest, ContentsOpenInTheNamedWindowType) {
  const WindowId id = HtmlHelp(nullptr, chm() + ">Main", HH_DISPLAY_TOC);
  ASSERT_NE(id, 0u) << LastError().toStdString();
  HelpWindow* w = WindowFor(id);
  ASSERT_TRUE(w);
  EXPECT_TRUE(IsWindow(id));
  EXPECT_EQ(w->windowTitle(), "Ayuda del Visor");
  EXPECT_EQ(w->currentPane(), HelpWindow::Pane::Contents);
  // No topic was asked for, so the page is the window type's default, inicio.htm. currentTopic
  // reports it with a leading slash.
  EXPECT_EQ(w->currentTopic(), "/inicio.htm");
  auto* tree = w->findChild<QTreeWidget*>("contents");
  ASSERT_TRUE(tree);
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "Especies");
  // Clicking a contents entry shows its page.
  tree->setCurrentItem(tree->topLevelItem(0)->child(0));
  // The signal is sent by hand because setCurrentItem changes the current item without emitting
  // itemClicked.
  emit tree->itemClicked(tree->topLevelItem(0)->child(0), 0);
  EXPECT_EQ(w->currentTopic(), "/especies.htm");
  // The same file and window type reuse the window.
  EXPECT_EQ(HtmlHelp(nullptr, chm() + ">Main", HH_DISPLAY_INDEX), id);
  EXPECT_EQ(w->currentPane(), HelpWindow::Pane::Index);
  // "Otra" is not a window type of the project, so no window opens and the error names it.
  EXPECT_EQ(HtmlHelp(nullptr, chm() + ">Otra", HH_DISPLAY_TOC), 0u);
  EXPECT_TRUE(LastError().contains("Otra"));
}

TEST_F(HtmlHelpTest, TopicsByUrlAndByContext) {
  const WindowId id = HtmlHelp(nullptr, chm(), HH_DISPLAY_TOPIC, QString("especies.htm"));
  ASSERT_NE(id, 0u);
  EXPECT_EQ(WindowFor(id)->currentTopic(), "/especies.htm");
  // 1000 is mapped to inicio.htm. Getting the same id back shows that the open window changed page
  // and no second one was made.
  EXPECT_EQ(HtmlHelp(nullptr, chm(), HH_HELP_CONTEXT, quint32(1000)), id);
  EXPECT_EQ(WindowFor(id)->currentTopic(), "/inicio.htm");
  EXPECT_EQ(HtmlHelp(nullptr, chm(), HH_HELP_CONTEXT, quint32(55)), 0u);
  EXPECT_TRUE(LastError().contains("55"));
  EXPECT_EQ(HtmlHelp(nullptr, chm(), HH_DISPLAY_TOPIC, QString("falta.htm")), 0u);
}

TEST_F(HtmlHelpTest, SchemeServesPagesAndPictures) {
  auto file = ChmFile::open(chm());
  // addFile returns the host that stands for this file in help URLs. The host f999 used below was
  // not obtained this way, and serving from it gives empty bytes.
  const QString host = HelpScheme::instance().addFile(file);
  QByteArray mime;
  const QByteArray page =
      HelpScheme::instance().serve(HelpScheme::instance().urlFor(host, "inicio.htm"), &mime);
  EXPECT_EQ(mime, "text/html");
  EXPECT_TRUE(page.contains("especies.htm"));
  HelpScheme::instance().serve(HelpScheme::instance().urlFor(host, "logo.gif"), &mime);
  EXPECT_EQ(mime, "image/gif");
  EXPECT_TRUE(HelpScheme::instance().serve(QUrl("vxahelp://f999/inicio.htm"), &mime).isEmpty());
}

TEST_F(HtmlHelpTest, IndexAndKeywordLookUp) {
  AkLink link;
  // The index spells the entry "encina", so the capitals check that keywords match without regard
  // to case.
  link.keywords = "ENCINA";
  const WindowId id = HtmlHelp(nullptr, chm(), HH_KEYWORD_LOOKUP, link);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(WindowFor(id)->currentTopic(), "/especies.htm");
  // Typing in the index moves to the first entry that starts so.
  HtmlHelp(nullptr, chm(), HH_DISPLAY_INDEX);
  auto* filter = WindowFor(id)->findChild<QLineEdit*>("indexFilter");
  auto* list = WindowFor(id)->findChild<QListWidget*>("indexList");
  QTest::keyClicks(filter, "vis");
  ASSERT_TRUE(list->currentItem());
  EXPECT_EQ(list->currentItem()->text(), "visor");

  QString shown;
  // The handler takes the place of the message box: it records the title and text and answers Ok,
  // so the failed lookup does not wait for a person.
  msg::setHandler([&](const msg::Request& r) {
    shown = r.title + "|" + r.text;
    return msg::Answer::Ok;
  });
  AkLink missing;
  missing.keywords = "roble";
  missing.msgText = "No hay tema";
  missing.msgTitle = "Ayuda";
  EXPECT_EQ(HtmlHelp(nullptr, chm(), HH_KEYWORD_LOOKUP, missing), 0u);
  // The handler refers to the local string, so it must be removed before the test returns; a later
  // message would otherwise write to a dead variable.
  msg::setHandler({});
  EXPECT_EQ(shown, "Ayuda|No hay tema");

  AkLink alink;
  // "Arbolado" is not in the index. It stands only in the ALink object inside especies.htm, so the
  // match has to come from the page.
  alink.keywords = "arbolado";
  const WindowId a = HtmlHelp(nullptr, chm(), HH_ALINK_LOOKUP, alink);
  ASSERT_NE(a, 0u);
  EXPECT_EQ(WindowFor(a)->currentTopic(), "/especies.htm");
}

TEST_F(HtmlHelpTest, FullTextSearchIgnoresCaseAndAccents) {
  FtsQuery q;
  q.searchQuery = "TAMANO parcelas";
  const WindowId id = HtmlHelp(nullptr, chm(), HH_DISPLAY_SEARCH, q);
  ASSERT_NE(id, 0u);
  auto* results = WindowFor(id)->findChild<QListWidget*>("searchResults");
  // Both words occur in especies.htm and neither in inicio.htm, hence one hit. It is listed by
  // page title, not by file name.
  ASSERT_EQ(results->count(), 1);
  EXPECT_EQ(results->item(0)->text(), "Especies del inventario");
  EXPECT_EQ(WindowFor(id)->search("bienvenida"), 1);
  EXPECT_EQ(WindowFor(id)->search("roble"), 0);
}

TEST_F(HtmlHelpTest, TextPopUpsFromTextAndFromTheFile) {
  Popup p;
  p.text = "Texto directo";
  // With the text given directly, no help file is needed.
  ASSERT_NE(HtmlHelp(nullptr, QString(), HH_DISPLAY_TEXT_POPUP, p), 0u);
  ASSERT_TRUE(qobject_cast<QLabel*>(CurrentPopup()));
  EXPECT_EQ(qobject_cast<QLabel*>(CurrentPopup())->text(), "Texto directo");
  Popup fromFile;
  // Selects the block under ".topic 2" of the pop-up file. The text comes back without the line
  // break that ends it, and number 9, which has no block, gives 0.
  fromFile.idString = 2;
  ASSERT_NE(HtmlHelp(nullptr, chm() + "::/popups.txt", HH_DISPLAY_TEXT_POPUP, fromFile), 0u);
  EXPECT_EQ(qobject_cast<QLabel*>(CurrentPopup())->text(), "Segunda ayuda emergente.");
  fromFile.idString = 9;
  EXPECT_EQ(HtmlHelp(nullptr, chm() + "::/popups.txt", HH_DISPLAY_TEXT_POPUP, fromFile), 0u);

  // A click on it, or a key, puts it away.
  for (const bool byKey : {false, true}) {
    ASSERT_NE(HtmlHelp(nullptr, QString(), HH_DISPLAY_TEXT_POPUP, p), 0u);
    // QPointer turns null when the widget is deleted, so the check below works whether the pop-up
    // is destroyed or just hidden.
    QPointer<QWidget> shown = CurrentPopup();
    ASSERT_TRUE(shown && shown->isVisible());
    if (byKey)
      QTest::keyClick(shown, Qt::Key_Escape);
    else
      QTest::mouseClick(shown, Qt::LeftButton);
    // deleteLater only posts an event, so pending deletions are carried out here before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!shown || !shown->isVisible()) << byKey;
  }
}

TEST_F(HtmlHelpTest, CloseAllClosesEveryWindow) {
  const WindowId id = HtmlHelp(nullptr, chm() + ">Main", HH_DISPLAY_TOC);
  ASSERT_TRUE(IsWindow(id));
  HtmlHelp(nullptr, QString(), HH_CLOSE_ALL);
  // Lets events queued by the closing run before the id is tested.
  QCoreApplication::processEvents();
  EXPECT_FALSE(IsWindow(id));
}
