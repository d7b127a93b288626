/*
 * Offers up to three sliders for an image effect, with titles and settings taken from
 * EffectCatalog for the given code. StorePositions() copies the sliders into m_params while they
 * move, and SendPreview() follows once a movement ends. OK stores the positions once more before
 * the base class accepts.
 */
#include "dialogs/CSliderOneDlg.h"

#include "dialogs/controls/TrackBar.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

CSliderOneDlg::CSliderOneDlg(int code, ViewMessageTarget* view, QWidget* parent)
    : EffectPreviewDialog(kDialogId, code, view, parent)
{
    setWindowTitle(QStringLiteral("Image Edit"));
    const QList<EffectCatalog::SliderSetting> settings = EffectCatalog::SlidersFor(code);
    // Settings beyond the third are ignored, since there are only three value fields to hold them.
    m_count = int(std::min<qsizetype>(settings.size(), 3));

    auto* group = new QGroupBox(QStringLiteral("Settings"), this);
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(1, 1);
    // Row on the screen of sliders 1, 2 and 3.
    constexpr std::array<int, 3> kRowOf = {1, 0, 2};
    // Slider 2 sits in the top row, slider 1 below it and slider 3 last. All three are created
    // even when fewer are used; the spare ones are only hidden.
    for (int i = 0; i < 3; ++i) {
        auto* title = new QLabel(group);
        title->setObjectName(QString::number(kTitleIds[size_t(i)]));
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* slider = new TrackBar(group);
        slider->setObjectName(QString::number(kSliderIds[size_t(i)]));
        slider->setMinimumWidth(200);
        auto* valueText = new QLabel(group);
        valueText->setObjectName(QString::number(kValueIds[size_t(i)]));
        // Reserves the width of "-250" plus 4 pixels, so the column keeps its width as shorter
        // values come and go.
        valueText->setMinimumWidth(valueText->fontMetrics().horizontalAdvance(QStringLiteral("-250")) + 4);
        grid->addWidget(title, kRowOf[size_t(i)], 0);
        grid->addWidget(slider, kRowOf[size_t(i)], 1);
        grid->addWidget(valueText, kRowOf[size_t(i)], 2);
        m_sliders[size_t(i)] = slider;

        const bool shown = i < m_count;
        title->setVisible(shown);
        slider->setVisible(shown);
        valueText->setVisible(shown);
        // Must come before settings[i], which has no entry for a hidden slider.
        if (!shown)
            continue;
        const EffectCatalog::SliderSetting& setting = settings[i];
        title->setText(setting.title);
        // Set up before valueChanged is connected: StorePositions() reads all m_count sliders, and
        // the later ones are not created yet.
        SetUpSlider(slider, valueText, setting);
        connect(slider, &QSlider::valueChanged, this, [this] { StorePositions(); });
        // The preview follows the end of a movement, not every step of a drag.
        connect(slider, &TrackBar::trackEnded, this, [this] {
            StorePositions();
            SendPreview();
        });
    }
    // Puts the starting positions into m_params, so they are there even if no slider is moved.
    StorePositions();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSliderOneDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSliderOneDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

// The pointer array lets the loop reach the three fields by index. Fields past m_count are left as
// they are.
void CSliderOneDlg::StorePositions()
{
    qint32* values[3] = {&m_params.value1, &m_params.value2, &m_params.value3};
    for (int i = 0; i < m_count; ++i)
        *values[i] = m_sliders[size_t(i)]->value();
}

void CSliderOneDlg::accept()
{
    StorePositions();
    EffectPreviewDialog::accept();
}
