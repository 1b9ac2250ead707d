#pragma once
// The help window: the program's HTML topics (built in under :/help) in a
// simple browser with Contents, Back and Forward, beside a list of every
// topic that a search box narrows to the topics holding the words typed.

#include <QWidget>

#include "shell/HelpIndex.h"

class QLineEdit;
class QListWidget;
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

    static QString topicFile(int context);

    // Narrows the topic list to the topics holding every word of text.
    void search(const QString& text);
    // The pages the topic list shows, top to bottom.
    QStringList listedPages() const;

private:
    void showPage(const QString& page);
    void fillList(const QList<HelpTopic>& topics);
    HelpIndex index_;
    QTextBrowser* browser_;
    QLineEdit* search_;
    QListWidget* list_;
};

}  // namespace velmora
