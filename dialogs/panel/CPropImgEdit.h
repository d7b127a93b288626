#pragma once

#include "dialogs/panel/PanelPage.h"
#include "picture/EffectCatalog.h"
#include "picture/EffectParams.h"

#include <QMap>

class CLabel;
class QGroupBox;
class QRadioButton;

// "Image": the picture tools. Four buttons choose a group of effects; each
// entry of the group is a clickable label that applies its effect at once or
// opens the slider or edge dialog, whose settings preview on the card until
// OK keeps them (one undo step) or Cancel gives the picture back.
class CPropImgEdit : public PanelPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 328;
    static constexpr int kGroupBox = 1165;
    // The caption of box 1165 while the page opens.
    inline static const QString kOpeningCaption = QStringLiteral("Edge Effects");

    static QString Title() { return QStringLiteral("Image"); }

    explicit CPropImgEdit(QWidget* parent = nullptr);

    bool UpdateData(bool save) override;

    // The page opens on a picture: the edge effects are shown, and the
    // current section's background becomes the edges' back colour.
    void Open();
    // Shows the entries of `group`.
    void ShowGroup(EffectCatalog::Group group);

    CLabel* Entry(int code) const { return m_entries.value(code); }
    // The default back colour of the edge dialog (a colour reference).
    qint32 BackColor() const { return m_backColor; }

private:
    // What a click on an entry does.
    void EntryClicked(int code);
    void RunSliderDialog(int code);
    void RunEdgeDialog(int code);
    void Preview(int step);
    void Apply(const EffectParams& params);

    QMap<int, CLabel*> m_entries;
    QMap<EffectCatalog::Group, QRadioButton*> m_groups;
    QGroupBox* m_box;
    qint32 m_backColor = 0x00FFFFFF;
};
