/*
 * Lists the printers and papers a user can choose and applies the choice to a QPrinter. The PDF
 * printer is an ordinary list entry marked by a flag, and that flag steers the paper list, the
 * default paper and the output format. Papers travel as Windows paper numbers, converted to and
 * from Qt page sizes here. select() asks the installed catalog for the default paper, so a
 * replaced catalog affects it too.
 */
#include "platform/printing/PrinterCatalog.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace printing {

namespace {

class SystemCatalog : public Catalog {
 public:
  QList<Device> devices() const override {
    QList<Device> list;
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
      list.push_back(Device{p.printerName(), p.location(), false});
    // Added last and unconditionally, so the list is not empty even on a system without printers.
    list.push_back(Device{pdfDeviceName(), QStringLiteral("PDF:"), true});
    return list;
  }
  QList<Paper> papers(const Device& device) const override {
    if (device.pdf) return pdfPapers();
    QList<Paper> list;
    for (const QPageSize& s : QPrinterInfo::printerInfo(device.name).supportedPageSizes()) {
      // Sizes without a classic number cannot be chosen by code; leave them out.
      if (s.windowsId() > 0) list.push_back(Paper{s.name(), s.windowsId()});
    }
    return list;
  }
  int defaultPaper(const Device& device) const override {
    if (device.pdf) return QPageSize::windowsId(QPageSize::A4);
    return QPrinterInfo::printerInfo(device.name).defaultPageSize().windowsId();
  }
};

std::unique_ptr<Catalog>& installed() {
  // A local static is built on first use, so it is ready even when called during static
  // initialisation.
  static std::unique_ptr<Catalog> c;
  return c;
}

}  // namespace

// A reference to an installed catalog becomes invalid when setCatalog replaces it, so do not keep
// it.
const Catalog& catalog() {
  static SystemCatalog system;
  if (installed()) return *installed();
  return system;
}

void setCatalog(std::unique_ptr<Catalog> c) { installed() = std::move(c); }

QString pdfDeviceName() { return QStringLiteral("Archivo PDF"); }

QList<Paper> pdfPapers() {
  QList<Paper> list;
  // B5 and Executive in their classic sizes: the others have no paper number to be chosen by.
  for (QPageSize::PageSizeId id :
       {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::Letter, QPageSize::Legal, QPageSize::B4,
        QPageSize::JisB5, QPageSize::Tabloid, QPageSize::ExecutiveStandard}) {
    const int code = QPageSize::windowsId(id);
    if (code > 0) list.push_back(Paper{QPageSize::name(id), code});
  }
  return list;
}

void select(QPrinter& printer, const Device& device, const QString& pdfFile) {
  if (device.pdf) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
  } else {
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(device.name);
  }
  // A device starts with its own paper, upright.
  setPaperCode(printer, catalog().defaultPaper(device));
  setOrientation(printer, 1);
}

int paperCode(const QPrinter& printer) { return printer.pageLayout().pageSize().windowsId(); }

void setPaperCode(QPrinter& printer, int code) {
  const QPageSize::PageSizeId id = QPageSize::id(code);
  // A number Qt does not know leaves the current paper in place, which also covers a default paper
  // without a number.
  if (id == QPageSize::Custom) return;
  printer.setPageSize(QPageSize(id));
}

int orientation(const QPrinter& printer) {
  return printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void setOrientation(QPrinter& printer, int o) {
  // Values other than 2 mean portrait.
  printer.setPageOrientation(o == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

}  // namespace printing
