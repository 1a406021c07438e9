#pragma once

#include <QMetaType>
#include <QString>

namespace stocura {

// One reader model of the compatible-readers catalogue; the argument of
// "/compatible-reader-detail".
struct CompatibleReader {
    int id = 0;
    QString name;
    QString description;
    QString imageUrl;
    QString detailPageUrl;

    bool operator==(const CompatibleReader&) const = default;
};

}  // namespace stocura

Q_DECLARE_METATYPE(stocura::CompatibleReader)
