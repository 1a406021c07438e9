#pragma once

#include <QString>

#include <optional>

#include "core/data/json/json_reader.h"

namespace stocura {

// The two-key status block of a reply, {"status", "message"}, each a text or
// null: one writer for every record of that shape.
json::Json statusBlockJson(const std::optional<QString>& status, const std::optional<QString>& message);

}  // namespace stocura
