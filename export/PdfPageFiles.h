#pragma once

#include <QLockFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// The page pictures of one PDF export, as PNG files in a private
// temporary folder (readable by the user only, under a name nobody can
// guess). The sheet renderer writes sheet i to PagePath(i) -- with the
// picture writer that is PictureWriter::Write(PicturePath(), sheet, i,
// false) -- and the PDF export hands them to the PDF library, which copies
// their compressed rows into the document, and removes them all.
class PdfPageFiles
{
public:
    PdfPageFiles();
    ~PdfPageFiles();
    PdfPageFiles(const PdfPageFiles&) = delete;
    PdfPageFiles& operator=(const PdfPageFiles&) = delete;

    // False when the temporary folder could not be made.
    bool isValid() const;
    QString folder() const;

    // The folder followed by "imgtmp~pdf": page i is this + i + ".png".
    QString basePath() const;
    // basePath() + ".png", the path to give the picture writer with an index.
    QString picturePath() const;
    // The file of page `page` (1-based).
    QString pagePath(int page) const;

    // Deletes the page files and the folder. Also done on destruction.
    void remove();

    // Removes the page folders in `temporaryFolder` that exports of this
    // user's left behind when they were killed (their lock is stale);
    // folders of exports still running, other users' and links are left.
    // Every new PdfPageFiles does it first.
    static void RemoveLeftovers(const QString& temporaryFolder);

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    // Held while the export runs, so that no other start takes the folder
    // for a leftover.
    std::unique_ptr<QLockFile> m_lock;
};
