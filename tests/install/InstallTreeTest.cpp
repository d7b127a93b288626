// The installed program: everything it needs lands under one prefix, and it
// runs from there, from any working folder, without a display.
#include "SampleCards.h"
#include "TestSupport.h"

#include "document/CQuindleDoc.h"
#include "platform/ProgramInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

class InstalledProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString name =
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        m_prefix = TestSupport::FreshFolder(QStringLiteral("install-") + name);
        m_elsewhere = TestSupport::FreshFolder(QStringLiteral("elsewhere-") + name);
        const TestSupport::ProgramRun install =
            TestSupport::RunProgram(QStringLiteral(GREETING_CMAKE_COMMAND),
                                    {QStringLiteral("--install"), QStringLiteral(GREETING_BUILD_DIR),
                                     QStringLiteral("--prefix"), m_prefix},
                                    m_elsewhere);
        ASSERT_EQ(install.exitCode, 0) << install.err.toStdString();
    }

    QString installed(const char* relative) const
    {
        return m_prefix + QLatin1Char('/') + QLatin1String(relative);
    }

    QString m_prefix;
    QString m_elsewhere;
};

} // namespace

TEST_F(InstalledProgram, HoldsTheProgramItsLibraryAndEveryDataEntry)
{
    EXPECT_TRUE(QFileInfo(installed("bin/greeting")).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(installed("lib/greeting/libpagewell.so")));
    // The library is the program's own, not on the system's search path and
    // not mixed in with the data.
    EXPECT_FALSE(QFileInfo::exists(installed("share/greeting/libpagewell.so")));
    EXPECT_FALSE(QFileInfo::exists(installed("bin/libpagewell.so")));

    // Every entry the build puts beside the program, copied from data/ or
    // made by the build, is installed with all it holds.
    QStringList entries =
        QDir(QStringLiteral(GREETING_SOURCE_DIR "/data")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ASSERT_FALSE(entries.isEmpty());
    entries << QString::fromLatin1(GREETING_DATA_NAMES).split(QLatin1Char(','));
    for (const QString& entry : entries) {
        const QFileInfo built(QStringLiteral(GREETING_BUILD_DIR "/") + entry);
        if (!built.exists())
            continue;
        SCOPED_TRACE(entry.toStdString());
        const QFileInfo copy(m_prefix + QStringLiteral("/share/greeting/") + entry);
        ASSERT_TRUE(copy.exists());
        if (built.isDir()) {
            const auto count = [](const QString& folder) {
                return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot).size();
            };
            EXPECT_EQ(count(copy.filePath()), count(built.filePath()));
        } else {
            EXPECT_EQ(copy.size(), built.size());
        }
    }
    EXPECT_TRUE(QFileInfo::exists(installed("share/greeting/help/index.html")));
    // The desktop's files: the menu entry, the description, the file types
    // and the icons in the theme's folders.
    const QString id = ProgramInfo::kDesktopId;
    for (const QString& file :
         {QStringLiteral("share/applications/%1.desktop"), QStringLiteral("share/metainfo/%1.metainfo.xml"),
          QStringLiteral("share/mime/packages/%1.xml"),
          QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg"),
          QStringLiteral("share/icons/hicolor/16x16/apps/%1.png"),
          QStringLiteral("share/icons/hicolor/256x256/apps/%1.png"),
          QStringLiteral("share/icons/hicolor/48x48/mimetypes/application-x-mirthel-card.png"),
          QStringLiteral("share/icons/hicolor/scalable/mimetypes/application-x-mirthel-template.svg")}) {
        SCOPED_TRACE(file.arg(id).toStdString());
        EXPECT_TRUE(QFileInfo::exists(m_prefix + QLatin1Char('/') + file.arg(id)));
    }

    // Nothing of the build's own leaks into the data folder.
    EXPECT_FALSE(QFileInfo::exists(installed("share/greeting/CMakeCache.txt")));
    EXPECT_FALSE(QFileInfo::exists(installed("share/greeting/greeting")));
}

TEST_F(InstalledProgram, ExportsACardFromAnotherFolderWithoutADisplay)
{
    CQuindleDoc card;
    SampleCards::FillEveryKind(card);
    const QString cardPath = m_elsewhere + QStringLiteral("/card.mrtc");
    ASSERT_TRUE(TestSupport::WriteFile(cardPath, SampleCards::CardBytes(card)));

    // The PDF goes through the library the program loads by name: it must be
    // found under lib/greeting, for nothing else in the tree or on the search
    // path holds it.
    const TestSupport::ProgramRun pdf =
        TestSupport::RunProgram(installed("bin/greeting"),
                                {QStringLiteral("--export"), QStringLiteral("card.mrtc"),
                                 QStringLiteral("card.pdf"), QStringLiteral("--dpi"), QStringLiteral("100")},
                                m_elsewhere, TestSupport::HeadlessEnvironment());
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    QFile written(m_elsewhere + QStringLiteral("/card.pdf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");

    const TestSupport::ProgramRun png = TestSupport::RunProgram(
        installed("bin/greeting"),
        {QStringLiteral("--export"), cardPath, QStringLiteral("sections.png"), QStringLiteral("--dpi"),
         QStringLiteral("100"), QStringLiteral("--sections")},
        m_elsewhere, TestSupport::HeadlessEnvironment());
    ASSERT_EQ(png.exitCode, 0) << png.err.toStdString();
    const QImage front(m_elsewhere + QStringLiteral("/sections1.png"));
    // At 100 dots per inch a pixel is a card unit.
    EXPECT_EQ(front.size(), QSize(card.SectionWidth(), card.SectionHeight()));
}
