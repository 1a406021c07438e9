/*
 * Builds the Scanner Settings page. An app bar carries a refresh button with a spinner on top of
 * it. Below it, a stacked layout shows either a not-connected view or a scrolling list of setting
 * cards. All controls show the values_ copy, and render() pushes it out to them on every state
 * change and every edit. A user edit follows this path: commitField, then commitValue (which
 * updates values_ and renders right away), then the commit coroutine, which calls
 * ReaderSettingsService::commit. After the first frame, stored values are loaded and a read-back
 * is started if the reader is connected. Each coroutine copies the service pointer and checks
 * StillShown before it touches the page again.
 */
#include "features/more/ui/pages/settings_page.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "async/attempt.h"
#include "async/detached.h"
#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/service/reader_log.h"
#include "core/theme/light_theme.h"
#include "core/utils/content_width.h"
#include "core/utils/utils.h"
#include "core/widget/custom_button.h"
#include "core/widget/max_width_box.h"
#include "core/widget/page_layout.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/post_frame_callback.h"
#include "core/widget/spinner.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "features/device_page/ui/widgets/reader_app_bar.h"
#include "features/device_page/ui/widgets/reader_symbols.h"
#include "features/more/ui/widgets/setting_slider.h"
#include "features/more/ui/widgets/settings_card.h"
#include "features/more/ui/widgets/toggle_switch.h"
#include "state/bind.h"
#include "state/provider.h"

namespace stocura {

namespace {

// These colors are written as ARGB hex values with a full alpha byte.
const QColor kText{0xFF212121};
const QColor kGrey{0xFF757575};
const QColor kGreen{0xFF2E7D32};
const QColor kOrange{0xFFF57C00};
// The result that the factory-reset dialog's confirm action pops with. _showFactoryResetDialog
// goes on only when the dialog closes with exactly this value.
const QString kResetChoice = QStringLiteral("reset");

// Prefixes the exception text with "Error: " for the toasts that report failed reader or store
// operations.
QString errorText(std::exception_ptr error) { return QStringLiteral("Error: ") + describeException(error); }

// Starts with empty text, because each caller sets its own title, either at once or in render().
QLabel* cardTitle(QWidget* parent) { return readerLabel(QString(), 16, QFont::DemiBold, kText, parent); }

QLabel* cardText(const QString& text, QWidget* parent) {
    auto* label = readerLabel(text, 13, QFont::Normal, kGrey, parent);
    label->setWordWrap(true);
    return label;
}

// A row of a title over a text, with a control at the right.
QWidget* switchRow(QLabel* title, const QString& text, QWidget* control, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(scaledH(2));
    texts->addWidget(title);
    texts->addWidget(cardText(text, row));
    line->addLayout(texts, 1);
    line->addWidget(control, 0, Qt::AlignVCenter);
    return row;
}

// The icon is sized to 20 scaled pixels and uses the same color as the label, so each button's
// content reads as one colored unit.
QWidget* iconTextContent(ReaderSymbol symbol, const QString& text, QColor color, qreal devicePixelRatio) {
    const int side = scaledR(20);
    return buttonIconWithLabel(readerSymbol(symbol, QSize(side, side), color, devicePixelRatio),
                               buttonLabel(text, 16, QFont::DemiBold, color));
}

// The icon is drawn at the parent's device pixel ratio, so parent must not be null. The object
// name lets each button be found by name.
QToolButton* iconButton(ReaderSymbol symbol, const QString& tooltip, const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    const int side = scaledR(24);
    button->setIcon(QIcon(readerSymbol(symbol, QSize(side, side), AppColors::primary, parent->devicePixelRatioF())));
    button->setIconSize(QSize(side, side));
    return button;
}

// A failed read-back on open is only logged and raises no toast. The service is passed by value,
// so it stays alive while this runs detached.
QCoro::Task<> fetchOnOpen(std::shared_ptr<ReaderSettingsService> service) {
    try {
        co_await service->fetchOnOpen();
    } catch (const std::exception& e) {
        qCWarning(lcReader) << "Failed to fetch device settings: " << e.what();
    }
}

}  // namespace

// Both dependencies come from their providers here. The page's service instance stays alive as
// long as the page or its running work holds it.
QWidget* SettingsPage::create() {
    return new SettingsPage(read(deviceConnectionProvider), read(readerSettingsServiceProvider));
}

SettingsPage::SettingsPage(std::shared_ptr<DeviceConnectionNotifier> link,
                           std::shared_ptr<ReaderSettingsService> service, QWidget* parent)
    : QWidget(parent), link_(std::move(link)), service_(std::move(service)) {
    setObjectName(QStringLiteral("SettingsPage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xFFF7F8FA));
    setPalette(palette);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    appBar_ = new ReaderAppBar(QStringLiteral("Scanner Settings"), this);
    appBar_->setAutoFillBackground(true);
    refreshButton_ = iconButton(ReaderSymbol::refresh, QStringLiteral("Fetch Current Device Settings"),
                                "RefreshSettingsButton", appBar_);
    // The spinner is a child of the refresh button and ignores mouse events, so clicks still reach
    // the button underneath.
    refreshSpinner_ = new Spinner(AppColors::primary, 2.0, refreshButton_);
    refreshSpinner_->setObjectName(QStringLiteral("RefreshSpinner"));
    refreshSpinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int spin = scaledR(20);
    refreshSpinner_->setFixedSize(spin, spin);
    refreshButton_->setMinimumSize(scaledR(40), scaledR(40));
    // The spinner is centered in the button's 40-pixel minimum area: (40 − 20) / 2 gives an offset
    // of 10 scaled pixels on each axis.
    refreshSpinner_->move((scaledR(40) - spin) / 2, (scaledR(40) - spin) / 2);
    // The refresh runs detached, so the click returns at once. Its progress shows through
    // isSyncing_.
    connect(refreshButton_, &QToolButton::clicked, this, [this] { runDetached(refresh(), QStringLiteral("refresh")); });
    appBar_->addAction(refreshButton_);
    column->addWidget(appBar_);

    auto* body = new QWidget(this);
    stack_ = new QStackedLayout(body);
    // The not-connected view is added first and the list second. render() switches between them
    // with setCurrentWidget, so the order has no meaning.
    notConnected_ = new MaxWidthBox(_buildNotConnectedView(), ContentWidths::kNarrow, body);
    stack_->addWidget(notConnected_);
    auto* scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("SettingsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box is created without a parent. setWidget on the scroll area takes ownership of it.
    auto* listBox = new MaxWidthBox(buildSettingsList(), ContentWidths::kNarrow);
    listBox->setAutoFillBackground(false);
    scroll->setWidget(listBox);
    // Both the box and the viewport stop filling their backgrounds, so the page's light grey
    // palette shows behind the cards.
    scroll->viewport()->setAutoFillBackground(false);
    list_ = scroll;
    stack_->addWidget(list_);
    column->addWidget(body, 1);

    // Every connection state change re-renders the page. This is how the stack flips between the
    // two views, and how the device name updates.
    bindState<DeviceConnectionNotifier>(this, link_, [this](const BleConnectionState&) { render(); });
    // The load waits until after the first frame. The page therefore appears at once, showing the
    // initial ReaderSettings values, before the stored ones arrive.
    addPostFrameCallback(this,
                         [this] { runDetached(_initializeSettingsFromDevice(), QStringLiteral("settings load")); });
}

QWidget* SettingsPage::_buildNotConnectedView() {
    auto* view = new QWidget();
    view->setObjectName(QStringLiteral("SettingsNotConnectedView"));
    auto* column = new QVBoxLayout(view);
    const int pad = scaledW(24);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(scaledH(12));
    column->addStretch();
    auto* icon = new QLabel(view);
    const int side = scaledR(80);
    icon->setPixmap(readerSymbol(ReaderSymbol::bluetoothDisabled, QSize(side, side), QColor(0xFF9E9E9E),
                                 view->devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = readerLabel(QStringLiteral("Device not connected"), 20, QFont::Bold, kText, view);
    title->setObjectName(QStringLiteral("NotConnectedTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* text = readerLabel(QStringLiteral("Please connect to Vanch scanner to access settings."), 14, QFont::Normal,
                             kGrey, view);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addSpacing(scaledH(8));
    auto* button = new CustomButton(
        iconTextContent(ReaderSymbol::bluetooth, QStringLiteral("Go to Device Page"), Qt::white,
                        view->devicePixelRatioF()),
        [view] {
            if (Navigator* n = Navigator::of(view)) n->pushNamed(QString::fromLatin1(Routes::kDevice));
        },
        view);
    button->setObjectName(QStringLiteral("GoToDevicePageButton"));
    column->addWidget(button);
    column->addStretch();
    return view;
}

// The section builders assign the member pointers that render() uses, such as deviceName_, power_,
// tid_ and rfidSegment_. The constructor builds this list before it binds to the connection state
// for that reason.
QWidget* SettingsPage::buildSettingsList() {
    auto* list = new QWidget();
    list->setObjectName(QStringLiteral("SettingsList"));
    auto* column = new QVBoxLayout(list);
    const int pad = scaledW(16);
    column->setContentsMargins(pad, scaledH(12), pad, scaledH(24));
    column->setSpacing(scaledH(12));
    column->addWidget(_buildConnectionStatus());
    column->addWidget(buildFilterCard());
    column->addWidget(_buildPowerSection());
    column->addWidget(_buildIntervalSection());
    column->addWidget(_buildTIDSection());
    column->addWidget(_buildUSERSection());
    column->addWidget(_buildWorkingModuleSection());
    column->addWidget(_buildKeyboardDelaySection());
    column->addWidget(_buildDeviceInfoSection());
    column->addWidget(_buildFetchAllButton());
    column->addWidget(_buildFactoryResetButton());
    column->addStretch();
    return list;
}

// The whole card is a QPushButton. Its icon and labels ignore the mouse, so a click anywhere on
// the card opens the device page.
QWidget* SettingsPage::_buildConnectionStatus() {
    auto* card = new QPushButton();
    card->setObjectName(QStringLiteral("ConnectionCard"));
    card->setCursor(Qt::PointingHandCursor);
    card->setStyleSheet(QStringLiteral("#ConnectionCard { background: #E8F5E9; border: 1px solid #A5D6A7; "
                                       "border-radius: %1px; text-align: left; }")
                            .arg(scaledR(12)));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(scaledW(16), scaledH(12), scaledW(16), scaledH(12));
    row->setSpacing(scaledW(12));
    auto* icon = new QLabel(card);
    const int side = scaledR(28);
    icon->setPixmap(
        readerSymbol(ReaderSymbol::bluetoothConnected, QSize(side, side), kGreen, card->devicePixelRatioF()));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    auto* title = readerLabel(QStringLiteral("Device Connected"), 16, QFont::DemiBold, kGreen, card);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    deviceName_ = readerLabel(QString(), 13, QFont::Normal, kText, card);
    deviceName_->setObjectName(QStringLiteral("ConnectedDeviceName"));
    deviceName_->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(deviceName_);
    row->addLayout(texts, 1);
    card->setMinimumHeight(scaledH(64));
    connect(card, &QPushButton::clicked, this, [this] {
        // Navigator::of may find no navigator. In that case the click does nothing.
        if (Navigator* n = Navigator::of(this)) n->pushNamed(QString::fromLatin1(Routes::kDevice));
    });
    return card;
}

// Commits on clicked, which only a user's toggle emits. The setChecked calls in render() do not
// emit clicked, so rendering never commits.
QWidget* SettingsPage::buildFilterCard() {
    auto* card = new SettingsCard();
    card->setObjectName(QStringLiteral("FilterCard"));
    filterSwitch_ = new ToggleSwitch(card);
    filterSwitch_->setObjectName(QStringLiteral("FilterSwitch"));
    connect(filterSwitch_, &QAbstractButton::clicked, this,
            [this](bool on) { commitField(ReaderSettingControl::filterEnabled, &ReaderSettings::filterEnabled, on); });
    auto* title = cardTitle(card);
    title->setText(QStringLiteral("Duplicate Tag Filtering"));
    card->body()->addWidget(
        switchRow(title, QStringLiteral("Prevents the same tag from being scanned repeatedly"), filterSwitch_, card));
    return card;
}

// The two signals split the work. moved updates values_ and re-renders only the live title, with
// no write. committed stores the value and sends it through commitField. For example, dragging
// power from 20 to 26 shows "RFID Power (26 dBm)" throughout the drag, and commits once on
// release.
void SettingsPage::bindSlider(SettingSlider* slider, int ReaderSettings::*field, ReaderSettingControl control) {
    connect(slider, &SettingSlider::moved, this, [this, field](int v) {
        values_.*field = v;
        render();
    });
    connect(slider, &SettingSlider::committed, this, [this, field, control](int v) { commitField(control, field, v); });
}

// The slider and title are created without a parent and then reparented into the card, before they
// are added to its body.
QWidget* SettingsPage::sliderCard(TitledSlider& controls, ReaderSetting setting, int ReaderSettings::*field,
                                  ReaderSettingControl control, const QString& name, const QString& text) {
    controls.slider = new SettingSlider(setting);
    controls.slider->setObjectName(name + QStringLiteral("Slider"));
    controls.title = cardTitle(nullptr);
    controls.title->setObjectName(name + QStringLiteral("Title"));
    bindSlider(controls.slider, field, control);
    auto* card = new SettingsCard();
    controls.slider->setParent(card);
    controls.title->setParent(card);
    card->body()->addWidget(controls.title);
    card->body()->addWidget(cardText(text, card));
    card->body()->addWidget(controls.slider);
    card->setObjectName(name + QStringLiteral("Card"));
    return card;
}

QWidget* SettingsPage::_buildPowerSection() {
    return sliderCard(power_, ReaderSetting::rfidPower, &ReaderSettings::rfidPower, ReaderSettingControl::rfidPower,
                      QStringLiteral("Power"),
                      QStringLiteral("Higher power increases scan range but uses more battery"));
}

QWidget* SettingsPage::_buildIntervalSection() {
    return sliderCard(interval_, ReaderSetting::inventoryInterval, &ReaderSettings::inventoryInterval,
                      ReaderSettingControl::inventoryInterval, QStringLiteral("Interval"),
                      QStringLiteral("Longer interval = lower speed & heat, shorter = faster & hotter"));
}

QWidget* SettingsPage::_buildTIDSection() { return buildAreaSection(MemoryArea::tid); }
QWidget* SettingsPage::_buildUSERSection() { return buildAreaSection(MemoryArea::user); }

// The same builder serves both areas. It picks the tid_ or user_ slot, plus the matching fields,
// ranges and controls, so that both cards behave the same way.
QWidget* SettingsPage::buildAreaSection(MemoryArea area) {
    const bool isTid = area == MemoryArea::tid;
    const QString name = isTid ? QStringLiteral("TID") : QStringLiteral("USER");
    AreaControls& c = isTid ? tid_ : user_;
    using C = ReaderSettingControl;
    c.card = new ExpandableCard(name + QStringLiteral(" Area Settings"));
    c.card->setObjectName(name + QStringLiteral("Card"));
    QWidget* content = c.card->content();

    c.enabled = new ToggleSwitch(content);
    c.enabled->setObjectName(name + QStringLiteral("Switch"));
    auto* enableTitle = cardTitle(content);
    enableTitle->setText(QStringLiteral("Enable %1 Reading").arg(name));
    c.card->contentLayout()->addWidget(
        switchRow(enableTitle, QStringLiteral("Read %1 area during inventory").arg(name), c.enabled, content));
    bool ReaderSettings::*enabledField = isTid ? &ReaderSettings::tidEnabled : &ReaderSettings::userEnabled;
    const C enabledControl = isTid ? C::tidEnabled : C::userEnabled;
    connect(c.enabled, &QAbstractButton::clicked, this,
            [this, enabledField, enabledControl](bool on) { commitField(enabledControl, enabledField, on); });

    // Captures by reference the locals name, c and content. It is called only within this
    // function, while they still exist.
    const auto addSlider = [&](TitledSlider& row, const QString& part, ReaderSetting setting,
                               int ReaderSettings::*field, C control) {
        row.title = readerLabel(QString(), 14, QFont::Medium, kText, content);
        row.title->setObjectName(name + part + QStringLiteral("Title"));
        c.card->contentLayout()->addWidget(row.title);
        row.slider = new SettingSlider(setting, content);
        row.slider->setObjectName(name + part + QStringLiteral("Slider"));
        c.card->contentLayout()->addWidget(row.slider);
        bindSlider(row.slider, field, control);
    };
    addSlider(c.start, QStringLiteral("Start"), isTid ? ReaderSetting::tidAddress : ReaderSetting::userAddress,
              isTid ? &ReaderSettings::tidAddress : &ReaderSettings::userAddress,
              isTid ? C::tidAddress : C::userAddress);
    addSlider(c.length, QStringLiteral("Length"), isTid ? ReaderSetting::tidCount : ReaderSetting::userCount,
              isTid ? &ReaderSettings::tidCount : &ReaderSettings::userCount, isTid ? C::tidCount : C::userCount);
    return c.card;
}

// The button group's ids are 0 and 1, the same values that workingModule stores. The id clicked
// can therefore be committed as it is.
QWidget* SettingsPage::_buildWorkingModuleSection() {
    auto* card = new SettingsCard();
    card->setObjectName(QStringLiteral("WorkingModuleCard"));
    auto* title = cardTitle(card);
    title->setText(QStringLiteral("Working Module"));
    card->body()->addWidget(title);
    card->body()->addWidget(cardText(QStringLiteral("Switch between RFID and Barcode scanning modes"), card));
    auto* segments = new QWidget(card);
    auto* row = new QHBoxLayout(segments);
    row->setContentsMargins(0, scaledH(4), 0, 0);
    row->setSpacing(0);
    auto* group = new QButtonGroup(segments);
    group->setExclusive(true);
    const int side = scaledR(18);
    auto segment = [&](const QString& text, ReaderSymbol symbol, int value, const char* name, bool first) {
        auto* button = new QPushButton(text, segments);
        button->setObjectName(QString::fromLatin1(name));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setIcon(QIcon(readerSymbol(symbol, QSize(side, side), kText, segments->devicePixelRatioF())));
        button->setIconSize(QSize(side, side));
        button->setMinimumHeight(scaledH(40));
        const int r = scaledR(20);
        button->setStyleSheet(
            QStringLiteral(
                "QPushButton { border: 1px solid #BDBDBD; background: white; color: #212121; font-weight: 600; "
                "%1 } QPushButton:checked { background: #D6E8FF; border-color: %2; }")
                .arg(first ? QStringLiteral("border-top-left-radius: %1px; border-bottom-left-radius: %1px;").arg(r)
                           : QStringLiteral("border-top-right-radius: %1px; border-bottom-right-radius: %1px; "
                                            "border-left: none;")
                                 .arg(r))
                .arg(AppColors::primary.name()));
        group->addButton(button, value);
        row->addWidget(button, 1);
        return button;
    };
    rfidSegment_ = segment(QStringLiteral("RFID"), ReaderSymbol::nfc, 0, "RfidSegment", true);
    barcodeSegment_ = segment(QStringLiteral("Barcode"), ReaderSymbol::codeScanner, 1, "BarcodeSegment", false);
    // Clicking the segment that is already selected sends nothing, so no mode-switch frame is
    // repeated.
    connect(group, &QButtonGroup::idClicked, this, [this](int value) {
        if (value == values_.workingModule) return;
        commitField(ReaderSettingControl::workingModule, &ReaderSettings::workingModule, value);
    });
    card->body()->addWidget(segments);
    return card;
}

QWidget* SettingsPage::_buildKeyboardDelaySection() {
    return sliderCard(delay_, ReaderSetting::keyboardDelay, &ReaderSettings::keyboardDelay,
                      ReaderSettingControl::keyboardDelay, QStringLiteral("KeyboardDelay"),
                      QStringLiteral("Delay for Bluetooth keyboard emulation mode (10-255ms)"));
}

// Shows the last time this page synced to the reader, stored in deviceTime_, together with Get
// Time and Sync Time buttons.
QWidget* SettingsPage::_buildDeviceInfoSection() {
    deviceInfo_ = new ExpandableCard(QStringLiteral("Device Information"));
    deviceInfo_->setObjectName(QStringLiteral("DeviceInfoCard"));
    // The card's subtitle is hidden because this card has no state to sum up, unlike the TID and
    // USER cards.
    deviceInfo_->subtitle()->hide();
    QWidget* content = deviceInfo_->content();
    auto* row = new QHBoxLayout();
    row->setSpacing(scaledW(12));
    auto* icon = new QLabel(content);
    const int side = scaledR(24);
    icon->setPixmap(readerSymbol(ReaderSymbol::time, QSize(side, side), kGrey, content->devicePixelRatioF()));
    row->addWidget(icon);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    texts->addWidget(readerLabel(QStringLiteral("Device Time"), 14, QFont::Medium, kText, content));
    deviceTimeText_ = readerLabel(QString(), 13, QFont::Normal, kGrey, content);
    deviceTimeText_->setObjectName(QStringLiteral("DeviceTimeValue"));
    texts->addWidget(deviceTimeText_);
    row->addLayout(texts, 1);
    auto* get = iconButton(ReaderSymbol::download, QStringLiteral("Get Time"), "GetTimeButton", content);
    connect(get, &QToolButton::clicked, this, [this] { runDetached(getTimePressed(), QStringLiteral("get time")); });
    row->addWidget(get);
    auto* sync = iconButton(ReaderSymbol::sync, QStringLiteral("Sync Time"), "SyncTimeButton", content);
    connect(sync, &QToolButton::clicked, this, [this] { runDetached(syncTimePressed(), QStringLiteral("sync time")); });
    row->addWidget(sync);
    deviceInfo_->contentLayout()->addLayout(row);
    return deviceInfo_;
}

// Sends the fetchAll read requests. The replies are not applied to values_ on this page.
QWidget* SettingsPage::_buildFetchAllButton() {
    auto* button = new CustomButton(
        iconTextContent(ReaderSymbol::download, QStringLiteral("Fetch All Settings"), Qt::white, devicePixelRatioF()),
        [this] { runDetached(fetchAllPressed(), QStringLiteral("fetch all")); });
    button->setObjectName(QStringLiteral("FetchAllButton"));
    return button;
}

// Clicking the button opens a confirmation dialog first. Nothing is sent unless the user confirms.
QWidget* SettingsPage::_buildFactoryResetButton() {
    auto* button = new CustomOutlinedButton(
        iconTextContent(ReaderSymbol::restore, QStringLiteral("Restore Factory Settings"), kOrange,
                        devicePixelRatioF()),
        [this] { runDetached(_showFactoryResetDialog(), QStringLiteral("factory reset")); },
        CustomOutlinedButton::Options{.borderColor = kOrange});
    button->setObjectName(QStringLiteral("FactoryResetButton"));
    return button;
}

// Recomputes every visible thing from three sources: the link state, values_, and the page's own
// sync and time fields. It can therefore be called after any change, any number of times.
void SettingsPage::render() {
    const BleConnectionState& link = link_->state();
    const bool connected = link.connectionStatus == ConnectionStatus::connected;
    stack_->setCurrentWidget(connected ? list_ : notConnected_);
    refreshButton_->setVisible(connected);
    refreshSpinner_->setVisible(isSyncing_);
    // The refresh icon is cleared while syncing, so the spinner takes its place inside the button.
    refreshButton_->setIcon(isSyncing_ ? QIcon()
                                       : QIcon(readerSymbol(ReaderSymbol::refresh, QSize(scaledR(24), scaledR(24)),
                                                            AppColors::primary, devicePixelRatioF())));
    // For example, "Last synced: 14:05" appears after a refresh has succeeded. The subtitle stays
    // blank until then.
    appBar_->setSubtitle(
        lastSyncTime_ ? QStringLiteral("Last synced: ") + lastSyncTime_->toString(QStringLiteral("HH:mm")) : QString());

    // Falls back to a generic reader name when the connection state carries no device.
    deviceName_->setText(link.connectedDevice ? link.connectedDevice->name : QStringLiteral("Vanch Scanner"));
    filterSwitch_->setChecked(values_.filterEnabled);
    const auto showSlider = [](const TitledSlider& row, const QString& title, int value) {
        row.title->setText(title);
        // Does not overwrite a slider the user is still dragging. Its position would otherwise
        // jump back while moved re-renders.
        if (!row.slider->isSliderDown()) row.slider->setSettingValue(value);
    };
    showSlider(power_, QStringLiteral("RFID Power (%1 dBm)").arg(values_.rfidPower), values_.rfidPower);
    showSlider(interval_, QStringLiteral("Inventory Interval (%1 ms)").arg(values_.inventoryInterval),
               values_.inventoryInterval);
    const auto area = [&](AreaControls& c, bool enabled, int start, int length) {
        c.card->subtitle()->setText(enabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
        c.card->subtitle()->setStyleSheet(
            QStringLiteral("color: %1;").arg((enabled ? kGreen : QColor(0xFF9E9E9E)).name()));
        c.enabled->setChecked(enabled);
        showSlider(c.start, QStringLiteral("Start Address: %1 (words)").arg(start), start);
        showSlider(c.length, QStringLiteral("Read Length: %1 (words, max 8)").arg(length), length);
    };
    area(tid_, values_.tidEnabled, values_.tidAddress, values_.tidCount);
    area(user_, values_.userEnabled, values_.userAddress, values_.userCount);
    // Any workingModule other than 0 shows as Barcode, which matches how send() chooses the mode
    // frame.
    rfidSegment_->setChecked(values_.workingModule == 0);
    barcodeSegment_->setChecked(values_.workingModule != 0);
    showSlider(delay_, QStringLiteral("Bluetooth Keyboard Delay (%1 ms)").arg(values_.keyboardDelay),
               values_.keyboardDelay);
    // Shows only a time this page has synced, formatted like "2024-05-01 09:30". Before that, it
    // prompts the user.
    deviceTimeText_->setText(deviceTime_ ? deviceTime_->toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                         : QStringLiteral("Tap to sync"));
}

// The update is optimistic. values_ and the controls change before the service runs. A failed
// check, write or send only raises a toast, and values_ keeps the new value.
void SettingsPage::commitValue(ReaderSettingControl control, ReaderSettings next) {
    values_ = next;
    render();
    runDetached(commit(control, values_), QStringLiteral("settings commit"));
}

// Copies the current values and changes one member. The whole set goes to commit, because TID and
// USER frames need their sibling fields as well.
template <typename T>
void SettingsPage::commitField(ReaderSettingControl control, T ReaderSettings::*field, T value) {
    ReaderSettings next = values_;
    next.*field = value;
    commitValue(control, next);
}

// service is copied so the commit can finish after the page closes. The shown guard keeps a closed
// page from showing a toast.
QCoro::Task<> SettingsPage::commit(ReaderSettingControl control, ReaderSettings values) {
    StillShown<SettingsPage> shown(this);
    auto service = service_;
    const auto [failure] = co_await attempt(service->commit(control, values));
    if (failure && shown) Utils::showMyToast(errorText(failure));
}

// Stored values replace values_ only if the page is still shown. The out-of-range toast lists each
// discarded label, for example "RFID Power (0-33)". The read-back starts only if the reader is
// connected at this moment. A later connection does not start it.
QCoro::Task<> SettingsPage::_initializeSettingsFromDevice() {
    StillShown<SettingsPage> shown(this);
    auto service = service_;
    auto link = link_;
    const ReaderSettingsLoad loaded = co_await service->load();
    if (!shown) co_return;
    values_ = loaded.values;
    render();
    if (!loaded.outOfRange.isEmpty())
        Utils::showMyToast(QStringLiteral("Stored values out of range were not used: %1. Initial values are shown.")
                               .arg(loaded.outOfRange.join(QStringLiteral(", "))));
    if (link->state().connectionStatus == ConnectionStatus::connected)
        runDetached(fetchOnOpen(service), QStringLiteral("settings read-back"));
}

// isSyncing_ shows the spinner for the length of the refresh sequence, about 1 s for its five
// requests. On failure, lastSyncTime_ keeps its old value. values_ is not changed here in either
// case.
QCoro::Task<> SettingsPage::refresh() {
    StillShown<SettingsPage> shown(this);
    auto service = service_;
    isSyncing_ = true;
    render();
    Utils::showMyToast(QStringLiteral("Fetching current device settings..."));
    const auto [failure] = co_await attempt(service->refresh());
    if (!shown) co_return;
    isSyncing_ = false;
    if (failure) {
        render();
        Utils::showMyToast(QStringLiteral("Error fetching settings: ") + describeException(failure));
        co_return;
    }
    lastSyncTime_ = QDateTime::currentDateTime();
    render();
    Utils::showMyToast(QStringLiteral("✓ Settings fetch completed! Check device responses for updates."));
}

QCoro::Task<> SettingsPage::fetchAllPressed() {
    StillShown<SettingsPage> shown(this);
    auto service = service_;
    const auto [failure] = co_await attempt(service->fetchAll());
    if (!shown) co_return;
    Utils::showMyToast(failure ? errorText(failure) : QStringLiteral("Settings fetch requests sent"));
}

// Cancel has no handler, so the dialog closes with some other value and the function returns. Only
// the confirm action pops kResetChoice.
QCoro::Task<> SettingsPage::_showFactoryResetDialog() {
    StillShown<SettingsPage> shown(this);
    auto service = service_;
    const QString text = QStringLiteral(
        "This will restore all Vanch scanner settings to factory defaults.\n\n"
        "All custom configurations will be lost. This action cannot be undone.\n\n"
        "Are you sure you want to continue?");
    QList<PlatformDialogAction> actions;
    actions.append({QStringLiteral("Cancel")});
    actions.append({QStringLiteral("Reset to Factory"),
                    [this] {
                        if (Navigator* n = Navigator::of(this)) n->pop(kResetChoice);
                    },
                    true});
    RouteResult closed = showPlatformDialog(this, QStringLiteral("Factory Reset"), text, actions);
    const QVariant choice = co_await closed;
    if (choice.toString() != kResetChoice) co_return;
    const auto [failure] = co_await attempt(service->restoreFactory());
    if (!shown) co_return;
    if (failure) {
        Utils::showMyToast(errorText(failure));
        co_return;
    }
    Utils::showMyToast(QStringLiteral("Factory reset command sent"));
    // On success, the page shows the reader's factory values locally. The stored preference keys
    // are not rewritten.
    values_ = ReaderSettings::factoryReset();
    render();
}

// Only sends the request. deviceTime_ is left unchanged, so the label keeps showing the last time
// this page synced.
QCoro::Task<> SettingsPage::getTimePressed() {
    StillShown<SettingsPage> shown(this);
    auto service = service_;
    const auto [failure] = co_await attempt(service->getTime());
    if (!shown) co_return;
    Utils::showMyToast(failure ? errorText(failure) : QStringLiteral("Time request sent"));
}

QCoro::Task<> SettingsPage::syncTimePressed() {
    StillShown<SettingsPage> shown(this);
    auto service = service_;
    // The same timestamp is both sent and shown, so the label matches what the reader was given.
    // It is set only after the send succeeds.
    const QDateTime now = QDateTime::currentDateTime();
    const auto [failure] = co_await attempt(service->syncTime(now));
    if (!shown) co_return;
    if (failure) {
        Utils::showMyToast(errorText(failure));
        co_return;
    }
    deviceTime_ = now;
    render();
    Utils::showMyToast(QStringLiteral("Time synced"));
}

}  // namespace stocura
