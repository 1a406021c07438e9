#pragma once

#include <QString>

#include <optional>
#include <qcoro/qcorotask.h>

#include "engine/plugin_registry.h"
#include "plugins/plugin_keys.h"

namespace stocura::plugins {

// Picks one image from the camera or from the user's pictures.
class ImagePicker : public engine::Plugin {
public:
    static constexpr const char* kPluginKey = keys::kImagePicker;

    enum class Source { Camera, Gallery };

    // The path of the picked image, or none when the user cancelled. With a
    // quality below 100 a JPEG is re-encoded at that quality into a copy of
    // the same file name; other formats are given as picked. Fails (with a
    // message for the user) when the source is unavailable or the file is
    // not a readable image.
    virtual QCoro::Task<std::optional<QString>> pickImage(Source source, int imageQuality) = 0;
};

}  // namespace stocura::plugins
