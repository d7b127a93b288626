/*
 * Turns a template and a card into an HTML page with numbered JPEG pictures beside it. Export
 * reads the template, has PageText fill it in, stages the page in an AtomicFileSet, lets
 * CardExport add the pictures to the same set and commits last; WritePage writes the page alone.
 * Picture files are named from the page path through picturePath, and PageText builds the matching
 * addresses from BaseName, so the two must keep agreeing. Failures travel as a FileOutcome, which
 * Messages turns into text for the user.
 */
#include "export/WebPage.h"

#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "export/CardExport.h"
#include "export/PictureWriter.h"
#include "platform/AtomicFile.h"
#include "platform/AtomicFileSet.h"
#include "platform/LocalFiles.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>

namespace {

// The number of picture placeholders in the template, not of sections in the card: PageText goes
// through all four, so that the parts beyond the card's sections are taken out.
constexpr int kPictureCount = 4;
constexpr float kPictureFactor = 1.0f; // 100 dots per inch

// The extra 1 is the dot: "party.html" has 10 characters and a 4-character extension, so the first
// 5 stay.
QString withoutExtension(const QString& path)
{
    const QString ext = PictureWriter::Extension(path);
    return ext.isEmpty() ? path : path.left(path.size() - ext.size() - 1);
}

// The name the section numbers are put into: /cards/party.html gives /cards/party.jpg, which
// PictureWriter::IndexedPath numbers for each section.
QString picturePath(const QString& pagePath)
{
    return withoutExtension(pagePath) + QStringLiteral(".jpg");
}

// The template's lines joined into `joined`; fails (about the template)
// when it could not be read or holds nothing.
FileOutcome readTemplate(const QString& templatePath, QString& joined)
{
    QString why;
    const std::optional<QByteArray> source =
        LocalFiles::ReadRegularFile(templatePath, WebPage::kLargestTemplateBytes, &why);
    if (!source)
        return FileOutcome::Failure(FileOutcome::Reason::CannotOpen, templatePath, why);
    // Its lines joined: the line breaks (CR-LF or LF) go, a byte-order mark
    // too.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Bytes that are not valid UTF-8 become replacement characters here; they do not make the
    // template fail.
    joined = utf8.decode(*source);
    // CR-LF has to go first: removing the LFs alone would leave each CR behind, and a placeholder
    // split over two lines would not be found.
    joined.remove(QStringLiteral("\r\n")).remove(QLatin1Char('\n'));
    // A template of nothing but white space counts as damaged. Only the test is trimmed; `joined`
    // keeps its outer spaces.
    if (joined.trimmed().isEmpty())
        return FileOutcome::Failure(FileOutcome::Reason::Damaged, templatePath);
    return FileOutcome();
}

// The page's pictures: every section upright at 100 dots per inch, but
// those the user keeps.
CardExport::Options pictureOptions(const QStringList& keep = {})
{
    return {.output = CardExport::Options::Output::SectionPictures, .factor = kPictureFactor, .keep = keep};
}

// Fills the page with `bytes`.
AtomicFile::Fill pageBytes(const QByteArray& bytes)
{
    // The fill holds a reference, so `bytes` must live until the write has run; both callers keep
    // it in a local variable. A write of fewer bytes than asked counts as a failure.
    return [&bytes](QFileDevice& page, QString&) { return page.write(bytes) == bytes.size(); };
}

QString pageFailedText(const QString& pagePath, const QString& why)
{
    return QStringLiteral("The web page could not be written:\n%1\n\n%2")
        .arg(QDir::toNativeSeparators(pagePath), why);
}

} // namespace

namespace WebPage {

QString PagePath(const QString& chosen)
{
    const QString ext = PictureWriter::Extension(chosen).toLower();
    if (ext == QLatin1String("html") || ext == QLatin1String("htm"))
        return chosen;
    return chosen + QStringLiteral(".html");
}

QString BaseName(const QString& pagePath)
{
    QString name = pagePath;
    // Both kinds of slash count as separators, whatever the platform. Without any, both searches
    // give -1 and mid(0) keeps the whole name.
    const qsizetype separator =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(separator + 1);
    return withoutExtension(name);
}

QString PageText(const QString& templateText, const QString& baseName, int foldType)
{
    // Percent-encoding leaves only letters, digits and -._~ and % in the
    // address, which is safe inside an attribute and as text alike.
    const QString address = QString::fromLatin1(QUrl::toPercentEncoding(baseName));
    QString page = templateText;
    const int sections = CardLayout::SectionCount(foldType);
    for (int i = 1; i <= kPictureCount; ++i) {
        const QString open = QStringLiteral("<!--SECTION%1-->").arg(i);
        const QString close = QStringLiteral("<!--/SECTION%1-->").arg(i);
        // A section the card has loses only its two marks; what stands between them stays.
        if (i <= sections) {
            page.remove(open);
            page.remove(close);
            continue;
        }
        // The picture of a section the card does not have is never written.
        for (qsizetype from = page.indexOf(open); from >= 0; from = page.indexOf(open, from)) {
            const qsizetype to = page.indexOf(close, from);
            if (to < 0)
                break;
            page.remove(from, to + close.size() - from);
        }
    }
    for (int i = 1; i <= kPictureCount; ++i) {
        // For the base name "my card" and i = 2, IMGTPL2.JPG becomes my%20card2.jpg.
        page.replace(QStringLiteral("IMGTPL%1.JPG").arg(i),
                     address + QString::number(i) + QStringLiteral(".jpg"));
        page.replace(QStringLiteral("NAMETPL%1").arg(i), CardLayout::SectionName(foldType, i));
    }
    // The title goes in after the other placeholders, so a base name that happens to spell one of
    // them stands unchanged in the title.
    page.replace(QStringLiteral("PAGETITLE"), baseName.toHtmlEscaped());
    return page;
}

FileOutcome WritePage(const QString& pagePath, const QString& templatePath, int foldType)
{
    QString joined;
    if (FileOutcome read = readTemplate(templatePath, joined); read.failed())
        return read;
    const QByteArray bytes = PageText(joined, BaseName(pagePath), foldType).toUtf8();
    QString why;
    if (!AtomicFile::Write(pagePath, pageBytes(bytes), &why))
        return FileOutcome::Failure(FileOutcome::Reason::CannotWrite, pagePath, why);
    return FileOutcome::Wrote(pagePath);
}

FileOutcome Check(const CQuindleDoc& doc, const QString& pagePath, const QString& templatePath)
{
    QString joined;
    if (FileOutcome read = readTemplate(templatePath, joined); read.failed())
        return read;
    // The template's text is dropped; only whether it can be read matters here. No `keep` list is
    // passed, so the check does not depend on which pictures the user later keeps.
    return CardExport::Check(doc, picturePath(pagePath), pictureOptions());
}

QString TemplatePath()
{
    return ProgramFile(QLatin1Char('/') + kTemplateName);
}

FileOutcome Export(const CQuindleDoc& doc, const QString& pagePath, const QStringList& keep,
                   const QString& templatePath)
{
    QString joined;
    if (FileOutcome read = readTemplate(templatePath, joined); read.failed())
        return read;
    // The page and its pictures are put in place together or not at all: a
    // full disk part way leaves an earlier page with its own pictures.
    AtomicFileSet files;
    const QByteArray bytes = PageText(joined, BaseName(pagePath), doc.FoldType()).toUtf8();
    QString why;
    // This only stages the page: the file at `pagePath` is not replaced before commit below.
    if (!files.write(pagePath, pageBytes(bytes), why))
        return FileOutcome::Failure(FileOutcome::Reason::CannotWrite, pagePath, why);
    FileOutcome outcome =
        CardExport::AddSectionPictures(doc, picturePath(pagePath), pictureOptions(keep), files);
    // Returning here leaves the set uncommitted, so the page staged above does not replace an
    // earlier one. An outcome that is merely Refused, because of `keep`, has to go on to the
    // commit.
    if (outcome.failed())
        return outcome;
    if (!files.commit())
        return FileOutcome::Failure(FileOutcome::Reason::CannotWrite, files.failedName(), files.failure());
    // The page leads the list, the same order FilesWritten gives.
    outcome.written.prepend(pagePath);
    return outcome;
}

QStringList FilesWritten(const QString& pagePath, int foldType)
{
    QStringList files{pagePath};
    const QString pictures = picturePath(pagePath);
    // Sections count from 1, as in the page's addresses. A card with two sections gives the page,
    // party1.jpg and party2.jpg, including any picture the user chose to keep.
    for (int s = 1; s <= CardLayout::SectionCount(foldType); ++s)
        files << PictureWriter::IndexedPath(pictures, s);
    return files;
}

QList<Prompt::Message> Messages(const FileOutcome& outcome, const QString& pagePath)
{
    if (!outcome.failed())
        return {};
    const QString file = QDir::toNativeSeparators(outcome.file);
    switch (outcome.reason) {
    case FileOutcome::Reason::CannotOpen:
        return {{QStringLiteral("The web page template could not be read:\n%1\n\nNo web page was written.")
                     .arg(file),
                 Prompt::Icon::Error}};
    case FileOutcome::Reason::Damaged:
        return {{QStringLiteral("The web page template is empty or damaged:\n%1\n\nNo web page was written.")
                     .arg(file),
                 Prompt::Icon::Error}};
    case FileOutcome::Reason::CannotWrite:
        // CannotWrite may be about the page or a picture, and the file name tells which.
        // `pagePath` must therefore be spelled just as it was passed to Export; other names go to
        // CardExport's messages.
        if (outcome.file == pagePath)
            return {{pageFailedText(pagePath, outcome.why), Prompt::Icon::Error}};
        break;
    default:
        break;
    }
    return CardExport::Messages(outcome, picturePath(pagePath), CardExport::Options::Output::SectionPictures);
}

QString CreatedText(const QString& pagePath, int foldType)
{
    // FilesWritten puts the page first, which files.first() below relies on to name the file to
    // open.
    QStringList files = FilesWritten(pagePath, foldType);
    for (QString& file : files)
        file = QDir::toNativeSeparators(file);
    return QStringLiteral("Your webpage & images containing the greeting card is created successfully!!\n\n"
                          "Please double click on \n") +
           files.first() +
           QStringLiteral(" to preview.\n\nNOTE:\nIf you want to make this card available online, \n"
                          "you will need to upload these files:\n") +
           files.join(QLatin1Char('\n'));
}

} // namespace WebPage
