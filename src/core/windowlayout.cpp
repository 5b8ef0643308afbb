/*
 * Derives the child rectangles from the window width alone. Figure 9 uses base 340, with the gauge
 * inset by 8 and small buttons at the top right; any other figure uses base 400, with a setup
 * button at the left and the gauge right after it.
 */
#include "windowlayout.h"

#include <QtGlobal>

namespace {
const int kRoundFigure = 9;
}

int WindowLayout::baseWidth(int gaugeFigure)
{
    return gaugeFigure == kRoundFigure ? 340 : 400;
}

int WindowLayout::heightForWidth(int width, int gaugeFigure)
{
    return 160 * width / baseWidth(gaugeFigure);
}

WindowLayout WindowLayout::compute(int W, int windowHeight, int gaugeFigure)
{
    const int B = baseWidth(gaugeFigure);
    // For W 400 and a non-round figure: H 160, S 30, s 22, G = min(170, 160) = 160, so the gauge
    // is (30, 0, 160, 160) and the orientation is (190, 0, 180, 160).
    const int H = W * 160 / B;
    const int S = W * 30 / B;
    const int s = S * 3 / 4;
    WindowLayout l;
    if (gaugeFigure != kRoundFigure) {
        const int G = qMin(W / 2 - S, H);
        l.setupButton = QRect(0, 0, S, S);
        l.closeButton = QRect(W - s, 0, S, S);
        l.gauge = QRect(S, 0, G, G);
        l.orientation = QRect(G + S, 0, W - 2 * S - G, H);
        l.grip = QRect(W - S, windowHeight - S, S, S);
        l.proportionalGrip = true;
        l.iconSize = S;
    } else {
        // For W 340 and figure 9: H 160, s 22, G = 160 − 16 = 144; the orientation starts at 152,
        // just past the gauge's right edge.
        const int G = qMin(W / 2, H) - 16;
        l.gauge = QRect(8, 8, G, G);
        l.closeButton = QRect(W - s - 8, 8, s, s);
        l.setupButton = QRect(W - s * 5 / 2 - 8, 8, s, s);
        l.orientation = QRect(qMin(W / 2, H) - 8, 8, G + s, H - 16);
        l.grip = QRect(W - s - 1, windowHeight - s - 1, s, s);
        l.proportionalGrip = false;
        l.iconSize = s;
    }
    return l;
}
