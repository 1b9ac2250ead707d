#include "platform/qt/core/QtCorePlatform.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>

#include "platform/Cp1252.h"

namespace velmora {

namespace {
QString Key(std::string_view section, std::string_view key) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' +
           QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}
}  // namespace

QtSettingsStore::QtSettingsStore() : s_(std::make_unique<QSettings>("Velmora", "Velmora")) {}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : s_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

std::string QtSettingsStore::Get(std::string_view section, std::string_view key, std::string_view fallback) const {
    QVariant v = s_->value(Key(section, key));
    if (!v.isValid()) return std::string(fallback);
    return v.toString().toStdString();
}

void QtSettingsStore::Set(std::string_view section, std::string_view key, std::string_view value) {
    s_->setValue(Key(section, key), QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

void QtSettingsStore::sync() { s_->sync(); }

std::filesystem::path DataFolder() {
    QString dir = qEnvironmentVariable("VELMORA_HOME");
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (dir.isEmpty()) dir = QDir::homePath() + "/.local/share";
        dir += "/Velmora";
    }
    QDir().mkpath(dir);
    return std::filesystem::path(QDir(dir).absolutePath().toStdString());
}

Locale LocaleOf(const QLocale& q) {
    Locale l;
    l.decimal = Utf8ToCp1252(QString(q.decimalPoint()).toStdString());
    l.thousands = Utf8ToCp1252(QString(q.groupSeparator()).toStdString());
    QString fmt = q.dateFormat(QLocale::ShortFormat);
    // A short form with month names (the C locale gives "d MMM yyyy") cannot
    // be typed back as digits: such a system gets the numeric default.
    if (fmt.contains("MMM")) return l;
    // The date separator is the first character of the short form that is
    // not a field letter.
    for (QChar c : fmt) {
        if (!QString("dMy").contains(c)) {
            l.dateSep = Utf8ToCp1252(QString(c).toStdString());
            break;
        }
    }
    std::string shortDate;
    for (QChar c : fmt) {
        if (c == 'd' || c == 'M' || c == 'y') {
            shortDate += static_cast<char>(c.toLatin1());
        } else if (Utf8ToCp1252(QString(c).toStdString()) == l.dateSep) {
            shortDate += '/';
        } else {
            shortDate += Utf8ToCp1252(QString(c).toStdString());
        }
    }
    // Qt's short forms use two-digit years in some locales; the program
    // always shows four.
    auto y = shortDate.find('y');
    if (y != std::string::npos) {
        auto e = shortDate.find_first_not_of('y', y);
        shortDate.replace(y, (e == std::string::npos ? shortDate.size() : e) - y, "yyyy");
    }
    l.shortDate = shortDate.empty() ? "M/d/yyyy" : shortDate;
    return l;
}

Locale SystemLocale() { return LocaleOf(QLocale::system()); }

}  // namespace velmora
