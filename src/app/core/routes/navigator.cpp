#include "core/routes/navigator.h"

namespace stocura {

Navigator::Navigator(RouteFactory routeFactory, QWidget* parent)
    : QWidget(parent), factory_(std::move(routeFactory)), stack_(new QStackedLayout(this)) {
    stack_->setContentsMargins(0, 0, 0, 0);
}

void Navigator::pushNamed(const QString& name, const QVariant& arguments) {
    RouteSettings settings{name, arguments};
    if (QWidget* page = factory_ ? factory_(settings) : nullptr) push(page, settings);
}

void Navigator::push(QWidget* page, RouteSettings settings) {
    entries_.push_back({page, std::move(settings)});
    stack_->addWidget(page);
    stack_->setCurrentWidget(page);
    emit stackChanged();
}

bool Navigator::canPop() const { return entries_.size() > 1; }

void Navigator::pop() {
    if (!canPop()) return;
    Entry top = entries_.back();
    entries_.pop_back();
    if (top.page) {
        stack_->removeWidget(top.page);
        delete top.page.data();
    }
    if (!entries_.empty() && entries_.back().page) stack_->setCurrentWidget(entries_.back().page);
    emit stackChanged();
}

int Navigator::depth() const { return static_cast<int>(entries_.size()); }

QWidget* Navigator::currentPage() const { return entries_.empty() ? nullptr : entries_.back().page.data(); }

RouteSettings Navigator::currentSettings() const { return entries_.empty() ? RouteSettings{} : entries_.back().settings; }

void Navigator::pushNamedAndRemoveAll(const QString& name, const QVariant& arguments) {
    RouteSettings settings{name, arguments};
    QWidget* page = factory_ ? factory_(settings) : nullptr;
    if (!page) return;
    std::vector<Entry> old;
    old.swap(entries_);
    push(page, settings);
    for (Entry& entry : old) {
        if (!entry.page) continue;
        stack_->removeWidget(entry.page);
        delete entry.page.data();
    }
    emit stackChanged();
}

}  // namespace stocura
