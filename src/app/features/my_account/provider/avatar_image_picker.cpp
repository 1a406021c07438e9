#include "features/my_account/provider/avatar_image_picker.h"

#include <stdexcept>

namespace stocura {

namespace {
class NoImagePicker final : public AvatarImagePicker {
public:
    QCoro::Task<std::optional<QString>> pickImage(Request) override {
        throw std::runtime_error("No image picker available.");
        co_return std::nullopt;
    }
};
}  // namespace

const Provider<AvatarImagePicker> avatarImagePickerProvider{
    "avatarImagePicker", [](ProviderContainer&) -> std::shared_ptr<AvatarImagePicker> {
        return std::make_shared<NoImagePicker>();
    }};

}  // namespace stocura
