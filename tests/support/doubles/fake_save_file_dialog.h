#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "plugins/save_file_dialog.h"

namespace stocura::testing {

// Answers at once with the path a test chose (none: the user cancelled) and
// records what the dialog was opened with.
class FakeSaveFileDialog : public plugins::SaveFileDialog {
public:
    struct Opening {
        QString title;
        QString suggestedPath;
        QString filter;
    };

    QCoro::Task<std::optional<QString>> chooseSavePath(QString title, QString suggestedPath, QString filter) override {
        openings.push_back({title, suggestedPath, filter});
        co_return answer;
    }

    std::optional<QString> answer;
    std::vector<Opening> openings;
};

}  // namespace stocura::testing
