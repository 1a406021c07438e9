#include "features/my_account/provider/avatar_image_picker.h"

#include "core/service/plugins_provider.h"
#include "plugins/image_picker.h"

namespace stocura {

namespace {

// The application's image picker plug-in. The plug-in takes no size bound:
// the picture is sent as picked (re-encoded at the asked quality).
class PluginAvatarPicker final : public AvatarImagePicker {
public:
    explicit PluginAvatarPicker(std::shared_ptr<plugins::ImagePicker> picker) : picker_(std::move(picker)) {}

    QCoro::Task<std::optional<QString>> pickImage(Request request) override {
        const auto picker = picker_;
        const auto source = request.source == Source::camera ? plugins::ImagePicker::Source::Camera
                                                             : plugins::ImagePicker::Source::Gallery;
        co_return co_await picker->pickImage(source, request.imageQuality);
    }

private:
    std::shared_ptr<plugins::ImagePicker> picker_;
};

}  // namespace

const Provider<AvatarImagePicker> avatarImagePickerProvider{
    "avatarImagePicker", [](ProviderContainer& c) -> std::shared_ptr<AvatarImagePicker> {
        return std::make_shared<PluginAvatarPicker>(plugin<plugins::ImagePicker>(c));
    }};

}  // namespace stocura
