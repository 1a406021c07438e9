/*
 * Turns a result item into what its card and badge show: status colours and texts, the list of
 * extra fields with their titles, and how each value reads. The functions hold no state.
 * otherFields, fieldTitle and valueText together give an opened card's rows, and badgeText with
 * badgeColor give a badge's label and colour.
 */
#include "features/audit/ui/widgets/results/result_card_rules.h"

#include <QRegularExpression>

namespace stocura::results::card_rules {

QColor statusColor(const std::optional<QString>& status) {
    // For example, "Exceed" lower-cases to "exceed" and gets the exceeded colour. An absent status
    // compares as an empty text and falls through to "other".
    const QString s = status ? status->toLower() : QString();
    if (s == QLatin1String("missing")) return StatusColors::missing;
    if (s == QLatin1String("matched") || s == QLatin1String("match")) return StatusColors::matched;
    if (s == QLatin1String("exceeded") || s == QLatin1String("exceed")) return StatusColors::exceeded;
    if (s == QLatin1String("unknown")) return StatusColors::unknown;
    return StatusColors::other;
}

QColor statusBackground(const QColor& statusColor) {
    QColor c = statusColor;
    c.setAlphaF(0.1f);
    return c;
}

QString badgeText(const std::optional<QString>& status, const std::optional<QString>& fallback) {
    // A present but empty status still wins over the fallback, giving an empty badge text.
    return (status ? *status : fallback ? *fallback : QStringLiteral("Unknown")).toUpper();
}

QColor badgeColor(const std::optional<QString>& status, const std::optional<QString>& fallback) {
    return statusColor(status ? status : fallback);
}

bool isFilled(const json::Json& value) {
    if (value.is_null()) return false;
    if (value.is_string()) return !QString::fromStdString(value.get<std::string>()).trimmed().isEmpty();
    return true;
}

namespace {
bool isFilledText(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

bool isCoreKey(const std::string& key) {
    return key == "code" || key == "rfid" || key == "image" || key == "group" || key == "location";
}
}  // namespace

OtherFields otherFields(const StockItem& item) {
    OtherFields out;
    if (isFilledText(item.coreData.group))
        out.emplace_back(QStringLiteral("group"), item.coreData.group->toStdString());
    if (isFilledText(item.coreData.location))
        out.emplace_back(QStringLiteral("location"), item.coreData.location->toStdString());
    if (!item.additionalData.is_object()) return out;
    for (const auto& [key, value] : item.additionalData.items()) {
        const QString k = QString::fromStdString(key);
        // The sold-out test ignores case ("isSoldOut" is skipped), but the core-key test is exact,
        // so a key such as "Group" stays in the list.
        if (k.toLower().contains(QLatin1String("soldout")) || !isFilled(value) || isCoreKey(key)) continue;
        out.emplace_back(k, value);
    }
    return out;
}

QString titleCased(const QString& key) {
    // As a regular expression, the class holds underscores, backslashes and hyphens, and each run
    // of them becomes one space.
    static const QRegularExpression separators(QStringLiteral("[_\\\\-]+"));
    static const QRegularExpression splitter(QStringLiteral("(?=[A-Z])| "));
    QString spaced = key;
    spaced.replace(separators, QStringLiteral(" "));
    QStringList words;
    // The text splits before each capital and at each space. SkipEmptyParts drops the empty pieces
    // at a leading capital or at the ends, so "_bin_no_" becomes " bin no " and then "Bin No".
    for (const QString& piece : spaced.split(splitter, Qt::SkipEmptyParts))
        words.append(piece.left(1).toUpper() + piece.mid(1).toLower());
    return words.join(QLatin1Char(' '));
}

QString fieldTitle(const QString& key, const FieldTitles& titles) {
    // An empty title counts as no title, so the lookup moves on to the lower-cased key and then to
    // title-casing.
    if (const auto title = titles.titleOf(key); title && !title->isEmpty()) return *title;
    if (const auto title = titles.titleOf(key.toLower()); title && !title->isEmpty()) return *title;
    return titleCased(key);
}

QString valueText(const json::Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

bool isMissing(const StockItem& item) { return item.status && item.status->toLower() == QLatin1String("missing"); }

}  // namespace stocura::results::card_rules
