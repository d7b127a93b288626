#pragma once

#ifndef PAGEWELL_NO_PROTOTYPES
#define PAGEWELL_NO_PROTOTYPES
#endif
#include "libs/pagewell/pagewell.h"
#include "platform/FileOutcome.h"

#include <QFunctionPointer>
#include <QLibrary>
#include <QString>
#include <QStringList>
#include <array>

// The binding to the PDF generator library. The library is loaded by name on
// the first PDF export and stays loaded until the program ends; every one of
// its 25 entry points must be there. A binding that fails says why and
// leaves the library unloaded, so the next export tries again.
class PdfLibrary
{
public:
    static constexpr int kEntryCount = 25;

    // The operations the PDF export uses, found by name in the entry table.
    struct Operations
    {
        PW_CreatePdfFn CreatePdf = nullptr;
        PW_SetStrPropFn SetStrProp = nullptr;
        PW_SetNumPropFn SetNumProp = nullptr;
        PW_BeginDocFn BeginDoc = nullptr;
        PW_StretchDrawFromFileFn StretchDrawFromFile = nullptr;
        PW_NewPageFn NewPage = nullptr;
        PW_EndDocFn EndDoc = nullptr;
        PW_FreePdfFn FreePdf = nullptr;
        // A document that cannot be finished is abandoned, never ended: an
        // earlier file of its name stays as it was.
        PW_AbortFn Abort = nullptr;
        // Why the last operation failed, for the user's message.
        PW_GetErrorMsgFn GetErrorMsg = nullptr;
    };

    static PdfLibrary& instance();

    // The names of the entry points, in the order they are resolved.
    static const std::array<const char*, kEntryCount>& EntryNames();

    // Binds the library unless it is bound already. Fails with
    // LibraryMissing (no library file; the window says kNotLoadedText) or
    // LibraryIncomplete (an entry point missing, named in `why`; the window
    // says kEntryMissingText).
    FileOutcome bind();
    bool isBound() const { return m_bound; }

    // The operations of a bound library.
    const Operations& operations() const { return m_operations; }

    // An entry point of the bound library, looked up by name in the table
    // without regard to case. A name that is not in the table gives nullptr
    // (the window's message for it is kNotInTableText).
    QFunctionPointer entry(const QString& name) const;

    // How often the library file was loaded in this run.
    int loadCount() const { return m_loadCount; }

    // The file name the library is looked for by: "Pagewell.dll" on Windows,
    // else "pagewell" (libpagewell.so).
    static QString LibraryName();

    // Tests: look for this file (a name or a path) instead; empty goes back
    // to the program's library. Unbinds.
    void useLibraryForTesting(const QString& nameOrPath);

    static const QString kNotLoadedText;
    static const QString kEntryMissingText;
    static const QString kNotInTableText;

private:
    PdfLibrary() = default;
    bool load();
    void unbind();
    QFunctionPointer lookUp(const QString& name) const;

    QLibrary m_library;
    QString m_testLibrary;
    std::array<QFunctionPointer, kEntryCount> m_entries{};
    Operations m_operations;
    bool m_bound = false;
    int m_loadCount = 0;
};
