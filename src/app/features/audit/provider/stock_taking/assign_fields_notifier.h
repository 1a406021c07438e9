#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include "state/state_notifier.h"

namespace stocura::stock_taking {

// The six fields a column can be given, in this order.
namespace MappingKeys {
inline const QString kRfid = QStringLiteral("rfid");
inline const QString kStockCode = QStringLiteral("stockCode");
inline const QString kSoldoutStatus = QStringLiteral("soldoutStatus");
inline const QString kImage = QStringLiteral("image");
inline const QString kLocation = QStringLiteral("location");
inline const QString kGroup = QStringLiteral("group");
const QStringList& all();
}  // namespace MappingKeys

using ColumnMapping = std::vector<std::pair<QString, std::optional<QString>>>;

struct AssignFieldsState {
    // The import's column names, trimmed, repeats numbered ("Price (2)").
    QStringList csvColumns;
    // Always the six keys, in MappingKeys order.
    ColumnMapping mapping = initialMapping();

    bool operator==(const AssignFieldsState&) const = default;

    static ColumnMapping initialMapping();
    // The column of a key, or none.
    std::optional<QString> column(const QString& key) const;
    // The column of a key when it is not none and not empty.
    std::optional<QString> chosen(const QString& key) const;
    // Both rfid and stockCode hold a name that is not empty.
    bool areMandatoryFieldsFilled() const;
    AssignFieldsState copyWith(ColumnMapping newMapping, std::optional<QStringList> newColumns = std::nullopt) const;
};

// Which column holds which field. Kept for the run and never reset, so a
// mapping carries over to the next import that has columns of those names.
class AssignFieldsNotifier : public StateNotifier<AssignFieldsState> {
public:
    AssignFieldsNotifier() : StateNotifier(AssignFieldsState{}) {}

    // New columns from the import's headers; keys whose column is gone are cleared.
    void initializeColumns(const QStringList& headers);
    // csvColumns without the columns the other five keys hold.
    QStringList getAvailableColumnsFor(const QString& key) const;
    // Stores the trimmed name, or none for none or a blank name.
    void updateMapping(const QString& key, const std::optional<QString>& column);

    // The numbered, trimmed column list of `headers`.
    static QStringList numberedColumns(const QStringList& headers);
};

}  // namespace stocura::stock_taking
