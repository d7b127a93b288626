/*
 * Holds the picture effects' names, groups and slider ranges as fixed data and looks them up by
 * group or effect code. Entries builds the one list on its first call; EntriesOf and EffectName
 * search it, while captions and slider ranges come from switches of their own. An unknown code or
 * group gives an empty result, not an error.
 */
#include "picture/EffectCatalog.h"

#include "picture/EffectParams.h"

namespace EffectCatalog {

const QList<Entry>& Entries()
{
    // The static list lives until the program ends, so the returned reference may be kept.
    // EntriesOf passes the row order on, and it does not follow the codes: the rotations, 2040 and
    // 2041, come before FadeEdges, 2026.
    static const QList<Entry> entries = {
        {Effect::Brightness, QStringLiteral(" Brightness"), Group::ColorAdjustment},
        {Effect::Contrast, QStringLiteral(" Contrast"), Group::ColorAdjustment},
        {Effect::ColorBalance, QStringLiteral(" Color Balance"), Group::ColorAdjustment},
        {Effect::Invert, QStringLiteral(" Invert Color"), Group::ColorAdjustment},
        {Effect::Grey, QStringLiteral(" Convert To Gray"), Group::ColorAdjustment},
        {Effect::BlackAndWhite, QStringLiteral(" Make Black && White"), Group::ColorAdjustment},
        {Effect::Blur, QStringLiteral(" Blur"), Group::OtherEffects},
        {Effect::Emboss, QStringLiteral(" Emboss"), Group::OtherEffects},
        {Effect::Sharpen, QStringLiteral(" Sharpen"), Group::OtherEffects},
        {Effect::Solarize, QStringLiteral(" Solarize"), Group::OtherEffects},
        {Effect::FlipHorizontal, QStringLiteral(" Flip Horizontal"), Group::RotateFlip},
        {Effect::FlipVertical, QStringLiteral(" Flip Vertical"), Group::RotateFlip},
        {Effect::RotateRight, QStringLiteral(" Rotate Right"), Group::RotateFlip},
        {Effect::RotateLeft, QStringLiteral(" Rotate Left"), Group::RotateFlip},
        {Effect::FadeEdges, QStringLiteral(" Fade Edges"), Group::EdgeEffects},
        {Effect::TornEdges, QStringLiteral(" Torn Edges"), Group::EdgeEffects},
        {Effect::SawEdges, QStringLiteral(" Saw Edges"), Group::EdgeEffects},
        {Effect::SharktoothEdges, QStringLiteral(" Sharktooth Edges"), Group::EdgeEffects},
        {Effect::WaveEdges, QStringLiteral(" Wave Edges"), Group::EdgeEffects},
        {Effect::BeveledEdges, QStringLiteral(" Beveled Edges"), Group::EdgeEffects},
    };
    return entries;
}

QList<Entry> EntriesOf(Group group)
{
    QList<Entry> result;
    for (const Entry& e : Entries()) {
        if (e.group == group)
            result.append(e);
    }
    return result;
}

QString EffectName(int code)
{
    for (const Entry& entry : Entries()) {
        // Qt's buttons show && as a single &, but a title needs the plain text: " Make Black &&
        // White" becomes "Make Black & White".
        if (entry.code == code)
            return entry.label.trimmed().replace(QStringLiteral("&&"), QStringLiteral("&"));
    }
    return {};
}

QString GroupCaption(Group group)
{
    switch (group) {
    case Group::ColorAdjustment:
        return QStringLiteral("Adjust Colors");
    case Group::OtherEffects:
        return QStringLiteral("Apply Other Effects");
    case Group::EdgeEffects:
        return QStringLiteral("Apply Edge Effects");
    case Group::RotateFlip:
        return QStringLiteral("Rotate && Flip Image");
    }
    // Reached only by a value outside the enum. As the switch has no default, a compiler that
    // warns about enum switches points out a group added later.
    return {};
}

QString GroupName(Group group)
{
    switch (group) {
    case Group::ColorAdjustment:
        return QStringLiteral("Color Adjustment");
    case Group::OtherEffects:
        return QStringLiteral("Other Effects");
    case Group::EdgeEffects:
        return QStringLiteral("Edge Effects");
    case Group::RotateFlip:
        return QStringLiteral("Rotate && Flip");
    }
    return {};
}

QList<SliderSetting> SlidersFor(int code)
{
    // minimum, maximum, tick frequency, start, page size, line size, title
    const auto tone = [](const char* title) {
        return SliderSetting{-250, 250, 20, 0, 10, 10, QString::fromLatin1(title)};
    };
    // These six codes are the ones Effect::IsSliderEffect accepts, so an effect that gains sliders
    // has to be added in both places.
    switch (code) {
    case Effect::Brightness:
        return {tone("Brightness :")};
    case Effect::Contrast:
        return {{-115, 115, 20, 0, 10, 10, QStringLiteral("Contrast :")}};
    case Effect::ColorBalance:
        return {tone("Red :"), tone("Green :"), tone("Blue :")};
    case Effect::BlackAndWhite:
        return {{0, 255, 25, 100, 20, 20, QStringLiteral("Threshold :")}};
    case Effect::Emboss:
        return {{2, 10, 1, 3, 1, 1, QStringLiteral("Emboss :")}};
    case Effect::Solarize:
        return {{0, 128, 20, 10, 10, 10, QStringLiteral("Solarize :")}};
    default:
        return {};
    }
}

SliderSetting EdgeSliderFor(int code)
{
    const auto edge = [](int maximum, int start, const char* shortName) {
        // Only the maximum, the start and the name differ between the edge effects. The minimum of
        // 2 is also the smallest size sawTeeth accepts, as it works with size / 2.
        return SliderSetting{
            2, maximum, 5, start, 5, 1, QString::fromLatin1(shortName) + QStringLiteral(" Edge Setting:")};
    };
    switch (code) {
    case Effect::FadeEdges:
        return edge(50, 20, "Fade");
    case Effect::TornEdges:
        return edge(50, 15, "Torn");
    case Effect::SawEdges:
        return edge(50, 15, "Saw");
    case Effect::SharktoothEdges:
        return edge(50, 15, "Shark");
    case Effect::WaveEdges:
        // A wave cuts up to twice its size deep, so the maximum of 10 already reaches 20 pixels
        // into the picture.
        return edge(10, 4, "Wave");
    case Effect::BeveledEdges:
        return edge(50, 12, "Beveled");
    default:
        // All numbers are zero and the title is empty, so the slider has no range.
        return {};
    }
}

} // namespace EffectCatalog
