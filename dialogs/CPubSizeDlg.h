#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

class CardLayoutControls;

// "Change Size and Fold Type": a new fold type and sheet for the open card.
// It opens on the card's own layout: its fold selected and its sheet in the
// custom fields, in inches.
class CPubSizeDlg : public QDialog
{
    Q_OBJECT

public:
    static const QString kToPostcardQuestion;

    // The card's section size (card units) and fold type.
    CPubSizeDlg(int sectionWidth, int sectionHeight, int foldType, QWidget* parent = nullptr);

    // The card's own layout is not known (its file lost it): the dialog
    // shows the card's present one, and a postcard chosen converts nothing,
    // so nothing is asked before it.
    void SetLayoutLost() { m_layoutLost = true; }

    // --- the choice, after OK
    int FoldType() const { return m_foldType; }
    QSize Sheet() const { return m_sheet; } // card units

    void accept() override;

private:
    CardLayoutControls* m_layout = nullptr;
    int m_cardFold;
    bool m_layoutLost = false;
    int m_foldType = 0;
    QSize m_sheet;
};
