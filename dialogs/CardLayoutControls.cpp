/*
 * Keeps the fold buttons, sheet list, size fields and the two size lines in step, and turns what
 * they show into a sheet size in hundredths of an inch. A change of sheet goes through
 * sheetChanged, which fills the fields first and then rewrites the lines from them. The custom
 * texts are stored apart from the fields, because the fields also display listed sheets. Two
 * guards separate program from user: m_quiet holds back ChangedByUser, and m_showingSheet keeps
 * text written by showFields from being stored as custom input.
 */
#include "dialogs/CardLayoutControls.h"

#include "document/CardLayout.h"
#include "platform/Prompt.h"
#include "resources/FoldPicture.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <cmath>

namespace {

const QString kInch = QStringLiteral("Inch");
const QString kCm = QStringLiteral("Cm");

// The paper hint beside a fold button.
QString hintOf(int fold, CardLayoutControls::Dialog dialog)
{
    switch (fold) {
    case FoldQuarterSide:
    case FoldQuarterTop:
        return QStringLiteral("(Avery #3266 or similar)");
    case FoldHalfSide:
    case FoldHalfTop:
        return QStringLiteral("(Avery #3265 or similar)");
    case FoldNoteSide:
    case FoldNoteTop:
        return dialog == CardLayoutControls::Dialog::NewCard
                   ? QStringLiteral("(Avery #3379, 8315, 8317 etc.)")
                   : QString();
    default:
        return QString();
    }
}

float parseField(const QString& text)
{
    QString t = text.trimmed();
    // toFloat reads the C locale, where the point is the decimal sign: "21,5" becomes 21.5, while
    // "1,234.5" becomes "1.234.5", fails and counts as 0.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const float v = t.toFloat(&ok);
    // toFloat also accepts "inf" and "nan"; neither may reach the conversion to int in toUnits.
    return ok && std::isfinite(v) ? v : 0.0f;
}

int toUnits(float v, bool cm)
{
    // The single-precision value times 100, worked out exactly (5.83 gives
    // 582); far outside any sheet the arithmetic stays clear of overflow.
    const double units = std::clamp(std::trunc(double(v) * 100.0), -1.0e6, 1.0e6);
    if (!cm)
        return int(units);
    // Second truncation, after the one to whole hundredths: 29.7 cm gives 2970, then 2970 / 2.54 =
    // 1169.29, so 1169.
    return int(std::trunc(units / double(2.54f)));
}

} // namespace

// Counts the controls as set by the program while it lives.
class CardLayoutControls::Quiet
{
public:
    // A count and not a flag, because these guards nest: SetCustomSheet calls SetUnitCm and
    // SetCustomFields, and the end of their guards must not lift the outer one.
    explicit Quiet(CardLayoutControls& controls) : m_controls(controls) { ++m_controls.m_quiet; }
    ~Quiet() { --m_controls.m_quiet; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    CardLayoutControls& m_controls;
};

CardLayoutControls::CardLayoutControls(Dialog dialog, QWidget* parent) : QObject(parent)
{
    buildFoldGroup(dialog, parent);
    buildSheetGroup(dialog, parent);
}

void CardLayoutControls::buildFoldGroup(Dialog dialog, QWidget* parent)
{
    m_foldGroup = new QGroupBox(dialog == Dialog::NewCard ? QStringLiteral("2. Choose Fold Type")
                                                          : QStringLiteral("Choose Fold Type"),
                                parent);
    m_foldButtons = new QButtonGroup(this);
    auto* grid = new QGridLayout(m_foldGroup);
    grid->setColumnStretch(2, 1);
    for (int row = 0; row < int(std::size(kFoldButtonIds)); ++row) {
        // The two tables are paired by row, and the fold numbers do not follow the rows: row 4 is
        // fold 5 and row 6 is fold 4.
        const int fold = kFoldOfButton[row];
        auto* picture = new QLabel(m_foldGroup);
        picture->setPixmap(FoldPicture::ForFold(fold));
        auto* button = new QRadioButton(dialog == Dialog::NewCard ? CardLayout::FoldLabelNewCard(fold)
                                                                  : CardLayout::FoldLabelSizeDialog(fold),
                                        m_foldGroup);
        button->setObjectName(QString::number(kFoldButtonIds[row]));
        // The fold number serves as the button's id in the group, so checkedId() gives the fold
        // and button(fold) finds its button.
        m_foldButtons->addButton(button, fold);
        // A click on the picture chooses its fold too.
        picture->setBuddy(button);
        grid->addWidget(picture, row, 0);
        grid->addWidget(button, row, 1);
        const QString hint = hintOf(fold, dialog);
        if (!hint.isEmpty())
            grid->addWidget(new QLabel(hint, m_foldGroup), row, 2);
    }
    // idClicked comes from clicks and not from setChecked, so SelectFold does not pass through
    // here and leaves the size lines as they were.
    connect(m_foldButtons, &QButtonGroup::idClicked, this, [this] {
        UpdateSizeTexts();
        userChange();
    });
}

void CardLayoutControls::buildSheetGroup(Dialog dialog, QWidget* parent)
{
    m_sheetGroup = new QGroupBox(dialog == Dialog::NewCard
                                     ? QStringLiteral("3. Select Sheet Size (to be fed to printer)")
                                     : QStringLiteral("Select Paper Size"),
                                 parent);
    m_sheets = new QListWidget(m_sheetGroup);
    m_sheets->setObjectName(QStringLiteral("1132"));
    // Rows stand in the order of PaperSizes(), so a row number is also the index into that list,
    // with row 0 as the custom entry.
    for (const PaperSize& paper : CardLayout::PaperSizes())
        m_sheets->addItem(dialog == Dialog::NewCard ? paper.newCardLabel : paper.sizeDialogLabel);
    m_sheets->setMinimumHeight(m_sheets->sizeHintForRow(0) * 8);

    m_width = new QLineEdit(m_sheetGroup);
    m_width->setObjectName(QStringLiteral("1102"));
    m_height = new QLineEdit(m_sheetGroup);
    m_height->setObjectName(QStringLiteral("1103"));
    m_unit = new QComboBox(m_sheetGroup);
    m_unit->setObjectName(QStringLiteral("1135"));
    // The order matters to SetUnitCm, which picks inches as index 0 and centimetres as index 1.
    m_unit->addItems({kInch, kCm});
    m_sheetLine = new QLabel(m_sheetGroup);
    m_sheetLine->setObjectName(QStringLiteral("1190"));
    m_sectionLine = new QLabel(m_sheetGroup);
    m_sectionLine->setObjectName(QStringLiteral("1189"));

    auto* grid = new QGridLayout(m_sheetGroup);
    grid->addWidget(m_sheets, 0, 0, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("Width"), m_sheetGroup), 1, 0);
    grid->addWidget(m_width, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Height"), m_sheetGroup), 1, 2);
    grid->addWidget(m_height, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Unit"), m_sheetGroup), 1, 4);
    grid->addWidget(m_unit, 1, 5);
    grid->addWidget(m_sheetLine, 2, 0, 1, 6);
    grid->addWidget(m_sectionLine, 3, 0, 1, 6);

    // Connected after all the controls are made, because the handlers reach the fields, the unit,
    // both lines and the fold buttons.
    connect(m_sheets, &QListWidget::currentRowChanged, this, &CardLayoutControls::sheetChanged);
    // The lines follow what is typed as well, not only the list and the buttons.
    for (QLineEdit* field : {m_width, m_height}) {
        connect(field, &QLineEdit::textChanged, this, [this] {
            // textChanged also fires for setText. Without the m_showingSheet test, going from a
            // listed sheet back to Custom would write the width first, and this handler would then
            // store the listed height, still in its field, over the custom one.
            if (!m_showingSheet && m_sheets->currentRow() == kCustomSheet) {
                m_customWidth = m_width->text();
                m_customHeight = m_height->text();
            }
            UpdateSizeTexts();
            userChange();
        });
    }
    // Custom digits stay as typed and are read in the new unit: "8.5" is 850 units in inches and
    // 334 in centimetres.
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this] {
        showFields();
        UpdateSizeTexts();
        userChange();
    });
}

void CardLayoutControls::userChange()
{
    if (m_quiet == 0)
        emit ChangedByUser();
}

int CardLayoutControls::SelectedFold() const
{
    const int id = m_foldButtons->checkedId();
    // checkedId() is -1 while no button is checked; the fold then counts as FoldQuarterSide.
    return id < 0 ? int(FoldQuarterSide) : id;
}

void CardLayoutControls::SelectFold(int foldType)
{
    const Quiet quiet(*this);
    // A number without a button leaves the choice unchanged.
    if (QAbstractButton* button = m_foldButtons->button(foldType))
        button->setChecked(true);
}

int CardLayoutControls::SelectedSheet() const
{
    return m_sheets->currentRow();
}

void CardLayoutControls::SelectSheet(int index)
{
    const Quiet quiet(*this);
    m_sheets->setCurrentRow(index);
    sheetChanged(); // also when the row was current already
}

void CardLayoutControls::SetCustomFields(const QString& width, const QString& height)
{
    const Quiet quiet(*this);
    // New texts end the tie to an exact sheet, so whoever wants one has to set it after this call,
    // as SetCustomSheet and Restore do.
    m_exactSheet.reset();
    m_customWidth = width;
    m_customHeight = height;
    showFields();
}

void CardLayoutControls::showFields()
{
    const Quiet quiet(*this);
    // Put back on both ways out of the function, the early return included.
    const QScopedValueRollback<bool> showing(m_showingSheet, true);
    const int index = m_sheets->currentRow();
    const QList<PaperSize>& papers = CardLayout::PaperSizes();
    // With no row chosen the index is -1, which is treated like Custom.
    if (index <= kCustomSheet || index >= papers.size()) {
        m_width->setText(m_customWidth);
        m_height->setText(m_customHeight);
        return;
    }
    const bool cm = m_unit->currentText() == kCm;
    // Two decimals for display: 1169 units show as "11.69" in inches and "29.69" in centimetres.
    const auto shown = [cm](int units) {
        return QString::number(cm ? units * 2.54 / 100.0 : units / 100.0, 'f', 2);
    };
    m_width->setText(shown(papers[index].width));
    m_height->setText(shown(papers[index].height));
}

void CardLayoutControls::SetUnitCm(bool cm)
{
    const Quiet quiet(*this);
    m_unit->setCurrentIndex(cm ? 1 : 0);
}

void CardLayoutControls::SetCustomSheet(QSize sheet)
{
    const Quiet quiet(*this);
    // Inches come first, because the texts below are in inches and ReadSheet returns the exact
    // sheet in that unit alone.
    SetUnitCm(false);
    SetCustomFields(QString::asprintf("%2.2f", double(sheet.width()) / 100.0),
                    QString::asprintf("%2.2f", double(sheet.height()) / 100.0));
    // Follows SetCustomFields, which clears m_exactSheet. The texts are remembered so that a later
    // edit can be told from what was written here.
    m_exactSheet = sheet;
    m_exactWidth = m_customWidth;
    m_exactHeight = m_customHeight;
    UpdateSizeTexts();
}

void CardLayoutControls::ShowLayout(int foldType, int sectionWidth, int sectionHeight)
{
    const Quiet quiet(*this);
    const QSize section(sectionWidth, sectionHeight);
    const QSize sheet = CardLayout::SheetSizeFromSection(foldType, sectionWidth, sectionHeight);
    const QList<PaperSize>& papers = CardLayout::PaperSizes();
    int listed = -1;
    // The whole list is searched for an exact match before the looser comparison below gets a
    // turn, and the first hit ends both loops.
    for (int i = kCustomSheet + 1; i < papers.size() && listed < 0; ++i) {
        if (QSize(papers[i].width, papers[i].height) == sheet)
            listed = i;
    }
    // A listed sheet with an odd side gives sections one unit short of half
    // of it (A4's 1169 makes quarter-fold sections 584 high): the card's
    // sections still come from that sheet.
    for (int i = kCustomSheet + 1; i < papers.size() && listed < 0; ++i) {
        if (CardLayout::SectionSizeFromSheet(foldType, papers[i].width, papers[i].height) == section)
            listed = i;
    }
    SelectFold(foldType);
    // The custom texts are set before the row is chosen, so that SelectSheet already shows them.
    // For a listed sheet they keep their earlier values.
    if (listed < 0)
        SetCustomSheet(sheet);
    SelectSheet(listed < 0 ? kCustomSheet : listed);
}

CardLayoutControls::Choice CardLayoutControls::CurrentChoice() const
{
    Choice c;
    c.fold = SelectedFold();
    c.sheet = SelectedSheet();
    // Taken from the stored texts, since the fields may be showing a listed sheet at this moment.
    c.width = m_customWidth;
    c.height = m_customHeight;
    c.cm = m_unit->currentText() == kCm;
    // Once either text has been edited the exact sheet no longer applies and is left out of the
    // choice.
    if (m_exactSheet && c.width == m_exactWidth && c.height == m_exactHeight)
        c.exactSheet = m_exactSheet;
    return c;
}

void CardLayoutControls::Restore(const Choice& choice)
{
    const Quiet quiet(*this);
    SelectFold(choice.fold);
    SetUnitCm(choice.cm);
    SetCustomFields(choice.width, choice.height);
    // Comes after SetCustomFields, which would have cleared it, and before SelectSheet, which
    // reads the sheet to write the size lines.
    if (choice.exactSheet) {
        m_exactSheet = choice.exactSheet;
        m_exactWidth = choice.width;
        m_exactHeight = choice.height;
    }
    SelectSheet(choice.sheet);
}

QSize CardLayoutControls::ParseCustomSheet(const QString& width, const QString& height, bool cm)
{
    return QSize(toUnits(parseField(width), cm), toUnits(parseField(height), cm));
}

QSize CardLayoutControls::ReadSheet() const
{
    const int index = m_sheets->currentRow();
    const QList<PaperSize>& papers = CardLayout::PaperSizes();
    // A listed size comes straight from the table; reading it back from the rounded fields could
    // lose a unit.
    if (index > kCustomSheet && index < papers.size())
        return QSize(papers[index].width, papers[index].height);
    const bool cm = m_unit->currentText() == kCm;
    // The same digits in centimetres mean another size, so the exact sheet counts in inches alone
    // and while both texts are unchanged.
    if (m_exactSheet && !cm && m_width->text() == m_exactWidth && m_height->text() == m_exactHeight)
        return *m_exactSheet;
    return ParseCustomSheet(m_width->text(), m_height->text(), cm);
}

bool CardLayoutControls::CheckSheet() const
{
    const QSize sheet = ReadSheet();
    // Listed sheets pass through the same check as typed ones.
    if (CardLayout::IsValidCustomSheet(sheet.width(), sheet.height()))
        return true;
    Prompt::message(CardLayout::kCustomSheetMessage, Prompt::Icon::Warning);
    return false;
}

void CardLayoutControls::UpdateSizeTexts()
{
    const QSize sheet = ReadSheet();
    m_sheetLine->setText(CardLayout::SheetSizeText(sheet.width(), sheet.height()));
    m_sectionLine->setText(CardLayout::SectionSizeText(SelectedFold(), sheet.width(), sheet.height()));
}

void CardLayoutControls::sheetChanged()
{
    const bool custom = m_sheets->currentRow() == kCustomSheet;
    m_width->setEnabled(custom);
    m_height->setEnabled(custom);
    m_unit->setEnabled(custom);
    // Has to run before UpdateSizeTexts, which reads a custom size from the fields. It is called
    // here even if the texts turn out the same and no textChanged follows.
    showFields();
    UpdateSizeTexts();
    userChange();
}
