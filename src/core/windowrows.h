#pragma once

#include <QRect>

// The text rows under the main window's panel of gauge and orientation
// picture: the patient the next image is filed under, always, and below it
// what waits for the PACS, while something does. The window grows by the rows
// rather than squeezing the gauge; the rows stop short of the resize grip in
// the bottom right corner so that neither covers the other.
struct WindowRows {
    QRect patient;
    QRect pacs; // empty while the PACS row is not shown

    // The height of one row for a font's line height.
    static int rowHeight(int lineHeight);
    // What the rows add to the window's height.
    static int height(int lineHeight, bool pacsShown);
    // The rows of a window `width` wide whose panel is `panelHeight` high,
    // beside the grip's rectangle (window coordinates).
    static WindowRows compute(int width, int panelHeight, int lineHeight, bool pacsShown, const QRect& grip);
};
