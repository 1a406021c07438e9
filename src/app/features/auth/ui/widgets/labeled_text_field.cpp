/*
 * Builds a caption, a line edit and an error label in one column. A password field also gets an
 * eye button to the right of the edit. Hiding the password uses the edit's echo mode: the eye
 * button flips it, and showObscured swaps the icon and tooltip to match. validate() runs the rule
 * given to setRule on the current text and shows or hides the error label, and message() reads
 * back whatever is shown. moveOnWithEnter links several fields so that Enter moves focus forward
 * through them.
 */
#include "features/auth/ui/widgets/labeled_text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/theme/light_theme.h"
#include "core/widget/app_icons.h"
#include "core/widget/page_layout.h"
#include "core/widget/text_label.h"

namespace stocura {

namespace {
constexpr double kEyeIconSize = 22;
const QColor kFieldBorder = AppColors::track;
}  // namespace

LabeledTextField::LabeledTextField(const QString& name, const QString& label, bool password, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(scaledH(AppSpacing::xs));

    layout->addWidget(textLabel(label, TextStyle::labelLarge, {.weight = QFont::DemiBold}, this));

    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(name + QStringLiteral("Field"));
    edit_->setMinimumHeight(scaledH(AppSizes::buttonHeight));
    edit_->setFont(textFont(TextStyle::bodyLarge));
    // The field's own style sheet: it reaches no other widget.
    edit_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: %2px; padding: 0 %3px; "
                                        "background: %4; } QLineEdit:focus { border: 2px solid %5; }")
                             .arg(kFieldBorder.name())
                             .arg(scaledR(AppSpacing::s))
                             .arg(scaledW(AppSpacing::m))
                             .arg(AppColors::surface.name())
                             .arg(AppColors::primary.name()));
    // Stretch 1 gives the edit all the row's width; the eye button keeps only its own size.
    row->addWidget(edit_, 1);
    // eye_ is created only here, and showObscured is reached only from this branch, so the eye
    // button never exists on a plain field.
    if (password) {
        eye_ = new QToolButton(this);
        eye_->setObjectName(name + QStringLiteral("Eye"));
        eye_->setAutoRaise(true);
        eye_->setCursor(Qt::PointingHandCursor);
        connect(eye_, &QToolButton::clicked, this, [this] { showObscured(!obscured()); });
        row->addWidget(eye_);
        // Starting obscured hides the text from the first frame and gives the button its first
        // icon and tooltip.
        showObscured(true);
    }
    layout->addLayout(row);

    error_ = textLabel(QString(), TextStyle::bodySmall, {.color = AppColors::error}, this);
    error_->setObjectName(name + QStringLiteral("Error"));
    // Hidden until validate() finds a problem; message() treats a hidden label as having no
    // message.
    error_->hide();
    layout->addWidget(error_);
}

QString LabeledTextField::text() const { return edit_->text(); }

bool LabeledTextField::obscured() const { return edit_->echoMode() == QLineEdit::Password; }

void LabeledTextField::showObscured(bool hidden) {
    edit_->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    const int size = scaledR(kEyeIconSize);
    eye_->setIcon(QIcon(hidden ? eyeOffIcon(QSize(size, size), AppColors::secondary, devicePixelRatioF())
                               : eyeIcon(QSize(size, size), AppColors::secondary, devicePixelRatioF())));
    eye_->setIconSize(QSize(size, size));
    eye_->setToolTip(hidden ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
}

std::optional<QString> LabeledTextField::message() const {
    // Going by visibility, not text, means a message left in the label after it was hidden never
    // counts.
    if (error_->isHidden()) return std::nullopt;
    return error_->text();
}

bool LabeledTextField::validate() {
    // With no rule set, every text passes and the label is cleared and hidden.
    const std::optional<QString> problem = rule_ ? rule_(edit_->text()) : std::nullopt;
    error_->setText(problem.value_or(QString()));
    error_->setVisible(problem.has_value());
    return !problem;
}

void moveOnWithEnter(std::initializer_list<LabeledTextField*> fields) {
    const LabeledTextField* const* it = fields.begin();
    // Stops one short of the end, so the last field's Enter stays free; for fields a, b, c this
    // links a to b and b to c, and for zero or one field it links nothing.
    for (; it + 1 < fields.end(); ++it) {
        QLineEdit* next = it[1]->edit();
        // Using next as the context object drops the connection if the next field's edit is
        // destroyed.
        QObject::connect((*it)->edit(), &QLineEdit::returnPressed, next,
                         [next] { next->setFocus(Qt::TabFocusReason); });
    }
}

}  // namespace stocura
