#include "export/WebPage.h"

#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "export/PictureWriter.h"
#include "platform/AtomicFile.h"
#include "platform/AtomicFileSet.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QUrl>

namespace {

constexpr int kPictureCount = 4;
constexpr float kPictureFactor = 1.0f; // 100 dots per inch

QString withoutExtension(const QString& path)
{
    const QString ext = PictureWriter::Extension(path);
    return ext.isEmpty() ? path : path.left(path.size() - ext.size() - 1);
}

QString picturePath(const QString& pagePath)
{
    return withoutExtension(pagePath) + QStringLiteral(".jpg");
}

// The template's lines joined into `joined`; false once the user has been
// told that it could not be read or holds nothing.
bool readTemplate(const QString& templatePath, QString& joined)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Prompt::message(
            QStringLiteral("The web page template could not be read:\n%1\n\nNo web page was written.")
                .arg(QDir::toNativeSeparators(templatePath)),
            Prompt::Icon::Error);
        return false;
    }
    QTextStream in(&source);
    in.setEncoding(QStringConverter::Utf8);
    QString line;
    while (in.readLineInto(&line))
        joined += line;
    if (source.error() != QFileDevice::NoError || joined.trimmed().isEmpty()) {
        Prompt::message(
            QStringLiteral("The web page template is empty or damaged:\n%1\n\nNo web page was written.")
                .arg(QDir::toNativeSeparators(templatePath)),
            Prompt::Icon::Error);
        return false;
    }
    return true;
}

void tellPageFailed(const QString& pagePath, const QString& why)
{
    Prompt::message(QStringLiteral("The web page could not be written:\n%1\n\n%2")
                        .arg(QDir::toNativeSeparators(pagePath), why),
                    Prompt::Icon::Error);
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
    const qsizetype separator =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(separator + 1);
    return withoutExtension(name);
}

QString PageText(const QString& templateText, const QString& baseName)
{
    // Percent-encoding leaves only letters, digits and -._~ and % in the
    // address, which is safe inside an attribute and as text alike.
    const QString address = QString::fromLatin1(QUrl::toPercentEncoding(baseName));
    QString page = templateText;
    for (int i = 1; i <= kPictureCount; ++i)
        page.replace(QStringLiteral("IMGTPL%1.JPG").arg(i),
                     address + QString::number(i) + QStringLiteral(".jpg"));
    page.replace(QStringLiteral("PAGETITLE"), baseName.toHtmlEscaped());
    return page;
}

bool WritePage(const QString& pagePath, const QString& templatePath)
{
    QString joined;
    if (!readTemplate(templatePath, joined))
        return false;
    const QByteArray bytes = PageText(joined, BaseName(pagePath)).toUtf8();
    QString why;
    const bool written = AtomicFile::Write(
        pagePath, [&bytes](QFileDevice& page, QString&) { return page.write(bytes) == bytes.size(); }, &why);
    if (!written)
        tellPageFailed(pagePath, why);
    return written;
}

QString TemplatePath()
{
    return ProgramFile(QLatin1Char('/') + kTemplateName);
}

CardExport::Outcome Export(const CQuindleDoc& doc, const QString& pagePath, bool ask,
                           const QString& templatePath)
{
    QString joined;
    if (!readTemplate(templatePath, joined))
        return CardExport::Outcome::Failed;
    // The page and its pictures are put in place together or not at all: a
    // full disk part way leaves an earlier page with its own pictures.
    AtomicFileSet files;
    const QByteArray bytes = PageText(joined, BaseName(pagePath)).toUtf8();
    QString why;
    if (!files.write(
            pagePath, [&](QFileDevice& file, QString&) { return file.write(bytes) == bytes.size(); }, why)) {
        tellPageFailed(pagePath, why);
        return CardExport::Outcome::Failed;
    }
    const CardExport::Outcome outcome =
        CardExport::AddSectionPictures(doc, picturePath(pagePath), kPictureFactor, false, ask, files);
    if (outcome == CardExport::Outcome::Failed)
        return outcome;
    if (!files.commit()) {
        if (files.failedName() == pagePath)
            tellPageFailed(pagePath, files.failure());
        else
            Prompt::message(PictureWriter::FailedText(files.failure()));
        return CardExport::Outcome::Failed;
    }
    return outcome;
}

QStringList FilesWritten(const QString& pagePath, int foldType)
{
    QStringList files{pagePath};
    const QString pictures = picturePath(pagePath);
    for (int s = 1; s <= CardLayout::SectionCount(foldType); ++s)
        files << PictureWriter::IndexedPath(pictures, s);
    return files;
}

QString CreatedText(const QString& pagePath)
{
    const QString page = QDir::toNativeSeparators(pagePath);
    const QString p = QDir::toNativeSeparators(withoutExtension(pagePath));
    return QStringLiteral("Your webpage & images containing the greeting card is created succesfully!!\n\n"
                          "Please double click on \n") +
           page +
           QStringLiteral(" to preview.\n\nNOTE:\nIf you want to make this card available online, \n"
                          "you will need to upload these files:\n") +
           page + QStringLiteral("\n") + p + QStringLiteral("1.jpg\n") + p + QStringLiteral("2.jpg\n") + p +
           QStringLiteral("3.jpg\n") + p +
           QStringLiteral("4.jpg\n\n(You get only 2 images for postcard type cards.");
}

} // namespace WebPage
