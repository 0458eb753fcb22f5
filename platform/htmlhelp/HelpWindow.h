#pragma once

#include <QWidget>
#include <memory>

#include "platform/htmlhelp/ChmFile.h"
#include "platform/htmlhelp/Sitemap.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
namespace webview {
class WebView;
}

namespace htmlhelp {

class TopicSearch;

// The help window: contents, index and search beside the topic page.
class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  enum class Pane { Contents = 0, Index = 1, Search = 2 };

  HelpWindow(std::shared_ptr<ChmFile> file, const WindowType& type, QWidget* parent = nullptr);
  ~HelpWindow() override;

  const std::shared_ptr<ChmFile>& file() const { return file_; }
  const QString& windowTypeName() const { return type_.name; }

  // Shows a topic of the file ("" or "/": the default topic); false when the file lacks it.
  bool showTopic(const QString& topic);
  void showPane(Pane pane);
  // Runs a search as if typed in the search pane; returns the number of hits.
  int search(const QString& query);
  // Topics of the index entries named by any of the ;-separated keywords (letter case ignored).
  QStringList indexTopics(const QString& keywords) const;

  QString currentTopic() const;
  QString defaultTopic() const;
  Pane currentPane() const;
  const QVector<SitemapEntry>& contents() const { return contents_; }
  const QVector<SitemapEntry>& index() const { return index_; }

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildContents();
  void buildIndex();
  void filterIndex(const QString& text);
  void showIndexEntry(int row);
  void openItemTopic(const QString& topic);
  void print();
  webview::WebView* view();

  std::shared_ptr<ChmFile> file_;
  WindowType type_;
  QString host_;
  QVector<SitemapEntry> contents_;
  QVector<SitemapEntry> index_;
  std::unique_ptr<TopicSearch> search_;
  QTabWidget* tabs_ = nullptr;
  QTreeWidget* contentsTree_ = nullptr;
  QLineEdit* indexFilter_ = nullptr;
  QListWidget* indexList_ = nullptr;
  QLineEdit* searchText_ = nullptr;
  QListWidget* searchResults_ = nullptr;
  webview::WebView* view_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QString currentTopic_;
};

}  // namespace htmlhelp
