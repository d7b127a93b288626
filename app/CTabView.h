#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class CParentView00;
class CQuindleDoc;

// The navigation panel on the left of a card window: a tab for each section
// of the card and the buttons of the common tasks (a greeting, a verse, one's
// own photo, the card's size and fold, sending it by e-mail).
class CTabView : public QWidget
{
    Q_OBJECT

public:
    // The panel sends its buttons' commands through this.
    using CommandSink = std::function<void(int commandId)>;

    enum class Button
    {
        Greeting,
        Verse,
        Photo,
        ChangeSize,
        Email
    };

    CTabView(CQuindleDoc& doc, QWidget* parent = nullptr);

    void SetCommandSink(CommandSink sink) { m_send = std::move(sink); }
    // How the design view is told to show another section. Without one the
    // panel switches the document's section itself (empties the selection,
    // sets the section, has the views drawn again).
    void SetSectionShower(std::function<void(int section)> shower) { m_showSection = std::move(shower); }
    // The corner pane that names the section shown.
    void SetSectionNamePane(CParentView00* pane) { m_corner = pane; }

    int SelectedTab() const { return m_selectedTab; }
    // The panel's rectangles (left, top, width, height in its own pixels).
    static QRect TabRect(int tab); // 1 to 4
    static QRect ButtonRect(Button button);
    // The command a button sends.
    static int CommandOf(Button button);
    // The tabs a card of this fold type shows.
    static int TabCount(int foldType);

    QSize sizeHint() const override { return QSize(130, 50); }

Q_SIGNALS:
    // After every press in the panel: the section the design view shows now.
    void sectionShown(int section);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Only the press counts: the second press of a double click does nothing.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::optional<Button> buttonAt(QPoint p) const;
    int tabAt(QPoint p) const;
    void showSelectedSection();

    QPointer<CQuindleDoc> m_doc;
    QPointer<CParentView00> m_corner;
    CommandSink m_send;
    std::function<void(int)> m_showSection;
    int m_selectedTab = 1;
    std::array<QPixmap, 4> m_thumbnails;
    QPixmap m_emailPicture;
};
