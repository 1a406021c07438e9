#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

#include "plugins/image_picker.h"

namespace stocura::testing {

// Answers every pick with the scripted path (none: the user cancelled) or
// fails with the scripted text; records what was asked.
class FakeImagePicker : public plugins::ImagePicker {
public:
    struct Ask {
        Source source;
        int imageQuality;
        std::optional<QSize> maxSize;
    };

    QCoro::Task<std::optional<QString>> pickImage(Source source, int imageQuality,
                                                  std::optional<QSize> maxSize) override {
        asked.push_back({source, imageQuality, maxSize});
        if (failure) throw std::runtime_error(failure->toStdString());
        co_return picked;
    }

    std::optional<QString> picked;
    std::optional<QString> failure;
    QList<Ask> asked;
};

}  // namespace stocura::testing
