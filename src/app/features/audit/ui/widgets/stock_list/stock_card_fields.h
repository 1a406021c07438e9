#pragma once

#include <QSet>
#include <QString>

#include <utility>
#include <vector>

#include "core/data/json/json_reader.h"
#include "features/audit/data/models/results/stock_header.h"
#include "features/audit/data/models/stock_list/stock_item.h"

// What an opened stock card shows: which fields, under which labels, with
// which value text. Plain functions, so the rules are tested without a display.
namespace stocura::stock_list {

using CardField = std::pair<QString, json::Json>;

// The key in lower case, with everything but a-z and 0-9 removed, contains
// "soldout" ("Sold Out", "sold_out", "IS-SOLD-OUT"; not "sold").
bool isSoldoutKey(const QString& key);
// False for null (absent) and for a text that is blank after trimming;
// true for everything else (0, false, empty lists and objects).
bool hasValue(const json::Json& value);
// The name of the first header whose key matches case-insensitively (when
// that name is not empty), else the key split at "_", "-", spaces and before
// capitals, each piece capitalised: "unitPrice" -> "Unit Price".
QString titleCase(const QString& key, const std::vector<StockHeader>& headers);
// The fields of an opened card, in order: the core group, location and (when
// the additional data has a sold-out column) sold-out status, then the
// additional columns; a core value wins over a column of the same key.
std::vector<CardField> otherFields(const StockItem& stock, const QSet<QString>& excludedKeys, bool hideSoldout);
// "—" for null or blank text; texts as they are; numbers, booleans, lists
// and objects in their JSON form.
QString valueText(const json::Json& value);

}  // namespace stocura::stock_list
