#pragma once

// Checks of a laid-out screen through its widgets (not its pixels), for tests
// that resize windows: texts cut without an ellipsis, rows drawn at another
// scale than their neighbours, parts that cannot be brought into view.
#include <QList>
#include <QString>
#include <QStringList>

#include <map>

class QWidget;

namespace stocura::testing {

// Every visible label under `root` whose text does not fit its width (or is
// clipped by an ancestor that cannot scroll sideways) and that does not cut
// it with an ellipsis itself: "objectName 'text' (needs N px, has M px)".
// Wrapping labels fail only on a word wider than the label; one that breaks
// such a word (PlainLabel) fails when a line is wider or the lines are
// taller than the label.
QStringList textsCutWithoutEllipsis(const QWidget* root);

// What a row's scale shows: the pixel size of each label's font and the
// width of each fixed-width part, by the part's class and name.
std::map<QString, int> scaleSignature(const QWidget* row);

// Rows (in order) with a part that differs from the same part of the
// previous row of the same kind (class and name); parts only one of the two
// rows has are not compared.
QStringList rowsOfAnotherScale(const QList<QWidget*>& rows);

// Brings `part` into view through every scroll area around it and reports
// it when it still is not wholly inside the viewport or a visible scroll bar
// covers it. Empty when reachable.
QString unreachable(QWidget* part);

}  // namespace stocura::testing
