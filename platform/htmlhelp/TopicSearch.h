#pragma once

#include <QString>
#include <QVector>

namespace htmlhelp {

class ChmFile;

struct SearchHit {
  QString topic;  // object of the help file, with its leading "/"
  QString title;
};

// Full-text search over the pages of a help file: every word of the query must appear in the
// page; letter case and accents are ignored. Hits come in the order of the file's pages.
class TopicSearch {
 public:
  explicit TopicSearch(const ChmFile& file);
  QVector<SearchHit> find(const QString& query) const;
  // Title of a page (its <title>, else its name).
  QString titleOf(const QString& topic) const;

  // Lower case without accents: the form words are compared in.
  static QString fold(const QString& text);

 private:
  struct Page {
    QString topic;
    QString title;
    QString text;  // folded
  };
  QVector<Page> pages_;
};

}  // namespace htmlhelp
