#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace stocura {
class CustomButton;
class CustomOutlinedButton;
}  // namespace stocura

namespace stocura::account {

// One labelled value, with an underlined action at the row's end when both
// an action label and an action are given.
class InfoTile : public QWidget {
    Q_OBJECT
public:
    InfoTile(const QString& label, const QString& value, std::optional<QString> actionLabel = std::nullopt,
             std::function<void()> action = {}, QWidget* parent = nullptr);
    QLabel* valueLabel() const { return value_; }
    QAbstractButton* actionButton() const { return action_; }

private:
    QLabel* value_;
    QAbstractButton* action_ = nullptr;
};

// The red box that deletes the account after a confirmation.
class DeleteAccountSection : public QWidget {
    Q_OBJECT
public:
    explicit DeleteAccountSection(std::function<void()> onDelete, QWidget* parent = nullptr);
    void setDeleting(bool deleting);
    CustomOutlinedButton* button() const { return button_; }
    QLabel* buttonText() const { return text_; }

private:
    std::function<void()> onDelete_;
    CustomOutlinedButton* button_;
    QWidget* spinner_;
    QLabel* text_;
};

// The name sheet: a field with the name, Cancel and Save. Save waits for the
// save callback with a spinner; the close button stays enabled meanwhile.
class EditNameSheet : public QWidget {
    Q_OBJECT
public:
    EditNameSheet(const QString& initialName, std::function<void()> onClose, std::function<void()> onCancel,
                  std::function<QCoro::Task<bool>(QString)> onSave, QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    CustomButton* saveButton() const { return save_; }
    CustomOutlinedButton* cancelButton() const { return cancel_; }
    QAbstractButton* closeButton() const { return close_; }
    bool saving() const { return saving_; }

private:
    QCoro::Task<> save();
    void setSaving(bool saving);

    std::function<void()> onCancel_;
    std::function<QCoro::Task<bool>(QString)> onSave_;
    QLineEdit* field_;
    CustomButton* save_;
    CustomOutlinedButton* cancel_;
    QAbstractButton* close_;
    QWidget* saveSpinner_;
    QLabel* saveText_;
    bool saving_ = false;
};

}  // namespace stocura::account
