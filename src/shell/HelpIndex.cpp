/*
 * Loads every bundled help page as a title and plain text, and ranks the pages against search
 * words. load strips the markup by passing the page through QTextDocument. The constructor puts
 * the contents page first and the rest in locale order by title. search keeps only topics that
 * hold every word, and scores them.
 */
#include "shell/HelpIndex.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>

namespace velmora {

HelpTopic HelpIndex::load(const QString& page) {
    HelpTopic t;
    QFile f(":/help/" + page);
    if (!f.open(QIODevice::ReadOnly)) return t;
    const QString html = QString::fromUtf8(f.readAll());
    QTextDocument doc;
    doc.setHtml(html);
    t.page = page;
    t.title = doc.metaInformation(QTextDocument::DocumentTitle).simplified();
    // A page without a title is listed under its file name.
    if (t.title.isEmpty()) t.title = page;
    t.text = doc.toPlainText().simplified();
    return t;
}

HelpIndex::HelpIndex() {
    const QStringList pages = QDir(":/help").entryList({"*.html"}, QDir::Files);
    for (const QString& p : pages) topics_.append(load(p));
    std::stable_sort(topics_.begin(), topics_.end(), [](const HelpTopic& a, const HelpTopic& b) {
        const bool ca = a.page == "contents.html", cb = b.page == "contents.html";
        if (ca != cb) return ca;
        return a.title.localeAwareCompare(b.title) < 0;
    });
}

QList<HelpTopic> HelpIndex::search(const QString& query) const {
    const QString phrase = query.simplified();
    const QStringList words = phrase.split(' ', Qt::SkipEmptyParts);
    // An empty or all-space query returns every topic in index order.
    if (words.isEmpty()) return topics_;
    struct Hit {
        int score;
        int order;
    };
    QList<Hit> hits;
    for (int i = 0; i < topics_.size(); ++i) {
        const HelpTopic& t = topics_[i];
        int score = 0;
        bool all = true;
        for (const QString& w : words) {
            const int inTitle = t.title.count(w, Qt::CaseInsensitive);
            const int inText = t.text.count(w, Qt::CaseInsensitive);
            if (inTitle + inText == 0) {
                all = false;
                break;
            }
            // For example, a word found once in the title and 7 times in the text adds 1007. The
            // text count is capped at 50, so one word's text matches never reach the 1000 of a
            // title match.
            score += 1000 * std::min(inTitle, 1) + std::min(inText, 50);
        }
        if (!all) continue;
        // The phrase bonus applies only to queries of more than one word, and gives at most 500
        // for five or more occurrences.
        if (words.size() > 1) score += 100 * std::min<qsizetype>(t.text.count(phrase, Qt::CaseInsensitive), 5);
        hits.append({score, i});
    }
    // The title first, then the whole phrase, then how often the words come.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.score > b.score; });
    QList<HelpTopic> out;
    for (const Hit& h : hits) out.append(topics_[h.order]);
    return out;
}

}  // namespace velmora
