#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "plugins/file_picker.h"

namespace stocura::testing {

// Answers at once with what a test chose (none: the user cancelled) and
// records every opening.
class FakeFilePicker : public plugins::FilePicker {
public:
    struct Opening {
        QString title;
        QStringList extensions;
        bool allowMultiple = false;
    };

    QCoro::Task<std::optional<std::vector<PickedFile>>> pickFiles(QString title, QStringList extensions,
                                                                  bool allowMultiple) override {
        openings.push_back({title, extensions, allowMultiple});
        co_return answer;
    }

    // Picks the file at `path` next time.
    void choose(const QString& path) {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        answer = std::vector<PickedFile>{{path.mid(slash + 1), path}};
    }

    std::optional<std::vector<PickedFile>> answer;
    std::vector<Opening> openings;
};

}  // namespace stocura::testing
