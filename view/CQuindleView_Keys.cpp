// The keyboard, and typing a text in place.
#include "document/CQuindleDoc.h"
#include "document/CardEditing.h"
#include "platform/CommandGuard.h"
#include "platform/CommandIds.h"
#include "view/CEditText.h"
#include "view/CQuindleView.h"
#include "view/TrackerGestures.h"
#include "view/ViewHost.h"
#include "view/contracts/PropertiesSink.h"

#include <QKeyEvent>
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
    const PixelRect r = Mapping().CardToScreen(text->GetRect()).Inflated(1, 1);
    auto* editor = new CEditText(viewport(), this);
    editor->setObjectName(QString::number(kEditorId));
    editor->setGeometry(r.left, r.top, r.Width(), r.Height());

    QFont font(text->m_font.faceName);
    font.setPixelSize(std::max(1, int(std::trunc(float(text->m_font.height + 7) * m_zoom))));
    font.setWeight(text->m_font.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(text->m_font.italic != 0);
    font.setUnderline(text->m_font.underline != 0);
    font.setStrikeOut(text->m_font.strikeOut != 0);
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
