/*
 * Keeps the folded plain text of each page in memory and searches it by substring. The constructor
 * does the slow reading and decoding once; find() then folds the query in the same way and scans
 * the pages in order.
 */
#include "platform/htmlhelp/TopicSearch.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

#include "platform/htmlhelp/ChmFile.h"

namespace htmlhelp {

// Decomposition splits "É" into "E" and a combining accent; the accent is dropped and the letter
// lowered, giving "e".
QString TopicSearch::fold(const QString& text) {
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  QString out;
  out.reserve(decomposed.size());
  for (const QChar c : decomposed)
    if (c.category() != QChar::Mark_NonSpacing) out.append(c.toLower());
  return out;
}

TopicSearch::TopicSearch(const ChmFile& file) {
  static const QRegularExpression titleRe(
      QStringLiteral("<title[^>]*>(.*?)</title>"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  for (const QString& topic : file.topics()) {
    const QString html = ChmFile::decode(file.read(topic));
    Page page;
    page.topic = topic;
    const auto m = titleRe.match(html);
    // Going through fromHtml() decodes entities in the title. Without a title, the topic name
    // minus its leading slash is used.
    page.title = m.hasMatch() ? QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText().simplified()
                              : topic.mid(1);
    if (page.title.isEmpty()) page.title = topic.mid(1);
    page.text = fold(QTextDocumentFragment::fromHtml(html).toPlainText());
    pages_.append(page);
  }
}

QVector<SearchHit> TopicSearch::find(const QString& query) const {
  const QStringList words = fold(query).split(QRegularExpression(QStringLiteral("\\W+")), Qt::SkipEmptyParts);
  QVector<SearchHit> hits;
  // With no words, the loop below would accept each page.
  if (words.isEmpty()) return hits;
  for (const Page& p : pages_) {
    bool all = true;
    for (const QString& w : words)
      if (!p.text.contains(w)) {
        all = false;
        break;
      }
    if (all) hits.append(SearchHit{p.topic, p.title});
  }
  return hits;
}

QString TopicSearch::titleOf(const QString& topic) const {
  for (const Page& p : pages_)
    if (p.topic.compare(topic, Qt::CaseInsensitive) == 0) return p.title;
  return topic;
}

}  // namespace htmlhelp
