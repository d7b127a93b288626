/*
 * Reads and writes the settings through one QSettings object, which Store creates on first use
 * unless UseFileForTesting has already put another in its place. Options go through ReadOption and
 * WriteOption as 32-bit numbers, while addresses, card zooms and recent files use the store
 * directly. A value that is missing or does not parse gives a default or no value instead of an
 * error. GridSettings is built on these functions and writes its defaults back on a first run.
 */
#include "platform/Settings.h"

#include "platform/ColorRef.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

const QString kOptions = QStringLiteral("Options/");
const QString kDefaultWebSite = QStringLiteral("https://www.quenlow.example/");
const QString kDefaultVideoTour = QStringLiteral("https://www.quenlow.example/videotour/");
constexpr int kRecentFileCount = 4;
// At the smallest zoom (25 percent) a grid step must still be at least one pixel.
constexpr int kSmallestGridSize = 4;

std::unique_ptr<QSettings>& storePointer()
{
    static std::unique_ptr<QSettings> store;
    return store;
}

} // namespace

namespace Settings {

QSettings& Store()
{
    auto& store = storePointer();
    if (!store)
        store = std::make_unique<QSettings>(QStringLiteral("Quenlow"), QStringLiteral("Mirthel"));
    return *store;
}

// The object used before is destroyed here, so a reference taken from Store earlier must not be
// used after this call.
void UseFileForTesting(const QString& iniPath)
{
    storePointer() = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

bool OptionsExist()
{
    QSettings& s = Store();
    // The group must be closed again before returning: the store is shared, and an open group
    // would be put in front of the keys of later calls.
    s.beginGroup(QStringLiteral("Options"));
    const bool exists = !s.childKeys().isEmpty();
    s.endGroup();
    return exists;
}

std::optional<qint32> ReadOption(const QString& name)
{
    const QVariant v = Store().value(kOptions + name);
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    // Parsed as 64 bits, so that a number stored as unsigned is accepted too: 4294967295 does not
    // fit a qint32 but comes back as -1.
    const qlonglong n = v.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // Stored as a 32-bit number: keep its bit pattern.
    return static_cast<qint32>(static_cast<quint32>(n));
}

void WriteOption(const QString& name, qint32 value)
{
    Store().setValue(kOptions + name, value);
}

QString WebSiteAddress()
{
    // Trimmed before the test, so an address of blanks counts as missing.
    const QString v = Store().value(kOptions + kWebSite).toString().trimmed();
    return v.isEmpty() ? kDefaultWebSite : v;
}

int AutosaveSeconds()
{
    const std::optional<qint32> v = ReadOption(kAutosaveSeconds);
    if (!v)
        return kDefaultAutosaveSeconds;
    // No more than a day: a larger value can only be a typing error.
    return std::clamp(*v, 0, 24 * 60 * 60);
}

// Only negative values are corrected here. The limit of a day is applied on reading: 100000 is
// stored as it is and read back as 86400.
void SetAutosaveSeconds(int seconds)
{
    WriteOption(kAutosaveSeconds, std::max(seconds, 0));
}

namespace {

const QString kCardZoomGroup = QStringLiteral("Card Zoom");

// A card's key: its absolute path, hashed, since a path's slashes would make
// groups of the settings' keys.
QString cardZoomKey(const QString& cardPath)
{
    // Made absolute first, so that a relative and an absolute name of one file give the same key.
    // Links are not resolved, so a file reached through a link has a key of its own.
    const QByteArray path = QFileInfo(cardPath).absoluteFilePath().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex());
}

} // namespace

std::optional<float> CardZoom(const QString& cardPath)
{
    if (cardPath.isEmpty())
        return std::nullopt;
    bool ok = false;
    const float zoom = Store().value(kCardZoomGroup + QLatin1Char('/') + cardZoomKey(cardPath)).toFloat(&ok);
    // The fitted zooms 0 and -1 lie outside the range and are compared exactly, which works
    // because a float holds both without rounding. NaN fails each of these comparisons and so
    // gives no value.
    if (!ok || !(zoom == kZoomFitPage || zoom == kZoomFitWidth || (zoom >= 0.05f && zoom <= 10.0f)))
        return std::nullopt;
    return zoom;
}

void SetCardZoom(const QString& cardPath, float zoom)
{
    if (cardPath.isEmpty())
        return;
    Store().setValue(kCardZoomGroup + QLatin1Char('/') + cardZoomKey(cardPath), double(zoom));
}

QString VideoTourAddress()
{
    const QString v = Store().value(kOptions + kVideoTour).toString().trimmed();
    return v.isEmpty() ? kDefaultVideoTour : v;
}

QStringList RecentFiles()
{
    QStringList files;
    QSettings& s = Store();
    for (int i = 1; i <= kRecentFileCount; ++i) {
        // Empty slots are skipped, so a gap in the numbering does not reach the caller.
        const QString f = s.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
        if (!f.isEmpty())
            files << f;
    }
    return files;
}

void SetRecentFiles(const QStringList& files)
{
    QSettings& s = Store();
    // Slots behind the end of the list are removed, so a shorter list leaves no old names in the
    // store. Names after the fourth are dropped.
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString key = QStringLiteral("Recent File List/File%1").arg(i);
        if (i <= files.size())
            s.setValue(key, files[i - 1]);
        else
            s.remove(key);
    }
}

int PreviewPages()
{
    return Store().value(QStringLiteral("Settings/PreviewPages"), 0).toInt();
}

} // namespace Settings

GridSettings GridSettings::Load()
{
    GridSettings g;
    if (!Settings::OptionsExist() || !Settings::ReadOption(Settings::kDisplayGrid)) {
        g.Save();
        return g;
    }
    g.displayGrid = Settings::ReadOption(Settings::kDisplayGrid).value_or(0) != 0 ? 1 : 0;
    // From here on a value that is missing by itself keeps its default, and nothing is written
    // back.
    if (auto c = Settings::ReadOption(Settings::kGridColor))
        g.gridColor = Colors::fromColorRef(static_cast<ColorRef>(*c));
    if (auto t = Settings::ReadOption(Settings::kGridType))
        g.gridType = *t;
    if (auto s = Settings::ReadOption(Settings::kGridSize))
        g.gridSize = *s >= kSmallestGridSize ? *s : 40;
    return g;
}

void GridSettings::Save() const
{
    Settings::WriteOption(Settings::kDisplayGrid, displayGrid);
    Settings::WriteOption(Settings::kGridColor, static_cast<qint32>(Colors::toColorRef(gridColor)));
    Settings::WriteOption(Settings::kGridType, gridType);
    Settings::WriteOption(Settings::kGridSize, gridSize);
    // Writes the values out now instead of when QSettings next does so by itself.
    Settings::Store().sync();
}
