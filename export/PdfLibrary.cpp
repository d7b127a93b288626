/*
 * Finds the PDF library on disk, loads it and turns its exported functions into typed pointers.
 * bind() runs the whole path: load() tries the candidate files, the names of EntryNames() are
 * resolved into m_entries, and m_operations is filled from that table by name. operations() and
 * entry() have something to call only after a bind() that succeeded. Once a file is loaded, a
 * failure goes through unbind(), so the object ends up either fully bound or empty.
 */
#include "export/PdfLibrary.h"

#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

const QString PdfLibrary::kNotLoadedText = QStringLiteral("Could not load PDF lib");
const QString PdfLibrary::kEntryMissingText = QStringLiteral("1 Could not load a function from PDF lib");
const QString PdfLibrary::kNotInTableText = QStringLiteral("2 Could not load a function from PDF lib");

PdfLibrary& PdfLibrary::instance()
{
    static PdfLibrary library;
    return library;
}

// A name's position here is also its position in m_entries, which is how lookUp() gets from one to
// the other. The list must hold kEntryCount names: with fewer, the rest would be null pointers
// that bind() passes to resolve().
const std::array<const char*, PdfLibrary::kEntryCount>& PdfLibrary::EntryNames()
{
    static const std::array<const char*, kEntryCount> names = {"BeginDoc",
                                                               "SetStrProp",
                                                               "GetStrProp",
                                                               "CreatePdf",
                                                               "TextOut",
                                                               "EndDoc",
                                                               "FreePdf",
                                                               "DrawFromFile",
                                                               "NewPage",
                                                               "MoveTo",
                                                               "LineTo",
                                                               "GetNumProp",
                                                               "SetNumProp",
                                                               "DrawText",
                                                               "TextWidth",
                                                               "TextHeight",
                                                               "Abort",
                                                               "AddPoint",
                                                               "Polygon",
                                                               "Rectangle",
                                                               "Ellipse",
                                                               "Polyline",
                                                               "StretchDrawFromFile",
                                                               "NewSection",
                                                               "GetErrorMsg"};
    return names;
}

QString PdfLibrary::LibraryName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Pagewell.dll");
#else
    // QLibrary adds the platform's prefix and suffix after a folder too, so this name also serves
    // for the folder candidates in load().
    return QStringLiteral("pagewell");
#endif
}

void PdfLibrary::useLibraryForTesting(const QString& nameOrPath)
{
    // Without this, bind() would return at once with the library bound earlier and not look for
    // the new one.
    unbind();
    m_testLibrary = nameOrPath;
}

// Leaves m_library on the candidate that loaded or, after a failure, on the last one tried, which
// is the one whose errorString() bind() reports. A test library is the sole candidate when set, so
// a wrong path fails instead of falling back to the program's own.
bool PdfLibrary::load()
{
    QStringList candidates;
    if (!m_testLibrary.isEmpty()) {
        candidates << m_testLibrary;
    } else {
        // Our own folders first: the library ships with the program (beside
        // it in a build tree, in lib/greeting when installed), and nothing
        // from the current folder or elsewhere may stand in for it while
        // ours is there.
        const QString name = LibraryName();
        for (const QString& folder :
             {ProgramFolder(), ProgramLibraryFolder(), QCoreApplication::applicationDirPath()}) {
            // QDir takes an empty path as the current folder, hence the check for an empty folder
            // name below.
            const QString candidate = QDir(folder).filePath(name);
            if (!folder.isEmpty() && !candidates.contains(candidate))
                candidates << candidate;
        }
        candidates << name;
    }
    for (const QString& candidate : candidates) {
        m_library.setFileName(candidate);
        if (m_library.load()) {
            // Counts loaded files, not successful binds: a library that loads but lacks an entry
            // point counts too.
            ++m_loadCount;
            return true;
        }
    }
    return false;
}

// Clears the pointers along with the file, since they lead into code that may no longer be mapped.
// It also works on a table that bind() has only half filled.
void PdfLibrary::unbind()
{
    if (m_library.isLoaded())
        m_library.unload();
    m_entries.fill(nullptr);
    m_operations = Operations();
    m_bound = false;
}

FileOutcome PdfLibrary::bind()
{
    if (m_bound)
        return FileOutcome();
    if (!load())
        return FileOutcome::Failure(FileOutcome::Reason::LibraryMissing, LibraryName(),
                                    m_library.errorString());
    const auto& names = EntryNames();
    for (int i = 0; i < kEntryCount; ++i) {
        m_entries[size_t(i)] = m_library.resolve(names[size_t(i)]);
        if (!m_entries[size_t(i)]) {
            const FileOutcome missing =
                FileOutcome::Failure(FileOutcome::Reason::LibraryIncomplete, m_library.fileName(),
                                     QLatin1String(names[size_t(i)]));
            unbind();
            return missing;
        }
    }
    m_bound = true;
    Operations ops;
    ops.CreatePdf = reinterpret_cast<PW_CreatePdfFn>(lookUp(QStringLiteral("CreatePdf")));
    ops.SetStrProp = reinterpret_cast<PW_SetStrPropFn>(lookUp(QStringLiteral("SetStrProp")));
    ops.SetNumProp = reinterpret_cast<PW_SetNumPropFn>(lookUp(QStringLiteral("SetNumProp")));
    ops.BeginDoc = reinterpret_cast<PW_BeginDocFn>(lookUp(QStringLiteral("BeginDoc")));
    ops.StretchDrawFromFile =
        reinterpret_cast<PW_StretchDrawFromFileFn>(lookUp(QStringLiteral("StretchDrawFromFile")));
    ops.NewPage = reinterpret_cast<PW_NewPageFn>(lookUp(QStringLiteral("NewPage")));
    ops.EndDoc = reinterpret_cast<PW_EndDocFn>(lookUp(QStringLiteral("EndDoc")));
    ops.FreePdf = reinterpret_cast<PW_FreePdfFn>(lookUp(QStringLiteral("FreePdf")));
    ops.Abort = reinterpret_cast<PW_AbortFn>(lookUp(QStringLiteral("Abort")));
    ops.GetErrorMsg = reinterpret_cast<PW_GetErrorMsgFn>(lookUp(QStringLiteral("GetErrorMsg")));
    // The loop above has ruled out null entries, so a null here means that a name asked for above
    // is not in EntryNames(). The outcome then gives the file but no entry point.
    if (!ops.CreatePdf || !ops.SetStrProp || !ops.SetNumProp || !ops.BeginDoc || !ops.StretchDrawFromFile ||
        !ops.NewPage || !ops.EndDoc || !ops.FreePdf || !ops.Abort || !ops.GetErrorMsg) {
        // An operation without a function cannot be called: the binding is of no use.
        const QString file = m_library.fileName();
        unbind();
        return FileOutcome::Failure(FileOutcome::Reason::LibraryIncomplete, file);
    }
    m_operations = ops;
    return FileOutcome();
}

// Does not look at m_bound, so after unbind() it gives null for known names too. "newpage" matches
// "NewPage" at index 8 and gives m_entries[8].
QFunctionPointer PdfLibrary::lookUp(const QString& name) const
{
    const auto& names = EntryNames();
    for (int i = 0; i < kEntryCount; ++i) {
        if (name.compare(QLatin1String(names[size_t(i)]), Qt::CaseInsensitive) == 0)
            return m_entries[size_t(i)];
    }
    return nullptr;
}

QFunctionPointer PdfLibrary::entry(const QString& name) const
{
    if (!m_bound)
        return nullptr;
    return lookUp(name);
}
