/*
 * pagewell: a small PDF generator with a plain C interface.
 *
 * The program loads this library by name at run time and looks every entry
 * point up by its name, so the names below are part of the interface and must
 * never change. The function pointer types (PW_...Fn) are for such loaders;
 * define PAGEWELL_NO_PROTOTYPES before including this header to get only the
 * types and constants.
 *
 * Conventions
 *   - A document is a 32-bit handle from CreatePdf; 0 is never a valid handle.
 *   - Lengths and coordinates are in tenths of a millimetre ("units"), measured
 *     from the top-left corner of the page, y growing downwards. The file
 *     records a page's size in whole points (1/72 inch); positions are fitted
 *     to that size, so the page's own width and height in units always reach
 *     its edges and a picture drawn over the whole page fills it.
 *   - Texts and paths are UTF-8, NUL-terminated.
 *   - Calls that do something return PW_OK (0) on success and one of the
 *     PW_ERR_... codes otherwise; GetErrorMsg then gives a readable text.
 *   - Colours are 0xRRGGBB.
 *   - The library draws with Qt; it must be used on the thread of the host's
 *     QGuiApplication, which has to exist before CreatePdf is called.
 *
 * A document's life: CreatePdf, properties (SetStrProp / SetNumProp),
 * BeginDoc (opens the file and the first page), drawing, NewPage or
 * NewSection for further pages, EndDoc (finishes and writes the file) or
 * Abort (abandons it), FreePdf. After EndDoc or Abort the same handle may
 * begin another document.
 *
 * The file is written through a temporary file beside it and only replaces
 * an existing file of that name once it is complete: a failed or abandoned
 * document never leaves a broken PDF behind, nor destroys an older one.
 */
#ifndef PAGEWELL_H
#define PAGEWELL_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(PAGEWELL_BUILDING)
#define PAGEWELL_API __declspec(dllexport)
#else
#define PAGEWELL_API __declspec(dllimport)
#endif
#else
#define PAGEWELL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------ result codes */

#define PW_OK 0
#define PW_ERR_HANDLE 1      /* no document has this handle */
#define PW_ERR_STATE 2       /* not allowed now (no page open, document already begun, ...) */
#define PW_ERR_ARGUMENT 3    /* unknown property, value out of range, missing text */
#define PW_ERR_OUTPUT 4      /* the PDF file cannot be created or written */
#define PW_ERR_PICTURE 5     /* picture file missing, unreadable or too large */
#define PW_ERR_ENVIRONMENT 6 /* no Qt GUI application in the process, or not its thread */
#define PW_ERR_INTERNAL 7    /* out of memory or another unexpected failure */

/* ------------------------------------------------------- string properties */

#define PW_STR_FILE_NAME 10 /* path of the PDF to write; set before BeginDoc */
#define PW_STR_TITLE 11
#define PW_STR_AUTHOR 12
#define PW_STR_SUBJECT 13
#define PW_STR_KEYWORDS 14
#define PW_STR_CREATOR 15   /* the program that made the content */
#define PW_STR_FONT_NAME 16 /* font family for text calls, default "Arial" */
#define PW_STR_PRODUCER 19  /* the document's producer, default "pagewell" */

/* ------------------------------------------------------ numeric properties */

#define PW_NUM_RESOLUTION 30        /* read only: drawing resolution in dots per inch */
#define PW_NUM_IMAGE_COMPRESSION 31 /* pictures drawn from now on: 0 JPEG (default), 1 lossless */
#define PW_NUM_PEN_WIDTH 32         /* units, default 3 (0.3 mm); 0 = thinnest line */
#define PW_NUM_PAGE_HEIGHT 34       /* units, default 2970; used by BeginDoc and NewSection */
#define PW_NUM_PEN_COLOR 35         /* default 0x000000 */
#define PW_NUM_PAGE_WIDTH 36        /* units, default 2100; used by BeginDoc and NewSection */
#define PW_NUM_BRUSH_COLOR 37       /* default 0xFFFFFF */
#define PW_NUM_BRUSH_STYLE 38       /* 0 hollow (default), 1 solid */
#define PW_NUM_PEN_STYLE 39         /* 0 none, 1 solid (default), 2 dashed, 3 dotted */
#define PW_NUM_TEXT_COLOR 40        /* default 0x000000 */
#define PW_NUM_FONT_SIZE 41         /* tenths of a point, default 120 */
#define PW_NUM_FONT_STYLE 42        /* PW_FONT_BOLD | PW_FONT_ITALIC | PW_FONT_UNDERLINE */
#define PW_NUM_PAGE_COUNT 43        /* read only: pages begun so far */
#define PW_NUM_PAGE_NUMBER 44       /* read only: the open page (1-based), 0 when none */
#define PW_NUM_SECTION_COUNT 45     /* read only: sections begun so far */
#define PW_NUM_PICTURE_LIMIT 46     /* largest picture read from a file, in MB of memory; default 1024 */

#define PW_COMPRESSION_JPEG 0
#define PW_COMPRESSION_LOSSLESS 1

#define PW_FONT_BOLD 1
#define PW_FONT_ITALIC 2
#define PW_FONT_UNDERLINE 4

/* DrawText flags */
#define PW_TEXT_LEFT 0
#define PW_TEXT_CENTER 1
#define PW_TEXT_RIGHT 2
#define PW_TEXT_VCENTER 4
#define PW_TEXT_BOTTOM 8
#define PW_TEXT_WORDWRAP 16

/* ------------------------------------------------------------ the entry points */

#ifndef PAGEWELL_NO_PROTOTYPES

/* Starts a document for the given PDF version (0 or 14: PDF 1.4, 16: PDF 1.6)
   drawn at the given resolution in dots per inch (0: 1200; else 72 to 9600).
   Returns its handle, or 0 on failure (GetErrorMsg(0, ...) tells why). */
PAGEWELL_API int32_t CreatePdf(int32_t pdfVersion, int32_t resolution);

/* Releases the document; an unfinished one is abandoned as by Abort. */
PAGEWELL_API int32_t FreePdf(int32_t doc);

/* Text properties (PW_STR_...). A null value is taken as empty. */
PAGEWELL_API int32_t SetStrProp(int32_t doc, int32_t property, const char* value);

/* Copies a text property into buffer (at most size - 1 bytes, cut at a whole
   character, always NUL-terminated when size > 0). Returns the full length in
   bytes without the NUL, or -1 on error. buffer may be null to ask the length. */
PAGEWELL_API int32_t GetStrProp(int32_t doc, int32_t property, char* buffer, int32_t size);

/* Numeric properties (PW_NUM_...). GetNumProp returns -1 on error. */
PAGEWELL_API int32_t SetNumProp(int32_t doc, int32_t property, int32_t value);
PAGEWELL_API int32_t GetNumProp(int32_t doc, int32_t property);

/* Opens the output file (PW_STR_FILE_NAME) and the first page, sized by
   PW_NUM_PAGE_WIDTH x PW_NUM_PAGE_HEIGHT. Also starts the first section. */
PAGEWELL_API int32_t BeginDoc(int32_t doc);

/* Ends the open page and starts one of the same size. */
PAGEWELL_API int32_t NewPage(int32_t doc);

/* Ends the open page and starts a new section: its first page takes the page
   size properties as they are now (NewPage keeps the size of the section). */
PAGEWELL_API int32_t NewSection(int32_t doc);

/* Ends the last page, writes the file and puts it in place. Returns
   PW_ERR_OUTPUT when the file could not be written completely. */
PAGEWELL_API int32_t EndDoc(int32_t doc);

/* Abandons the document being written: nothing is written, an existing file
   of that name stays as it was. */
PAGEWELL_API int32_t Abort(int32_t doc);

/* Text in the current font (PW_STR_FONT_NAME, PW_NUM_FONT_SIZE,
   PW_NUM_FONT_STYLE) and text colour. TextOut puts the top-left corner of the
   text's line box at (x, y); a line break starts a new line. */
PAGEWELL_API int32_t TextOut(int32_t doc, int32_t x, int32_t y, const char* text);

/* Lays the text out in the rectangle with the PW_TEXT_... flags. */
PAGEWELL_API int32_t DrawText(int32_t doc, int32_t left, int32_t top, int32_t right, int32_t bottom,
                              const char* text, int32_t flags);

/* Size of the text in the current font, in units (the widest line; all lines).
   Need no open page. Return -1 on error. */
PAGEWELL_API int32_t TextWidth(int32_t doc, const char* text);
PAGEWELL_API int32_t TextHeight(int32_t doc, const char* text);

/* Lines with the current pen: MoveTo sets the current point, LineTo draws to
   the new point and makes it current. */
PAGEWELL_API int32_t MoveTo(int32_t doc, int32_t x, int32_t y);
PAGEWELL_API int32_t LineTo(int32_t doc, int32_t x, int32_t y);

/* AddPoint collects points; Polygon fills (brush) and outlines (pen) them as a
   closed shape, Polyline strokes them as an open line. Both use up the points. */
PAGEWELL_API int32_t AddPoint(int32_t doc, int32_t x, int32_t y);
PAGEWELL_API int32_t Polygon(int32_t doc);
PAGEWELL_API int32_t Polyline(int32_t doc);

/* Shapes bounded by the rectangle, filled with the brush and outlined with the pen. */
PAGEWELL_API int32_t Rectangle(int32_t doc, int32_t left, int32_t top, int32_t right, int32_t bottom);
PAGEWELL_API int32_t Ellipse(int32_t doc, int32_t left, int32_t top, int32_t right, int32_t bottom);

/* Pictures from a file (any format the host's Qt reads). DrawFromFile puts
   the picture at (x, y) at the size its resolution gives (96 dpi when the
   file names none); StretchDrawFromFile stretches it over the rectangle of
   the given width and height. Pictures are embedded as JPEG or losslessly by
   PW_NUM_IMAGE_COMPRESSION, always at their full pixel size. A lossless
   24-bit uncompressed bitmap is read band by band and deflated on the host's
   thread pool as it goes in, never held whole; a bitmap whose file holds
   less than its header says is refused. Return PW_OK, or an error code when
   the picture cannot be read or the PDF not written. */
PAGEWELL_API int32_t DrawFromFile(int32_t doc, int32_t x, int32_t y, const char* path);
PAGEWELL_API int32_t StretchDrawFromFile(int32_t doc, int32_t left, int32_t top, int32_t width,
                                         int32_t height, const char* path);

/* The text of the document's last failure (empty when none), or with a handle
   that is not a document, of the last failure on this thread. Copied like
   GetStrProp; returns the full length in bytes, or -1 on error. */
PAGEWELL_API int32_t GetErrorMsg(int32_t doc, char* buffer, int32_t size);

#endif /* PAGEWELL_NO_PROTOTYPES */

/* Pointer types for loaders, in the order the program resolves them. */
typedef int32_t (*PW_BeginDocFn)(int32_t);
typedef int32_t (*PW_SetStrPropFn)(int32_t, int32_t, const char*);
typedef int32_t (*PW_GetStrPropFn)(int32_t, int32_t, char*, int32_t);
typedef int32_t (*PW_CreatePdfFn)(int32_t, int32_t);
typedef int32_t (*PW_TextOutFn)(int32_t, int32_t, int32_t, const char*);
typedef int32_t (*PW_EndDocFn)(int32_t);
typedef int32_t (*PW_FreePdfFn)(int32_t);
typedef int32_t (*PW_DrawFromFileFn)(int32_t, int32_t, int32_t, const char*);
typedef int32_t (*PW_NewPageFn)(int32_t);
typedef int32_t (*PW_MoveToFn)(int32_t, int32_t, int32_t);
typedef int32_t (*PW_LineToFn)(int32_t, int32_t, int32_t);
typedef int32_t (*PW_GetNumPropFn)(int32_t, int32_t);
typedef int32_t (*PW_SetNumPropFn)(int32_t, int32_t, int32_t);
typedef int32_t (*PW_DrawTextFn)(int32_t, int32_t, int32_t, int32_t, int32_t, const char*, int32_t);
typedef int32_t (*PW_TextWidthFn)(int32_t, const char*);
typedef int32_t (*PW_TextHeightFn)(int32_t, const char*);
typedef int32_t (*PW_AbortFn)(int32_t);
typedef int32_t (*PW_AddPointFn)(int32_t, int32_t, int32_t);
typedef int32_t (*PW_PolygonFn)(int32_t);
typedef int32_t (*PW_RectangleFn)(int32_t, int32_t, int32_t, int32_t, int32_t);
typedef int32_t (*PW_EllipseFn)(int32_t, int32_t, int32_t, int32_t, int32_t);
typedef int32_t (*PW_PolylineFn)(int32_t);
typedef int32_t (*PW_StretchDrawFromFileFn)(int32_t, int32_t, int32_t, int32_t, int32_t, const char*);
typedef int32_t (*PW_NewSectionFn)(int32_t);
typedef int32_t (*PW_GetErrorMsgFn)(int32_t, char*, int32_t);

#ifdef __cplusplus
}
#endif

#endif /* PAGEWELL_H */
