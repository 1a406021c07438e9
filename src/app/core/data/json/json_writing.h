#pragma once

#include <optional>

#include <QString>

#include "core/data/json/json_reader.h"

namespace stocura::json {

// Writer helpers for optional fields: the value, or null when absent.

inline Json textOrNull(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json(nullptr);
}

template <class Record>
Json recordOrNull(const std::optional<Record>& record) {
    return record ? record->toJson() : Json(nullptr);
}

}  // namespace stocura::json
