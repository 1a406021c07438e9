/*
 * Asks the FilePicker plugin of the current provider container for a spreadsheet file, then wraps
 * its answer. An empty answer from the picker becomes none.
 */
#include "core/utils/file_picker_helper.h"

#include "core/service/plugins_provider.h"

namespace stocura {

QCoro::Task<std::optional<FilePickerResult>> pickSpreadsheetFile() {
    const auto picker = plugin<plugins::FilePicker>(ProviderContainer::current());
    const QStringList extensions{QStringLiteral("csv"), QStringLiteral("xls"), QStringLiteral("xlsx")};
    auto files = co_await picker->pickFiles(QStringLiteral("Choose a spreadsheet"), extensions, false);
    // An empty optional from the picker counts as a cancel; the picked files are moved, not
    // copied, into the result.
    if (!files) co_return std::nullopt;
    co_return FilePickerResult{std::move(*files)};
}

}  // namespace stocura
