#pragma once

// The one entry point of the thumbnail plug-in (krixthumbnail), looked up by
// name when the tool has an image to show. Plain C types only: the tool itself
// does not link Qt Gui.
extern "C" {

// Shows an 8-bit grey image (rows of `width` bytes, top row first) for
// `milliseconds` in the thumbnail window: at the anchor (x, y) when hasAnchor,
// else centred on the primary screen; its longest side is longestSide. Creates
// the GUI application from argc/argv and returns when the window has closed;
// returns at once when only the offscreen platform could be reached.
typedef int (*KrixShowThumbnail)(int* argc, char** argv, const unsigned char* pixels, int width, int height,
                                 int longestSide, int x, int y, int hasAnchor, int milliseconds);

}

#define KRIX_SHOW_THUMBNAIL_SYMBOL "krixShowThumbnail"
