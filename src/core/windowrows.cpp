#include "windowrows.h"

#include <QtGlobal>

namespace {
// Clear of the panel's rounded corners on the left, of the grip on the right.
const int kMargin = 6;
const int kPadding = 4;
}

int WindowRows::rowHeight(int lineHeight)
{
    return qMax(lineHeight, 1) + kPadding;
}

int WindowRows::height(int lineHeight, bool pacsShown)
{
    return rowHeight(lineHeight) * (pacsShown ? 2 : 1);
}

WindowRows WindowRows::compute(int width, int panelHeight, int lineHeight, bool pacsShown, const QRect& grip)
{
    const int row = rowHeight(lineHeight);
    const int bottom = panelHeight + height(lineHeight, pacsShown);
    // A grip that reaches up into a row ends that row before it.
    auto rightEnd = [&](int top) {
        const bool besideGrip = grip.isValid() && grip.top() < top + row && grip.bottom() >= top;
        return (besideGrip ? grip.left() : width) - kMargin;
    };
    WindowRows rows;
    const int patientTop = pacsShown ? bottom - 2 * row : bottom - row;
    rows.patient = QRect(kMargin, patientTop, qMax(0, rightEnd(patientTop) - kMargin), row);
    if (pacsShown)
        rows.pacs = QRect(kMargin, bottom - row, qMax(0, rightEnd(bottom - row) - kMargin), row);
    return rows;
}
