/*
 * Turns a sitemap page into a tree of entries in one pass over its tags, ignoring the text between
 * them. In parseSitemap(), ul tags move a stack of open lists, an object tag starts or ends the
 * current entry, and param tags fill it through attribute() and unescape().
 */
#include "platform/htmlhelp/Sitemap.h"

#include <QRegularExpression>

namespace htmlhelp {
namespace {

QString attribute(const QString& tag, const QString& name) {
  const QRegularExpression re(QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(name),
                              QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(tag);
  if (!m.hasMatch()) return {};
  // The alternatives are a double-quoted, single-quoted or bare value; the group with a start
  // position is the one that matched, even when its text is empty.
  for (int i = 1; i <= 3; ++i)
    if (m.capturedStart(i) >= 0) return m.captured(i);
  return {};
}

QString unescape(QString s) {
  s.replace(QLatin1String("&quot;"), QLatin1String("\""));
  s.replace(QLatin1String("&lt;"), QLatin1String("<"));
  s.replace(QLatin1String("&gt;"), QLatin1String(">"));
  // The ampersand comes last, so "&amp;lt;" ends as "&lt;" and is not unescaped twice.
  s.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return s;
}

}  // namespace

QVector<SitemapEntry> parseSitemap(const QString& html) {
  static const QRegularExpression tagRe(QStringLiteral("<\\s*(/?)\\s*([A-Za-z]+)([^>]*)>"));
  QVector<SitemapEntry> root;
  // Path of open lists: each level appends to the children of the last entry of the level above.
  QVector<QVector<SitemapEntry>*> stack{&root};
  bool inObject = false;
  SitemapEntry current;
  QString pendingTitle;
  int depth = 0;

  auto it = tagRe.globalMatch(html);
  while (it.hasNext()) {
    const auto m = it.next();
    const bool closing = !m.captured(1).isEmpty();
    const QString tag = m.captured(2).toLower();
    const QString attrs = m.captured(3);
    if (tag == "ul") {
      if (!closing) {
        ++depth;
        // The outermost list is root itself, so only deeper ones push a level.
        if (depth > 1) {
          QVector<SitemapEntry>* level = stack.last();
          if (level->isEmpty()) level->append(SitemapEntry{});
          // This pointer stays valid because entries are appended only to the innermost list, so
          // the outer vectors do not reallocate while it is on the stack.
          stack.append(&level->last().children);
        }
      } else if (depth > 0) {
        if (depth > 1 && stack.size() > 1) stack.removeLast();
        --depth;
      }
    } else if (tag == "object") {
      if (!closing && attribute(attrs, "type").compare("text/sitemap", Qt::CaseInsensitive) == 0) {
        inObject = true;
        current = SitemapEntry{};
        pendingTitle.clear();
      } else if (closing && inObject) {
        inObject = false;
        if (!current.name.isEmpty() || !current.local.isEmpty()) stack.last()->append(current);
      }
    } else if (tag == "param" && inObject && !closing) {
      const QString name = attribute(attrs, "name").toLower();
      const QString value = unescape(attribute(attrs, "value"));
      if (name == "name") {
        // After the first, a name is the title of the topic the next Local names.
        if (current.name.isEmpty())
          current.name = value;
        else
          pendingTitle = value;
      } else if (name == "local") {
        if (current.local.isEmpty()) current.local = value;
        // Names "Print" and "Setup" followed by Local "a.htm" give the entry "Print" one topic,
        // titled "Setup".
        current.topics.append(SitemapEntry::Topic{pendingTitle, value});
        pendingTitle.clear();
      }
    }
  }
  return root;
}

}  // namespace htmlhelp
