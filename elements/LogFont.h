#pragma once

#include <QString>
#include <QtGlobal>

// The description of a text element's font, field by field as card files
// store it. Only the face name, height, weight, italic, underline and
// strike-out change the drawing; the rest is kept so it survives a save.
struct LogFont
{
    qint32 height = 18; // taken as points when drawing
    qint32 width = 0;
    qint32 escapement = 0;
    qint32 orientation = 0;
    qint32 weight = 400; // 700 is bold; nothing else is
    quint8 italic = 0;
    quint8 underline = 0;
    quint8 strikeOut = 0;
    quint8 charSet = 0;      // ANSI
    quint8 outPrecision = 0; // default
    quint8 clipPrecision = 0;
    quint8 quality = 0;
    quint8 pitchAndFamily = 0x20; // Swiss family, default pitch
    QString faceName = QStringLiteral("Arial Narrow");

    static constexpr int kLongestFaceName = 31;
    static constexpr qint32 kBold = 700;
    static constexpr qint32 kNormal = 400;
    // The tallest font either way (the height's sign is kept): more than the
    // font page ever makes, 1500 points on a 96 dpi screen.
    static constexpr qint32 kLargestHeight = 2600;

    bool operator==(const LogFont&) const = default;
};
