/*
 * Builds the personal info widgets: a label-and-value InfoTile with an optional link action, a
 * red-tinted DeleteAccountSection, and an EditNameSheet with a name field and Cancel and Save
 * buttons. Busy states work by swapping button callbacks. setDeleting and setSaving install an
 * empty callback while busy and a new lambda otherwise, and toggle the spinner that busyContent
 * built. EditNameSheet::save enters the saving state, awaits onSave with the field text, and
 * leaves that state only when saving fails and the sheet is still shown.
 */
#include "features/my_account/ui/widgets/personal_info_widgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/app_icons.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "core/widget/spinner.h"
#include "features/my_account/ui/widgets/account_colors.h"
#include "features/my_account/ui/widgets/account_page_frame.h"

namespace stocura::account {

namespace {

// The red-tinted box with a thin red border.
class TintedBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(229, 57, 53, 90), 1));
        painter.setBrush(QColor(229, 57, 53, 14));
        const double r = ResponsiveNum::r(12);
        // The rect is inset by half a pixel, so the 1 px antialiased border falls on pixel centres
        // and is not clipped at the widget edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }
};

// Small spinner beside a label: the busy content of a button.
QWidget* busyContent(QColor color, const QString& text, QLabel** label, QWidget** spinner) {
    // The content has no parent and is meant to be handed to a button. `label` and `spinner` must
    // not be null; they receive the caption and spinner so the caller can toggle them later.
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(scaledW(8));
    // Stretches on both sides keep the spinner and caption centred together in the button.
    row->addStretch(1);
    auto* spin = new Spinner(color, 2.0, content);
    const int side = scaledR(18);
    spin->setFixedSize(side, side);
    row->addWidget(spin);
    auto* caption = buttonLabel(text, 15, QFont::DemiBold, color);
    // Inside a button a label would take the button's text colour.
    caption->setForegroundRole(QPalette::WindowText);
    row->addWidget(caption);
    row->addStretch(1);
    *label = caption;
    *spinner = spin;
    return content;
}
}  // namespace

InfoTile::InfoTile(const QString& label, const QString& value, std::optional<QString> actionLabel,
                   std::function<void()> action, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, scaledH(10), 0, scaledH(10));
    column->setSpacing(scaledH(4));
    auto* row = new QHBoxLayout();
    row->addWidget(accountLabel(label, 13, QFont::Medium, kGrey, this), 1);
    // The link button is created only when both a label and a callback are given; otherwise the
    // row holds the label alone.
    if (actionLabel && action) {
        auto* button = new QPushButton(*actionLabel, this);
        button->setObjectName(QStringLiteral("infoTileAction"));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        QFont font = button->font();
        font.setUnderline(true);
        font.setPixelSize(scaledSp(14));
        font.setWeight(QFont::DemiBold);
        button->setFont(font);
        QPalette pal = button->palette();
        pal.setColor(QPalette::ButtonText, QColor(0xFF007AFF));
        button->setPalette(pal);
        // The lambda holds its own copy of `action`.
        connect(button, &QPushButton::clicked, this, [action] { action(); });
        row->addWidget(button);
        action_ = button;
    }
    column->addLayout(row);
    value_ = accountLabel(value, 16, QFont::DemiBold, kDark, this);
    value_->setObjectName(QStringLiteral("infoTileValue"));
    value_->setWordWrap(true);
    column->addWidget(value_);
}

DeleteAccountSection::DeleteAccountSection(std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent), onDelete_(std::move(onDelete)) {
    setObjectName(QStringLiteral("deleteAccountSection"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new TintedBox(this);
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    const int pad = scaledW(16);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(scaledH(8));
    column->addWidget(accountLabel(QStringLiteral("Delete account"), 16, QFont::Bold, kRed, box));
    auto* text = accountLabel(QStringLiteral("Permanently remove your account and all associated data from Stocura."),
                              14, QFont::Normal, kGrey, box);
    text->setWordWrap(true);
    column->addWidget(text);
    QWidget* spinner = nullptr;
    // The spinner stays hidden until setDeleting(true); the label stays visible and only its text
    // changes.
    QWidget* content = busyContent(kRed, QStringLiteral("Delete account"), &text_, &spinner);
    spinner_ = spinner;
    spinner_->hide();
    button_ = new CustomOutlinedButton(
        content,
        [this] {
            // `onDelete_` is read at press time and skipped when empty.
            if (onDelete_) onDelete_();
        },
        {.height = 48, .borderColor = kRed}, box);
    button_->setObjectName(QStringLiteral("deleteAccountButton"));
    column->addSpacing(scaledH(4));
    column->addWidget(button_);
}

void DeleteAccountSection::setDeleting(bool deleting) {
    spinner_->setVisible(deleting);
    text_->setText(deleting ? QStringLiteral("Deleting account...") : QStringLiteral("Delete account"));
    // While deleting, an empty callback replaces the delete handler. Afterwards a handler like the
    // constructor's is installed again.
    button_->setOnPressed(deleting ? std::function<void()>() : [this] {
        if (onDelete_) onDelete_();
    });
}

EditNameSheet::EditNameSheet(const QString& initialName, std::function<void()> onClose, std::function<void()> onCancel,
                             std::function<QCoro::Task<bool>(QString)> onSave, QWidget* parent)
    : QWidget(parent), onCancel_(std::move(onCancel)), onSave_(std::move(onSave)) {
    setObjectName(QStringLiteral("EditNameSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(scaledW(20), scaledH(16), scaledW(20), scaledH(20));
    column->setSpacing(scaledH(10));
    auto* header = new QHBoxLayout();
    header->addWidget(accountLabel(QStringLiteral("Edit name"), 18, QFont::Bold, kDark, this), 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("editNameClose"));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close"));
    const int icon = scaledR(22);
    close->setIcon(QIcon(closeIcon(QSize(icon, icon), kDark, devicePixelRatioF())));
    close->setIconSize(QSize(icon, icon));
    // `onClose` is moved into the lambda and skipped when empty.
    connect(close, &QToolButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose) onClose();
    });
    close_ = close;
    header->addWidget(close);
    column->addLayout(header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E6E6E6;"));
    column->addWidget(divider);
    column->addWidget(accountLabel(QStringLiteral("Name"), 13, QFont::Medium, kGrey, this));
    field_ = new QLineEdit(initialName, this);
    field_->setObjectName(QStringLiteral("nameField"));
    field_->setPlaceholderText(QStringLiteral("Enter your name"));
    field_->setMinimumHeight(scaledH(48));
    QFont font = field_->font();
    font.setPixelSize(scaledSp(16));
    field_->setFont(font);
    field_->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid #CFD4DA; border-radius: %1px; padding: 0 %2px;"
                       " background: white; color: #1A1A1A; } QLineEdit:focus { border-color: #007AFF; }")
            .arg(scaledR(10))
            .arg(scaledW(12)));
    // Each word starts with a capital as it is typed.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // A lowercase letter at the start or after whitespace is upper-cased: "john smith" becomes
        // "John Smith". Upper-casing one QChar leaves the length unchanged, so the saved cursor
        // position stays in range.
        QString capitalised = text;
        for (qsizetype i = 0; i < capitalised.size(); ++i)
            if ((i == 0 || capitalised[i - 1].isSpace()) && capitalised[i].isLower())
                capitalised[i] = capitalised[i].toUpper();
        // Only a real change rewrites the text. setText moves the cursor to the end, so it is put
        // back. textEdited fires only for user edits, so this setText does not start the handler
        // again.
        if (capitalised != text) {
            const int cursor = field_->cursorPosition();
            field_->setText(capitalised);
            field_->setCursorPosition(cursor);
        }
    });
    column->addWidget(field_);
    column->addSpacing(scaledH(6));

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(scaledW(12));
    cancel_ = new CustomOutlinedButton(
        buttonLabel(QStringLiteral("Cancel"), 15),
        [this] {
            if (onCancel_) onCancel_();
        },
        {.height = 48, .borderColor = QColor(0xFFBDBDBD)}, this);
    cancel_->setObjectName(QStringLiteral("editNameCancel"));
    QWidget* spinner = nullptr;
    // Unlike the delete button, Save hides its label while busy and shows only the white spinner.
    QWidget* content = busyContent(Qt::white, QStringLiteral("Save"), &saveText_, &spinner);
    saveSpinner_ = spinner;
    saveSpinner_->hide();
    save_ = new CustomButton(
        content, [this] { runDetached(save(), QStringLiteral("save name")); }, {.height = 48, .elevation = 3}, this);
    save_->setObjectName(QStringLiteral("editNameSave"));
    buttons->addWidget(cancel_, 1);
    buttons->addWidget(save_, 1);
    column->addLayout(buttons);
}

void EditNameSheet::setSaving(bool saving) {
    saving_ = saving;
    saveSpinner_->setVisible(saving);
    saveText_->setVisible(!saving);
    // While saving, both Save and Cancel get empty callbacks; the close button in the header keeps
    // its handler.
    save_->setOnPressed(saving ? std::function<void()>()
                               : [this] { runDetached(save(), QStringLiteral("save name")); });
    cancel_->setOnPressed(saving ? std::function<void()>() : [this] {
        if (onCancel_) onCancel_();
    });
}

QCoro::Task<> EditNameSheet::save() {
    StillShown<EditNameSheet> shown(this);
    // `onSave` is copied into the coroutine before the await.
    const auto onSave = onSave_;
    // The buttons switch to the busy state before onSave starts.
    setSaving(true);
    const bool ok = co_await onSave(field_->text());
    // After a successful save the sheet stays in the saving state; only a false result, with the
    // sheet still shown, restores the buttons.
    if (shown && !ok) setSaving(false);
}

}  // namespace stocura::account
