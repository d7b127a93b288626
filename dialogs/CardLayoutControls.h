#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

// The fold and sheet controls that the new-card and the size dialog share:
// the seven fold buttons with their pictures and paper hints, the sheet
// list, the custom width and height with their unit, and the two lines that
// tell the sheet and the section size. The dialog places the two groups.
class CardLayoutControls : public QObject
{
    Q_OBJECT

public:
    enum class Dialog
    {
        NewCard,
        Size
    };
    // Control numbers of the fold buttons, in the order the dialogs show them.
    static constexpr int kFoldButtonIds[] = {1124, 1125, 1126, 1187, 1203, 1204, 1188};
    static constexpr int kFoldOfButton[] = {0, 1, 2, 3, 5, 6, 4};
    static constexpr int kCustomSheet = 0;

    CardLayoutControls(Dialog dialog, QWidget* parent);

    QGroupBox* FoldGroup() const { return m_foldGroup; }
    QGroupBox* SheetGroup() const { return m_sheetGroup; }

    int SelectedFold() const;
    void SelectFold(int foldType);
    int SelectedSheet() const;
    void SelectSheet(int index);
    // The custom fields, in the unit shown.
    void SetCustomFields(const QString& width, const QString& height);
    void SetUnitCm(bool cm);
    // A sheet in card units as the custom size, in inches ("%2.2f"). Read
    // back, the fields give this very sheet while they still hold what was
    // written: typed "1.01" reads as 100, and a card shown as it is must not
    // lose a unit when it is taken as it is.
    void SetCustomSheet(QSize sheet);
    // Shows the layout of a card: its fold, and the sheet its sections come
    // from, the listed one when there is one, else the custom size.
    void ShowLayout(int foldType, int sectionWidth, int sectionHeight);

    // Everything the controls hold, to be put back later.
    struct Choice
    {
        int fold = 0;
        int sheet = kCustomSheet;
        QString width;
        QString height;
        bool cm = false;
        std::optional<QSize> exactSheet; // see SetCustomSheet
    };
    Choice CurrentChoice() const;
    void Restore(const Choice& choice);

    // The chosen sheet in card units: a listed size, or the fields read as
    // inches or centimetres.
    QSize ReadSheet() const;
    // Typed sizes: each field as a single-precision number times 100,
    // truncated; centimetres are then divided by 2.54 and truncated again. A
    // field that is not a number counts as 0. A comma may stand for the point.
    static QSize ParseCustomSheet(const QString& width, const QString& height, bool cm);

    // The "OK" check: a sheet outside 1 to 25 inches shows the message and
    // gives false.
    bool CheckSheet() const;

    // Writes the sheet and section lines for the fold and sheet chosen now.
    void UpdateSizeTexts();

signals:
    // The user changed the fold, the sheet, a field or the unit (not one of
    // the calls above).
    void ChangedByUser();

private:
    class Quiet;
    void userChange();

    void buildFoldGroup(Dialog dialog, QWidget* parent);
    void buildSheetGroup(Dialog dialog, QWidget* parent);
    void sheetChanged();
    // Fills the fields: the custom size while Custom is chosen, else the
    // listed sheet in the unit shown (greyed, for the user to read).
    void showFields();

    QGroupBox* m_foldGroup = nullptr;
    QGroupBox* m_sheetGroup = nullptr;
    QButtonGroup* m_foldButtons = nullptr;
    QListWidget* m_sheets = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QComboBox* m_unit = nullptr;
    QLabel* m_sheetLine = nullptr;
    QLabel* m_sectionLine = nullptr;
    int m_quiet = 0; // above 0 while the calls above set the controls
    // The sheet SetCustomSheet wrote, with the texts it wrote for it.
    std::optional<QSize> m_exactSheet;
    QString m_exactWidth;
    QString m_exactHeight;
    // What the custom fields hold, kept while a listed sheet shows its own
    // size in them.
    QString m_customWidth;
    QString m_customHeight;
    bool m_showingSheet = false; // while showFields writes into the fields
};
