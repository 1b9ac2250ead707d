#pragma once
// The About window: program name, version and a coin picture. While the
// databases load it serves as the splash screen (no OK button, always
// picture 1).

#include <QDialog>

class QLabel;
class QPushButton;

namespace velmora {

struct App;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // splash: the start-up form.
    frmAbout(App& app, bool splash, QWidget* parent = nullptr);
    int picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int picture_ = 1;
};

}  // namespace velmora
