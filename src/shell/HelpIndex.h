#pragma once
// The help topics built into the program under :/help: each page's title
// and plain text, for the help window's contents list and its search box.

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

struct HelpTopic {
    QString page;   // e.g. "101.html"
    QString title;  // the page's <title>
    QString text;   // the page's text without markup, spaces folded
};

class HelpIndex {
public:
    // Every topic, the contents page first, then by title.
    HelpIndex();

    const QList<HelpTopic>& topics() const { return topics_; }
    // The topics whose title or text holds every word of query (case
    // folded): those naming a word in the title first, then those holding
    // the whole phrase, then by how often the words come; all of them for an
    // empty query.
    QList<HelpTopic> search(const QString& query) const;

    // One page of :/help (an empty topic when there is none).
    static HelpTopic load(const QString& page);

private:
    QList<HelpTopic> topics_;
};

}  // namespace velmora
