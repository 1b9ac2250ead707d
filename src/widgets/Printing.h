#pragma once
// The printer of the reports and charts: the one the user chose in Printer
// Setup, kept for the session.

#include <memory>

class QPrinter;
class QWidget;

namespace velmora {

class PrintService {
public:
    // The setup dialog opens over the window of frame (asked each time).
    explicit PrintService(QWidget& frame);
    ~PrintService();

    QPrinter& printer();
    // True when the system has a printer to print on.
    static bool available();
    // The printer setup dialog, titled "Printer".
    void setup();

private:
    QWidget& frame_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace velmora
