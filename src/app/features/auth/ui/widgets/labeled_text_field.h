#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace stocura {

// A labelled text field with its validation message beneath it; a password
// field hides its text until its eye button is pressed.
class LabeledTextField : public QWidget {
    Q_OBJECT
public:
    using Rule = std::function<std::optional<QString>(const QString&)>;

    // `name` prefixes the objectNames: nameField, nameEye, nameError.
    LabeledTextField(const QString& name, const QString& label, bool password, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QToolButton* eye() const { return eye_; }
    QString text() const;
    void setRule(Rule rule) { rule_ = std::move(rule); }
    // Shows the rule's message (or hides it); true when the text passes.
    bool validate();
    std::optional<QString> message() const;
    bool obscured() const;

private:
    void showObscured(bool obscured);

    QLineEdit* edit_;
    QToolButton* eye_ = nullptr;
    QLabel* error_;
    Rule rule_;
};

// Enter in each field but the last moves on to the next one, as Tab does
// (the last one's Enter is the form's submit).
void moveOnWithEnter(std::initializer_list<LabeledTextField*> fields);

}  // namespace stocura
