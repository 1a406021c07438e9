#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>

#include "plugins/image_picker.h"

namespace stocura::testing {

// Answers every pick with the scripted path (none: the user cancelled) or
// fails with the scripted text; records what was asked.
class FakeImagePicker : public plugins::ImagePicker {
public:
    QCoro::Task<std::optional<QString>> pickImage(Source source, int imageQuality) override {
        asked.push_back({source, imageQuality});
        if (failure) throw std::runtime_error(failure->toStdString());
        co_return picked;
    }

    std::optional<QString> picked;
    std::optional<QString> failure;
    QList<std::pair<Source, int>> asked;
};

}  // namespace stocura::testing
