#include "qimagelistwidget.h"

#include <QResizeEvent>

QImageListWidget::QImageListWidget(QWidget* parent) : QListWidget(parent) {}

QSize QImageListWidget::iconSizeForWidth(int width)
{
    return QSize(width - 20, (width - 20) * 3 / 4);
}

void QImageListWidget::resizeEvent(QResizeEvent* event)
{
    // The base handler is deliberately not called: the icon grid is ours. The
    // event may be the viewport's (a scroll area forwards it), so the width is
    // taken from the list itself.
    Q_UNUSED(event);
    const QSize size = iconSizeForWidth(width());
    setIconSize(size);
    for (int i = 0; i < count(); ++i) {
        item(i)->setSizeHint(size);
        item(i)->setTextAlignment(Qt::AlignCenter);
    }
}
