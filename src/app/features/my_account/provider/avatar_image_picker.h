#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "state/provider.h"

namespace stocura {

// Where the avatar page gets a new picture from. A seam over the
// application's image picker plug-in, so the page stays testable with a double.
class AvatarImagePicker {
public:
    enum class Source { camera, gallery };
    struct Request {
        Source source = Source::gallery;
        int maxWidth = 1024;
        int maxHeight = 1024;
        int imageQuality = 85;
    };

    virtual ~AvatarImagePicker() = default;
    // The local path of the picked image, or none when the user cancelled.
    // Fails with a message for the user when the source is unavailable.
    virtual QCoro::Task<std::optional<QString>> pickImage(Request request) = 0;
};

// Over the image picker plug-in (the size bound is not passed on: the
// plug-in takes none).
extern const Provider<AvatarImagePicker> avatarImagePickerProvider;

}  // namespace stocura
