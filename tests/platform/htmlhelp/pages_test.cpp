// A help file made like the ones writers make: pages in folders, a page in UTF-8 and one in the
// Western code page, a picture, nested contents and an index with sub-entries. Checks what the
// reader of the help window sees.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <mutex>

#include "platform/htmlhelp/HelpWindow.h"
#include "platform/htmlhelp/HtmlHelpApi.h"
#include "platform/webview/WebView.h"

using namespace htmlhelp;

namespace {

void write(const QString& path, const QByteArray& bytes) {
  // QFile does not create folders when it opens a file, and sub/hondo/cp.htm needs two levels of
  // them.
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QByteArray cp1252(const QString& text) {
  QByteArray out;
  // Each character below 256 becomes one byte, so "í" (U+00ED) is written as 0xED; a wider one
  // becomes '?'. For the accents used here this is the Windows-1252 code.
  for (const QChar c : text) out.append(c.unicode() < 256 ? char(c.unicode()) : '?');
  return out;
}

// Returns text and not bytes, so that whole nested lists can be joined first and encoded once. The
// item is left unclosed, and a list placed right after it holds its children.
QString item(const QString& name, const QString& local) {
  return QStringLiteral(
             "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"%1\">"
             "<param name=\"Local\" value=\"%2\"></object>")
      .arg(name, local);
}

// Writes the sources, compiles them and keeps the folder for as long as the object lives. An empty
// chm() means that the compiler did not produce the file.
class PagesFixture {
 public:
  PagesFixture() {
    const QDir d(dir_.path());
    // The ids "foto" and "ir" are handles for the tests' scripts. The picture and the link use
    // paths relative to this page, so both depend on the viewer resolving folders inside the help
    // file.
    write(d.filePath("utf8.htm"),
          QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Página en UTF-8</title></head><body>"
                         "<h1>Regeneración</h1><p>Árboles jóvenes de acebuche.</p>"
                         "<img id=\"foto\" src=\"sub/foto.png\"><a id=\"ir\" href=\"sub/hondo/cp.htm\">ir</a>"
                         "</body></html>")
              .toUtf8());
    // No charset declared and written in UTF-8, as many editors save today.
    write(d.filePath("mi pagina.htm"),
          QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Con blanco</title></head><body>"
                         "<p>Nombre con blanco y tilde.</p></body></html>")
              .toUtf8());
    // This page carries no charset declaration although its bytes are UTF-8. Its "ñ" is the two
    // bytes C3 B1, which read as Windows-1252 would show as "Ã±", so finding "Cañada" proves that
    // the encoding was worked out from the content.
    write(d.filePath("sinmeta.htm"),
          QStringLiteral("<html><head><title>Sin declarar</title></head><body><p>Cañada del algarrobo.</p>"
                         "</body></html>")
              .toUtf8());
    // Seen from sub/hondo, "../foto.png" is sub/foto.png, the same picture that the UTF-8 page
    // shows.
    write(d.filePath("sub/hondo/cp.htm"),
          cp1252(QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                "charset=windows-1252\"><title>Página 1252</title></head><body>"
                                "<p>Pendiente y orientación.</p><img id=\"foto\" src=\"../foto.png\">"
                                "</body></html>")));
    write(d.filePath("sub/foto.png"),
          QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
                                 "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg=="));
    // Two roots: "Raíz", with "Nivel dos" and then "Nivel tres" below it, and "Segunda raíz". The
    // third level is the one the contents test clicks.
    write(d.filePath("toc.hhc"),
          cp1252("<html><body><ul>" + item("Raíz", "utf8.htm") + "<ul>" + item("Nivel dos", "sinmeta.htm") +
                 "<ul>" + item("Nivel tres", "sub/hondo/cp.htm") + "</ul></ul>" +
                 item("Segunda raíz", "sinmeta.htm") + "</ul></body></html>"));
    // The last entry carries several topics: its first Name is the keyword, and each later Name
    // labels the Local that follows it. So "encinar" offers "Regeneración" for utf8.htm and
    // "Orientación" for sub/hondo/cp.htm. "jóvenes" and "pendiente" sit in the list below
    // "árboles" and are its sub-entries.
    write(d.filePath("idx.hhk"),
          cp1252("<html><body><ul>" + item("árboles", "utf8.htm") + "<ul>" + item("jóvenes", "utf8.htm") +
                 item("pendiente", "sub/hondo/cp.htm") + "</ul>" + item("cañada", "sinmeta.htm") +
                 "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"encinar\">"
                 "<param name=\"Name\" value=\"Regeneración\">"
                 "<param name=\"Local\" value=\"utf8.htm\">"
                 "<param name=\"Name\" value=\"Orientación\">"
                 "<param name=\"Local\" value=\"sub/hondo/cp.htm\">"
                 "</object></ul></body></html>"));
    // The [FILES] section is the only place that names "mi pagina.htm"; no contents entry, index
    // entry or link leads to it.
    write(
        d.filePath("otro.hhp"),
        cp1252(QStringLiteral("[OPTIONS]\nCompiled file=otro.chm\nContents file=toc.hhc\nIndex file=idx.hhk\n"
                              "Default topic=utf8.htm\nDefault Window=Main\nTitle=Otra ayuda\n"
                              "Language=0xc0a Español\nFull-text search=Yes\n\n[WINDOWS]\n"
                              "Main=\"Otra ayuda\",\"toc.hhc\",\"idx.hhk\",\"utf8.htm\",\"utf8.htm\",,,,,"
                              "0x63520,,0x387e,,,,,,,,0\n\n[FILES]\nutf8.htm\nsinmeta.htm\nsub/hondo/cp.htm\n"
                              "sub/foto.png\nmi pagina.htm\n")));
    QProcess chmcmd;
    chmcmd.setWorkingDirectory(dir_.path());
    chmcmd.start("chmcmd", {"otro.hhp"});
    // The wait is false when chmcmd cannot start or runs past 60 seconds. The exit code is not
    // consulted: the presence of otro.chm decides.
    if (chmcmd.waitForFinished(60000) && QFile::exists(d.filePath("otro.chm"))) chm_ = d.filePath("otro.chm");
  }
  const QString& chm() const { return chm_; }

 private:
  QTemporaryDir dir_;
  QString chm_;
};

// The tests share one compiled file, and closing a window does not reset it. Opened again with the
// same file and window type, it returns with the same id and its last page, so a test must not
// count on a fresh window.
class HelpPages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fixture_ = new PagesFixture; }
  static void TearDownTestSuite() {
    delete fixture_;
    fixture_ = nullptr;
  }
  void SetUp() override { ASSERT_FALSE(fixture_->chm().isEmpty()) << "chmcmd could not compile the fixture"; }
  void TearDown() override { HtmlHelp(nullptr, QString(), HH_CLOSE_ALL); }

  // What the page on show says, once it has loaded.
  static QWebEngineView* engineView(HelpWindow* w) {
    auto* view = w->findChild<webview::WebView*>("view");
    return view ? qobject_cast<QWebEngineView*>(view->engineWidget()) : nullptr;
  }
  // The engine hands over the text through a callback, so each round waits for the answer and asks
  // again while the text is empty. There are up to 200 rounds with 50 ms between them, about ten
  // seconds of pauses in all. One request left unanswered for 5 seconds ends the loop, and the
  // result is then empty.
  static QString shownText(HelpWindow* w) {
    auto* view = engineView(w);
    if (!view) return {};
    QString text;
    for (int i = 0; i < 200 && text.isEmpty(); ++i) {
      bool done = false;
      view->page()->toPlainText([&](const QString& t) {
        text = t;
        done = true;
      });
      if (!QTest::qWaitFor([&] { return done; }, 5000)) break;
      if (text.isEmpty()) QTest::qWait(50);
    }
    return text;
  }
  // Makes the engine's asynchronous script call look synchronous by running the event loop until
  // the result arrives. The window must have an engine view. After 5 seconds without an answer the
  // result is an invalid QVariant, whose toInt() is 0, so a number check fails instead of hanging.
  static QVariant script(HelpWindow* w, const QString& js) {
    auto* view = engineView(w);
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(js, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 5000)) return {};
    return result;
  }
  static bool waitLoaded(HelpWindow* w) {
    auto* view = w->findChild<webview::WebView*>("view");
    // The spy hears only signals sent after this line. Call the function right after the step that
    // starts a load, before anything else runs the event loop, or the signal is missed and the
    // wait lasts the full 20 seconds.
    QSignalSpy loaded(view, &webview::WebView::loadFinished);
    // The signal's first argument says whether the load succeeded, so a page that finished with an
    // error also gives false.
    return loaded.wait(20000) && loaded.last().first().toBool();
  }

  static PagesFixture* fixture_;
};
PagesFixture* HelpPages::fixture_ = nullptr;

}  // namespace

TEST_F(HelpPages, PagesReadInTheirOwnCharacterSetWithTheirPictures) {
  const WindowId id = HtmlHelp(nullptr, fixture_->chm() + ">Main", HH_DISPLAY_TOC);
  ASSERT_NE(id, 0u) << LastError().toStdString();
  HelpWindow* w = WindowFor(id);
  // Each new page is waited for before it is read; without that, the text and the script results
  // could still be those of the page before.
  ASSERT_TRUE(waitLoaded(w));
  EXPECT_TRUE(shownText(w).contains(QStringLiteral("Árboles jóvenes"))) << shownText(w).toStdString();
  // naturalWidth stays 0 for a picture that could not be loaded, so 1 shows that the image data
  // was served and decoded.
  EXPECT_EQ(script(w, "document.getElementById('foto').naturalWidth").toInt(), 1);

  // A link into a folder, a picture one folder up.
  script(w, "document.getElementById('ir').click()");
  ASSERT_TRUE(waitLoaded(w));
  // The link was followed inside the page, not through the help calls, and the window must still
  // know its new topic.
  EXPECT_EQ(w->currentTopic(), "/sub/hondo/cp.htm");
  EXPECT_TRUE(shownText(w).contains(QStringLiteral("orientación"))) << shownText(w).toStdString();
  EXPECT_EQ(script(w, "document.getElementById('foto').naturalWidth").toInt(), 1);

  // A URL can hold a space only in escaped form, so this name checks the way from topic to URL and
  // back.
  ASSERT_TRUE(w->showTopic(QStringLiteral("mi pagina.htm")));
  ASSERT_TRUE(waitLoaded(w));
  EXPECT_TRUE(shownText(w).contains("Nombre con blanco")) << shownText(w).toStdString();

  ASSERT_TRUE(w->showTopic("sinmeta.htm"));
  ASSERT_TRUE(waitLoaded(w));
  EXPECT_TRUE(shownText(w).contains(QStringLiteral("Cañada"))) << shownText(w).toStdString();

  // Closed and opened again, the window shows the page it had.
  HtmlHelp(nullptr, QString(), HH_CLOSE_ALL);
  // The equal id is also what lets the test go on using the pointer it took before closing.
  ASSERT_EQ(HtmlHelp(nullptr, fixture_->chm() + ">Main", HH_DISPLAY_TOC), id);
  ASSERT_TRUE(waitLoaded(w));
  EXPECT_TRUE(shownText(w).contains(QStringLiteral("Cañada"))) << shownText(w).toStdString();
}

TEST_F(HelpPages, NestedContentsAndIndexSubEntriesOpenTheirPages) {
  const WindowId id = HtmlHelp(nullptr, fixture_->chm() + ">Main", HH_DISPLAY_TOC);
  ASSERT_NE(id, 0u) << LastError().toStdString();
  HelpWindow* w = WindowFor(id);
  auto* tree = w->findChild<QTreeWidget*>("contents");
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Raíz"));
  EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Segunda raíz"));
  // Goes from "Raíz" through "Nivel dos" to its first child.
  QTreeWidgetItem* third = tree->topLevelItem(0)->child(0)->child(0);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->text(0), "Nivel tres");
  // An item below a collapsed parent has no visible rectangle, so the tree is opened and scrolled
  // before the click position is computed.
  tree->expandAll();
  tree->scrollToItem(third);
  // The click goes to the viewport because it receives the mouse events of an item view, and
  // visualItemRect is given in its coordinates.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(third).center());
  EXPECT_EQ(w->currentTopic(), "/sub/hondo/cp.htm");

  // The index: a user types the start of an entry and presses Show.
  HtmlHelp(nullptr, fixture_->chm() + ">Main", HH_DISPLAY_INDEX);
  auto* list = w->findChild<QListWidget*>("indexList");
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
  EXPECT_TRUE(entries.contains(QStringLiteral("árboles"))) << entries.join('|').toStdString();
  EXPECT_TRUE(entries.contains(QStringLiteral("cañada"))) << entries.join('|').toStdString();
  // Sub-entries appear in the flat list as parent, comma, child.
  const QString sub = QStringLiteral("árboles, pendiente");
  ASSERT_TRUE(entries.contains(sub)) << entries.join('|').toStdString();
  // Typed without the accent, this must still reach the entry. The letters after the comma tell
  // "árboles, pendiente" apart from "árboles, jóvenes".
  QTest::keyClicks(w->findChild<QLineEdit*>("indexFilter"), QStringLiteral("arboles, pen"));
  ASSERT_TRUE(list->currentItem());
  EXPECT_EQ(list->currentItem()->text(), sub);
  QTest::mouseClick(w->findChild<QPushButton*>("indexShow"), Qt::LeftButton);
  EXPECT_EQ(w->currentTopic(), "/sub/hondo/cp.htm");
}

TEST_F(HelpPages, ASearchTypedByTheUserListsTheTopicAndOpensIt) {
  // The query is empty: the call just brings up the search pane, and the user's typing supplies
  // the words.
  const WindowId id = HtmlHelp(nullptr, fixture_->chm() + ">Main", HH_DISPLAY_SEARCH, FtsQuery{});
  ASSERT_NE(id, 0u) << LastError().toStdString();
  HelpWindow* w = WindowFor(id);
  EXPECT_EQ(w->currentPane(), HelpWindow::Pane::Search);
  QTest::keyClicks(w->findChild<QLineEdit*>("searchText"), QStringLiteral("orientacion"));
  QTest::mouseClick(w->findChild<QPushButton*>("searchButton"), Qt::LeftButton);
  auto* results = w->findChild<QListWidget*>("searchResults");
  ASSERT_EQ(results->count(), 1);
  EXPECT_EQ(results->item(0)->text(), QStringLiteral("Página 1252"));
  // The first hit is selected: Enter opens it.
  QTest::keyClick(results, Qt::Key_Return);
  EXPECT_EQ(w->currentTopic(), "/sub/hondo/cp.htm");
  // Typed without the accent, the undeclared UTF-8 page is found all the same.
  QLineEdit* text = w->findChild<QLineEdit*>("searchText");
  // The field still holds "orientacion", and key clicks would add to it.
  text->clear();
  QTest::keyClicks(text, QStringLiteral("canada"));
  QTest::keyClick(text, Qt::Key_Return);
  // One row again, with another title, shows that a new search replaces the earlier results.
  ASSERT_EQ(results->count(), 1);
  EXPECT_EQ(results->item(0)->text(), "Sin declarar");
}

TEST_F(HelpPages, AKeywordOfSeveralTopicsLetsTheReaderChoose) {
  const WindowId id = HtmlHelp(nullptr, fixture_->chm() + ">Main", HH_DISPLAY_INDEX);
  ASSERT_NE(id, 0u) << LastError().toStdString();
  HelpWindow* w = WindowFor(id);
  // The lookup ignores case and returns the topics in the order of the index file.
  EXPECT_EQ(w->indexTopics("ENCINAR"), (QStringList{"utf8.htm", "sub/hondo/cp.htm"}));
  // The window is the one an earlier test may have left with a filter typed: the user types over it.
  QLineEdit* filter = w->findChild<QLineEdit*>("indexFilter");
  // Selects the old text so that the first typed letter replaces it.
  QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(filter, "encinar");
  QStringList offered;
  // The chooser is modal and runs its own event loop inside the click on Show, so the lines after
  // that click wait until it closes. This timer is queued beforehand, fires within that loop and
  // works the dialog from there.
  QTimer::singleShot(0, [&] {
    auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Without a dialog nothing is recorded, and the comparison of the offered names fails.
    if (!chooser) return;
    auto* list = chooser->findChild<QListWidget*>("temas");
    for (int i = 0; i < list->count(); ++i) offered << list->item(i)->text();
    // Takes the second row, because the first one leads to utf8.htm, which is also the default
    // topic and would prove little.
    list->setCurrentRow(1);
    QTest::mouseClick(chooser->findChild<QPushButton*>("temasMostrar"), Qt::LeftButton);
  });
  QTest::mouseClick(w->findChild<QPushButton*>("indexShow"), Qt::LeftButton);
  // The choices carry the names from the index entry, not page titles: the title of utf8.htm is
  // "Página en UTF-8".
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Regeneración"), QStringLiteral("Orientación")}));
  EXPECT_EQ(w->currentTopic(), "/sub/hondo/cp.htm");
}

namespace {
// The engine reports its set-up once, when the first test of the binary starts it: the report is
// watched from the start of the run, whichever test that is, and still reaches the console.
std::mutex g_motorMutex;
// Guarded by the mutex above, since a message handler runs on whichever thread logs.
QStringList g_motor;
QtMessageHandler g_anterior = nullptr;
// Notes the category of each message from the engine's context and passes every message on to the
// earlier handler. The lock ends with the inner block, so the earlier handler is not called while
// it is held.
void AnotaMotor(QtMsgType type, const QMessageLogContext& ctx, const QString& text) {
  if (ctx.category && QByteArray(ctx.category).startsWith("qt.webenginecontext")) {
    const std::lock_guard<std::mutex> lock(g_motorMutex);
    g_motor << ctx.category;
  }
  if (g_anterior) g_anterior(type, ctx, text);
}
// An environment's SetUp runs before the first test of the whole binary and its TearDown after the
// last, which is wider than any one suite.
class VigilaMotor : public ::testing::Environment {
 public:
  void SetUp() override { g_anterior = qInstallMessageHandler(AnotaMotor); }
  void TearDown() override { qInstallMessageHandler(g_anterior); }
};
// Registered while static objects are set up, before the tests run. GoogleTest owns the object and
// deletes it, so nothing here may.
[[maybe_unused]] ::testing::Environment* const g_vigila =
    ::testing::AddGlobalTestEnvironment(new VigilaMotor);
}  // namespace

TEST_F(HelpPages, OpeningHelpLeavesTheConsoleQuiet) {
  const WindowId id = HtmlHelp(nullptr, fixture_->chm() + ">Main", HH_DISPLAY_TOC);
  ASSERT_NE(id, 0u) << LastError().toStdString();
  ASSERT_TRUE(waitLoaded(WindowFor(id)));
  const std::lock_guard<std::mutex> lock(g_motorMutex);
  // Covers the whole run up to this point, so a report caused by an earlier test fails this one as
  // well.
  EXPECT_TRUE(g_motor.isEmpty()) << g_motor.join(' ').toStdString();
}
