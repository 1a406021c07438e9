#include "features/auth/ui/widgets/labeled_text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/app_icons.h"

namespace stocura {

namespace {
int px(double v) { return static_cast<int>(v + 0.5); }
}  // namespace

LabeledTextField::LabeledTextField(const QString& name, const QString& label, bool password, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(px(ResponsiveNum::h(6)));

    auto* caption = new QLabel(label, this);
    QFont captionFont = caption->font();
    captionFont.setPixelSize(px(ResponsiveNum::sp(14)));
    captionFont.setWeight(QFont::DemiBold);
    caption->setFont(captionFont);
    layout->addWidget(caption);

    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(name + QStringLiteral("Field"));
    edit_->setMinimumHeight(px(ResponsiveNum::h(48)));
    QFont editFont = edit_->font();
    editFont.setPixelSize(px(ResponsiveNum::sp(15)));
    edit_->setFont(editFont);
    edit_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #BDBDBD; border-radius: %1px; padding: 0 %2px; "
                                        "background: white; } QLineEdit:focus { border: 2px solid %3; }")
                             .arg(px(ResponsiveNum::r(8)))
                             .arg(px(ResponsiveNum::w(12)))
                             .arg(AppColors::primary.name()));
    row->addWidget(edit_, 1);
    if (password) {
        eye_ = new QToolButton(this);
        eye_->setObjectName(name + QStringLiteral("Eye"));
        eye_->setAutoRaise(true);
        eye_->setCursor(Qt::PointingHandCursor);
        connect(eye_, &QToolButton::clicked, this, [this] { showObscured(!obscured()); });
        row->addWidget(eye_);
        showObscured(true);
    }
    layout->addLayout(row);

    error_ = new QLabel(this);
    error_->setObjectName(name + QStringLiteral("Error"));
    QFont errorFont = error_->font();
    errorFont.setPixelSize(px(ResponsiveNum::sp(12)));
    error_->setFont(errorFont);
    QPalette pal = error_->palette();
    pal.setColor(QPalette::WindowText, AppColors::error);
    error_->setPalette(pal);
    error_->setWordWrap(true);
    error_->hide();
    layout->addWidget(error_);
}

QString LabeledTextField::text() const { return edit_->text(); }

bool LabeledTextField::obscured() const { return edit_->echoMode() == QLineEdit::Password; }

void LabeledTextField::showObscured(bool hidden) {
    edit_->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    const int size = px(ResponsiveNum::r(22));
    const QColor grey(0xFF757575);
    eye_->setIcon(QIcon(hidden ? eyeOffIcon(QSize(size, size), grey, devicePixelRatioF())
                               : eyeIcon(QSize(size, size), grey, devicePixelRatioF())));
    eye_->setIconSize(QSize(size, size));
    eye_->setToolTip(hidden ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
}

std::optional<QString> LabeledTextField::message() const {
    if (error_->isHidden()) return std::nullopt;
    return error_->text();
}

bool LabeledTextField::validate() {
    const std::optional<QString> problem = rule_ ? rule_(edit_->text()) : std::nullopt;
    error_->setText(problem.value_or(QString()));
    error_->setVisible(problem.has_value());
    return !problem;
}

}  // namespace stocura
