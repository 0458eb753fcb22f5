#pragma once

#include <QList>
#include <QString>
#include <memory>

class QPrinter;

// The printers a program can choose from: the system's print queues and, always, printing to a
// PDF file. Paper codes are the classic 16-bit paper numbers (9 A4, 8 A3, 1 Letter ...).
namespace printing {

struct Paper {
  QString name;
  int code = 0;
};

struct Device {
  QString name;
  QString port;
  bool pdf = false;
};

class Catalog {
 public:
  virtual ~Catalog() = default;
  virtual QList<Device> devices() const = 0;
  virtual QList<Paper> papers(const Device& device) const = 0;
  // The paper the device starts with.
  virtual int defaultPaper(const Device& device) const = 0;
};

// The catalog in use: the system's unless a test installed its own.
const Catalog& catalog();
// Installs a catalog (tests); nullptr restores the system's.
void setCatalog(std::unique_ptr<Catalog> catalog);

// The name under which the PDF printer is listed.
QString pdfDeviceName();
// The papers offered for a PDF file.
QList<Paper> pdfPapers();

// Points the printer at the device (a PDF device writes to pdfFile) with the device's paper.
void select(QPrinter& printer, const Device& device, const QString& pdfFile);
// Paper code and orientation (1 portrait, 2 landscape) of the printer.
int paperCode(const QPrinter& printer);
void setPaperCode(QPrinter& printer, int code);
int orientation(const QPrinter& printer);
void setOrientation(QPrinter& printer, int orientation);

}  // namespace printing
