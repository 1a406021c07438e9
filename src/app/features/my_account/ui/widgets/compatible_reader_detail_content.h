#pragma once

#include <QWidget>

#include "features/my_account/data/models/compatible_reader.h"

class QLabel;

namespace stocura {
class CustomButton;
}

namespace stocura::account {

class ReaderImage;

// The body of a reader's page: picture, name, specifications and the
// product-page button (disabled without an address).
class CompatibleReaderDetailContent : public QWidget {
    Q_OBJECT
public:
    explicit CompatibleReaderDetailContent(const CompatibleReader& reader, QWidget* parent = nullptr);
    CustomButton* productButton() const { return button_; }
    QLabel* buttonText() const { return buttonText_; }
    ReaderImage* image() const { return image_; }

private:
    ReaderImage* image_;
    CustomButton* button_;
    QLabel* buttonText_;
};

}  // namespace stocura::account
