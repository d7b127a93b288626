// The Debian package: named as Debian names packages, depending on the
// packages of every library the program links and of the data it reads, and
// holding a program that runs from where the package puts it.
#include "SampleCards.h"
#include "TestSupport.h"

#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "elements/CElement.h"
#include "elements/ElementKind.h"
#include "platform/ProgramInfo.h"
#include "platform/RecordingPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The packages named in a Depends field, without their versions.
QSet<QString> dependedOn(const QString& field)
{
    QSet<QString> names;
    for (const QString& item : field.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names.insert(item.trimmed().section(QLatin1Char(' '), 0, 0));
    return names;
}

// The Debian packages that hold the shared libraries an ELF file links.
QSet<QString> packagesLinkedBy(const QString& elf)
{
    QSet<QString> needed;
    const QRegularExpression neededLine(QStringLiteral("\\(NEEDED\\)\\s+Shared library: \\[([^\\]]+)\\]"));
    auto it = neededLine.globalMatch(
        TestSupport::RunProgram(QStringLiteral("readelf"), {QStringLiteral("-d"), elf}).out);
    while (it.hasNext())
        needed.insert(it.next().captured(1));
    EXPECT_FALSE(needed.isEmpty()) << elf.toStdString();

    QSet<QString> packages;
    const QRegularExpression lddLine(QStringLiteral("^\\s*(\\S+) => (/\\S+)"),
                                     QRegularExpression::MultilineOption);
    auto lib = lddLine.globalMatch(TestSupport::RunProgram(QStringLiteral("ldd"), {elf}).out);
    while (lib.hasNext()) {
        const auto m = lib.next();
        if (!needed.contains(m.captured(1)))
            continue;
        // dpkg knows a library by the path its package installed, which on a
        // merged /usr system may differ from the one the loader found.
        TestSupport::ProgramRun owner =
            TestSupport::RunProgram(QStringLiteral("dpkg"), {QStringLiteral("-S"), m.captured(2)});
        if (owner.exitCode != 0)
            owner = TestSupport::RunProgram(
                QStringLiteral("dpkg"), {QStringLiteral("-S"), QFileInfo(m.captured(2)).canonicalFilePath()});
        if (owner.exitCode != 0 && m.captured(2).startsWith(QLatin1String("/lib")))
            owner = TestSupport::RunProgram(QStringLiteral("dpkg"),
                                            {QStringLiteral("-S"), QStringLiteral("/usr") + m.captured(2)});
        EXPECT_EQ(owner.exitCode, 0) << m.captured(2).toStdString();
        // "libqt6widgets6:amd64: /usr/lib/..."
        packages.insert(owner.out.section(QLatin1Char(':'), 0, 0).trimmed());
    }
    return packages;
}

// The Debian package whose file fontconfig picks for `pattern` here.
QString fontPackage(const QString& pattern)
{
    const QString file =
        TestSupport::RunProgram(QStringLiteral("fc-match"), {QStringLiteral("--format=%{file}"), pattern})
            .out.trimmed();
    TestSupport::ProgramRun owner =
        TestSupport::RunProgram(QStringLiteral("dpkg"), {QStringLiteral("-S"), file});
    if (owner.exitCode != 0)
        owner = TestSupport::RunProgram(QStringLiteral("dpkg"),
                                        {QStringLiteral("-S"), QFileInfo(file).canonicalFilePath()});
    EXPECT_EQ(owner.exitCode, 0) << pattern.toStdString() << ": " << file.toStdString();
    return owner.out.section(QLatin1Char(':'), 0, 0).trimmed();
}

// The font faces the texts of the shipped templates name.
QSet<QString> templateFaces()
{
    RecordingPrompt quiet;
    QSet<QString> faces;
    const QDir folder(QStringLiteral(GREETING_BUILD_DIR "/Templates"));
    const QStringList names = folder.entryList({QStringLiteral("*.mrtt")}, QDir::Files);
    EXPECT_FALSE(names.isEmpty()) << folder.path().toStdString();
    for (const QString& name : names) {
        CQuindleDoc card;
        EXPECT_TRUE(CardFile::Read(folder.filePath(name), card).done()) << name.toStdString();
        for (const ElementPtr& e : card.Elements()) {
            if (e->m_kind == Kind::Text)
                faces.insert(e->m_font.faceName);
        }
    }
    return faces;
}

} // namespace

TEST(DebianPackage, NamedAndDependingAsDebianExpectsWithAProgramThatRuns)
{
    const QString out = TestSupport::FreshFolder(QStringLiteral("package"));
    const TestSupport::ProgramRun cpack = TestSupport::RunProgram(
        QStringLiteral(GREETING_CPACK_COMMAND),
        {QStringLiteral("--config"), QStringLiteral(GREETING_BUILD_DIR "/CPackConfig.cmake"),
         QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), out},
        QStringLiteral(GREETING_BUILD_DIR));
    ASSERT_EQ(cpack.exitCode, 0) << cpack.out.toStdString() << cpack.err.toStdString();

    const QString arch =
        TestSupport::RunProgram(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")})
            .out.trimmed();
    const QString deb = out + QStringLiteral("/greeting_%1_%2.deb").arg(ProgramInfo::kVersion, arch);
    ASSERT_TRUE(QFileInfo::exists(deb)) << QDir(out).entryList().join(QLatin1Char(' ')).toStdString();

    const auto field = [&deb](const char* name) {
        return TestSupport::RunProgram(QStringLiteral("dpkg-deb"),
                                       {QStringLiteral("--field"), deb, QLatin1String(name)})
            .out.trimmed();
    };
    EXPECT_EQ(field("Package"), QStringLiteral("greeting"));
    EXPECT_EQ(field("Version"), ProgramInfo::kVersion);
    EXPECT_EQ(field("Architecture"), arch);
    EXPECT_FALSE(field("Description").isEmpty());

    // Take the package apart where it would put its files.
    const QString root = TestSupport::FreshFolder(QStringLiteral("package-root"));
    ASSERT_EQ(TestSupport::RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root}).exitCode,
              0);
    const QString program = root + QStringLiteral("/usr/bin/greeting");
    const QString library = root + QStringLiteral("/usr/lib/greeting/libpagewell.so");
    ASSERT_TRUE(QFileInfo(program).isExecutable());
    ASSERT_TRUE(QFileInfo::exists(library));
    for (const char* file : {"/usr/share/applications/" GREETING_APP_ID ".desktop",
                             "/usr/share/metainfo/" GREETING_APP_ID ".metainfo.xml",
                             "/usr/share/mime/packages/" GREETING_APP_ID ".xml",
                             "/usr/share/icons/hicolor/scalable/apps/" GREETING_APP_ID ".svg",
                             "/usr/share/greeting/help/index.html", "/usr/share/doc/greeting/copyright"})
        EXPECT_TRUE(QFileInfo::exists(root + QLatin1String(file))) << file;

    // Every library the program and its PDF library link comes with a
    // package it depends on; so do the fonts, the dictionary, the picture
    // plugins and the desktop hand-off it uses without linking them.
    const QSet<QString> depends = dependedOn(field("Depends"));
    QSet<QString> wanted = packagesLinkedBy(program) + packagesLinkedBy(library);
    wanted += {QStringLiteral("fonts-liberation"), QStringLiteral("hunspell-en-us"),
               QStringLiteral("qt6-image-formats-plugins"), QStringLiteral("xdg-utils")};
    // The fonts of the shipped templates' texts come with their packages too,
    // or a fresh system draws them in whatever font it has.
    for (const QString& face : templateFaces() + QSet<QString>{QStringLiteral("Arial Narrow")})
        wanted.insert(fontPackage(face));
    for (const QString& package : wanted)
        EXPECT_TRUE(depends.contains(package))
            << package.toStdString() << " missing from " << field("Depends").toStdString();
    // The windows' own text is the desktop's sans-serif: without a package
    // that gives one, fontconfig falls back on a fixed-width face.
    const QSet<QString> recommends = dependedOn(field("Recommends"));
    const QString sans = fontPackage(QStringLiteral("sans-serif"));
    EXPECT_TRUE(depends.contains(sans) || recommends.contains(sans))
        << sans.toStdString() << " neither depended on nor recommended";

    // The packaged program runs from its place and finds its library and
    // data there: a PDF goes through the library.
    const QProcessEnvironment headless = TestSupport::HeadlessEnvironment();
    const TestSupport::ProgramRun version =
        TestSupport::RunProgram(program, {QStringLiteral("--version")}, root, headless);
    EXPECT_EQ(version.out.trimmed(), ProgramInfo::VersionLine());
    CQuindleDoc card;
    SampleCards::FillEveryKind(card);
    ASSERT_TRUE(TestSupport::WriteFile(out + QStringLiteral("/card.mrtc"), SampleCards::CardBytes(card)));
    const TestSupport::ProgramRun pdf =
        TestSupport::RunProgram(program,
                                {QStringLiteral("--export"), QStringLiteral("card.mrtc"),
                                 QStringLiteral("card.pdf"), QStringLiteral("--dpi"), QStringLiteral("100")},
                                out, headless);
    EXPECT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/card.pdf")).size() > 0);
}
