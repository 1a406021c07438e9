#pragma once

#include <QString>
#include <QWidget>

#include <optional>

#include "core/data/json/json_reader.h"

// The two pieces a result card borrows from the stock lists: the stock's
// thumbnail and one "label:" value row.
namespace stocura::results::stock_card_parts {

// The 72 x 72 thumbnail of a stock, without stock ids (a result card never
// offers an upload).
QWidget* thumbnail(const std::optional<QString>& image, QWidget* parent = nullptr);

// One "label:" value row with a label column 86 wide.
QWidget* keyValueRow(const QString& label, const json::Json& value, QWidget* parent = nullptr);

}  // namespace stocura::results::stock_card_parts
