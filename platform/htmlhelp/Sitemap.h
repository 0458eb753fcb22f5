#pragma once

#include <QString>
#include <QVector>

namespace htmlhelp {

// One entry of a contents (.hhc) or index (.hhk) sitemap.
struct SitemapEntry {
  QString name;
  QString local;  // topic inside the help file; empty for a heading without page
  QVector<SitemapEntry> children;
  // An index keyword may name several topics, each with its title: all of them, the first
  // being local.
  struct Topic {
    QString title;
    QString local;
  };
  QVector<Topic> topics;
};

// Reads the nested lists of sitemap objects; anything else in the page is ignored.
QVector<SitemapEntry> parseSitemap(const QString& html);

}  // namespace htmlhelp
