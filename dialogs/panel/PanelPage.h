#pragma once

#include "dialogs/panel/FieldRules.h"
#include "view/contracts/ViewMessages.h"

#include <QStringList>
#include <QWidget>

class CModelessPropSheet;
class NumberEdit;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TrackBar;
class ViewMessageTarget;

// What the pages of the properties panel share. A page keeps its values in
// plain fields; UpdateData copies them into its controls (false) or reads
// the controls back (true). After every change of a control the page reads
// itself and asks the active design view to write the panel into the
// selected element (NotifyPropertiesChanged), so each change shows at once
// and is one undo step.
class PanelPage : public QWidget
{
    Q_OBJECT

public:
    // The text a number field shows when it holds something else.
    inline static const QString kNotANumberText = QStringLiteral("Enter an integer.");
    // The same for a length typed in inches or centimetres.
    inline static const QString kNotALengthText = QStringLiteral("Enter a number.");
    inline static const QString kShowShadowText = QStringLiteral("Show Shadow");
    inline static const QString kTransparencyText = QStringLiteral("Transparency:");

    PanelPage(int dialogId, QWidget* parent = nullptr);

    // The sheet the page is shown in (none while it stands alone).
    void SetSheet(CModelessPropSheet* sheet) { m_sheet = sheet; }

    // false: fields into controls. true: controls into fields, in the
    // order of the fields; a number field that does not hold a whole number
    // shows kNotANumberText, and it and the fields after it keep their
    // values. Returns false then.
    virtual bool UpdateData(bool save) = 0;
    // Fills the controls as the page opens on an element: the fields, and
    // the transparency slider, which only loading and the user move.
    void Fill()
    {
        ShowUnit(Measure::CurrentUnit());
        UpdateData(false);
        FillSlider();
    }
    // Positions and sizes are shown, typed and named in `unit` from now on.
    void ShowUnit(MeasureUnit unit);

    // Reads the page and has the active view write the panel into the
    // selected element. Only a page the sheet shows does this.
    // `sliderReleased`: the "Style" page's transparency slider was let go.
    void NotifyPropertiesChanged(bool sliderReleased = false);

    // The five names of the dash styles, 0 to 4.
    static QStringList DashStyleNames();

protected:
    // True when the page is in the sheet and the sheet is not filling it.
    bool IsLive() const;

    // Reads a whole number from a field (see UpdateData); a position or
    // size field gives card units.
    static bool ReadNumber(const QLineEdit* edit, qint32& field);
    // The same for an outline's width, which stays within 0 and the widest
    // line a card keeps: a wider one typed becomes the widest (and the field
    // shows so), as a card saved with it would read back.
    static bool ReadLineWidth(QLineEdit* edit, qint32& field);

    // A number field whose typing and leaving follow the rules of `field`.
    NumberEdit* AddNumberEdit(FieldRules::Field field, int id);
    // A position or size field with the name of its unit after it, for the
    // page's layout.
    QBoxLayout* WithUnit(NumberEdit* edit);
    // After a rule has corrected the field and before the page applies
    // (the straight line's check of its four numbers).
    virtual void AfterFieldRule(NumberEdit* edit) { Q_UNUSED(edit); }

    // The page's "Apply" button, and the "..." button that opens the shadow
    // dialog.
    QPushButton* AddApplyButton(int id);
    QPushButton* AddShadowButton();
    // The slider's title above the slider with its value text.
    void AddTransparencyRows(QBoxLayout* layout, TrackBar* slider, QLabel* valueText);

    // Shows the page's opacity on its transparency slider, if it has one.
    virtual void FillSlider() {}

    // A transparency slider from 0 to `maximum` with its value text.
    TrackBar* AddTransparency(int maximum, QLabel** valueText);
    // The slider and its value text show an opacity.
    static void ShowOpacity(TrackBar* slider, QLabel* valueText, int opacity);

    // Opens the shadow dialog on `shadow`. After OK the page takes the
    // values back and applies; with "Apply this to all objects" every
    // element of the card gets the shadow too.
    void EditShadow(ShadowSettings& shadow);

    // Sends a private message to the design view the sheet works for.
    void SendToView(const ViewMessage::Message& message);
    // The design view as the page's tools see it: the sheet, which passes
    // their messages on to the view it works for (none while the page
    // stands alone).
    ViewMessageTarget* View() const;

private:
    void FieldTyped(NumberEdit* edit);
    void FieldLeft(NumberEdit* edit);

    CModelessPropSheet* m_sheet = nullptr;
    // The labels that name the unit, one beside each length field.
    QList<QLabel*> m_unitNames;
};
