#pragma once
// The help window: the program's HTML topics (built in under :/help) in a
// simple browser with Contents, Back and Forward.

#include <QWidget>

class QTextBrowser;

namespace velmora {

class frmHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    // The topic of a help context number (the contents when it has none).
    void showTopic(int context);
    void showContents();
    void showHowToUseHelp();
    // The page on show, e.g. "401.html".
    QString currentPage() const;

    static QString TopicFile(int context);

private:
    void showPage(const QString& page);
    QTextBrowser* browser_;
};

}  // namespace velmora
