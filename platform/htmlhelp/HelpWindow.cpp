/*
 * Shows one help file in a window with contents, index and search tabs on the left and a web page
 * on the right. Tree entries, index keywords, search results and the home button all lead to
 * showTopic(), which checks that the object exists before giving the page its URL. The page is
 * destroyed on close and rebuilt on demand, so code here reaches it through view() and keeps no
 * pointer of its own. currentTopic_ outlives the page and tells a rebuilt one what to load.
 */
#include "platform/htmlhelp/HelpWindow.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/htmlhelp/HelpScheme.h"
#include "platform/htmlhelp/TopicSearch.h"
#include "platform/webview/WebView.h"

namespace htmlhelp {
namespace {

// Item data slot holding the page an entry opens, in the tree and in all the lists.
constexpr int kTopicRole = Qt::UserRole + 1;

// A null parent puts the entries at the top level. Each item is attached to the tree by its
// constructor, which makes the tree its owner.
void addTree(QTreeWidgetItem* parent, QTreeWidget* tree, const QVector<SitemapEntry>& entries) {
  for (const SitemapEntry& e : entries) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, e.name);
    item->setData(0, kTopicRole, e.local);
    addTree(item, tree, e.children);
  }
}

// Parents come before their children, and each name carries its ancestors: "Configurar" under
// "Impresora" is listed as "Impresora, Configurar". The flat entries keep their topics but no
// children.
void flatten(const QVector<SitemapEntry>& entries, const QString& prefix, QVector<SitemapEntry>& out) {
  for (const SitemapEntry& e : entries) {
    SitemapEntry flat{prefix.isEmpty() ? e.name : prefix + ", " + e.name, e.local, {}, e.topics};
    out.append(flat);
    flatten(e.children, flat.name, out);
  }
}

}  // namespace

// The file must not be null. Texts and file names set in the window type take precedence over
// those of the help file.
HelpWindow::HelpWindow(std::shared_ptr<ChmFile> file, const WindowType& type, QWidget* parent)
    : QWidget(parent, Qt::Window), file_(std::move(file)), type_(type) {
  setObjectName(QStringLiteral("HelpWindow"));
  const QString caption = !type_.caption.isEmpty() ? type_.caption : file_->title();
  setWindowTitle(caption.isEmpty() ? QStringLiteral("Ayuda") : caption);
  // Done before view() can run, because page URLs are built from this host name.
  host_ = HelpScheme::instance().addFile(file_);

  auto* toolbar = new QToolBar(this);
  toolbar->setObjectName(QStringLiteral("barraAyuda"));
  toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("tabs"));

  contentsTree_ = new QTreeWidget;
  contentsTree_->setObjectName(QStringLiteral("contents"));
  contentsTree_->header()->hide();
  tabs_->addTab(contentsTree_, QStringLiteral("&Contenido"));

  auto* indexPage = new QWidget;
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->addWidget(new QLabel(QStringLiteral("Escriba la palabra clave:")));
  indexFilter_ = new QLineEdit;
  indexFilter_->setObjectName(QStringLiteral("indexFilter"));
  indexList_ = new QListWidget;
  indexList_->setObjectName(QStringLiteral("indexList"));
  auto* indexShow = new QPushButton(QStringLiteral("&Mostrar"));
  indexShow->setObjectName(QStringLiteral("indexShow"));
  indexLayout->addWidget(indexFilter_);
  indexLayout->addWidget(indexList_);
  indexLayout->addWidget(indexShow, 0, Qt::AlignRight);
  tabs_->addTab(indexPage, QStringLiteral("Índic&e"));

  auto* searchPage = new QWidget;
  auto* searchLayout = new QVBoxLayout(searchPage);
  searchLayout->addWidget(new QLabel(QStringLiteral("Escriba la palabra que desea buscar:")));
  searchText_ = new QLineEdit;
  searchText_->setObjectName(QStringLiteral("searchText"));
  auto* searchButton = new QPushButton(QStringLiteral("&Temas"));
  searchButton->setObjectName(QStringLiteral("searchButton"));
  searchResults_ = new QListWidget;
  searchResults_->setObjectName(QStringLiteral("searchResults"));
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(searchText_);
  searchRow->addWidget(searchButton);
  searchLayout->addLayout(searchRow);
  searchLayout->addWidget(new QLabel(QStringLiteral("Seleccione el tema que desea ver:")));
  searchLayout->addWidget(searchResults_);
  tabs_->addTab(searchPage, QStringLiteral("&Búsqueda"));

  auto* splitter = new QSplitter;
  splitter_ = splitter;
  splitter->addWidget(tabs_);
  // Creates the page. splitter_ has to be set and the tabs added by now, since view() inserts at
  // position 1 of the splitter, and the stretch factor below applies to the widget at that
  // position.
  view();
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({260, 620});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toolbar);
  layout->addWidget(splitter, 1);

  QAction* back = toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Atrás"));
  back->setObjectName(QStringLiteral("actAtras"));
  connect(back, &QAction::triggered, this, [this] { view()->back(); });
  QAction* forward =
      toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Adelante"));
  forward->setObjectName(QStringLiteral("actAdelante"));
  connect(forward, &QAction::triggered, this, [this] { view()->forward(); });
  QAction* home = toolbar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Inicio"));
  home->setObjectName(QStringLiteral("actInicio"));
  // When neither the window type nor the file names a page, defaultTopic() supplies the first one
  // in the file.
  connect(home, &QAction::triggered, this,
          [this] { showTopic(!type_.homeFile.isEmpty() ? type_.homeFile : defaultTopic()); });
  QAction* printAct = toolbar->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                         QStringLiteral("Imprimir"));
  printAct->setObjectName(QStringLiteral("actImprimir"));
  connect(printAct, &QAction::triggered, this, &HelpWindow::print);

  // Activation covers the keyboard and itemClicked the single click. Headings without a page open
  // nothing, because openItemTopic() ignores an empty topic.
  connect(contentsTree_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { openItemTopic(item->data(0, kTopicRole).toString()); });
  connect(contentsTree_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { openItemTopic(item->data(0, kTopicRole).toString()); });
  connect(indexFilter_, &QLineEdit::textChanged, this, &HelpWindow::filterIndex);
  // Shared by the list, the button and the Enter key of the filter box; with no current row it
  // does nothing.
  auto showIndexItem = [this] {
    if (QListWidgetItem* item = indexList_->currentItem()) showIndexEntry(indexList_->row(item));
  };
  connect(indexList_, &QListWidget::itemActivated, this, showIndexItem);
  connect(indexShow, &QPushButton::clicked, this, showIndexItem);
  connect(indexFilter_, &QLineEdit::returnPressed, this, showIndexItem);
  connect(searchButton, &QPushButton::clicked, this, [this] { search(searchText_->text()); });
  connect(searchText_, &QLineEdit::returnPressed, this, [this] { search(searchText_->text()); });
  connect(searchResults_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { openItemTopic(item->data(kTopicRole).toString()); });

  // Both fill widgets created above, so they come last.
  buildContents();
  buildIndex();
  resize(900, 640);
}

HelpWindow::~HelpWindow() = default;

// The page goes with the window: the browser engine must not outlive its pages at exit.
void HelpWindow::closeEvent(QCloseEvent* event) {
  // The pointer is cleared because view() takes null as the sign to build a new page. closed()
  // goes out afterwards, so its receivers find the page already gone.
  delete view_;
  view_ = nullptr;
  emit closed();
  event->accept();
}

// Shown again after a close: the page comes back on the topic it showed.
void HelpWindow::showEvent(QShowEvent* event) {
  view();
  QWidget::showEvent(event);
}

// Returns the page, building it first when there is none: at construction, when shown after a
// close, or when a topic is asked for while the window is closed.
webview::WebView* HelpWindow::view() {
  if (!view_) {
    view_ = new webview::WebView(nullptr, HelpScheme::kScheme);
    view_->setObjectName(QStringLiteral("view"));
    connect(view_, &webview::WebView::urlChanged, this, [this](const QUrl& url) {
      // Follows links clicked inside the page as well as calls to showTopic(). An address of
      // another scheme gives an empty topic and leaves the last help page remembered.
      if (!HelpScheme::topicOf(url).isEmpty()) currentTopic_ = HelpScheme::topicOf(url);
    });
    // The splitter becomes the parent of the page, which was created without one.
    splitter_->insertWidget(1, view_);
    // Empty during construction, so a new window stays blank until showTopic() is called.
    if (!currentTopic_.isEmpty()) view_->setUrl(HelpScheme::instance().urlFor(host_, currentTopic_));
  }
  return view_;
}

void HelpWindow::buildContents() {
  const QString hhc = !type_.contentsFile.isEmpty() ? type_.contentsFile : file_->contentsFile();
  // Without a contents file the tree stays empty.
  if (!hhc.isEmpty()) contents_ = parseSitemap(ChmFile::decode(file_->read(hhc)));
  addTree(nullptr, contentsTree_, contents_);
  contentsTree_->expandToDepth(0);
}

void HelpWindow::buildIndex() {
  const QString hhk = !type_.indexFile.isEmpty() ? type_.indexFile : file_->indexFile();
  QVector<SitemapEntry> tree;
  if (!hhk.isEmpty()) tree = parseSitemap(ChmFile::decode(file_->read(hhk)));
  // index_ is filled here once; filterIndex() and showIndexEntry() rely on it staying unchanged.
  flatten(tree, QString(), index_);
  filterIndex(QString());
}

// Nothing is hidden, despite the name: every entry is listed again in index_ order, so row n of
// the list is index_[n]. showIndexEntry() depends on this, and sorting or dropping rows would open
// the wrong topics.
void HelpWindow::filterIndex(const QString& text) {
  // Typed text and entry names are folded the same way before they are compared. When no entry
  // matches, no row is selected here.
  const QString wanted = TopicSearch::fold(text);
  indexList_->clear();
  for (const SitemapEntry& e : index_) {
    auto* item = new QListWidgetItem(e.name, indexList_);
    item->setData(kTopicRole, e.local);
  }
  // Like the index of any help viewer: typing moves to the first entry that starts so.
  for (int i = 0; i < indexList_->count(); ++i)
    if (TopicSearch::fold(indexList_->item(i)->text()).startsWith(wanted)) {
      indexList_->setCurrentRow(i);
      break;
    }
}

// Takes keywords separated by ";" and returns the pages of the entries whose full name matches, so
// a nested keyword has to be given as "Impresora, Configurar". Blanks around each keyword are
// ignored, and a page found twice is listed once, at its first place.
QStringList HelpWindow::indexTopics(const QString& keywords) const {
  QStringList topics;
  for (const QString& k : keywords.split(';', Qt::SkipEmptyParts)) {
    const QString wanted = TopicSearch::fold(k.trimmed());
    for (const SitemapEntry& e : index_) {
      if (TopicSearch::fold(e.name) != wanted) continue;
      for (const SitemapEntry::Topic& t : e.topics)
        if (!t.local.isEmpty() && !topics.contains(t.local)) topics << t.local;
    }
  }
  return topics;
}

// Can be called from code as well as from the search box, so it brings the tab forward and writes
// the query into the box. Returns the number of hits; the first is selected but not opened.
int HelpWindow::search(const QString& query) {
  showPane(Pane::Search);
  searchText_->setText(query);
  // Created at the first need and kept, as showIndexEntry() uses the same object to find page
  // titles.
  if (!search_) search_ = std::make_unique<TopicSearch>(*file_);
  searchResults_->clear();
  const auto hits = search_->find(query);
  for (const SearchHit& h : hits) {
    auto* item = new QListWidgetItem(h.title, searchResults_);
    item->setData(kTopicRole, h.topic);
  }
  if (!hits.isEmpty()) searchResults_->setCurrentRow(0);
  return hits.size();
}

void HelpWindow::showIndexEntry(int row) {
  if (row < 0 || row >= index_.size()) return;
  const SitemapEntry& e = index_[row];
  // With one topic or none there is nothing to choose; an entry without a page then opens nothing.
  if (e.topics.size() <= 1) {
    openItemTopic(e.local);
    return;
  }
  // A keyword of several topics: the reader chooses one, as in any help viewer.
  QDialog chooser(this);
  chooser.setObjectName(QStringLiteral("temasEncontrados"));
  chooser.setWindowTitle(QStringLiteral("Temas encontrados"));
  auto* layout = new QVBoxLayout(&chooser);
  layout->addWidget(new QLabel(QStringLiteral("Haga clic en un tema y, a continuación, en Mostrar.")));
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("temas"));
  for (const SitemapEntry::Topic& t : e.topics) {
    if (!search_) search_ = std::make_unique<TopicSearch>(*file_);
    // A topic without a title of its own shows the page's title. Going through a URL and back
    // turns "Html\a.htm#top" into "/Html/a.htm", the form the objects of the file are listed in.
    auto* item = new QListWidgetItem(
        !t.title.isEmpty()
            ? t.title
            : search_->titleOf(HelpScheme::topicOf(HelpScheme::instance().urlFor(host_, t.local))),
        list);
    item->setData(kTopicRole, t.local);
  }
  // Makes Mostrar work at once, without a click on the list.
  list->setCurrentRow(0);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox;
  QPushButton* show = buttons->addButton(QStringLiteral("&Mostrar"), QDialogButtonBox::AcceptRole);
  show->setObjectName(QStringLiteral("temasMostrar"));
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &chooser, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &chooser, &QDialog::reject);
  // Activating a topic counts as pressing Mostrar.
  connect(list, &QListWidget::itemActivated, &chooser, &QDialog::accept);
  if (chooser.exec() == QDialog::Accepted && list->currentItem())
    openItemTopic(list->currentItem()->data(kTopicRole).toString());
}

void HelpWindow::openItemTopic(const QString& topic) {
  if (!topic.isEmpty()) showTopic(topic);
}

// Tries the window type, then the file's system settings, then the first page in the file's own
// order. The result is empty only when the file has no page at all.
QString HelpWindow::defaultTopic() const {
  if (!type_.defaultFile.isEmpty()) return type_.defaultFile;
  if (!file_->defaultTopic().isEmpty()) return file_->defaultTopic();
  const QStringList pages = file_->topics();
  return pages.isEmpty() ? QString() : pages.first();
}

// Returns false and leaves the current page as it is when the topic is not in the file. Blank text
// or "/" asks for the default topic.
bool HelpWindow::showTopic(const QString& topic) {
  QString wanted = topic.trimmed();
  if (wanted.isEmpty() || wanted == "/") wanted = defaultTopic();
  // Objects are stored without fragments, so "a.htm#top" is looked up as "a.htm". A bare "#top"
  // leaves no page name and is refused.
  const QString page = wanted.section('#', 0, 0);
  if (page.isEmpty() || !file_->exists(page)) return false;
  // Set before the engine reports the new address, so currentTopic() is right as soon as this
  // returns. The URL below keeps the fragment, which the remembered topic does not.
  currentTopic_ = HelpScheme::topicOf(HelpScheme::instance().urlFor(host_, wanted));
  view()->setUrl(HelpScheme::instance().urlFor(host_, wanted));
  return true;
}

// Pane values serve as tab positions, so they have to follow the order in which the constructor
// adds the tabs: Contenido 0, Índice 1, Búsqueda 2.
void HelpWindow::showPane(Pane pane) { tabs_->setCurrentIndex(static_cast<int>(pane)); }

HelpWindow::Pane HelpWindow::currentPane() const { return static_cast<Pane>(tabs_->currentIndex()); }

QString HelpWindow::currentTopic() const { return currentTopic_; }

void HelpWindow::print() {
  // On the heap because printing continues after this method returns; the callback given to the
  // page deletes it when the job ends, whether or not it succeeded.
  auto* printer = new QPrinter(QPrinter::HighResolution);
  QPrintDialog dialog(printer, this);
  if (dialog.exec() != QDialog::Accepted) {
    delete printer;
    return;
  }
  view()->print(printer, [printer](bool) { delete printer; });
}

}  // namespace htmlhelp
