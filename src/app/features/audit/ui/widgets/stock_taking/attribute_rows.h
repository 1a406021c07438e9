#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace stocura::stock_taking {

// One column of the preview's attribute lists: the drag handle icon, the
// name and a checkbox. A click on the row or the box toggles it; in the
// visible list a drag that starts on the handle moves it.
class AttributeRow : public QWidget {
    Q_OBJECT
public:
    AttributeRow(const QString& name, bool visible, std::function<void()> onToggle, QWidget* parent = nullptr);

    const QString& name() const { return name_; }
    QCheckBox* checkBox() const { return box_; }
    QWidget* handle() const { return handle_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString name_;
    bool visible_;
    std::function<void()> onToggle_;
    QWidget* handle_;
    QCheckBox* box_;
    QPoint pressAt_;
    bool pressedOnHandle_ = false;
};

// The list of attribute rows; the visible one takes drops of its own rows
// and reports (from, to) with `to` counted before the removal.
class AttributeList : public QWidget {
    Q_OBJECT
public:
    using OnMove = std::function<void(int from, int to)>;
    using OnToggle = std::function<void(const QString& name)>;

    AttributeList(bool visibleList, OnToggle onToggle, OnMove onMove = {}, QWidget* parent = nullptr);

    // Rebuilds the rows when the names changed.
    void setNames(const QStringList& names);
    const QStringList& names() const { return names_; }
    QList<AttributeRow*> rows() const;
    // Where a drop at `y` (in this widget) puts a row: 0..count.
    int dropIndexAt(int y) const;
    // Moves as a drop would.
    void move(int from, int to);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool visibleList_;
    OnToggle onToggle_;
    OnMove onMove_;
    QStringList names_;
    QVBoxLayout* layout_;
};

}  // namespace stocura::stock_taking
