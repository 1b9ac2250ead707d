/*
 * Holds one high-resolution QPrinter per service, made on first use, and lets the user configure
 * it in a print dialog over the frame's window.
 */
#include "widgets/Printing.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace velmora {

PrintService::PrintService(QWidget& frame) : frame_(frame) {}
PrintService::~PrintService() = default;

QPrinter& PrintService::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool PrintService::available() { return !QPrinterInfo::availablePrinters().isEmpty(); }

void PrintService::setup() {
    // The same printer object is shown each time, so settings chosen here carry over to later
    // prints.
    QPrintDialog dlg(&printer(), frame_.window());
    dlg.setWindowTitle("Printer");
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    dlg.exec();
}

}  // namespace velmora
