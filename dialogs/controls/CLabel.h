#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QFrame>
#include <QString>
#include <memory>
#include <optional>

class Alarm;

// The coloured, clickable text label of the dialogs and panel pages. Every
// setter returns the label, so calls chain:
//
//   label->SetTextColor(Qt::blue).SetFontUnderline(true).SetLink(true, false);
//
// and each one redraws the label at once.
class CLabel : public QFrame
{
    Q_OBJECT

public:
    // The notification a label with link notification sends its parent.
    static constexpr int kLinkNotifyCode = 33280;

    // How the text sits in the label, as a static control's style says.
    enum class Align
    {
        Left,       // left-aligned, wrapped at word boundaries
        LeftNoWrap, // left-aligned, one line per line of text
        Center,
        Right
    };
    enum class FlashMode
    {
        None,
        Text,
        Background
    };
    enum class LinkMode
    {
        None,
        Web,
        Mail
    };

    explicit CLabel(QWidget* parent = nullptr);
    CLabel(const QString& text, QWidget* parent = nullptr);
    ~CLabel() override;

    // --- the operations
    CLabel& SetBkColor(const QColor& colour, const QColor& colour2 = QColor(), bool gradient = false);
    CLabel& SetTextColor(const QColor& colour);
    CLabel& SetText(const QString& text);
    CLabel& SetFontBold(bool bold);
    CLabel& SetFontName(const QString& name, int charSet = 0);
    CLabel& SetFontUnderline(bool underline);
    CLabel& SetFontItalic(bool italic);
    CLabel& SetFontSize(int points);
    CLabel& SetSunken(bool sunken);
    CLabel& SetBorder(bool border);
    CLabel& SetTransparent(bool transparent);
    CLabel& FlashText(bool on);
    CLabel& FlashBackground(bool on);
    CLabel& SetLink(bool link, bool notifyParent);
    CLabel& SetLinkCursor(const QCursor& cursor);
    // `raisedDownRight`: the highlight copy lies one pixel down and right;
    // otherwise one pixel up and left.
    CLabel& SetText3D(bool on, bool raisedDownRight = true);
    // Degrees counter-clockwise; with `fromCentre` the text starts at the
    // label's centre, on its baseline.
    CLabel& SetRotationAngle(int degrees, bool fromCentre);
    CLabel& SetText3DHiColor(const QColor& colour);
    CLabel& SetLabelFont(const QFont& font);
    CLabel& SetMailLink(bool link, bool notifyParent);
    CLabel& SetLinkAddress(const QString& address);

    // A link that the keyboard reaches too: Tab stops on it and Enter or
    // Space does what a click does.
    CLabel& SetKeyboardActivation(bool on);

    // The static control's style.
    CLabel& SetAlign(Align align);
    // One vertically centred line (unless the text holds "\r\n").
    CLabel& SetCenterImage(bool on);

    // --- what it holds
    QString Text() const { return m_text; }
    QColor TextColor() const { return m_textColor; }
    QColor BkColor() const { return m_bkColor; }
    QFont LabelFont() const { return m_font; }
    LinkMode Link() const { return m_linkMode; }
    QString LinkAddress() const { return m_linkAddress; }
    bool IsFlashOn() const { return m_flashMode != FlashMode::None; }
    // The address a click opens now: the link address, else the text.
    QString ClickTarget() const;

    QSize sizeHint() const override;
    // A label that wraps its text grows downwards as it narrows.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

Q_SIGNALS:
    // Sent instead of opening the link when notification is on.
    void notified(int code, int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void changed();
    // What a click on a link does; false when the label is no link.
    bool Activate();
    void setFlash(FlashMode mode, bool on);
    void updateCursor();
    void drawBackground(QPainter& p) const;
    void drawText(QPainter& p) const;

    QString m_text;
    QColor m_textColor;
    QColor m_bkColor;
    QColor m_bkColor2;
    bool m_gradient = false;
    QColor m_hiColor = Qt::white;
    QFont m_font;
    bool m_transparent = false;
    bool m_sunken = false;
    bool m_border = false;
    bool m_text3D = false;
    bool m_raisedDownRight = true;
    int m_rotation = 0;
    bool m_rotateFromCentre = false;
    FlashMode m_flashMode = FlashMode::None;
    bool m_flashOff = false; // the off phase of the flash
    // On the installed clock, made when the label first flashes.
    std::unique_ptr<Alarm> m_flashAlarm;
    LinkMode m_linkMode = LinkMode::None;
    bool m_notify = false;
    QString m_linkAddress;
    std::optional<QCursor> m_linkCursor;
    Align m_align = Align::Left;
    bool m_centerImage = false;
    bool m_keyboard = false;
};
