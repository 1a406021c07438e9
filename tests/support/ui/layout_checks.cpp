/*
 * Checks a laid-out widget tree through geometry and font metrics rather than pixels.
 * textsCutWithoutEllipsis walks every QLabel under a root and skips hidden, blank and rich-text
 * labels, ElidedLabels, and texts that already hold an ellipsis character. For the rest it
 * compares the widest word, line or broken line with the smaller of the label's contents width and
 * the width its ancestors leave visible. rowsOfAnotherScale builds a scaleSignature per row and
 * compares it with the last earlier row of the same kind. unreachable scrolls each enclosing
 * scroll area towards a part and reports the first one that still hides or covers it.
 */
#include "layout_checks.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>

#include <map>
#include <set>

#include "core/widget/elided_label.h"
#include "core/widget/plain_label.h"

namespace stocura::testing {

namespace {

// Qt::AutoText falls through to the Qt::mightBeRichText heuristic; rich and markdown labels are
// excluded because their text() holds markup whose width is not what is drawn.
bool isPlainText(const QLabel* label) {
    if (label->textFormat() == Qt::PlainText) return true;
    if (label->textFormat() == Qt::RichText || label->textFormat() == Qt::MarkdownText) return false;
    return !Qt::mightBeRichText(label->text());
}

// Labels without an object name are identified by their class name.
QString describe(const QLabel* label, int needs, int has) {
    return QStringLiteral("%1 '%2' (needs %3 px, has %4 px)")
        .arg(
            label->objectName().isEmpty() ? QString::fromLatin1(label->metaObject()->className()) : label->objectName(),
            label->text())
        .arg(needs)
        .arg(has);
}

// The label's horizontal extent that its ancestors up to `root` let show;
// an ancestor that scrolls sideways lets everything show (it can be reached).
int visibleWidth(const QLabel* label, const QWidget* root) {
    // The box starts in the label's own coordinates and is moved into each parent's coordinates
    // before being clipped to that parent's width. For example, a 200 px label at x=150 in a 300
    // px parent becomes 150..349, is clipped to 150..299, and gives 150 px.
    QRect box = label->rect();
    const QWidget* child = label;
    for (const QWidget* parent = label->parentWidget(); parent; child = parent, parent = parent->parentWidget()) {
        box.translate(child->pos());
        // The parent is the viewport of a scroll area whose horizontal bar can move, so the label
        // can be scrolled into view and its full width counts.
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            area && area->viewport() == parent && area->horizontalScrollBar()->maximum() > 0)
            return label->width();
        box.setLeft(std::max(box.left(), 0));
        box.setRight(std::min(box.right(), parent->width() - 1));
        // Clipping stops at root; ancestors above it are not part of the check.
        if (parent == root) break;
    }
    // A box pushed wholly outside a parent ends with right below left, so the width is clamped at
    // zero.
    return std::max(0, box.width());
}

}  // namespace

QStringList textsCutWithoutEllipsis(const QWidget* root) {
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().trimmed().isEmpty() || !isPlainText(label)) continue;
        if (qobject_cast<const ElidedLabel*>(label)) continue;  // draws its own ellipsis
        const QString text = label->text();
        if (text.contains(QChar(0x2026))) continue;  // cut with an ellipsis by its owner
        const QFontMetrics fm = label->fontMetrics();
        // The margin is taken off both sides, and the smaller of this width and the visible width
        // is the room the text has.
        const int room = std::min(label->contentsRect().width() - 2 * label->margin(), visibleWidth(label, root));
        int needs = 0;
        const auto* plain = qobject_cast<const PlainLabel*>(label);
        // Only a PlainLabel that reports broken lines takes this branch; one that reports none
        // falls through to the wrap or single-line checks like any QLabel.
        if (const QStringList broken = plain ? plain->brokenLines() : QStringList(); !broken.isEmpty()) {
            // A word too long for its line is broken: the lines must fit, and
            // all of them must be inside the label's height.
            for (const QString& line : broken) needs = std::max(needs, fm.horizontalAdvance(line));
            // heightForWidth at the current width gives the height the broken lines need; one
            // pixel of slack absorbs rounding.
            const int tall = label->heightForWidth(label->width());
            if (label->height() + 1 < tall)
                out << describe(label, needs, room) +
                           QStringLiteral(" (needs %1 px down, has %2 px)").arg(tall).arg(label->height());
        } else if (label->wordWrap()) {
            // A wrapping label can move any word onto its own line, so only the widest single word
            // must fit.
            for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                needs = std::max(needs, fm.horizontalAdvance(word));
        } else {
            // Without wrapping, each explicit line break starts a new line and the widest line
            // decides.
            for (const QString& line : text.split(QLatin1Char('\n')))
                needs = std::max(needs, fm.horizontalAdvance(line));
        }
        // One pixel of slack: with 100 px of room, a text needing 101 px passes and one needing
        // 102 px is reported.
        if (needs > room + 1) out << describe(label, needs, room);
    }
    return out;
}

std::map<QString, int> scaleSignature(const QWidget* row) {
    std::map<QString, int> out;
    // The key is class name, '#', and object name, so several parts sharing both collapse into one
    // entry, and the last one found wins.
    const auto keyOf = [](const QWidget* w) {
        return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
    };
    for (const QLabel* label : row->findChildren<QLabel*>())
        out[QStringLiteral("font of ") + keyOf(label)] = label->font().pixelSize();
    for (const QWidget* w : row->findChildren<QWidget*>())
        if (w->minimumWidth() == w->maximumWidth() && w->minimumWidth() > 0)
            out[QStringLiteral("width of ") + keyOf(w)] = w->minimumWidth();
    return out;
}

QStringList rowsOfAnotherScale(const QList<QWidget*>& rows) {
    QStringList out;
    // Maps a row kind (class name plus object name) to the signature of the latest row of that
    // kind, so interleaved kinds are each compared only with their own kind.
    std::map<QString, std::map<QString, int>> lastOfKind;
    for (int i = 0; i < rows.size(); ++i) {
        const QString kind = QString::fromLatin1(rows[i]->metaObject()->className()) + rows[i]->objectName();
        const std::map<QString, int> signature = scaleSignature(rows[i]);
        if (auto it = lastOfKind.find(kind); it != lastOfKind.end()) {
            // Parts both rows have (a row may have a badge its neighbour lacks).
            for (const auto& [part, value] : signature) {
                auto other = it->second.find(part);
                if (other != it->second.end() && other->second != value)
                    out << QStringLiteral("row %1: %2 is %3, %4 in the row before")
                               .arg(i)
                               .arg(part)
                               .arg(value)
                               .arg(other->second);
            }
        }
        // The entry is overwritten after each row, so each row is compared with the nearest
        // earlier row of its kind, not the first.
        lastOfKind[kind] = signature;
    }
    return out;
}

QString unreachable(QWidget* part) {
    // A hidden part is reported at once, before any scrolling is tried.
    if (!part->isVisible()) return QStringLiteral("%1 is hidden").arg(part->objectName());
    // Every ancestor is visited, so nested scroll areas each scroll the part in, and each must
    // show it.
    for (QWidget* w = part->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(w);
        if (!area) continue;
        QWidget* viewport = area->viewport();
        // Only a QScrollArea offers ensureWidgetVisible; other scroll areas are checked where they
        // stand. Zero margins ask for exactly the part's box.
        if (auto* scroll = qobject_cast<QScrollArea*>(area)) scroll->ensureWidgetVisible(part, 0, 0);
        // Measured after scrolling, in viewport coordinates, so the box reflects the part's new
        // position.
        const QRect box(part->mapTo(viewport, QPoint(0, 0)), part->size());
        if (!viewport->rect().contains(box))
            return QStringLiteral("%1 at %2,%3 %4x%5 outside the view %6x%7")
                .arg(part->objectName())
                .arg(box.x())
                .arg(box.y())
                .arg(box.width())
                .arg(box.height())
                .arg(viewport->width())
                .arg(viewport->height());
        // A visible scroll bar whose box, mapped into viewport coordinates, overlaps the part
        // counts as covering it.
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            if (!bar->isVisible()) continue;
            const QRect barBox(bar->mapTo(viewport, QPoint(0, 0)), bar->size());
            if (barBox.intersects(box)) return QStringLiteral("%1 under a scroll bar").arg(part->objectName());
        }
    }
    // An empty string means every scroll area around the part shows it fully.
    return {};
}

}  // namespace stocura::testing
