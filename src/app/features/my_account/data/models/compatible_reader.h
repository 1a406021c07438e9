#pragma once

#include <QMetaType>
#include <QString>

#include "core/data/json/json_reader.h"

namespace stocura {

// One reader model of the compatible-readers catalogue; the argument of
// "/compatible-reader-detail".
struct CompatibleReader {
    int id = 0;
    QString name;
    QString description;
    QString imageUrl;
    QString detailPageUrl;

    // Every key optional (missing or null: 0 or ""); a present value of
    // another type fails the read. "created_at" and "updated_at" are
    // accepted whatever they hold and not kept.
    static CompatibleReader fromJson(const json::ObjectReader& reader);

    // The description with "\r\n" as "\n", trimmed: what the pages show.
    QString normalizedDescription() const;

    bool operator==(const CompatibleReader&) const = default;
};

}  // namespace stocura

Q_DECLARE_METATYPE(stocura::CompatibleReader)
