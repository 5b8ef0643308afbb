#pragma once

#include <QLabel>

// A one-line label that shows as much of its text as fits, with an ellipsis
// where it is cut, and the whole text in its tool tip. The text is shown as
// it is, never read as markup: it may come from outside (a host's patient
// name). Cut again at every change of size.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text to show and the tool tip (the text itself when empty).
    void setFullText(const QString& text, const QString& toolTip = QString());
    QString fullText() const { return m_fullText; }
    // True when the row shows less than the whole text.
    bool isElided() const { return text() != m_fullText; }

    // It takes the room it is given: cut, the text fits any width.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();

    QString m_fullText;
};
