#pragma once

#include <QString>
#include <QVector>

namespace htmlhelp {

// One entry of a contents (.hhc) or index (.hhk) sitemap.
struct SitemapEntry {
  QString name;
  QString local;  // topic inside the help file; empty for a heading without page
  QVector<SitemapEntry> children;
};

// Reads the nested lists of sitemap objects; anything else in the page is ignored.
QVector<SitemapEntry> parseSitemap(const QString& html);

}  // namespace htmlhelp
