// The two file types as the desktop sees them: the shared-mime-info file is
// compiled by update-mime-database, as a package install does, and Qt's MIME
// database (which reads the same files every desktop reads) is asked.
#include "DesktopSupport.h"
#include "SampleCards.h"
#include "TestSupport.h"

#include "document/CQuindleDoc.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <gtest/gtest.h>

TEST(MimeTypes, CardsAndTemplatesAreKnownByNameAndCardsByTheirFirstBytes)
{
    // A data folder holding only our types, compiled as a package install
    // compiles it. It must be in place before the MIME database is first
    // used in this program.
    const QString data = TestSupport::FreshFolder(QStringLiteral("mime-data"));
    QDir(data).mkpath(QStringLiteral("mime/packages"));
    ASSERT_TRUE(QFile::copy(DesktopSource(kAppId + QStringLiteral(".mime.xml")),
                            data + QStringLiteral("/mime/packages/") + kAppId + QStringLiteral(".xml")));
    const ToolRun compile = RunTool(QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")});
    ASSERT_EQ(compile.exitCode, 0) << compile.output.toStdString();
    EXPECT_FALSE(compile.output.contains(QLatin1String("rror"))) << compile.output.toStdString();
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    qputenv("XDG_DATA_DIRS", data.toLocal8Bit());

    CQuindleDoc card;
    SampleCards::FillEveryKind(card);
    const QString files = TestSupport::FreshFolder(QStringLiteral("mime-files"));
    const QByteArray current = SampleCards::CardBytes(card);
    const QByteArray earlier = SampleCards::EarlierVersionBytes(card, QStringLiteral("2.0.0"), true);
    const QByteArray blank = SampleCards::CardBytes(CQuindleDoc());
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* type;
    };
    const QList<Case> cases = {
        {"birthday.mrtc", current, "application/x-mirthel-card"},
        {"birthday.mrtt", current, "application/x-mirthel-template"},
        // Without a name to go by, the header tells: every version starts so.
        {"card-without-extension", current, "application/x-mirthel-card"},
        {"earlier-without-extension", earlier, "application/x-mirthel-card"},
        {"blank-without-extension", blank, "application/x-mirthel-card"},
        {"notes-without-extension", QByteArray("Greeting Cards, Quenlow Systems, mrtc\n"), nullptr},
    };
    QMimeDatabase db;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = files + QLatin1Char('/') + QLatin1String(c.name);
        ASSERT_TRUE(TestSupport::WriteFile(path, c.bytes));
        const QMimeType type = db.mimeTypeForFile(path);
        if (c.type)
            EXPECT_EQ(type.name(), QLatin1String(c.type));
        else
            EXPECT_FALSE(type.inherits(QStringLiteral("application/x-mirthel-card")))
                << type.name().toStdString();
    }

    // A template is a card file under another name: whatever opens cards
    // opens it, and it has a comment of its own to be shown by.
    const QMimeType templ = db.mimeTypeForName(QStringLiteral("application/x-mirthel-template"));
    EXPECT_TRUE(templ.inherits(QStringLiteral("application/x-mirthel-card")));
    EXPECT_EQ(templ.comment(), QStringLiteral("Quenlow Mirthel card template"));
    EXPECT_EQ(db.mimeTypeForName(QStringLiteral("application/x-mirthel-card")).comment(),
              QStringLiteral("Quenlow Mirthel card"));
}
