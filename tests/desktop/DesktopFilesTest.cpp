// The menu entry, the AppStream description and the icons: the freedesktop
// tools accept them, and they name the program, its file types and its
// icons consistently.
#include "DesktopSupport.h"
#include "TestSupport.h"

#include "platform/ProgramInfo.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as an empty text, so the checks on its content fail instead
// of the read itself. Text mode turns \r\n into \n, which lets callers split at \n alone.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// The keys of the [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString& path)
{
    // Each line starting with a bracket switches the group on or off, so a key of the same name in
    // a later group cannot replace one from the main group. The split is at the first = only: a
    // value may contain more of them.
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QString& line : readText(path).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

// Splits a semicolon list such as "a;b;" into a and b; the empty piece after the closing semicolon
// is dropped. As a set, the result compares without regard to order.
QSet<QString> listOf(const QString& value)
{
    const QStringList items = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return QSet<QString>(items.begin(), items.end());
}

// The MIME types the shared-mime-info file declares.
QSet<QString> declaredMimeTypes()
{
    QSet<QString> types;
    // Matches the text, not the XML structure: type has to be the first attribute, one space after
    // the tag name and in double quotes.
    const QRegularExpression declared(QStringLiteral("<mime-type type=\"([^\"]+)\""));
    auto it = declared.globalMatch(readText(DesktopSource(kAppId + QStringLiteral(".mime.xml"))));
    while (it.hasNext())
        types.insert(it.next().captured(1));
    return types;
}

} // namespace

TEST(DesktopFiles, TheFreedesktopToolsAcceptThem)
{
    const ToolRun entry = RunTool(QStringLiteral("desktop-file-validate"),
                                  {DesktopSource(kAppId + QStringLiteral(".desktop"))});
    // The output is searched as well as the exit code, because the validator can print a warning
    // and still return 0.
    EXPECT_EQ(entry.exitCode, 0) << entry.output.toStdString();
    // Hints are advice; warnings and errors are faults.
    EXPECT_FALSE(entry.output.contains(QLatin1String("error:")) ||
                 entry.output.contains(QLatin1String("warning:")))
        << entry.output.toStdString();

    const QString metainfo = DesktopOutput(kAppId + QStringLiteral(".metainfo.xml"));
    // Without --no-net the tool would try the addresses in the file, and the result would depend
    // on the connection.
    const ToolRun appstream = RunTool(QStringLiteral("appstreamcli"),
                                      {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    EXPECT_EQ(appstream.exitCode, 0) << appstream.output.toStdString();

    for (const QString& xml : {metainfo, DesktopSource(kAppId + QStringLiteral(".mime.xml"))}) {
        // Checks that the XML is well formed; --noout keeps the parsed document from being
        // printed, so the output shown on failure is just the messages.
        const ToolRun lint = RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), xml});
        EXPECT_EQ(lint.exitCode, 0) << lint.output.toStdString();
    }
}

TEST(DesktopFiles, TheEntryStartsTheProgramOnItsFileTypes)
{
    const QMap<QString, QString> entry = desktopEntry(DesktopSource(kAppId + QStringLiteral(".desktop")));
    EXPECT_EQ(entry.value(QStringLiteral("Name")), ProgramInfo::kDisplayName);
    // %F stands for a list of files, so one start of the program can be given several cards.
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), ProgramInfo::kExecutable + QStringLiteral(" %F"));
    // An icon name without folder or extension, to be looked up in the icon theme: it has to equal
    // the file name of the icons under apps, checked in the last test.
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), kAppId);
    const QSet<QString> categories = listOf(entry.value(QStringLiteral("Categories")));
    EXPECT_TRUE(categories.contains(QStringLiteral("Graphics")));
    EXPECT_TRUE(categories.contains(QStringLiteral("Publishing")));
    const QSet<QString> keywords = listOf(entry.value(QStringLiteral("Keywords")));
    for (const char* word : {"card", "greeting", "birthday", "invitation", "print", "fold"})
        EXPECT_TRUE(keywords.contains(QLatin1String(word))) << word;

    // The entry opens exactly the types the program declares.
    const QSet<QString> declared = declaredMimeTypes();
    // The extra parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(declared, (QSet<QString>{QStringLiteral("application/x-mirthel-card"),
                                       QStringLiteral("application/x-mirthel-template")}));
    // Equality works both ways: a type missing from the entry fails, and so does one the MIME file
    // does not declare.
    EXPECT_EQ(listOf(entry.value(QStringLiteral("MimeType"))), declared);
}

TEST(DesktopFiles, TheMetainfoDescribesThisRelease)
{
    // The checks below look for exact pieces of text, so a change of spacing or attribute order in
    // the metainfo has to be followed here.
    const QString metainfo = readText(DesktopOutput(kAppId + QStringLiteral(".metainfo.xml")));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<id>") + kAppId + QStringLiteral("</id>")));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">") + kAppId +
                                  QStringLiteral(".desktop</launchable>")));
    // The closing quote belongs to the match: without it, version 1.2 would also be found in 1.20.
    EXPECT_TRUE(
        metainfo.contains(QStringLiteral("<release version=\"") + ProgramInfo::kVersion + QLatin1Char('"')));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<screenshot type=\"default\">")));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<content_rating type=\"oars-1.1\"")));
    for (const QString& type : declaredMimeTypes())
        EXPECT_TRUE(metainfo.contains(QStringLiteral("<mediatype>") + type + QStringLiteral("</mediatype>")));
}

TEST(DesktopFiles, EveryIconComesInEveryThemeSize)
{
    // Icons for file types are named after the type with its slash turned into a dash:
    // application/x-mirthel-card becomes application-x-mirthel-card.
    const QList<QPair<QString, QString>> icons = {
        {kAppId, QStringLiteral("apps")},
        {QStringLiteral("application-x-mirthel-card"), QStringLiteral("mimetypes")},
        {QStringLiteral("application-x-mirthel-template"), QStringLiteral("mimetypes")}};
    for (const auto& [name, context] : icons) {
        EXPECT_TRUE(QFile::exists(DesktopSource(QStringLiteral("icons/") + name + QStringLiteral(".svg"))));
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            SCOPED_TRACE((name + QLatin1Char(' ') + QString::number(size)).toStdString());
            // The size fills both places of %1, then context and name go in together, giving for
            // example icons/hicolor/16x16/apps/ and the name with .png.
            const QImage png(
                DesktopOutput(QStringLiteral("icons/hicolor/%1x%1/%2/%3.png").arg(size).arg(context, name)));
            // An image that did not load has size 0 by 0 and stops the test here, before pixels
            // outside it are asked for.
            ASSERT_EQ(png.size(), QSize(size, size));
            // Drawn, with a see-through surround: not an empty or a filled square.
            EXPECT_EQ(qAlpha(png.pixel(0, size - 1)), 0);
            // The centre must be fully opaque and the lower left corner fully clear; at size 16
            // these are the pixels (8, 8) and (0, 15).
            EXPECT_EQ(qAlpha(png.pixel(size / 2, size / 2)), 255);
        }
    }
}
