#pragma once

#include <QString>
#include <QTemporaryDir>

// A small help file compiled for the test: two topics, contents, index, a "Main" window type,
// a context map and a pop-up text file, pages in the Western code page with accents.
class HelpFixture {
 public:
  HelpFixture();
  bool ok() const { return !chm_.isEmpty(); }
  const QString& chm() const { return chm_; }
  QString dir() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  QString chm_;
};
