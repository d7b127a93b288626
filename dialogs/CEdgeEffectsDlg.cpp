/*
 * Builds the settings dialog for an edge effect and keeps m_params in step with its controls. The
 * controls' change signals run Changed, which copies their values with Store and then asks the
 * base class for a preview. The constructor stores the starting values without a preview; the
 * first one waits for showEvent. accept stores once more before the base class closes the dialog.
 */
#include "dialogs/CEdgeEffectsDlg.h"

#include "dialogs/controls/ColorButton.h"
#include "dialogs/controls/TrackBar.h"
#include "platform/ColorRef.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// What the colour button shows when the effect has no back colour.
constexpr QRgb kNoBackColorShown = 0xFFFFFFFF;
} // namespace

CEdgeEffectsDlg::CEdgeEffectsDlg(int code, qint32 backColor, ViewMessageTarget* view, QWidget* parent)
    : EffectPreviewDialog(kDialogId, code, view, parent), m_backColor(backColor)
{
    setWindowTitle(EffectCatalog::EffectName(code));
    const EffectCatalog::SliderSetting setting = EffectCatalog::EdgeSliderFor(code);

    auto* title = new QLabel(setting.title, this);
    title->setObjectName(QString::number(kTitle));
    m_size = new TrackBar(this);
    m_size->setObjectName(QString::number(kSize));
    m_size->setMinimumWidth(180);
    auto* value = new QLabel(this);
    value->setObjectName(QString::number(kValue));
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("50")) + 6);
    SetUpSlider(m_size, value, setting);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(QStringLiteral("Size:"), this));
    sizeRow->addWidget(m_size, 1);
    sizeRow->addWidget(value);

    // The four boxes stand around a small square, each beside its side.
    auto* sides = new QGroupBox(QStringLiteral("Apply To:"), this);
    auto* around = new QGridLayout(sides);
    // The order must match kSideIds and the indexes Store reads: 0 left, 1 top, 2 right, 3 bottom.
    const char* names[4] = {"Left", "Top", "Right", "Bottom"};
    // Each point is column, row, while addWidget takes the row first, hence y before x below.
    // Left, QPoint(0, 1), lands in row 1, column 0, beside the square at row 1, column 1.
    const QPoint cells[4] = {QPoint(0, 1), QPoint(1, 0), QPoint(2, 1), QPoint(1, 2)};
    for (int i = 0; i < 4; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(names[i]), sides);
        box->setObjectName(QString::number(kSideIds[size_t(i)]));
        box->setChecked(true);
        around->addWidget(box, cells[i].y(), cells[i].x(), Qt::AlignCenter);
        m_sides[size_t(i)] = box;
    }
    auto* square = new QFrame(sides);
    square->setFrameShape(QFrame::Box);
    square->setFixedSize(28, 28);
    around->addWidget(square, 1, 1, Qt::AlignCenter);

    // A back colour of -1 is shown as opaque white, but m_backColor stays -1 until a colour is
    // picked, so Store still passes on "none".
    const QRgb shown = backColor == -1 ? kNoBackColorShown : Colors::fromColorRef(ColorRef(backColor));
    m_color = new ColorButton(this, shown);
    m_color->setObjectName(QString::number(kBackColor));
    m_color->SetColor(shown);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(QStringLiteral("Back Color:"), this));
    colorRow->addWidget(m_color);
    colorRow->addStretch();

    m_shadow = new QCheckBox(QStringLiteral("Shadow"), this);
    m_shadow->setObjectName(QString::number(kShadow));

    // The bevel takes no sides and no colour; neither it nor the fade casts
    // a shadow.
    const bool bevel = code == Effect::BeveledEdges;
    // Disabling leaves the ticks alone, so for the bevel Store still records all four sides as
    // true and the shadow as false.
    m_color->setEnabled(!bevel);
    for (QCheckBox* box : m_sides)
        box->setEnabled(!bevel);
    m_shadow->setEnabled(!bevel && code != Effect::FadeEdges);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(sizeRow);
    layout->addWidget(sides);
    layout->addLayout(colorRow);
    layout->addWidget(m_shadow);
    layout->addWidget(buttons);

    // Connected after the controls have their starting values: setChecked above would otherwise
    // call Changed while m_color and m_shadow do not exist yet.
    connect(buttons, &QDialogButtonBox::accepted, this, &CEdgeEffectsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CEdgeEffectsDlg::reject);
    connect(m_size, &TrackBar::trackEnded, this, &CEdgeEffectsDlg::Changed);
    for (QCheckBox* box : m_sides)
        connect(box, &QCheckBox::toggled, this, &CEdgeEffectsDlg::Changed);
    connect(m_shadow, &QCheckBox::toggled, this, &CEdgeEffectsDlg::Changed);
    connect(m_color, &ColorButton::colorChosen, this, [this](qint32 ref) {
        // The default entry keeps the colour there is.
        if (ref != ColorButton::kDefaultChosen)
            m_backColor = ref;
        // Both cases set the button again from m_backColor, so what it shows agrees with what
        // Store will save.
        m_color->SetColor(m_backColor == -1 ? kNoBackColorShown
                                            : Colors::fromColorRef(ColorRef(m_backColor)));
        Changed();
    });
    Store();
}

void CEdgeEffectsDlg::Store()
{
    m_params.value1 = m_size->value();
    m_params.left = m_sides[0]->isChecked();
    m_params.top = m_sides[1]->isChecked();
    m_params.right = m_sides[2]->isChecked();
    m_params.bottom = m_sides[3]->isChecked();
    m_params.backColor = m_backColor;
    m_params.shadow = m_shadow->isChecked();
}

void CEdgeEffectsDlg::Changed()
{
    // Store goes first: SendPreview takes no arguments, so the new values have to be in m_params
    // by then.
    Store();
    SendPreview();
}

void CEdgeEffectsDlg::showEvent(QShowEvent* event)
{
    EffectPreviewDialog::showEvent(event);
    // The card shows the effect as the dialog opens.
    if (!m_previewed) {
        // A dialog can be shown more than once, for instance after being hidden; the flag keeps
        // the opening preview to the first time.
        m_previewed = true;
        Changed();
    }
}

void CEdgeEffectsDlg::accept()
{
    Store();
    EffectPreviewDialog::accept();
}
