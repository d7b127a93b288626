// The keyboard, and typing a text in place.
#include "document/CQuindleDoc.h"
#include "document/CardEditing.h"
#include "elements/TextBlock.h"
#include "platform/CommandGuard.h"
#include "platform/CommandIds.h"
#include "view/CEditText.h"
#include "view/CQuindleView.h"
#include "view/TrackerGestures.h"
#include "view/ViewHost.h"
#include "view/contracts/PropertiesSink.h"

#include <QKeyEvent>
#include <QTextFrame>
#include <cmath>

void CQuindleView::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const int key = event->key();
    if (m_gesture) {
        if (key == Qt::Key_Escape)
            RunSilently([&] { EndGesture(QPoint(), true); });
        return;
    }
    const int step = ctrl ? 10 : 1;
    switch (key) {
    case Qt::Key_Left:
        Nudge(-step, 0);
        return;
    case Qt::Key_Right:
        Nudge(step, 0);
        return;
    case Qt::Key_Up:
        Nudge(0, -step);
        return;
    case Qt::Key_Down:
        Nudge(0, step);
        return;
    case Qt::Key_Delete:
        OnCommand(Cmd::EditClear);
        return;
    default:
        break;
    }
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    if (letter && key == Qt::Key_A && ctrl) {
        OnCommand(Cmd::SelectAll);
        return;
    }
    if ((letter || digit) && !ctrl) {
        // Typing on a selected text opens its pages; the key itself does not
        // go into the text.
        if (m_doc.SelectedCount() == 1 && m_doc.FirstSelected()->m_kind == Kind::Text)
            ShowInPanel(m_doc.FirstSelected(), true);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CQuindleView::Nudge(int dx, int dy)
{
    RunSilently([&] {
        if (CardEditing::Nudge(m_doc, dx, dy))
            RefreshCommands();
    });
}

// --- in-place text editing

void CQuindleView::OpenEditor(const ElementPtr& text)
{
    if (m_editor)
        m_editor->clearFocus();
    // The editor lies on the text's box and writes as the page draws: the
    // element's font at the page's scale (its points times the zoom, since
    // the page shows an inch as an inch of the screen at 100 percent), the
    // box's width for the lines to break at, no margins of its own.
    const PixelRect r = Mapping().CardToScreen(text->GetRect());
    auto* editor = new CEditText(viewport(), this);
    editor->setObjectName(QString::number(kEditorId));
    editor->setGeometry(r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height()));
    editor->setFrameShape(QFrame::NoFrame);
    editor->document()->setDocumentMargin(0);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setLineWrapMode(QTextEdit::WidgetWidth);
    editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    editor->document()->setUseDesignMetrics(true);

    QFont font = TextBlock::LayoutFont(text->m_font);
    font.setPointSizeF(std::max(0.5, std::abs(double(text->m_font.height)) * m_zoom));
    editor->setFont(font);
    editor->document()->setDefaultFont(font);

    QTextOption option = editor->document()->defaultTextOption();
    option.setAlignment(text->m_textAlignH == 1   ? Qt::AlignHCenter
                        : text->m_textAlignH == 2 ? Qt::AlignRight
                                                  : Qt::AlignLeft);
    editor->document()->setDefaultTextOption(option);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, QColor::fromRgb(qRed(text->m_textColor), qGreen(text->m_textColor),
                                                     qBlue(text->m_textColor)));
    editor->setPalette(palette);

    m_textEdit = text;
    m_editor = editor;
    connect(editor, &CEditText::finished, this, &CQuindleView::EditorFinished);
    editor->Start(text->m_text);
    // A text centred or at the bottom of its box starts as low as the page
    // shows it (set once the editor holds its text, which resets the frame).
    if (!text->m_verticalText) {
        const TextBlock block(text->m_text, text->m_font, QSizeF(text->GetRect().Width(), text->GetRect().Height()),
                              {text->m_textAlignH, text->m_textAlignV, false});
        QTextFrameFormat frame = editor->document()->rootFrame()->frameFormat();
        frame.setTopMargin(std::max<qreal>(0, block.FirstLineOffset() * Mapping().Scale()));
        editor->document()->rootFrame()->setFrameFormat(frame);
    }
}

void CQuindleView::EditorFinished(const QString& typed)
{
    RunSilently([&] {
        const ElementPtr e = m_textEdit.lock();
        // The update fills the panel's pages again from the text.
        if (CardEditing::SetText(m_doc, e, typed))
            RefreshCommands();
    });
}
