#pragma once

#include <QList>
#include <QString>

// What the picture tools offer: the entries of the "Image" page, the sliders
// of the slider dialog and the size slider of the edge dialog. Written once,
// here; the page and the dialogs read it.
namespace EffectCatalog {

// The four groups of the "Image" page, with their radio buttons' numbers.
enum class Group
{
    ColorAdjustment = 1162,
    OtherEffects = 1163,
    RotateFlip = 1164,
    EdgeEffects = 1168
};

struct Entry
{
    int code;
    QString label; // starts with a blank, as the page shows it
    Group group;
};

// One slider of the slider dialog or the edge dialog.
struct SliderSetting
{
    qint32 minimum = 0;
    qint32 maximum = 0;
    qint32 tickFrequency = 0;
    qint32 start = 0;
    qint32 pageSize = 0;
    qint32 lineSize = 0;
    QString title;
};

// The twenty entries in page order: group by group as the page lists them.
const QList<Entry>& Entries();
// The entries of one group, in order.
QList<Entry> EntriesOf(Group group);
// The group box caption while `group` is shown.
QString GroupCaption(Group group);
// The radio button's text.
QString GroupName(Group group);
// The effect's name as a title shows it ("Torn Edges"); empty for a code
// that is no entry.
QString EffectName(int code);

// The sliders of a slider-dialog effect (1 to 3), empty for any other code.
QList<SliderSetting> SlidersFor(int code);
// The size slider of an edge effect; its title is the short name followed
// by " Edge Setting:".
SliderSetting EdgeSliderFor(int code);

} // namespace EffectCatalog
