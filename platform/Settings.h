#pragma once

#include <QRgb>
#include <QSettings>
#include <QString>
#include <optional>

// The program's settings, in the user's own settings store (QSettings under
// "Quenlow" / "Mirthel"; on Windows that is the registry key
// Software\Quenlow\Mirthel). The program's own values live in the group
// "Options"; the recent-file list and the print-preview page count live in
// the groups "Recent File List" and "Settings".
namespace Settings {

// Value names of the "Options" group.
inline const QString kDisplayGrid = QStringLiteral("DisplayGrid");
inline const QString kGridColor = QStringLiteral("GridColor");
inline const QString kGridType = QStringLiteral("GridType");
inline const QString kGridSize = QStringLiteral("GridSize");
inline const QString kWindowWidth = QStringLiteral("cs_cx");
inline const QString kWindowHeight = QStringLiteral("cs_cy");
inline const QString kWindowLeft = QStringLiteral("cs_x");
inline const QString kWindowTop = QStringLiteral("cs_y");
inline const QString kWindowMaximized = QStringLiteral("cs_max"); // 1: the window was left maximised
inline const QString kWebSite = QStringLiteral("WebSite");
inline const QString kSpellAsYouType =
    QStringLiteral("SpellAsYouType"); // 1 (default): mark unknown words while typing
inline const QString kAutosaveSeconds = QStringLiteral("AutosaveSeconds");
inline const QString kVideoTour = QStringLiteral("VideoTour");
inline const QString kMeasureUnit = QStringLiteral("MeasureUnit"); // MeasureUnit: 0 in, 1 cm, 2 1/100 in

// The store. Tests call UseFileForTesting first so they never touch the
// user's real settings.
QSettings& Store();
void UseFileForTesting(const QString& iniPath);

// The "Options" group: whether it exists at all, and 32-bit values in it.
bool OptionsExist();
std::optional<qint32> ReadOption(const QString& name);
void WriteOption(const QString& name, qint32 value);

// The maker's web site: opened by the Help menu and the about box, and named
// as the producer of exported PDF files.
QString WebSiteAddress();
// The video tour the new-card dialog's link opens.
QString VideoTourAddress();

// How long a changed card waits for its recovery copy, in seconds (the
// Options page sets whole minutes); 0 makes none. Default two minutes.
inline constexpr int kDefaultAutosaveSeconds = 120;
int AutosaveSeconds();
void SetAutosaveSeconds(int seconds);

// The zoom each card's window was left at, by the card's file: a zoom, or
// one of the two fitted zooms, which follow the window's size.
inline constexpr float kZoomFitPage = 0.0f;
inline constexpr float kZoomFitWidth = -1.0f;
std::optional<float> CardZoom(const QString& cardPath);
void SetCardZoom(const QString& cardPath, float zoom);

// The framework's own values.
QStringList RecentFiles(); // newest first, at most four
void SetRecentFiles(const QStringList& files);
int PreviewPages(); // "Settings"/"PreviewPages", default 0

} // namespace Settings

// The four grid values of the design view, with their defaults.
struct GridSettings
{
    int displayGrid = 0;         // 0 hidden, 1 shown
    QRgb gridColor = 0xFFE6E6E6; // opaque ARGB
    int gridType = 1;            // 0 dotted, 1 solid
    int gridSize = 40;           // card units

    // Reads the values. When the options group or "DisplayGrid" is missing,
    // writes these defaults instead (a first run creates them). A stored grid
    // size below 4 would give a step of 0 pixels at 25 percent zoom (an endless
    // grid loop) and is replaced by 40.
    static GridSettings Load();
    // Writes all four values.
    void Save() const;
};
