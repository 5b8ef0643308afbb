#pragma once

#include <QListWidget>

// Icon list of the main window's form: icons keep a 4:3 shape that fills the
// list's width.
class QImageListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit QImageListWidget(QWidget* parent = nullptr);

    static QSize iconSizeForWidth(int width);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
