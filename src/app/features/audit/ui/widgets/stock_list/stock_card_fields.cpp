/*
 * Decides what an opened stock card lists and how each entry reads. otherFields gathers the core
 * group, location and sold-out values, then the additional JSON columns, filtering each through
 * isSoldoutKey and hasValue. titleCase and valueText then turn each chosen key and value into
 * label and display text. The functions share no state and can be called in any order.
 */
#include "features/audit/ui/widgets/stock_list/stock_card_fields.h"

#include <QRegularExpression>

namespace stocura::stock_list {

// Only ASCII letters and digits survive the lower-casing, so "Sold-Out" and "sold out" both reduce
// to "soldout"; accented letters and other characters are dropped too.
bool isSoldoutKey(const QString& key) {
    QString compact;
    for (QChar c : key.toLower())
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) compact.append(c);
    return compact.contains(QLatin1String("soldout"));
}

bool hasValue(const json::Json& value) {
    if (value.is_null()) return false;
    if (value.is_string()) return !json::toQString(value).trimmed().isEmpty();
    return true;
}

QString titleCase(const QString& key, const std::vector<StockHeader>& headers) {
    const QString lower = key.toLower();
    for (const StockHeader& h : headers) {
        // Headers without a key are skipped. The first match ends the search even when its name is
        // empty, and the key is then split instead.
        if (!h.key || h.key->toLower() != lower) continue;
        if (h.name && !h.name->isEmpty()) return *h.name;
        break;
    }
    static const QRegularExpression separators(QStringLiteral("[_-]+"));
    QString spaced = key;
    spaced.replace(separators, QStringLiteral(" "));
    QStringList pieces;
    QString current;
    // Each space or capital closes the current piece; a capital then starts the next piece while a
    // space is dropped. "SKU" thus becomes "S", "K", "U" and reads "S K U".
    for (QChar c : spaced) {
        if (c == u' ' || (c >= u'A' && c <= u'Z')) {
            if (!current.isEmpty()) pieces.append(current);
            current.clear();
            if (c == u' ') continue;
        }
        current.append(c);
    }
    if (!current.isEmpty()) pieces.append(current);
    for (QString& p : pieces) p = p.left(1).toUpper() + p.mid(1).toLower();
    return pieces.join(u' ');
}

std::vector<CardField> otherFields(const StockItem& stock, const QSet<QString>& excludedKeys, bool hideSoldout) {
    const json::Json& extra = stock.additionalData;
    // The core sold-out value is listed only when some additional column looks like sold-out, so
    // the columns are scanned before the core fields are built.
    bool extraHasSoldout = false;
    if (extra.is_object())
        for (const auto& [key, value] : extra.items())
            if (isSoldoutKey(QString::fromStdString(key))) extraHasSoldout = true;

    const CoreData& core = stock.coreData;
    const auto text = [](const std::optional<QString>& t) { return t ? json::Json(t->toStdString()) : json::Json(); };
    const std::vector<CardField> coreFields{{QStringLiteral("group"), text(core.group)},
                                            {QStringLiteral("location"), text(core.location)},
                                            {QStringLiteral("soldout"), text(core.soldout)}};
    std::vector<CardField> out;
    for (const auto& [key, value] : coreFields) {
        // The core sold-out entry is dropped when hidden or when no column has a sold-out key; the
        // columns themselves are dropped only by hideSoldout.
        if (isSoldoutKey(key) && (hideSoldout || !extraHasSoldout)) continue;
        if (excludedKeys.contains(key) || !hasValue(value)) continue;
        out.emplace_back(key, value);
    }
    if (!extra.is_object()) return out;
    for (const auto& [rawKey, value] : extra.items()) {
        const QString key = QString::fromStdString(rawKey);
        // Exclusion and the duplicate check below compare keys exactly, so a "Location" column
        // does not collide with the core "location".
        if (excludedKeys.contains(key)) continue;
        if (hideSoldout && isSoldoutKey(key)) continue;
        if (!hasValue(value)) continue;
        // A key already listed keeps a value that has text, so a core value wins over a column of
        // the same key.
        auto existing = std::find_if(out.begin(), out.end(), [&](const CardField& f) { return f.first == key; });
        if (existing != out.end()) {
            if (!existing->second.is_null() && !valueText(existing->second).isEmpty()) continue;
            existing->second = value;
            continue;
        }
        out.emplace_back(key, value);
    }
    return out;
}

QString valueText(const json::Json& value) {
    // Null and blank text show a dash, so a label never sits beside an empty value.
    if (!hasValue(value)) return QStringLiteral("\u2014");
    if (value.is_string()) return json::toQString(value);
    return QString::fromStdString(value.dump());
}

}  // namespace stocura::stock_list
