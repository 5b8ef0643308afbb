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

extern "C" {

// Serving jobs one after the other (KRIXRbld --serve) while thumbnails show:
// the GUI application lives on the calling thread for the whole time and the
// jobs run on another one, so that a window still showing never holds up the
// next job. `show` may be called from the jobs' thread; it copies the pixels.
typedef void (*KrixThumbnailShow)(void* host, const unsigned char* pixels, int width, int height, int longestSide,
                                  int x, int y, int hasAnchor, int milliseconds);
// The jobs: returns the program's exit code. host and show are null when
// nothing can be shown (only the offscreen platform could be reached).
typedef int (*KrixServeWork)(void* context, void* host, KrixThumbnailShow show);
// Creates the GUI application from argc/argv, runs work and returns its result
// once it has returned and the last window shown has closed.
typedef int (*KrixServeWithThumbnails)(int* argc, char** argv, KrixServeWork work, void* context);

}

#define KRIX_SERVE_WITH_THUMBNAILS_SYMBOL "krixServeWithThumbnails"
