/*
 * Test fixture: a library that exports every entry point of the PDF library
 * except the last one the program resolves (GetErrorMsg). The binding must
 * refuse it; none of these is ever called, so each only reports failure.
 */
#define FIXTURE_EXPORT __attribute__((visibility("default")))

FIXTURE_EXPORT int BeginDoc(void) { return 1; }
FIXTURE_EXPORT int SetStrProp(void) { return 1; }
FIXTURE_EXPORT int GetStrProp(void) { return 1; }
FIXTURE_EXPORT int CreatePdf(void) { return 1; }
FIXTURE_EXPORT int TextOut(void) { return 1; }
FIXTURE_EXPORT int EndDoc(void) { return 1; }
FIXTURE_EXPORT int FreePdf(void) { return 1; }
FIXTURE_EXPORT int DrawFromFile(void) { return 1; }
FIXTURE_EXPORT int NewPage(void) { return 1; }
FIXTURE_EXPORT int MoveTo(void) { return 1; }
FIXTURE_EXPORT int LineTo(void) { return 1; }
FIXTURE_EXPORT int GetNumProp(void) { return 1; }
FIXTURE_EXPORT int SetNumProp(void) { return 1; }
FIXTURE_EXPORT int DrawText(void) { return 1; }
FIXTURE_EXPORT int TextWidth(void) { return 1; }
FIXTURE_EXPORT int TextHeight(void) { return 1; }
FIXTURE_EXPORT int Abort(void) { return 1; }
FIXTURE_EXPORT int AddPoint(void) { return 1; }
FIXTURE_EXPORT int Polygon(void) { return 1; }
FIXTURE_EXPORT int Rectangle(void) { return 1; }
FIXTURE_EXPORT int Ellipse(void) { return 1; }
FIXTURE_EXPORT int Polyline(void) { return 1; }
FIXTURE_EXPORT int StretchDrawFromFile(void) { return 1; }
FIXTURE_EXPORT int NewSection(void) { return 1; }
