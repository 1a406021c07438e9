#pragma once

#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>
#include <optional>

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
    // the same file name. With a `maxSize` (both sides at least 1), an image
    // larger than it is scaled to fit it, aspect kept, into such a copy (a
    // JPEG at the asked quality, other formats in their own format). Other
    // images are given as picked. Fails (with a message for the user) when
    // the source is unavailable or the file is not a readable image.
    virtual QCoro::Task<std::optional<QString>> pickImage(Source source, int imageQuality,
                                                          std::optional<QSize> maxSize) = 0;
};

}  // namespace stocura::plugins
