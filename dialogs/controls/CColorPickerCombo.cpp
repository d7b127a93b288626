/*
 * Offers a fixed set of named colours plus one entry that holds any other colour. Each entry keeps
 * its colour as item data in colour-reference form, and EntryColor converts it back for selection,
 * painting and reporting. SetColor selects without emitting colorChanged, while a user's pick goes
 * through OnActivated and does emit it. Both update m_lastIndex, the entry to return to when the
 * colour dialog is cancelled.
 */
#include "dialogs/controls/CColorPickerCombo.h"

#include "platform/ColorRef.h"

#include <QColorDialog>
#include <QPainter>

namespace {

struct NamedColor
{
    const char* name;
    QRgb color;
};

// An entry's position here is its index in the list. The number of entries must equal kNamedCount,
// because "More..." is added straight after them and is found at kMoreIndex.
constexpr NamedColor kColors[] = {
    {"White", 0xFFFFFFFF},  {"Black", 0xFF000000},   {"Grey", 0xFF7F7F7F},  {"Red", 0xFFFF0000},
    {"Orange", 0xFFFF7F00}, {"Yellow", 0xFFFFFF00},  {"Green", 0xFF00FF00}, {"Cyan", 0xFF00FFFF},
    {"Blue", 0xFF0000FF},   {"Fuchsia", 0xFFFF00FF},
};
const char* const kMoreName = "More...";

constexpr int kSampleWidth = 28;
constexpr int kColorEntryHeight = 18;

} // namespace

CColorPickerCombo::CColorPickerCombo(QWidget* parent, QRgb defaultColor)
    : DrawnEntryCombo(parent, kColorEntryHeight), m_current(defaultColor), m_default(defaultColor)
{
    for (const NamedColor& c : kColors)
        addItem(QString::fromLatin1(c.name), uint(Colors::toColorRef(c.color)));
    addItem(QString::fromLatin1(kMoreName), uint(Colors::toColorRef(kMoreStartColor)));
    setMinimumWidth(120);
    SetColor(defaultColor);
    // activated reports only the user's choices, and does so even when the same entry is chosen
    // again, so "More..." can reopen the colour dialog.
    connect(this, &QComboBox::activated, this, &CColorPickerCombo::OnActivated);
}

QRgb CColorPickerCombo::EntryColor(int index) const
{
    return Colors::fromColorRef(itemData(index, Qt::UserRole).toUInt());
}

QRgb CColorPickerCombo::Color() const
{
    // With nothing selected the last known colour is returned.
    return currentIndex() >= 0 ? EntryColor(currentIndex()) : m_current;
}

void CColorPickerCombo::SetColor(QRgb color)
{
    int index = kMoreIndex;
    for (int i = 0; i < kNamedCount; ++i) {
        if (EntryColor(i) == color) {
            index = i;
            break;
        }
    }
    // Only an unnamed colour overwrites the data of "More..."; choosing a named one leaves the
    // custom colour there for later.
    if (index == kMoreIndex)
        setItemData(kMoreIndex, uint(Colors::toColorRef(color)), Qt::UserRole);
    setCurrentIndex(index);
    m_lastIndex = index;
    m_current = color;
    update();
}

void CColorPickerCombo::OnActivated(int index)
{
    if (index != kMoreIndex) {
        m_lastIndex = index;
        m_current = EntryColor(index);
        Q_EMIT colorChanged(m_current);
        return;
    }
    // By now the combo already shows "More...", and the dialog starts from the colour that entry
    // holds.
    QColorDialog dialog(QColor::fromRgb(EntryColor(kMoreIndex)), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        // Nothing picked: the list shows the colour it had.
        setCurrentIndex(m_lastIndex);
        return;
    }
    const QRgb picked = dialog.selectedColor().rgb();
    setItemData(kMoreIndex, uint(Colors::toColorRef(picked)), Qt::UserRole);
    setCurrentIndex(kMoreIndex);
    m_lastIndex = kMoreIndex;
    m_current = picked;
    update();
    Q_EMIT colorChanged(m_current);
}

void CColorPickerCombo::PaintEntry(QPainter& painter, const QRect& rect, int index) const
{
    painter.save();
    // An 18-pixel row gives a sample 12 pixels high; the lower limit of 4 keeps it visible in a
    // very flat row.
    const QRect sample(rect.left() + 3, rect.top() + 3, kSampleWidth, std::max(4, rect.height() - 6));
    painter.fillRect(sample, QColor::fromRgb(EntryColor(index)));
    DrawSampleFrame(painter, sample);
    const QRect text(sample.right() + 6, rect.top(), rect.right() - sample.right() - 6, rect.height());
    DrawLabel(painter, text, itemText(index));
    painter.restore();
}
