#pragma once

#include <QWidget>

#include <functional>

#include "core/routes/route_result.h"

class QLabel;

namespace stocura {

class CircleCloseButton;
class CustomButton;
class CustomOutlinedButton;

// Body of a sheet that asks to confirm a destructive step: the title with a
// round close button, the message in grey, a red confirm button (with a bin
// icon when `showIcon`) and an outlined "Cancel". The close button and
// "Cancel" close the sheet with no result; the confirm button only runs
// `onConfirm`, which decides whether to close the sheet, navigate, or both.
class ReusableConfirmationSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kConfirmColor = 0xFFBD0000;

    ReusableConfirmationSheet(QString title, QString message, QString confirmText, bool showIcon,
                              std::function<void()> onConfirm, QWidget* parent = nullptr);

    CircleCloseButton* closeButton() const { return close_; }
    CustomButton* confirmButton() const { return confirm_; }
    CustomOutlinedButton* cancelButton() const { return cancel_; }
    bool showsIcon() const { return showIcon_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void closeSheet();

    bool showIcon_;
    CircleCloseButton* close_;
    CustomButton* confirm_;
    CustomOutlinedButton* cancel_;
};

// Shows a ReusableConfirmationSheet named `objectName` as a modal bottom
// sheet over the navigator of `context`; its confirm button closes it with
// true. Await the result: true when confirmed, none when closed otherwise.
RouteResult askForConfirmation(const QWidget* context, const QString& title, const QString& message,
                               const QString& confirmText, bool showIcon, const QString& objectName);

}  // namespace stocura
