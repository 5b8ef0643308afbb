#pragma once

#include <QRect>

// Geometry of the main window's children for a window width. The window keeps
// the height 160 × W ÷ B, B being 340 for the default round figure (9) of the
// gauge and 400 for the others; every length derives from W in integer steps.
struct WindowLayout {
    QRect setupButton;
    QRect closeButton;
    QRect gauge;
    QRect orientation;
    QRect grip;               // proportional grip or size grip, see below
    bool proportionalGrip;    // false: the plain size grip is shown instead
    int iconSize;

    static int baseWidth(int gaugeFigure);
    static int heightForWidth(int width, int gaugeFigure);
    static WindowLayout compute(int width, int windowHeight, int gaugeFigure);
};
