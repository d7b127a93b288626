#pragma once

#include "dialogs/EffectPreviewDialog.h"

#include <array>

class QLabel;
class TrackBar;

// "Image Edit": one to three sliders for an adjustment (brightness,
// contrast, colour balance, black and white, emboss, solarize). Each release
// of a slider previews the effect on the card; OK leaves the positions in
// Params() as value 1 to value 3.
//
// The rows stand in an order of their own: slider 1 in the middle, slider 2
// above it and slider 3 below, so a single slider sits in the middle and
// colour balance shows green above red above blue.
class CSliderOneDlg : public EffectPreviewDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 329;
    // Slider, title and value text of sliders 1, 2 and 3.
    static constexpr std::array<int, 3> kSliderIds = {1166, 1171, 1174};
    static constexpr std::array<int, 3> kTitleIds = {1167, 1172, 1175};
    static constexpr std::array<int, 3> kValueIds = {1170, 1173, 1176};

    // The sliders of effect `code` (see EffectCatalog::SlidersFor).
    CSliderOneDlg(int code, ViewMessageTarget* view, QWidget* parent = nullptr);

    int SliderCount() const { return m_count; }
    TrackBar* Slider(int index) const { return m_sliders[size_t(index)]; }

    void accept() override;

private:
    void StorePositions();

    int m_count = 0;
    std::array<TrackBar*, 3> m_sliders{};
};
