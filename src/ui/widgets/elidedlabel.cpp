/*
 * A QLabel subclass that keeps the whole text in m_fullText and shows a right-elided copy. The
 * copy is cut again when new text is set, when the label is resized, and when its font or style
 * changes.
 */
#include "ui/widgets/elidedlabel.h"

#include <QEvent>
#include <QFontMetrics>

ElidedLabel::ElidedLabel(QWidget* parent)
    : QLabel(parent)
{
    // Plain text keeps markup in the text from being interpreted; no wrapping keeps it to one
    // line.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ElidedLabel::setFullText(const QString& text, const QString& toolTip)
{
    m_fullText = text;
    // An empty tool tip falls back to the full text.
    setToolTip(toolTip.isEmpty() ? text : toolTip);
    elide();
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    // The minimum width is one ellipsis plus the side margins, so a layout can shrink the label
    // that far.
    return QSize(fontMetrics().horizontalAdvance(QChar(0x2026)) + margins.left() + margins.right(),
                 QLabel::minimumSizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A style sheet may bring another font or padding.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        elide();
}

void ElidedLabel::elide()
{
    // The margin counts on both sides, and a negative indent counts as zero. A negative result is
    // clamped to 0 before eliding.
    const int room = contentsRect().width() - 2 * margin() - qMax(indent(), 0);
    const QString shown = fontMetrics().elidedText(m_fullText, Qt::ElideRight, qMax(room, 0));
    // Leaving an unchanged text alone avoids a needless update.
    if (shown != text())
        setText(shown);
}
