#pragma once

#include "dialogs/EffectPreviewDialog.h"

#include <array>

class ColorButton;
class QCheckBox;
class QLabel;
class TrackBar;

// The edge effects' dialog: how deep the edge is, which sides it takes, the
// colour of what is cut away, and whether the cut shows a shadow. It
// previews on the card as it opens and after every change; OK leaves the
// settings in Params().
class CEdgeEffectsDlg : public EffectPreviewDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 330;
    static constexpr int kSize = 1169;
    static constexpr int kTitle = 1174;
    static constexpr int kValue = 1175;
    // Left, top, right, bottom.
    static constexpr std::array<int, 4> kSideIds = {1170, 1171, 1172, 1173};
    static constexpr int kBackColor = 1149;
    static constexpr int kShadow = 1193;

    // `backColor` is a colour reference, -1 for none (the bevel).
    CEdgeEffectsDlg(int code, qint32 backColor, ViewMessageTarget* view, QWidget* parent = nullptr);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Store();
    void Changed();

    TrackBar* m_size;
    std::array<QCheckBox*, 4> m_sides{};
    ColorButton* m_color;
    QCheckBox* m_shadow;
    qint32 m_backColor;
    bool m_previewed = false;
};
