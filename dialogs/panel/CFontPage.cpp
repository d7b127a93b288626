/*
 * Edits a font through three combos, two check boxes and a colour button. Data passes through
 * plain fields: LoadFont fills them from a font, UpdateData(false) shows them in the controls, and
 * UpdateData(true) reads them back. ChangeFont runs after a choice, a click or leaving a field; it
 * reads the controls, corrects the size, rebuilds m_font and announces the change. The colour
 * takes a path of its own, because it is kept in m_textColor and not in m_font.
 */
#include "dialogs/panel/CFontPage.h"

#include "dialogs/controls/ColorButton.h"
#include "dialogs/controls/SimpleCombo.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cstdlib>

namespace {

// The style list, StyleTextOf and ChangeFont share these texts, so a loaded style finds its entry
// in the list and reads back as the same style.
const QString kRegular = QStringLiteral("Regular");
const QString kBold = QStringLiteral("Bold");
const QString kItalic = QStringLiteral("Italic");
const QString kBoldItalic = QStringLiteral("Bold Italic");

SimpleCombo* simpleCombo(int id, const QStringList& items, QWidget* parent)
{
    auto* combo = new SimpleCombo(parent);
    combo->setObjectName(QString::number(id));
    combo->SetItems(items);
    return combo;
}

} // namespace

QStringList CFontPage::FontFamilies()
{
    QStringList names;
    for (QString family : QFontDatabase::families()) {
        // A family that several foundries make is listed once, by its name.
        const qsizetype foundry = family.indexOf(QStringLiteral(" ["));
        // "Name [Maker]" has its bracket part at index 4 and becomes "Name". The index is -1 when
        // there is no such part, and a match at 0 is left alone because cutting there would leave
        // an empty name.
        if (foundry > 0)
            family.truncate(foundry);
        names << family;
    }
    names.sort(Qt::CaseInsensitive);
    names.removeDuplicates();
    return names;
}

QStringList CFontPage::SizeTexts()
{
    return {QStringLiteral("5"),    QStringLiteral("6"),   QStringLiteral("8"),    QStringLiteral("9"),
            QStringLiteral("10"),   QStringLiteral("11"),  QStringLiteral("12"),   QStringLiteral("14"),
            QStringLiteral("16"),   QStringLiteral("18"),  QStringLiteral("20"),   QStringLiteral("22"),
            QStringLiteral("24"),   QStringLiteral("26"),  QStringLiteral("28"),   QStringLiteral("36"),
            QStringLiteral("48"),   QStringLiteral("55"),  QStringLiteral("65"),   QStringLiteral("75"),
            QStringLiteral("85"),   QStringLiteral("100"), QStringLiteral("200"),  QStringLiteral("300"),
            QStringLiteral("400"),  QStringLiteral("500"), QStringLiteral("600"),  QStringLiteral("700"),
            QStringLiteral("800"),  QStringLiteral("900"), QStringLiteral("1000"), QStringLiteral("1200"),
            QStringLiteral("1400"), QStringLiteral("1500")};
}

QStringList CFontPage::StyleTexts()
{
    return {kRegular, kBold, kItalic, kBoldItalic};
}

QString CFontPage::StyleTextOf(const LogFont& font)
{
    // Weights above kBold also count as bold here, but ChangeFont stores exactly kBold, so a
    // heavier weight does not survive a change made on the page.
    const bool bold = font.weight >= LogFont::kBold;
    const bool italic = font.italic != 0;
    if (bold && italic)
        return kBoldItalic;
    if (bold)
        return kBold;
    return italic ? kItalic : kRegular;
}

CFontPage::CFontPage(QWidget* parent) : PanelPage(kDialogId, parent)
{
    m_faces = simpleCombo(1136, FontFamilies(), this);
    m_faces->Edit()->setMaxLength(LogFont::kLongestFaceName);
    m_styles = simpleCombo(1137, StyleTexts(), this);
    m_sizes = simpleCombo(1138, SizeTexts(), this);
    m_sizes->Edit()->setMaxLength(kLongestSizeText);
    m_strikeOutBox = new QCheckBox(QStringLiteral("Stri&keout"), this);
    m_strikeOutBox->setObjectName(QStringLiteral("1040"));
    m_underlineBox = new QCheckBox(QStringLiteral("&Underline"), this);
    m_underlineBox->setObjectName(QStringLiteral("1041"));
    m_colorButton = new ColorButton(this);
    m_colorButton->setObjectName(QStringLiteral("1148"));
    m_sample = new QLabel(QStringLiteral("Ab"), this);
    m_sample->setObjectName(QStringLiteral("1092"));
    m_sample->hide();
    m_apply = AddApplyButton(1106);

    auto* faceLabel = new QLabel(QStringLiteral("&Font:"), this);
    faceLabel->setBuddy(m_faces->Edit());
    auto* styleLabel = new QLabel(QStringLiteral("Font St&yle:"), this);
    styleLabel->setBuddy(m_styles->Edit());
    auto* sizeLabel = new QLabel(QStringLiteral("&Size:"), this);
    sizeLabel->setBuddy(m_sizes->Edit());
    // Makes room for the four styles. The height is measured from row 0, so the entries must
    // already be in the list.
    m_styles->List()->setMaximumHeight(m_styles->List()->sizeHintForRow(0) * 4 + 6);

    auto* tip = new QGroupBox(QStringLiteral("Tip"), this);
    auto* tipLayout = new QVBoxLayout(tip);
    tipLayout->addWidget(new QLabel(QStringLiteral("Some fonts\nmay work on \nBold Italic"), tip));

    auto* grid = new QGridLayout;
    grid->addWidget(styleLabel, 0, 0);
    grid->addWidget(sizeLabel, 0, 1);
    grid->addWidget(m_styles, 1, 0);
    grid->addWidget(m_sizes, 1, 1, 2, 1);
    grid->addWidget(tip, 2, 0);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(QStringLiteral("Font Color:"), this));
    colorRow->addWidget(m_colorButton, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(faceLabel);
    layout->addWidget(m_faces, 2);
    layout->addLayout(grid, 1);
    layout->addWidget(m_strikeOutBox);
    layout->addWidget(m_underlineBox);
    layout->addLayout(colorRow);
    layout->addWidget(m_sample);
    layout->addWidget(m_apply, 0, Qt::AlignRight);

    // Choosing an entry and leaving a typed text both end in ChangeFont; typing alone changes
    // nothing until the field is left.
    for (SimpleCombo* combo : {m_faces, m_styles, m_sizes}) {
        connect(combo, &SimpleCombo::selectionChanged, this, &CFontPage::ChangeFont);
        connect(combo, &SimpleCombo::focusLeft, this, &CFontPage::ChangeFont);
    }
    // clicked comes from the user and not from setChecked, so filling the boxes in UpdateData does
    // not start ChangeFont.
    connect(m_strikeOutBox, &QCheckBox::clicked, this, &CFontPage::ChangeFont);
    connect(m_underlineBox, &QCheckBox::clicked, this, &CFontPage::ChangeFont);
    connect(m_colorButton, &ColorButton::colorChosen, this, [this](qint32 ref) {
        // The default entry keeps the colour the text has.
        if (ref != ColorButton::kDefaultChosen)
            m_textColor = Colors::fromColorRef(ColorRef(ref));
        // Done for the default entry as well, so the button shows m_textColor either way.
        m_colorButton->SetColor(m_textColor);
        NotifyPropertiesChanged();
    });
    // Sends the fields as they stand, without reading the controls again.
    connect(m_apply, &QPushButton::clicked, this, [this] { NotifyPropertiesChanged(); });
}

bool CFontPage::UpdateData(bool save)
{
    if (save) {
        m_strikeOut = m_strikeOutBox->isChecked() ? 1 : 0;
        m_underline = m_underlineBox->isChecked() ? 1 : 0;
        m_faceName = m_faces->Text();
        m_styleText = m_styles->Text();
        m_sizeText = m_sizes->Text();
        return true;
    }
    // The colour has no part in the save branch above, since its button writes m_textColor as soon
    // as a colour is chosen. Here it is shown along with the rest, and SetText reports nothing, so
    // filling the combos does not count as a user's change.
    const QSignalBlocker b1(m_strikeOutBox), b2(m_underlineBox);
    m_strikeOutBox->setChecked(m_strikeOut != 0);
    m_underlineBox->setChecked(m_underline != 0);
    m_faces->SetText(m_faceName);
    m_styles->SetText(m_styleText);
    m_sizes->SetText(m_sizeText);
    m_colorButton->SetColor(m_textColor);
    ShowSample();
    return true;
}

// Sets only the fields; the controls follow when UpdateData(false) runs. The colour is not part of
// the font, so m_textColor must be set separately.
void CFontPage::LoadFont(const LogFont& font)
{
    m_font = font;
    m_strikeOut = font.strikeOut;
    m_underline = font.underline;
    m_faceName = font.faceName;
    // The text draws its height as points, whatever its sign.
    m_sizeText = QString::number(std::abs(font.height));
    m_styleText = StyleTextOf(font);
}

void CFontPage::ChangeFont()
{
    // A signal that arrives while the page is not live must not overwrite m_font with what the
    // controls happen to hold.
    if (!IsLive())
        return;
    // An entry chosen with the keyboard may not have reached its field yet.
    for (SimpleCombo* combo : {m_faces, m_styles, m_sizes}) {
        // Text typed into a combo that has just been left stays as typed, because that combo no
        // longer holds the keyboard.
        if (combo->HoldsFocus())
            combo->TakeSelection();
    }
    UpdateData(true);

    m_font.strikeOut = quint8(m_strikeOut);
    m_font.underline = quint8(m_underline);
    m_font.faceName = m_faceName.left(LogFont::kLongestFaceName);
    // Text that is not a number reads as 0, which is too small.
    int size = m_sizeText.trimmed().toInt();
    // 2000 becomes 1500, while 1 becomes 5 and not the smallest size, 2, which is itself accepted.
    // "12.5" and digits too long for an int fail to convert, read as 0 and so become 5 too.
    if (size > kLargestSize) {
        size = kLargestSize;
        m_sizeText = QString::number(kLargestSize);
    } else if (size < kSmallestSize) {
        size = kSizeForTooSmall;
        m_sizeText = QString::number(kSizeForTooSmall);
    }
    // Writes the corrected size back, so the field and the list agree with what is applied.
    m_sizes->SetText(m_sizeText);
    // The stored height is always positive: a font loaded with -24 shows "24" and is stored as 24.
    m_font.height = size;

    // Starts from regular so that an earlier style does not linger. The words are then looked for
    // anywhere in the text, with case respected: "Bold Italic" sets both, "Semi Bold" only the
    // weight, and a text with neither word stays regular.
    m_font.weight = LogFont::kNormal;
    m_font.italic = 0;
    if (m_styleText.contains(kItalic))
        m_font.italic = 1;
    if (m_styleText.contains(kBold))
        m_font.weight = LogFont::kBold;
    if (m_styleText.contains(kBoldItalic)) {
        m_font.weight = LogFont::kBold;
        m_font.italic = 1;
    }
    // Must come after m_font is complete, since the sample is built from m_font and not from the
    // controls.
    ShowSample();
    NotifyPropertiesChanged();
}

void CFontPage::ShowSample()
{
    QFont sample(m_font.faceName);
    // Qt refuses a pixel size of zero or less, so a height of 0 is drawn as 1, and the sign is
    // dropped as in LoadFont.
    sample.setPixelSize(std::max(1, std::abs(m_font.height)));
    sample.setBold(m_font.weight >= LogFont::kBold);
    sample.setItalic(m_font.italic != 0);
    sample.setUnderline(m_font.underline != 0);
    sample.setStrikeOut(m_font.strikeOut != 0);
    m_sample->setFont(sample);
}
